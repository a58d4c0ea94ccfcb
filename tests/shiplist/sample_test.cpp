// The sample ship list that make_sample writes (the build puts one into <build>/sample;
// the tests write their own, since ./run lets people edit that one): a list the editor
// and the game accept (sizes, checksum, hull and picture numbers in range), pictures in
// the block format with colours the palette takes, and the same bytes on every run.
// (Its KYREL98.DAT as the editor reads it: tests/editor/sample_settings_test.cpp.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shiplist/checksum.h"
#include "shiplist/hull_pictures.h"
#include "shiplist/ship_list.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The files compared between two runs by EveryRunWritesTheSameBytes; a new output of make_sample
// is compared only once it is added here.
const char* const SampleFiles[] = {"HULLSPEC.DAT", "ENGSPEC.DAT",  "TORPSPEC.DAT",
                                   "BEAMSPEC.DAT", "TRUEHULL.DAT", "RACE.NM",
                                   "HCONFIG.HST",  "KYREL98.DAT",  "RESOURCE.PLN"};

// Runs make_sample into a fresh folder of its own under the temporary directory.
fs::path MakeSample(const std::string& name) {
    // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable string.
    std::string pattern = (fs::temp_directory_path() / ("kyrel-" + name + "-XXXXXX")).string();
    // ADD_FAILURE instead of an ASSERT, which cannot be used in a function that returns a value.
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp " << pattern;
    const fs::path folder = pattern;
    // The quotes keep a temporary path with blanks together as one argument in the shell.
    const std::string command = std::string(KYREL_BINARY_DIR) + "/make_sample '" + folder.string() + "'";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << command;
    return folder;
}

// make_sample runs once for the whole suite and the tests share its folder, so they may only read
// from it.
class Sample : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Folder = MakeSample("sample"); }
    static void TearDownTestSuite() { fs::remove_all(Folder); }
    static fs::path Folder;
};
fs::path Sample::Folder;

// A file that cannot be opened gives an empty vector, so the tests that index into the bytes
// assert the size first.
Bytes Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The type of the start value is the type accumulate adds in; a uint8_t there would wrap at 256.
int32_t Sum(const Bytes& bytes) { return std::accumulate(bytes.begin(), bytes.end(), int32_t{0}); }

TEST_F(Sample, FilesHaveTheirSizes) {
    struct Case {
        const char* Name;
        std::size_t Size;
        // Set for files that may be longer than Size; the others must match it exactly.
        bool AtLeast;
    };
    const Case cases[] = {
        {"HULLSPEC.DAT", HullFileSize, false},
        {"ENGSPEC.DAT", EngineFileSize, false},
        {"TORPSPEC.DAT", TorpedoFileSize, false},
        {"BEAMSPEC.DAT", BeamFileSize, false},
        {"TRUEHULL.DAT", AssignmentFileSize, false},
        {"RESOURCE.PLN", 151 * static_cast<std::size_t>(PictureRecordSize), false},
        {"RACE.NM", 550, true},
        {"HCONFIG.HST", HostConfigBytes, true},
        {"KYREL98.DAT", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Has to stop the test, since file_size throws when the file is not there.
        ASSERT_TRUE(fs::is_regular_file(Folder / c.Name));
        const auto size = static_cast<std::size_t>(fs::file_size(Folder / c.Name));
        if (c.AtLeast)
            EXPECT_GE(size, c.Size);
        else
            EXPECT_EQ(size, c.Size);
    }
}

TEST_F(Sample, ChecksumFilesSumToTheGamesTotal) {
    const int32_t total = Sum(Read(Folder / "HULLSPEC.DAT")) + Sum(Read(Folder / "ENGSPEC.DAT")) +
                          Sum(Read(Folder / "TORPSPEC.DAT")) + Sum(Read(Folder / "BEAMSPEC.DAT"));
    EXPECT_EQ(total, ExpectedChecksum);
}

TEST_F(Sample, HullAndPictureNumbersAreInRange) {
    const Bytes hulls = Read(Folder / "HULLSPEC.DAT");
    ASSERT_EQ(hulls.size(), HullFileSize);
    for (int hull = 1; hull <= HullCount; ++hull) {
        // Hull records lie one after another from hull 1, with the picture number at byte 30 of
        // each: in 60-byte records hull 2 has its own at 60 + 30 = 90.
        const int picture = GetInt16(hulls.data() + (hull - 1) * HullRecord::Size + 30);
        EXPECT_TRUE(picture >= 1 && picture <= 151) << "hull " << hull << " picture " << picture;
    }

    const Bytes slots = Read(Folder / "TRUEHULL.DAT");
    ASSERT_EQ(slots.size(), AssignmentFileSize);
    int fullRaces = 0;
    for (int race = 1; race <= RaceCount; ++race) {
        int used = 0;
        for (int slot = 1; slot <= SlotCount; ++slot) {
            // Each race has a row of 40 bytes with one word per slot, so race 2, slot 3 is at 40 +
            // 4 = 44. A 0 is an empty slot and is not counted as used.
            const int hull = GetInt16(slots.data() + 40 * (race - 1) + 2 * (slot - 1));
            EXPECT_TRUE(hull >= 0 && hull <= HullCount) << "race " << race << " slot " << slot;
            used += hull != 0;
        }
        EXPECT_GE(used, 2) << "race " << race;
        fullRaces += used == SlotCount;
    }
    EXPECT_EQ(fullRaces, 1) << "one race uses all its slots";
}

TEST_F(Sample, PicturesAreBlocksOfTheirSizeInFiveColours) {
    const Bytes file = Read(Folder / "RESOURCE.PLN");
    ASSERT_EQ(file.size(), 151u * PictureRecordSize);
    // Rounded up to whole bytes: 112 / 8 = 14 bytes hold the 105 pixels of one plane's row.
    constexpr int RowBytes = (105 + 7) / 8;
    for (int n = 1; n <= 151; ++n) {
        SCOPED_TRACE("picture " + std::to_string(n));
        const uint8_t* record = file.data() + static_cast<std::size_t>(n - 1) * PictureRecordSize;
        // The record starts with width and height as words, so the pixels begin at byte 4.
        ASSERT_EQ(GetInt16(record), 105);
        ASSERT_EQ(GetInt16(record + 2), 94);
        // Pixels use colours 0..5 only: plane 3 is empty, and no pixel has both 4 and 2.
        int drawn = 0;
        for (int y = 0; y < 94; ++y) {
            // A row holds its four planes one after another, 4 * 14 = 56 bytes, so row 2 starts at
            // 4 + 112 = 116.
            const uint8_t* row = record + 4 + y * 4 * RowBytes;
            for (int b = 0; b < RowBytes; ++b) {
                ASSERT_EQ(row[3 * RowBytes + b], 0) << "row " << y;
                ASSERT_EQ(row[1 * RowBytes + b] & row[2 * RowBytes + b], 0) << "row " << y;
                // The planes are joined before counting, so a pixel set in two of them, such as
                // colour 5, counts once.
                drawn +=
                    std::popcount(static_cast<unsigned>(row[b] | row[RowBytes + b] | row[2 * RowBytes + b]));
            }
        }
        EXPECT_GT(drawn, 300) << "a ship is drawn";
        for (int word = 0; word < 15; ++word) {
            // The colour words must lie in 0..63, the six-bit range of a VGA palette component.
            const int value = GetInt16(record + PictureColoursOffset + 2 * word);
            EXPECT_TRUE(value >= 0 && value <= 63) << "colour word " << word;
        }
    }
}

TEST_F(Sample, EveryRunWritesTheSameBytes) {
    // A second run in a folder of its own, so that both results exist side by side.
    const fs::path again = MakeSample("sample-again");
    for (const char* name : SampleFiles) {
        SCOPED_TRACE(name);
        // Compared inside EXPECT_TRUE, so a difference does not print the contents of both files;
        // the trace names the file.
        EXPECT_TRUE(Read(Folder / name) == Read(again / name));
    }
    // The suite's clean-up removes only the shared folder, so this one is removed here.
    fs::remove_all(again);
}

}  // namespace
