// Start-up on copies of the sample folder: the command tail and the DataFolder, the usage
// window, the question for missing files, the settings migration, RESOURCE.PLN, and the
// fatal-error report.
#include "editor/startup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include <string>

#include "editor/editor_state.h"
#include "editor/failure_message.h"
#include "editor_test_support.h"
#include "i18n/translate.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "shiplist/checksum.h"
#include "shiplist/ship_list.h"
#include "window_library/panels.h"

namespace {

using namespace editor_test;

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
};

// The folder question with three prompt lines: a click in its field selects the whole
// answer, so that typing replaces it.
std::string AnswerFolderQuestion(const std::string& folder) {
    return Click(300, 208) + "type " + folder + "\nkey Enter\n";
}

// A message box throws away the keys typed before it appeared, so its answer comes a
// few polls later.
const std::string AnswerMessage = "idle 3\nkey Enter\n";

// The title bar of the main window carries a dot pattern in colour 9.
bool MainWindowDrawn() { return CountColour(160, 13, 606, 31, 9) > 0; }

// Whether the sunken field under the hull picture shows the text: the field is drawn
// again with it and compared, then put back as it was.
bool PictureFieldReads(const std::string& text) {
    const std::vector<uint8_t> before = platform::SaveBlock(25, 209, 140, 227);
    DrawFrame(3, 25, 209, 115, 18, text, 0);
    const bool same = platform::SaveBlock(25, 209, 140, 227) == before;
    platform::PutBlock(25, 209, before.data(), before.size());
    return same;
}

TEST_F(StartUpTest, SampleOpensOnTheFirstHull) {
    ScratchFolder folder;
    CopySample(folder.Path);
    EXPECT_EQ(RunEditor(folder.Dos(), ""), 3);  // waiting in the main loop
    EXPECT_EQ(Folder.DataFolder, folder.Dos() + "\\") << "the names as given";
    EXPECT_EQ(Folder.PictureSource, 1);
    EXPECT_TRUE(PictureFieldReads("Immagine n\xF8" + NumberText(ShipList.Hulls[1].PictureNumber())));
    EXPECT_EQ(Editor.CurrentTab, 1);
    EXPECT_EQ(Editor.CurrentHull, 1);
    EXPECT_FALSE(ShipList.Modified);
    EXPECT_EQ(ShipList.Checksum, ExpectedChecksum);
    EXPECT_TRUE(MainWindowDrawn());
    EXPECT_EQ(platform::MouseHideCounter(), 0) << "the pointer shows in the main loop";
    EXPECT_TRUE(fs::exists(fs::path(platform::ScratchFolder()) / "HULLSPEC.TMP"));
    EXPECT_FALSE(fs::exists(folder / "HULLSPEC.TMP")) << "scratch files are the run's own";
}

struct TailCase {
    const char* Tail;
    const char* DataFolder;  // nullptr: the current directory
};

class DataFolderFromTail : public StartUpTest, public ::testing::WithParamInterface<TailCase> {};

TEST_P(DataFolderFromTail, IsTrimmedAndEndsInABackslash) {
    // None of these folders exists: start-up stops at the question, which names the last
    // file it looked for. The current directory is a private one: the build tree may be
    // open in another test's editor, which would ask first.
    ScratchFolder current;
    const CurrentDirectory inCurrent(current.Path);
    EXPECT_EQ(RunEditor(GetParam().Tail, ""), 3);
    const std::string expected =
        GetParam().DataFolder ? std::string(GetParam().DataFolder) : platform::CurrentDirectory() + "\\";
    EXPECT_EQ(Folder.DataFolder, expected);
    EXPECT_EQ(Editor.MissingFile, "BEAMSPEC.DAT");
    EXPECT_FALSE(MainWindowDrawn());
}

INSTANTIATE_TEST_SUITE_P(Tails, DataFolderFromTail,
                         ::testing::Values(TailCase{"C:\\NO-SUCH-KYREL", "C:\\NO-SUCH-KYREL\\"},
                                           TailCase{"c:\\no-such-kyrel", "c:\\no-such-kyrel\\"},
                                           TailCase{"   C:\\NO-SUCH-KYREL\\   ", "C:\\NO-SUCH-KYREL\\"},
                                           TailCase{"", nullptr}, TailCase{"   ", nullptr}));

class UsageSwitch : public StartUpTest, public ::testing::WithParamInterface<const char*> {};

// The usage window's Ok ends the program at once; without it start-up would stop at the
// folder question and wait (status 3).
TEST_P(UsageSwitch, ShowsTheUsageWindowAndEnds) {
    ScratchFolder folder;
    CopySample(folder.Path);
    std::string tail = GetParam();
    if (tail.find("DIR") == 0) tail = folder.Dos() + tail.substr(3);
    EXPECT_EQ(RunEditor(tail, AnswerMessage), 0);
    EXPECT_FALSE(fs::exists(folder / "HULLSPEC.TMP")) << "the list is not read";
}

INSTANTIATE_TEST_SUITE_P(Switches, UsageSwitch, ::testing::Values("/?", "/h", "/H", "DIR /?", "DIR/h", "/H DIR"));

TEST_F(StartUpTest, QuestionNamesTheLastMissingFileAndRepeats) {
    ScratchFolder first, second, third;
    CopySample(first.Path);
    fs::remove(first / "BEAMSPEC.DAT");
    fs::remove(first / "TORPSPEC.DAT");
    CopySample(second.Path);
    fs::remove(second / "TORPSPEC.DAT");
    CopySample(third.Path);

    EXPECT_EQ(RunEditor(first.Dos(), ""), 3);
    EXPECT_EQ(Editor.MissingFile, "BEAMSPEC.DAT");

    ResetAll();
    EXPECT_EQ(RunEditor(first.Dos(), AnswerFolderQuestion(second.Dos())), 3);
    EXPECT_EQ(Editor.MissingFile, "TORPSPEC.DAT");
    EXPECT_EQ(Folder.DataFolder, second.Dos() + "\\");
    EXPECT_FALSE(MainWindowDrawn());

    ResetAll();
    EXPECT_EQ(RunEditor(first.Dos(), AnswerFolderQuestion(second.Dos()) + AnswerFolderQuestion(third.Dos())), 3);
    EXPECT_EQ(Editor.MissingFile, "");
    EXPECT_EQ(Folder.DataFolder, third.Dos() + "\\");
    EXPECT_TRUE(MainWindowDrawn());
    EXPECT_EQ(platform::MouseHideCounter(), 0) << "each pass leaves the pointer as it found it";
}

// Files of the current directory that merely carry the names of scratch files are not
// the program's: they stay.
TEST_F(StartUpTest, EmptyAnswerEndsWithoutTheMainScreen) {
    ScratchFolder folder, current;
    CopySample(folder.Path);
    fs::remove(folder / "HULLSPEC.DAT");
    WriteBytes(current / "HULLSPEC.TMP", "old");
    WriteBytes(current / "TEMP.PLN", "old");
    const CurrentDirectory inCurrent(current.Path);
    EXPECT_EQ(RunEditor(folder.Dos(), "key Esc\n"), 0);
    EXPECT_EQ(Folder.DataFolder, "");
    EXPECT_EQ(ShipList.RaceNames[1], "") << "the list is not read";
    EXPECT_FALSE(platform::TheScreen().GraphicsMode);
    EXPECT_EQ(ReadBytes(current / "HULLSPEC.TMP").size(), 3u);
    EXPECT_EQ(ReadBytes(current / "TEMP.PLN").size(), 3u);
}

// The old settings file serves as the new one, converted among the scratch files: the
// game folder is not changed by opening it.
TEST_F(StartUpTest, OldSettingsFileIsConverted) {
    ScratchFolder folder;
    CopySample(folder.Path);
    fs::remove(folder / "KYREL98.DAT");
    WriteBytes(folder / "KYREL97.DAT", "3=1\r\n5=0\r\n");
    EXPECT_EQ(RunEditor(folder.Dos(), ""), 3);
    const std::vector<uint8_t> converted = ReadBytes(fs::path(platform::ScratchFolder()) / "KYREL98.DAT");
    EXPECT_EQ(std::string(converted.begin(), converted.end()), "[Abilities]\r\n \r\n3=1\r\n5=0\r\n");
    EXPECT_TRUE(fs::exists(folder / "KYREL97.DAT"));
    EXPECT_FALSE(fs::exists(folder / "KYREL98.DAT"));
    EXPECT_TRUE(Editor.HasSettingsFile);
    EXPECT_EQ(Editor.SettingsFile, platform::ScratchFile("KYREL98.DAT"));
}

TEST_F(StartUpTest, OldSettingsFileStaysWhenTheNewOneExists) {
    ScratchFolder folder;
    CopySample(folder.Path);
    WriteBytes(folder / "KYREL98.DAT", "[Abilities]\r\n1=a\r\n");
    WriteBytes(folder / "KYREL97.DAT", "3=1\r\n");
    EXPECT_EQ(RunEditor(folder.Dos(), ""), 3);
    const std::vector<uint8_t> kept = ReadBytes(folder / "KYREL98.DAT");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "[Abilities]\r\n1=a\r\n");
    EXPECT_TRUE(fs::exists(folder / "KYREL97.DAT"));
}

TEST_F(StartUpTest, NoSettingsFile) {
    ScratchFolder folder;
    CopySample(folder.Path);
    fs::remove(folder / "KYREL98.DAT");
    EXPECT_EQ(RunEditor(folder.Dos(), ""), 3);
    EXPECT_FALSE(Editor.HasSettingsFile);
}

TEST_F(StartUpTest, MissingPictureFileEndsAfterItsMessage) {
    ScratchFolder folder, elsewhere;
    CopySample(folder.Path);
    fs::remove(folder / "RESOURCE.PLN");
    const CurrentDirectory current(elsewhere.Path);
    EXPECT_EQ(RunEditor(folder.Dos(), AnswerMessage), 0);
    EXPECT_EQ(Folder.PictureSource, 0);
    EXPECT_FALSE(fs::exists(folder / "HULLSPEC.TMP")) << "the list is not read";
}

// A game folder without RESOURCE.PLN opens with the one of the current directory, or
// with the program's own copy, found as a program file like KYREL98.DLL.
class PictureFileElsewhere : public StartUpTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PictureFileElsewhere, ServesAFolderWithoutOne) {
    const bool inCurrentDirectory = GetParam();
    ScratchFolder folder, program, elsewhere;
    CopySample(folder.Path);
    fs::rename(folder / "RESOURCE.PLN", (inCurrentDirectory ? elsewhere : program) / "RESOURCE.PLN");
    const CurrentDirectory current(elsewhere.Path);
    platform::SetProgramFileFolders({program.Path.string()});
    EXPECT_EQ(RunEditor(folder.Dos(), ""), 3);
    EXPECT_EQ(Folder.PictureSource, 2);
    EXPECT_TRUE(MainWindowDrawn());
    EXPECT_EQ(CountColour(30, 105, 134, 198, 7), 0) << "a picture, not the grey placeholder";
    // The field under the picture says so when the picture is one of the program's examples;
    // a game's RESOURCE.PLN in the current directory is no example.
    const int picture = ShipList.Hulls[1].PictureNumber();
    const std::string example = _("Esempio n°") + NumberText(picture);
    const std::string game = "Immagine n\xF8" + NumberText(picture);
    EXPECT_TRUE(PictureFieldReads(inCurrentDirectory ? game : example));
    EXPECT_FALSE(PictureFieldReads(inCurrentDirectory ? example : game));
}

INSTANTIATE_TEST_SUITE_P(Places, PictureFileElsewhere, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "CurrentDirectory" : "ProgramFiles");
                         });

// Opening a folder lists each folder it looks into once, start-up included: the game
// folder (its twins, the files it lacks), and the current directory, which lacks the
// program's own files (looked for there first, then in the program file folders).
TEST_F(StartUpTest, AnOpenListsEachFolderOnce) {
    ScratchFolder folder, program, elsewhere;
    CopySample(folder.Path);
    fs::copy_file(fs::path(KYREL_BINARY_DIR) / "KYREL98.DLL", program / "KYREL98.DLL");  // the menus' icons
    const CurrentDirectory current(elsewhere.Path);
    platform::SetProgramFileFolders({program.Path.string()});
    for (const fs::path& aged : {folder.Path, elsewhere.Path}) {  // folders not changed just now
        const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 60, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, aged.c_str(), times, 0), 0);
    }
    EXPECT_EQ(RunEditor(folder.Dos(), ""), 3);
    EXPECT_TRUE(MainWindowDrawn());
    EXPECT_EQ(platform::FolderListingCount(folder.Path.string()), 1);
    EXPECT_EQ(platform::FolderListingCount(elsewhere.Path.string()), 1);
}

TEST_F(StartUpTest, UnhandledFailureEndsInTheReport) {
    ScratchFolder folder;
    CopySample(folder.Path);
    platform::ScratchFile("HULLSPEC.TMP");
    fs::create_directory(fs::path(platform::ScratchFolder()) / "HULLSPEC.TMP");  // cannot be written
    EXPECT_EQ(RunEditor(folder.Dos(), ""), 1);
    const std::vector<std::string>& lines = platform::PrintedLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Kyrel 98 ver. 2.00.008");
    EXPECT_EQ(lines[1].rfind("BASIC Error Code ", 0), 0u) << lines[1];
    EXPECT_GT(std::stoi(lines[1].substr(17)), 0);
    // Then the file and the reason in words.
    EXPECT_EQ(lines[2], "File: " + platform::ScratchFile("HULLSPEC.TMP"));
    EXPECT_EQ(lines[3], "Motivo: accesso negato.");
    EXPECT_FALSE(platform::TheScreen().GraphicsMode);
}

TEST_F(StartUpTest, FatalErrorReportLines) {
    for (const int code : {53, 76, 5}) {
        ResetAll();
        try {
            FatalErrorReport(code);
        } catch (const platform::ProgramEnd& end) {
            EXPECT_EQ(end.Status, 1);
        }
        ASSERT_EQ(platform::PrintedLines().size(), 3u);
        EXPECT_EQ(platform::PrintedLines()[0], "Kyrel 98 ver. 2.00.008");
        EXPECT_EQ(platform::PrintedLines()[1], "BASIC Error Code " + std::to_string(code));
        EXPECT_EQ(platform::PrintedLines()[2], "Motivo: " + FailureReason(code) + ".");
    }
}

// A second folder loaded on top of the first: the items start again at 1, the tab
// stays, the list is the new one, and the picture cache is not trusted across folders.
TEST_F(StartUpTest, LoadFolderReadsTheNewList) {
    ScratchFolder first, second;
    CopySample(first.Path);
    CopySample(second.Path);
    {
        std::vector<uint8_t> hulls = ReadBytes(second / "HULLSPEC.DAT");
        for (int i = 0; i < 30; ++i) hulls[static_cast<size_t>(i)] = 'Z';
        WriteBytes(second / "HULLSPEC.DAT", std::string(hulls.begin(), hulls.end()));
    }
    EXPECT_EQ(RunEditor(first.Dos(), "key Alt+A\nkey Right\n"), 3);
    EXPECT_EQ(Editor.CurrentBeam, 2);
    EXPECT_EQ(Editor.LoadedPictureHull, 1);
    ShipList.Modified = true;

    Folder.DataFolder = second.Dos();
    platform::LoadScript("");
    EXPECT_THROW(LoadFolder(), platform::ProgramEnd);
    EXPECT_EQ(Folder.DataFolder, second.Dos() + "\\");
    EXPECT_EQ(Editor.CurrentTab, 3);
    EXPECT_EQ(Editor.CurrentBeam, 1);
    EXPECT_FALSE(ShipList.Modified);
    EXPECT_EQ(ShipList.Hulls[1].Name(), std::string(30, 'Z'));
    EXPECT_EQ(Editor.LoadedPictureHull, 0);
}

// The date of kept edits in the order of the interface language.
TEST(SavedAtText, FollowsTheInterfaceLanguage) {
    const struct {
        const char* Language;
        const char* Text;
    } cases[] = {{"it", "25/12/2026 06:15"}, {"en", "2026-12-25 06:15"}, {"de", "25.12.2026 06:15"}};
    for (const auto& c : cases) {
        i18n::SetInterfaceLanguage(c.Language);
        EXPECT_EQ(SavedAtText("25/12/2026 06:15"), c.Text) << c.Language;
        EXPECT_EQ(SavedAtText("yesterday"), "yesterday") << "anything else as it is";
    }
    i18n::SetInterfaceLanguage("it");
}

// Started without a folder where the current directory holds no list, the program opens
// its own sample (build/sample beside the executable, share/kyrel98/sample when installed)
// and the title says so; in a game folder it opens that folder, as before.
TEST(StartWithoutAFolder, OpensTheProgramsSampleUnlessHereIsAList) {
    ResetAll();
    i18n::SetInterfaceLanguage("en");
    platform::SetProgramFileFolders({KYREL_BINARY_DIR});
    ScratchFolder elsewhere;
    {
        const CurrentDirectory inside(elsewhere.Path);
        ASSERT_EQ(RunEditor("", "idle 2\n"), 3);
    }
    EXPECT_EQ(platform::HostPath(Folder.DataFolder), SampleFolder().string());
    EXPECT_EQ(ShipList.Checksum, ExpectedChecksum) << "the sample is read";
    EXPECT_TRUE(platform::WindowTitle().ends_with(" (sample list)")) << platform::WindowTitle();

    ResetAll();
    platform::SetProgramFileFolders({KYREL_BINARY_DIR});
    CopySample(elsewhere.Path / "game");
    {
        const CurrentDirectory inside(elsewhere.Path / "game");
        ASSERT_EQ(RunEditor("", "idle 2\n"), 3);
    }
    EXPECT_EQ(platform::HostPath(Folder.DataFolder), (elsewhere.Path / "game").string());
    EXPECT_FALSE(platform::WindowTitle().ends_with(")")) << platform::WindowTitle();
    i18n::SetInterfaceLanguage("it");
}

}  // namespace
