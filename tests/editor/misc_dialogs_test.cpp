// The help viewer, the About box, the change of folder with all its answers and the extra
// abilities read from KYREL98.DAT.
#include "editor/misc_dialogs.h"

#include <gtest/gtest.h>

#include "i18n/translate.h"

#include <ostream>
#include <string>

#include "dialog_test_support.h"
#include "editor/editor_state.h"
#include "editor/item_lists.h"
#include "i18n/translate.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "shiplist/ship_list.h"
#include "window_library/message_box.h"
#include "window_library/windows.h"

namespace {

using namespace dialog_test;

// Cases print as their names in test reports.
template <class Case>
    requires requires(const Case& c) { c.Name; }
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.Name;
}

class MiscDialogTest : public DialogTest {
protected:
    HullRecord& Hull(int n) { return ShipList.Hulls[static_cast<size_t>(n)]; }
    std::string ShotPath(const std::string& name) const { return (Data / name).string(); }
};

// --- Extra abilities ---------------------------------------------------------------------

struct AbilityCase {
    const char* Name;
    int16_t Hull;
    std::string Text;  // what the box says
    int Icon;
};

class ExtraAbilities : public MiscDialogTest, public ::testing::WithParamInterface<AbilityCase> {};

// The box the dialog shows is compared, as a whole screen, with the box that MessageBox
// draws for the expected text on the same main screen.
TEST_P(ExtraAbilities, ShowTheHullsEntry) {
    WriteBytes(Data / "KYREL98.DAT", "[Abilities]\r\n 1=a key must start its line\r\n"
                                     "12=^Super scudo|Ripara 10 punti al turno\r\n3 =  Gamma  \r\n4=Delta\r\n"
                                     "5 is not an entry = of hull 5\r\n[Other]\r\n13=not here\r\n");
    Editor.CurrentHull = GetParam().Hull;
    ShowList(2);  // as the menu leaves the screen, with this hull's picture and colours
    const auto mainScreen = platform::TheScreen().Pixels;
    const std::string shown = ShotPath("shown.png"), expected = ShotPath("expected.png");
    ASSERT_TRUE(RunDialog(ShowExtraAbilities, "idle 3\nshot " + shown + "\nkey Enter\n"));

    platform::TheScreen().Pixels = mainScreen;
    DrawWindow(MainTitle(), 10, 10, 600, 420, 0, 0, 20);
    ASSERT_TRUE(RunDialog([&] { MessageBox("Abilit\x85 extra", GetParam().Text, 0, GetParam().Icon, 6); },
                          "idle 3\nshot " + expected + "\nkey Enter\n"));
    EXPECT_EQ(ReadBytes(shown), ReadBytes(expected)) << "compare " << shown << " with " << expected;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtraAbilities,
    ::testing::Values(AbilityCase{"BoldFirstLine", 12, "^Super scudo|Ripara 10 punti al turno", 2},
                      AbilityCase{"NoEntry", 13, "Nessuna abilit\x85 extra.", 1},
                      // Hull 1 does not take the entry of hull 12, which merely begins with 1.
                      AbilityCase{"NotAnotherHullsEntry", 1, "Nessuna abilit\x85 extra.", 1},
                      // Blanks before the "=" are allowed; leading blanks of the value go.
                      AbilityCase{"BlanksAroundTheEquals", 3, "Gamma  ", 2},
                      AbilityCase{"NoBlanks", 4, "Delta", 2},
                      AbilityCase{"OtherTextAfterTheKey", 5, "Nessuna abilit\x85 extra.", 1}),
    [](const ::testing::TestParamInfo<AbilityCase>& param) { return std::string(param.param.Name); });

TEST_F(MiscDialogTest, ExtraAbilitiesWithoutTheFile) {
    fs::remove(Data / "KYREL98.DAT");
    Editor.CurrentHull = 12;
    ShowList(2);
    const auto mainScreen = platform::TheScreen().Pixels;
    const std::string shown = ShotPath("shown.png"), expected = ShotPath("expected.png");
    ASSERT_TRUE(RunDialog(ShowExtraAbilities, "idle 3\nshot " + shown + "\nkey Enter\n"));
    platform::TheScreen().Pixels = mainScreen;
    DrawWindow(MainTitle(), 10, 10, 600, 420, 0, 0, 20);
    ASSERT_TRUE(RunDialog([] { MessageBox("Abilit\x85 extra", "Nessuna abilit\x85 extra.", 0, 1, 6); },
                          "idle 3\nshot " + expected + "\nkey Enter\n"));
    EXPECT_EQ(ReadBytes(shown), ReadBytes(expected));
}

// --- Change of folder --------------------------------------------------------------------

// The folder question has a one-line prompt: its field lies at y 170 to 189.
const std::string ClickFolderField = Click(300, 178);
// A message box throws away the keys waiting when it opens: a script that starts in one
// lets the first polls pass.
const std::string AfterTheFlush = "idle 2\n";

class ChangeFolderTest : public MiscDialogTest {
protected:
    void SetUp() override {
        MiscDialogTest::SetUp();
        Hull(3).SetCost(4321);  // an edit that only the memory holds
        ShipList.Modified = true;
        folder = Folder.DataFolder;
    }
    void ExpectNothingChanged() {
        EXPECT_EQ(Folder.DataFolder, folder);
        EXPECT_EQ(Hull(3).Cost(), 4321);
        EXPECT_TRUE(ShipList.Modified);
    }
    std::string folder;
};

struct FolderCase {
    const char* Name;
    std::string Script;
};

class FolderKept : public ChangeFolderTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(FolderKept, WhenTheUserGoesBack) {
    ASSERT_TRUE(RunDialog(ChangeFolder, AfterTheFlush + GetParam().Script));
    ExpectNothingChanged();
    EXPECT_FALSE(fs::exists(Data / "nothing")) << "nothing was written";
}

INSTANTIATE_TEST_SUITE_P(Cases, FolderKept,
                         ::testing::Values(FolderCase{"Annulla", "key A\n"},
                                           FolderCase{"BoxClosed", "key Esc\nkey Esc\n"},
                                           FolderCase{"NoThenEsc", "key N\nkey Esc\n"},
                                           FolderCase{"NoThenAnEmptyAnswer",
                                                      "key N\n" + ClickFolderField + "key Backspace\nkey Enter\n"}),
                         [](const ::testing::TestParamInfo<FolderCase>& param) { return std::string(param.param.Name); });

TEST_F(ChangeFolderTest, AnUnchangedListIsNotAsked) {
    ShipList.Modified = false;
    ASSERT_TRUE(RunDialog(ChangeFolder, "key Esc\n"));  // the folder question, at once
    EXPECT_EQ(Folder.DataFolder, folder);
}

TEST_F(ChangeFolderTest, NoDropsTheChangesAndReadsTheNewFolder) {
    ScratchFolder other;
    CopySample(other.Path);
    const auto before = ReadBytes(Data / "HULLSPEC.DAT");
    // LoadFolder does not come back: the new folder's main loop runs until the script ends.
    EXPECT_FALSE(RunDialog(ChangeFolder, AfterTheFlush + "key N\n" + ClickFolderField + "type " + other.Dos() + "\nkey Enter\n"));
    EXPECT_EQ(Folder.DataFolder, other.Dos() + "\\");
    EXPECT_FALSE(ShipList.Modified);
    EXPECT_NE(Hull(3).Cost(), 4321);
    EXPECT_EQ(ReadBytes(Data / "HULLSPEC.DAT"), before);
}

TEST_F(ChangeFolderTest, SiSavesFirst) {
    ScratchFolder other;
    CopySample(other.Path);
    EXPECT_FALSE(RunDialog(ChangeFolder, AfterTheFlush + "key S\n" + ClickFolderField + "type " + other.Dos() + "\nkey Enter\n"));
    EXPECT_EQ(Folder.DataFolder, other.Dos() + "\\");
    const auto saved = ReadBytes(Data / "HULLSPEC.DAT");
    ASSERT_EQ(saved.size(), HullFileSize);
    EXPECT_EQ(FieldValue(FieldByKey(RecordKind::Hull, "cost"), saved.data() + 2 * HullRecord::Size), 4321) << "hull 3's cost in the old folder";
}

// A save that fails has said why in a message box; the folder then stays, and so do the
// list and its changes. (A folder in place of HULLSPEC.DAT cannot be written as a file.)
TEST_F(ChangeFolderTest, AFailedSaveKeepsTheFolderAndTheChanges) {
    fs::remove(Data / "HULLSPEC.DAT");
    fs::create_directory(Data / "HULLSPEC.DAT");
    ASSERT_TRUE(RunDialog(ChangeFolder, AfterTheFlush + "key S\n" + AfterTheFlush + "key Enter\n"));
    ExpectNothingChanged();
}

// --- Help --------------------------------------------------------------------------------

// A headless run starts no viewer, so the help says where its file is, in a box that
// waits for Ok.
const std::string NoViewer = AfterTheFlush + "key Enter\n";

TEST_F(MiscDialogTest, HelpThatNothingCanShowSaysWhereItsFileIs) {
    ShowList(2);
    EXPECT_FALSE(RunDialog(ShowHelp, "")) << "the help must not end silently";
    const std::string file = platform::Utf8ToCp437(platform::HostPath("KYREL98.TXT"));
    const std::string lines[] = {_("Nessun programma può mostrare la guida in linea."),
                                 _("Il testo della guida si trova nel file:"), file};
    int widest = TextWidth("\xCF" + _("Guida in linea"), 0);
    for (const std::string& line : lines) widest = std::max(widest, TextWidth(line, 0));
    const int width = std::max(95, std::min(630, widest + 180));
    const int x = platform::RoundHalfEven(320 - width / 2.0), y = platform::RoundHalfEven(240 - (15 * 3 + 100) / 2.0);
    EXPECT_TRUE(ShowsText(lines[1], x + 80, y + 30 + 15 * 2, 0, 1, 7));
    EXPECT_TRUE(ShowsText(file, x + 80, y + 30 + 15 * 3, 0, 1, 7));
    EXPECT_TRUE(RunDialog(ShowHelp, NoViewer));
}

// The help viewer sets the screen aside for the text editor (headless: none is run) and
// builds it again: every palette entry as before, the hull picture's colours included,
// and every pixel, except where start-up draws the window's left edge (x 9) and the menu
// bar (at x 13) one pixel further left than every later redraw.
TEST_F(MiscDialogTest, HelpRebuildsTheScreenAsItWas) {
    ShowList(2);
    const platform::Screen before = platform::TheScreen();
    ASSERT_TRUE(RunDialog(ShowHelp, NoViewer));
    const platform::Screen& after = platform::TheScreen();
    EXPECT_TRUE(after.GraphicsMode);
    EXPECT_EQ(after.Palette, before.Palette);
    int differences = 0;
    for (int y = 0; y < platform::ScreenHeight; ++y)
        for (int x = 13; x < platform::ScreenWidth; ++x) {
            const bool menuBar = y >= 31 && y <= 50 && x <= 120;
            const size_t i = static_cast<size_t>(y * platform::ScreenWidth + x);
            differences += !menuBar && after.Pixels[i] != before.Pixels[i];
        }
    EXPECT_EQ(differences, 0);
    const auto rebuilt = after.Pixels;
    ASSERT_TRUE(RunDialog(ShowHelp, NoViewer));
    EXPECT_EQ(platform::TheScreen().Pixels, rebuilt) << "a second time, the same screen exactly";
}

TEST_F(MiscDialogTest, HelpOnAnotherTabLeavesThePictureToBeReadAgain) {
    const auto hullPalette = platform::TheScreen().Palette;
    Editor.CurrentTab = 2;
    ShowList(2);
    ASSERT_TRUE(RunDialog(ShowHelp, NoViewer));
    ASSERT_NE(platform::TheScreen().Palette, hullPalette) << "text mode took the picture's colours";
    Editor.CurrentTab = 1;
    ShowList(1);
    EXPECT_EQ(platform::TheScreen().Palette, hullPalette);
}

// The help follows the interface language: the text editor gets the help of the
// language where one lies beside the Italian one, in Italian the Italian one.
TEST_F(MiscDialogTest, HelpIsTheTextOfTheInterfaceLanguage) {
    const ScratchFolder program;
    WriteBytes(program / "KYREL98.TXT", "Guida");
    for (const char* code : {"en", "de"}) {
        fs::create_directories(program.Path / code);
        WriteBytes(program / (std::string(code) + "/KYREL98.TXT"), "Help");
    }
    fs::create_directories(program.Path / "work");
    const CurrentDirectory elsewhere(program.Path / "work");  // no help of the current folder
    platform::SetProgramFileFolders({program.Path.string()});
    for (const auto& [language, help] : std::vector<std::pair<std::string, std::string>>{
             {"en", "en/KYREL98.TXT"}, {"de", "de/KYREL98.TXT"}, {"it", "KYREL98.TXT"}}) {
        ASSERT_EQ(i18n::SetInterfaceLanguage(language), language);
        ASSERT_TRUE(RunDialog(ShowHelp, NoViewer));
        EXPECT_EQ(platform::HostPath("KYREL98.TXT"), (program / help).string()) << language;
    }
}

// --- About -------------------------------------------------------------------------------

TEST_F(MiscDialogTest, AboutClosesWithOkOverAnInactiveTitle) {
    ShowList(2);
    const std::string activeTitle = Row(200, 20, 60);
    ASSERT_TRUE(RunDialog(ShowAbout, AfterTheFlush + "key O\n"));
    EXPECT_NE(Row(200, 20, 60), activeTitle) << "the main title is drawn inactive";
    ShowList(2);
    EXPECT_EQ(Row(200, 20, 60), activeTitle);
}

TEST(MemoryText, MegabytesThenGigabytesWithOneDecimal) {
    constexpr uint64_t MiB = 1024 * 1024, GiB = 1024 * MiB;
    const struct {
        uint64_t Bytes;
        const char* Text;
    } cases[] = {
        {0, "0 MB"},          {MiB - 1, "0 MB"},        {5 * MiB, "5 MB"},
        {GiB - 1, "1023 MB"}, {GiB, "1,0 GB"},          {GiB + GiB / 10, "1,1 GB"},
        {22678769664, "21,1 GB"}, {UINT64_C(1) << 50, "1048576,0 GB"},
    };
    for (const auto& c : cases) EXPECT_EQ(MemoryText(c.Bytes), c.Text) << c.Bytes;
    i18n::SetInterfaceLanguage("en");
    EXPECT_EQ(MemoryText(22678769664), "21.1 GB");
    i18n::SetInterfaceLanguage("it");
}

}  // namespace
