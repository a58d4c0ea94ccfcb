// Folder listings: a folder is listed once for every name its entries must answer (the
// look-alikes, the misses), until it changes or the listings are forgotten; a listing
// taken while the folder's time is too young to tell a later change is not kept.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_state.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/transaction.h"

namespace fs = std::filesystem;

namespace {

class FolderListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kyrel98-listing-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        Root = pattern;
        platform::ResetFileState();
        for (const char* name : {"hullspec.dat", "Notes.TXT", "readme"}) std::ofstream(Root + "/" + name);
        for (int i = 0; i < 300; ++i) std::ofstream(Root + "/other" + std::to_string(i));
        Age();
        Dos = platform::DosPath(Root) + "\\";
    }
    void TearDown() override {
        platform::ResetFileState();
        fs::remove_all(Root);
    }
    // The folder's modification time a minute back: a listing of it is kept.
    void Age() const {
        const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 60, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, Root.c_str(), times, 0), 0);
    }
    std::string Root, Dos;
};

TEST_F(FolderListingTest, OneListingAnswersEveryNameUntilTheFolderChanges) {
    const int start = platform::FolderListingCount();
    EXPECT_TRUE(platform::FileExists(Dos + "HULLSPEC.DAT"));
    EXPECT_TRUE(platform::FileExists(Dos + "notes.txt"));
    EXPECT_FALSE(platform::FileExists(Dos + "KYREL97.DAT"));
    EXPECT_FALSE(platform::FileExists(Dos + "hullfunc.txt"));
    EXPECT_EQ(platform::FileCandidates(Dos + "HullSpec.Dat"), std::vector<std::string>{"hullspec.dat"});
    EXPECT_EQ(platform::FolderListingCount(), start + 1);
    EXPECT_TRUE(platform::FileExists(Dos + "readme")) << "an exact name needs no listing";
    EXPECT_EQ(platform::FolderListingCount(), start + 1);

    // Another program adds a case twin: the folder's time moved, the next look-up lists it.
    std::ofstream(Root + "/HULLFUNC.txt");
    EXPECT_TRUE(platform::FileExists(Dos + "hullfunc.txt"));
    EXPECT_EQ(platform::FolderListingCount(), start + 2);
    // The program itself makes a file: seen at once, whatever its case.
    Age();
    EXPECT_FALSE(platform::FileExists(Dos + "race.nm"));
    const int before = platform::FolderListingCount();
    platform::WriteOutputFile(Dos + "RACE.NM", std::vector<uint8_t>{1, 2, 3});
    EXPECT_TRUE(platform::FileExists(Dos + "race.nm"));
    EXPECT_EQ(platform::FolderListingCount(), before + 1);

    // A folder opened again is listed again.
    Age();
    EXPECT_FALSE(platform::FileExists(Dos + "KYREL97.DAT"));
    const int kept = platform::FolderListingCount();
    EXPECT_FALSE(platform::FileExists(Dos + "KYREL97.DAT"));
    EXPECT_EQ(platform::FolderListingCount(), kept);
    platform::ForgetFolderListings();
    EXPECT_FALSE(platform::FileExists(Dos + "KYREL97.DAT"));
    EXPECT_EQ(platform::FolderListingCount(), kept + 1);
}

// A folder changed within the instant its listing was taken could keep its time: such a
// listing serves its own look-up only, so a name made right after it is still found.
TEST_F(FolderListingTest, AListingOfAFolderJustChangedIsNotKept) {
    // The folder's time is now: set a moment ahead, so that it is not yet past when the
    // folder is listed, however slowly the test runs.
    const timespec ahead[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 30, 500'000'000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, Root.c_str(), ahead, 0), 0);
    struct stat listed {};
    ASSERT_EQ(::stat(Root.c_str(), &listed), 0);
    const int start = platform::FolderListingCount();
    EXPECT_FALSE(platform::FileExists(Dos + "KYREL97.DAT"));
    // A change in the same instant: the folder keeps the time it had when it was listed.
    std::ofstream(Root + "/kyrel97.dat");
    const timespec same[2] = {{0, UTIME_OMIT}, listed.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, Root.c_str(), same, 0), 0);
    EXPECT_TRUE(platform::FileExists(Dos + "KYREL97.DAT"));
    EXPECT_EQ(platform::FolderListingCount(), start + 2);
}

// How young a folder's time may be and its listing still kept depends on the steps of
// the file system's clock: a local file system that keeps nanoseconds moves in ticks of
// milliseconds, so a folder changed a second ago is listed once; a time of whole seconds
// (an older ext format, a copy from one) may hide a change made in the same second.
TEST_F(FolderListingTest, AFolderChangedASecondAgoIsKeptWhereTimesAreFine) {
    struct statfs system {};
    ASSERT_EQ(::statfs(Root.c_str(), &system), 0);
    const auto type = static_cast<unsigned long>(system.f_type);
    if (type != 0xEF53 && type != 0x01021994 && type != 0x58465342 && type != 0x9123683E)
        GTEST_SKIP() << "the temporary folder is not on ext4, tmpfs, XFS or Btrfs";
    struct Case {
        time_t Back;
        long Nanoseconds;
        int Listings;  // for two look-ups of missing names
    };
    for (const Case& c : {Case{60, 0, 1}, Case{1, 250'000'000, 1}, Case{1, 0, 2}}) {
        platform::ForgetFolderListings();
        const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - c.Back, c.Nanoseconds}};
        ASSERT_EQ(::utimensat(AT_FDCWD, Root.c_str(), times, 0), 0);
        const int start = platform::FolderListingCount();
        EXPECT_FALSE(platform::FileExists(Dos + "KYREL97.DAT"));
        EXPECT_FALSE(platform::FileExists(Dos + "HULLFUNC.TXT"));
        EXPECT_EQ(platform::FolderListingCount() - start, c.Listings) << c.Back << " s and " << c.Nanoseconds << " ns back";
    }
}

// Every entry of one look is found, however many share it, in a folder of any size.
TEST_F(FolderListingTest, EveryEntryOfOneLookIsFound) {
    const std::vector<std::string> twins = {"TWIN.DAT", "Twin.dat", "twin.DAT", "twin.dat"};
    for (const std::string& twin : twins) std::ofstream(Root + "/" + twin);
    for (int i = 0; i < 3000; ++i) std::ofstream(Root + "/more" + std::to_string(i));
    Age();
    for (const char* name : {"twin.dat", "TWIN.DAT", "tWiN.dAt"}) {
        platform::LookAlikes found = platform::FindLookAlikes(Root, name);
        std::sort(found.SameCase.begin(), found.SameCase.end());
        EXPECT_EQ(found.SameCase, twins) << name;
        EXPECT_TRUE(found.SameLook.empty()) << name;
    }
    for (int i = 0; i < 3000; i += 97)
        EXPECT_EQ(platform::FindLookAlikes(Root, "MORE" + std::to_string(i)).SameCase,
                  std::vector<std::string>{"more" + std::to_string(i)});
    EXPECT_TRUE(platform::FindLookAlikes(Root, "more3000").SameCase.empty());
}

// The names the listing gives back are the host's, also for names that code page 437
// cannot show (found by the look DOS shows of them) and a folder that is gone.
TEST_F(FolderListingTest, LookAlikesComeFromTheListing) {
    fs::create_directory(Root + "/\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B");  // Игры
    Age();
    const platform::LookAlikes cyrillic = platform::FindLookAlikes(Root, "????");
    EXPECT_TRUE(cyrillic.SameCase.empty());
    EXPECT_EQ(cyrillic.SameLook, std::vector<std::string>{"\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B"});
    const platform::LookAlikes notes = platform::FindLookAlikes(Root, "NOTES.txt");
    EXPECT_EQ(notes.SameCase, std::vector<std::string>{"Notes.TXT"});
    EXPECT_TRUE(platform::FindLookAlikes(Root + "/gone", "x").SameCase.empty());
}

}  // namespace
