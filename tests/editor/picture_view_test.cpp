// Hull pictures: which record is read, the palette words and their exchange for three
// hulls, the memory-block scratch file, and "Not available" for every failure.
#include "editor/picture_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "editor/list_screen_fixture.h"
#include "shiplist/hull_pictures.h"
#include "support/screen_probe.h"
#include "window_library/screen.h"

namespace {

using fixture::Bytes;
using fixture::ReadScratch;
using fixture::WriteScratch;

// A small picture as rows of palette indices, one hex digit per pixel.
using Art = std::vector<std::string>;

// The planar block of an image: width, height, then per row the planes 0..3, leftmost
// pixel in the top bit.
Bytes PlanarBlock(const Art& art) {
    const int width = static_cast<int>(art[0].size());
    const int height = static_cast<int>(art.size());
    const int rowBytes = (width + 7) / 8;
    Bytes block(4, 0);
    fixture::PutWord(block, 0, static_cast<int16_t>(width));
    fixture::PutWord(block, 2, static_cast<int16_t>(height));
    for (const std::string& row : art) {
        for (int plane = 0; plane < 4; ++plane) {
            Bytes bits(static_cast<std::size_t>(rowBytes), 0);
            for (int x = 0; x < width; ++x) {
                const int colour = std::stoi(std::string(1, row[static_cast<std::size_t>(x)]), nullptr, 16);
                if (colour & (1 << plane))
                    bits[static_cast<std::size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
            }
            block.insert(block.end(), bits.begin(), bits.end());
        }
    }
    return block;
}

// One record of RESOURCE.PLN: the image, then for colour f the words c1, c2, c3 given by
// colours(f), then the unused rest.
Bytes PictureRecord(const Art& art, const std::function<std::array<int16_t, 3>(int)>& colours) {
    Bytes record = PlanarBlock(art);
    record.resize(PictureRecordSize, 0xAA);
    for (int f = 1; f <= 5; ++f) {
        const auto words = colours(f);
        for (int i = 0; i < 3; ++i) fixture::PutWord(record, 5300 + 6 * (f - 1) + 2 * i, words[i]);
    }
    return record;
}

const Art FirstArt = {"12345", "54321"};
const Art SecondArt = {"11122233", "44455511", "00012340"};

std::array<int16_t, 3> SecondWords(int f) {
    return {static_cast<int16_t>(10 + f), static_cast<int16_t>(20 + f), static_cast<int16_t>(30 + f)};
}

Art Drawn(int x, int y, int width, int height) {
    Art art;
    for (int row = 0; row < height; ++row) art.push_back(Row(x, y + row, width));
    return art;
}

std::array<uint8_t, 3> PaletteEntry(int index) {
    return platform::TheScreen().Palette[static_cast<std::size_t>(index)];
}

class HullPictureTest : public fixture::ScreenListTest {
protected:
    void SetUp() override {
        fixture::ScreenListTest::SetUp();
        Folder.PictureSource = 1;
        platform::FillRectangle(0, 0, 639, 479, 6);
    }
    void WriteResource(const fixture::TempFolder& folder, std::size_t cutAt = 0) const {
        Bytes file = PictureRecord(FirstArt, [](int f) {
            return std::array<int16_t, 3>{int16_t(f), int16_t(f), int16_t(f)};
        });
        const Bytes second = PictureRecord(SecondArt, SecondWords);
        file.insert(file.end(), second.begin(), second.end());
        if (cutAt != 0) file.resize(cutAt);
        folder.Write("RESOURCE.PLN", file);
    }
    // Whether the "Not available" field stands at the picture place (x, y): the sunken
    // field's top-left corner and black text on the grey face in its middle.
    static bool NotAvailableAt(int x, int y) {
        const bool corner = Row(x - 5, y - 5, 3) == "888" && Row(x - 5, y - 4, 3) == "800";
        bool text = false;
        for (int row = y + 30; row < y + 60; ++row)
            for (int column = x + 10; column < x + 95; ++column) text |= platform::GetPixel(column, row) == 0;
        return corner && text && platform::GetPixel(x + 2, y + 2) == 7;
    }
};

TEST_F(HullPictureTest, PictureTwoIsTheSecondRecord) {
    WriteResource(Data);
    LoadHullPicture(30, 105, 2, 1);
    EXPECT_EQ(Drawn(30, 105, 9, 4), (Art{"111222330", "444555110", "000123400", "000000000"}))
        << "the picture, then the black inside of its frame";
    EXPECT_TRUE(Pictures.PictureHeld);
    for (int f = 1; f <= 5; ++f)  // red c1, green c3, blue c2
        EXPECT_EQ(PaletteEntry(f),
                  (std::array<uint8_t, 3>{uint8_t(10 + f), uint8_t(30 + f), uint8_t(20 + f)}))
            << f;

    LoadHullPicture(30, 105, 1, 1);
    EXPECT_EQ(Drawn(30, 105, 5, 2), FirstArt);
}

TEST_F(HullPictureTest, ThreeHullsExchangeTheirColourWords) {
    WriteResource(Data);
    struct Case {
        int Hull;
        // palette entry f = base + f for red, green, blue
        std::array<uint8_t, 3> Base;
    };
    for (const Case c : {Case{1, {10, 30, 20}}, Case{48, {10, 30, 20}}, Case{49, {30, 10, 20}},
                         Case{104, {30, 10, 20}}, Case{105, {20, 30, 10}}, Case{103, {10, 30, 20}}}) {
        LoadHullPicture(30, 105, 2, c.Hull);
        for (int f = 1; f <= 5; ++f)
            EXPECT_EQ(PaletteEntry(f), (std::array<uint8_t, 3>{uint8_t(c.Base[0] + f), uint8_t(c.Base[1] + f),
                                                               uint8_t(c.Base[2] + f)}))
                << "hull " << c.Hull << " colour " << f;
    }
}

TEST_F(HullPictureTest, TheRecordPassesThroughTempPlnInTheScratchFolder) {
    WriteResource(Data);
    LoadHullPicture(30, 105, 2, 1);
    EXPECT_FALSE(Data.Has("temp.pln"));
    const Bytes scratch = ReadScratch("temp.pln");
    ASSERT_EQ(scratch.size(), 7u + 5330u);
    EXPECT_EQ(scratch[0], 0xFD);
    EXPECT_EQ(GetInt16(scratch.data() + 5), 5330);
    const Bytes record = PictureRecord(SecondArt, SecondWords);
    EXPECT_TRUE(std::equal(scratch.begin() + 7, scratch.end(), record.begin()));
    EXPECT_TRUE(std::equal(Pictures.PictureBuffer.begin(), Pictures.PictureBuffer.end(), record.begin()));
}

TEST_F(HullPictureTest, FromTheCurrentDirectoryWithTheScratchFileInTheScratchFolder) {
    fixture::TempFolder current;
    WriteResource(current);
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(current.HostPath);
    Folder.PictureSource = 2;
    LoadHullPicture(30, 105, 2, 1);
    std::filesystem::current_path(before);
    EXPECT_EQ(Drawn(30, 105, 8, 3), SecondArt);
    EXPECT_FALSE(Data.Has("temp.pln"));
    EXPECT_FALSE(current.Has("temp.pln"));
    EXPECT_EQ(ReadScratch("temp.pln").size(), 7u + 5330u);
}

TEST_F(HullPictureTest, EveryFailureDrawsNotAvailable) {
    struct Case {
        const char* Name;
        std::function<void()> Arrange;
        int Picture;
    };
    const std::vector<Case> cases = {
        {"no RESOURCE.PLN", [] {}, 1},
        {"a record partly beyond the end", [this] { WriteResource(Data, PictureRecordSize + 5000); }, 2},
        {"a record wholly beyond the end", [this] { WriteResource(Data); }, 3},
        {"picture number 0", [this] { WriteResource(Data); }, 0},
        {"no picture source",
         [this] {
             WriteResource(Data);
             Folder.PictureSource = 0;
         },
         1},
        {"a block header asking for more than the image holds",
         [this] {
             Bytes record = PictureRecord(SecondArt, SecondWords);
             fixture::PutWord(record, 0, 400);
             fixture::PutWord(record, 2, 400);
             Data.Write("RESOURCE.PLN", record);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        c.Arrange();
        LoadHullPicture(30, 105, c.Picture, 1);
        EXPECT_TRUE(NotAvailableAt(30, 105));
        EXPECT_FALSE(Pictures.PictureHeld);
        EXPECT_EQ(Library.ColourScheme.Face, 7) << "the default scheme again";
    }
}

TEST_F(HullPictureTest, AColourTheDacRefusesStopsAtThatColour) {
    Bytes record = PictureRecord(SecondArt, SecondWords);
    fixture::PutWord(record, 5300 + 6 * 2, 64);  // colour 3, c1 out of 0..63
    Data.Write("RESOURCE.PLN", record);
    platform::SetPaletteEntry(3, 1, 2, 3);
    LoadHullPicture(30, 105, 1, 1);
    EXPECT_TRUE(NotAvailableAt(30, 105));
    EXPECT_EQ(PaletteEntry(2), (std::array<uint8_t, 3>{12, 32, 22})) << "colours before it stay set";
    EXPECT_EQ(PaletteEntry(3), (std::array<uint8_t, 3>{1, 2, 3}));
}

TEST_F(HullPictureTest, PutPictureShowsTheHeldPictureWithoutReading) {
    WriteResource(Data);
    LoadHullPicture(30, 105, 2, 1);
    std::filesystem::remove(Data.Host("RESOURCE.PLN"));
    platform::SetPaletteEntry(1, 63, 0, 0);
    const int operations = platform::FileOperationCount();
    PutPicture(65, 85);
    EXPECT_EQ(platform::FileOperationCount(), operations);
    EXPECT_EQ(Drawn(65, 85, 8, 3), SecondArt);
    EXPECT_EQ(PaletteEntry(1), (std::array<uint8_t, 3>{63, 0, 0})) << "the palette is not touched";
    // The frame: a sunken field 115 x 104 from (x - 5, y - 5), black inside.
    EXPECT_EQ(Row(60, 80, 4), "8888");
    EXPECT_EQ(Row(60, 81, 4), "8000");
    EXPECT_EQ(platform::GetPixel(65 + 100, 85 + 80), 0);
    EXPECT_EQ(platform::GetPixel(60 + 115, 80 + 104), 15) << "the light bottom-right corner";
    EXPECT_EQ(Library.ColourScheme.Face, 7);
}

// A record read once is kept for the session: stepping back to it reads no file and
// writes no scratch file, and puts up its image and its colours (by the hull) as the first
// read did. A failed read keeps nothing; another file (another folder, or the same one
// opened anew) is read again.
TEST_F(HullPictureTest, APictureReadBeforeCostsNoFileAccessUntilAFolderOpensAgain) {
    WriteResource(Data);
    LoadHullPicture(30, 105, 2, 1);
    LoadHullPicture(30, 105, 1, 1);
    std::filesystem::remove(Data.Host("RESOURCE.PLN"));
    std::filesystem::remove(fixture::ScratchHost("temp.pln"));
    platform::FillRectangle(0, 0, 639, 479, 6);
    const int operations = platform::FileOperationCount();
    const int listings = platform::FolderListingCount();
    LoadHullPicture(30, 105, 2, 49);
    EXPECT_EQ(platform::FileOperationCount(), operations);
    EXPECT_EQ(platform::FolderListingCount(), listings);
    EXPECT_FALSE(std::filesystem::exists(fixture::ScratchHost("temp.pln")));
    EXPECT_TRUE(Pictures.PictureHeld);
    EXPECT_EQ(Drawn(30, 105, 8, 3), SecondArt);
    EXPECT_EQ(PaletteEntry(1), (std::array<uint8_t, 3>{31, 11, 21})) << "hull 49's exchange";

    LoadHullPicture(30, 105, 3, 1);  // never read: the file is gone, nothing kept of it
    EXPECT_TRUE(NotAvailableAt(30, 105));
    WriteResource(Data);
    const std::string folder = Folder.DataFolder;
    for (const auto& reopen : std::vector<std::function<void()>>{
             [] { ForgetDecodedPictures(); }, [&] { Folder.DataFolder = folder + ".\\"; },
             [] { Folder.PictureSource = 2; }}) {
        LoadHullPicture(30, 105, 2, 1);  // kept
        const int before = platform::FileOperationCount();
        reopen();
        LoadHullPicture(30, 105, 2, 1);
        EXPECT_GT(platform::FileOperationCount(), before);
        Folder.PictureSource = 1;
        Folder.DataFolder = folder;
    }
}

TEST_F(HullPictureTest, AfterAFailedLoadTheBufferIsNotShownAsThisHullsPicture) {
    WriteResource(Data);
    LoadHullPicture(30, 105, 2, 1);
    std::filesystem::remove(Data.Host("RESOURCE.PLN"));
    LoadHullPicture(30, 105, 1, 2);  // the next hull: its picture cannot be read
    platform::FillRectangle(0, 0, 639, 479, 6);
    PutPicture(30, 105);  // the panel redraws the "held" picture of hull 2
    EXPECT_TRUE(NotAvailableAt(30, 105));
}

TEST_F(HullPictureTest, AFailureAtAnyFileOperationIsNotAvailableNeverAnEnd) {
    WriteResource(Data);
    const int start = platform::FileOperationCount();
    LoadHullPicture(30, 105, 2, 1);
    const int operations = platform::FileOperationCount() - start;
    ASSERT_GT(operations, 3);
    for (int n = 1; n <= operations; ++n) {
        SCOPED_TRACE("failure at file operation " + std::to_string(n));
        ForgetDecodedPictures();  // a first read of the record each time
        platform::FillRectangle(0, 0, 639, 479, 6);
        platform::InjectFileFailure(n, platform::DeviceIOError);
        EXPECT_NO_THROW(LoadHullPicture(30, 105, 2, 1));
        platform::InjectFileFailure(0, 0);
        EXPECT_TRUE(NotAvailableAt(30, 105));
    }
}

}  // namespace
