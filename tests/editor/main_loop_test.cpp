// The main loop on a copy of the sample: browsing by keys and zones, the menus by
// keyboard and mouse, the close box, the race rows, and the exit with and without changes.
#include "editor/main_loop.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor_test_support.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "shiplist/checksum.h"
#include "shiplist/ship_list.h"

namespace {

using namespace editor_test;

// Hull n's record as HULLSPEC.DAT's bytes hold it.
HullRecord HullAt(const std::vector<uint8_t>& hulls, int n) {
    HullRecord hull;
    const auto at = hulls.begin() + static_cast<std::ptrdiff_t>(HullRecord::Size * static_cast<std::size_t>(n - 1));
    std::copy_n(at, HullRecord::Size, hull.Bytes.begin());
    return hull;
}

const std::vector<std::string> ChecksumFiles = {"HULLSPEC.DAT", "ENGSPEC.DAT", "TORPSPEC.DAT", "BEAMSPEC.DAT"};
const std::vector<std::string> ScratchFiles = {"HULLSPEC.TMP", "ENGSPEC.TMP", "TORPSPEC.TMP", "BEAMSPEC.TMP",
                                               "temp.pln"};

// The names in a folder, sorted.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        CopySample(Data.Path);
        // An old date on every file shows whether a save wrote it.
        for (const auto& entry : fs::directory_iterator(Data.Path))
            fs::last_write_time(entry.path(), OldTime);
    }

    // Starts the editor on the copy; the script is expected to run dry in the main loop.
    void Start(const std::string& script = "") { ASSERT_EQ(RunEditor(Data.Dos(), script), 3); }

    bool Written(const std::string& name) const { return fs::last_write_time(Data / name) != OldTime; }
    bool AnyListFileWritten() const {
        for (const char* name : {"TRUEHULL.DAT", "HULLSPEC.DAT", "ENGSPEC.DAT", "TORPSPEC.DAT", "BEAMSPEC.DAT"})
            if (Written(name)) return true;
        return false;
    }

    ScratchFolder Data;
    const fs::file_time_type OldTime = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
};

// --- Browsing ------------------------------------------------------------------------

struct BrowseCase {
    const char* Name;
    std::string Script;
    int Tab, Hull, Engine, Beam, Torpedo;
};

class Browsing : public MainLoopTest, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(Browsing, MovesThroughTabsAndItems) {
    Start(GetParam().Script);
    EXPECT_EQ(Editor.CurrentTab, GetParam().Tab);
    EXPECT_EQ(Editor.CurrentHull, GetParam().Hull);
    EXPECT_EQ(Editor.CurrentEngine, GetParam().Engine);
    EXPECT_EQ(Editor.CurrentBeam, GetParam().Beam);
    EXPECT_EQ(Editor.CurrentTorpedo, GetParam().Torpedo);
    EXPECT_EQ(Editor.PressedZone, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Browsing,
    ::testing::Values(
        BrowseCase{"LeftWrapsToTheLastHull", "key Left\n", 1, 105, 1, 1, 1},
        BrowseCase{"RightWrapsBack", "key Left\nkey Right\n", 1, 1, 1, 1, 1},
        BrowseCase{"RightSteps", "key Right\nkey Right\nkey Right\n", 1, 4, 1, 1, 1},
        BrowseCase{"EnginesWrapBothWays", "key Alt+M\nkey Left\nkey Right\nkey Right\n", 2, 1, 2, 1, 1},
        BrowseCase{"EnginesWrap", "key Alt+M\nkey Left\n", 2, 1, 9, 1, 1},
        BrowseCase{"BeamsWrap", "key Alt+A\nkey Left\n", 3, 1, 1, 10, 1},
        BrowseCase{"TorpedoesWrap", "key Alt+L\nkey Left\nkey Left\n", 4, 1, 1, 1, 9},
        BrowseCase{"EachTabKeepsItsItem", "key Right\nkey Alt+M\nkey Left\nkey Alt+S\n", 1, 2, 9, 1, 1},
        BrowseCase{"ArrowPlates", Click(322, 85) + Click(322, 85) + Click(387, 85), 1, 105, 1, 1, 1},
        BrowseCase{"TabsByClicks", Click(70, 65) + Click(387, 85) + Click(140, 65) + Click(220, 65), 4, 1, 2, 1, 1},
        BrowseCase{"FirstTabByClick", Click(220, 65) + Click(30, 65), 1, 1, 1, 1, 1},
        // The first tab and the next arrow share their zone value: pressed on one,
        // released on the other, the one released on fires.
        BrowseCase{"SharedZoneValue", "move 30 65\npress\nmove 387 85\nrelease\n", 1, 2, 1, 1, 1},
        BrowseCase{"ReleaseOffTheArrowDoesNothing", "move 387 85\npress\nmove 387 120\nrelease\n", 1, 1, 1, 1, 1},
        BrowseCase{"RightButtonOnAnArrowDoesNothing", RightClick(387, 85), 1, 1, 1, 1, 1},
        // Off the hulls tab the race band is dead: no list opens, Right steps the engine.
        BrowseCase{"RaceBandDeadOnOtherTabs", "key Alt+M\n" + RightClick(450, 100) + "key Right\n", 2, 1, 2, 1, 1}),
    [](const ::testing::TestParamInfo<BrowseCase>& param) { return std::string(param.param.Name); });

// --- Race rows -----------------------------------------------------------------------

// The hull of the n-th occupied slot of race.
int NthHullOf(int race, int n) {
    for (int slot = 1; slot <= SlotCount; ++slot) {
        const int hull = ShipList.Assignment(race, slot);
        if (hull > 0 && --n == 0) return hull;
    }
    return 0;
}

TEST_F(MainLoopTest, RightClickOnARaceOpensItsHullList) {
    Start(RightClick(450, 130) + "key b\n");  // row y 125..140 is race 3
    ASSERT_NE(NthHullOf(3, 2), 0) << "the sample gives race 3 at least two hulls";
    EXPECT_EQ(Editor.CurrentHull, NthHullOf(3, 2));
    EXPECT_EQ(Editor.PressedZone, 0);
}

TEST_F(MainLoopTest, RaceMarkerFollowsTheRightButton) {
    Start("move 450 130\npress right\nmove 450 165\n");
    EXPECT_EQ(Editor.PressedZone, 8 + 5);
    EXPECT_EQ(Pixel(414, 3 * 16 + 77 + 9), 7) << "the marker left row 3";
    EXPECT_EQ(Pixel(414, 5 * 16 + 77 + 9), 0) << "the marker is on row 5";
    ASSERT_EQ(ResumeMainLoop("release\nkey a\n"), 3);
    EXPECT_EQ(Editor.CurrentHull, NthHullOf(5, 1));
}

TEST_F(MainLoopTest, LeftClickOnARaceDoesNothing) {
    Start(Click(450, 130) + "key Right\n");
    EXPECT_EQ(Editor.CurrentHull, 2);
}

// --- Menus ---------------------------------------------------------------------------

// A menu title drawn pressed has the dark line of a sunken bevel on its left edge.
enum Menu { File, Options, Help };
constexpr int TitleLeft[] = {13, 42, 95};
bool TitlePressed(Menu menu) { return Pixel(TitleLeft[menu], 40) == 8; }
void ExpectOpenMenu(Menu menu) {
    for (const Menu other : {File, Options, Help}) EXPECT_EQ(TitlePressed(other), other == menu) << "menu " << other;
}

struct MenuCase {
    const char* Name;
    std::string Script;
    Menu Open;
};

class MenuMoves : public MainLoopTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuMoves, OpenTheRightMenu) {
    Start(GetParam().Script);  // the script runs dry while the menu is open
    ExpectOpenMenu(GetParam().Open);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuMoves,
    ::testing::Values(MenuCase{"AltF", "key Alt+F\n", File}, MenuCase{"AltO", "key Alt+O\n", Options},
                      MenuCase{"AltQuestion", "key Alt+?\n", Help},
                      MenuCase{"RightFromFile", "key Alt+F\nkey Right\n", Options},
                      MenuCase{"LeftFromFile", "key Alt+F\nkey Left\n", Help},
                      MenuCase{"LeftFromOptions", "key Alt+O\nkey Left\n", File},
                      MenuCase{"RightFromHelpWraps", "key Alt+?\nkey Right\n", File},
                      MenuCase{"AllTheWayRound", "key Alt+F\nkey Right\nkey Right\nkey Right\n", File},
                      MenuCase{"ClickFile", Click(20, 40), File}, MenuCase{"ClickOptions", Click(60, 40), Options},
                      MenuCase{"ClickHelp", Click(100, 40), Help},
                      MenuCase{"ClickAnotherTitle", "key Alt+F\n" + Click(60, 40), Options},
                      // Closing a menu by a click on "?" opens it over a wider range than the
                      // main loop's zone of that title.
                      MenuCase{"WideHelpTitle", "key Alt+O\n" + Click(120, 40), Help}),
    [](const ::testing::TestParamInfo<MenuCase>& param) { return std::string(param.param.Name); });

TEST_F(MainLoopTest, MenuClosedElsewhereReturnsToTheLoop) {
    Start("key Alt+F\n" + Click(300, 300) + "key Right\n");
    for (const Menu menu : {File, Options, Help}) EXPECT_FALSE(TitlePressed(menu));
    EXPECT_EQ(Editor.CurrentHull, 2);
}

TEST_F(MainLoopTest, SaveItemsAreDisabledWhileTheListIsUnchanged) {
    Start("key Alt+F\nkey Down\nkey Enter\nkey Down\nkey Enter\nkey S\n");
    ExpectOpenMenu(File);  // neither "Salva" nor "Salva in..." closed it
    EXPECT_FALSE(AnyListFileWritten());
}

TEST_F(MainLoopTest, SaveWritesAChangedList) {
    Start();
    ShipList.Hulls[1].SetName("Kyrel Test Hull");
    ShipList.Modified = true;
    ASSERT_EQ(ResumeMainLoop("key Alt+F\nkey S\n"), 3);
    EXPECT_FALSE(ShipList.Modified);
    EXPECT_TRUE(Written("HULLSPEC.DAT"));
    const std::vector<uint8_t> hulls = ReadBytes(Data / "HULLSPEC.DAT");
    EXPECT_EQ(std::string(hulls.begin(), hulls.begin() + 15), "Kyrel Test Hull");
    for (const Menu menu : {File, Options, Help}) EXPECT_FALSE(TitlePressed(menu));
}

TEST_F(MainLoopTest, ExportWritesTheTextFile) {
    Start("key Alt+F\nkey T\nkey Enter\n");
    EXPECT_TRUE(fs::exists(Data / "SHIPLIST.TXT"));
}

// "Esporta come pagina web...": shiplist.html in the list's folder, the same page as the
// command line writes of the folder.
TEST_F(MainLoopTest, ExportWritesTheWebPage) {
    Start("key Alt+F\nkey P\nkey Enter\n");
    ASSERT_TRUE(fs::exists(Data / "shiplist.html"));
    EXPECT_FALSE(AnyListFileWritten());
    const fs::path commandPage = Data / "command.html";
    const std::string command = std::string("'") + KYREL_EXECUTABLE + "' --html '" + Data.Path.string() + "' '" +
                                commandPage.string() + "' >/dev/null 2>&1";
    const int result = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(result));
    ASSERT_EQ(WEXITSTATUS(result), 0);
    const std::vector<uint8_t> page = ReadBytes(Data / "shiplist.html");
    EXPECT_EQ(page, ReadBytes(commandPage));
    const std::string text(page.begin(), page.end());
    EXPECT_NE(text.find("<tr id=\"hull-row-105\">"), std::string::npos);
    EXPECT_NE(text.find("<img class=\"hull\""), std::string::npos) << "the pictures of the folder's RESOURCE.PLN";
}

TEST_F(MainLoopTest, ComputeChecksumShowsTheCorrectedTotal) {
    Start();
    ShipList.Checksum = 12;
    ASSERT_EQ(ResumeMainLoop("key Alt+F\nkey C\n"), 3);
    EXPECT_EQ(ShipList.Checksum, ExpectedChecksum);
    EXPECT_GT(CountColour(380, 61, 520, 70, 9), 0) << "the panel says the checksum is ok";
}

// A chosen item's number must not stay behind as an armed zone: "Abilit\x85 extra..." is
// item 3, the zone of the previous-item arrow, which the pointer passing over it without
// a button would otherwise fire. (The Enter closes the dialog's message.)
TEST_F(MainLoopTest, MenuChoiceLeavesNoZoneArmed) {
    Start("key Alt+O\nkey B\nkey Enter\n" + Move(322, 85) + Move(300, 300));
    EXPECT_EQ(Editor.PressedZone, 0);
    EXPECT_EQ(Editor.CurrentHull, 1);
}

TEST_F(MainLoopTest, OptionsItemsOfTheHullTab) {
    // "Abilità extra non disponibili" without a settings file: Enter on it keeps the menu open.
    fs::remove(Data / "KYREL98.DAT");
    Start("key Alt+O\nkey Down\nkey Enter\n");
    ExpectOpenMenu(Options);
}

// Each menu item with a dialog opens it: while the dialog waits for input, a large part of
// the main screen is covered by it.
struct DialogCase {
    const char* Name;
    std::string Before;  // keys in the main loop before the menu
    std::string Choice;  // the menu and its item
    bool Modified = false;
};

class MenuDialogs : public MainLoopTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(MenuDialogs, OpenTheirDialog) {
    Start(GetParam().Before);
    ShipList.Modified = GetParam().Modified;
    const auto mainScreen = platform::TheScreen().Pixels;
    ASSERT_EQ(ResumeMainLoop(GetParam().Choice), 3);  // the script runs dry in the dialog
    int changed = 0;
    for (size_t i = 0; i < mainScreen.size(); ++i) changed += mainScreen[i] != platform::TheScreen().Pixels[i];
    EXPECT_GT(changed, 3000);
}

INSTANTIATE_TEST_SUITE_P(
    Items, MenuDialogs,
    ::testing::Values(DialogCase{"Open", "", "key Alt+F\nkey A\n"},
                      // "Salva in..." asks for the folder first.
                      DialogCase{"SaveIn", "", "key Alt+F\nkey V\n", true},
                      DialogCase{"Estimate", "", "key Alt+O\nkey P\n"},
                      DialogCase{"ExtraAbilities", "", "key Alt+O\nkey B\n"},
                      DialogCase{"EditHull", "", "key Alt+O\nkey M\n"},
                      DialogCase{"EditEngine", "key Alt+M\n", "key Alt+O\nkey M\n"},
                      DialogCase{"EditBeam", "key Alt+A\n", "key Alt+O\nkey M\n"},
                      DialogCase{"EditTorpedo", "key Alt+L\n", "key Alt+O\nkey M\n"},
                      DialogCase{"AssignHull", "", "key Alt+O\nkey A\n"},
                      DialogCase{"AssignHullByAltP", "", "key Alt+P\n"},
                      DialogCase{"About", "", "key Alt+?\nkey I\n"}),
    [](const ::testing::TestParamInfo<DialogCase>& param) { return std::string(param.param.Name); });

// "Apri..." twice in one run: each folder is read afresh, the tab stays, and no folder
// gets a scratch file (they are the run's own).
TEST_F(MainLoopTest, OpenAnotherFolderAndAnotherAgain) {
    ScratchFolder second, third;
    CopySample(second.Path);
    CopySample(third.Path);
    // The folder question has a one-line prompt: its field is at y 170.
    const auto open = [](const ScratchFolder& folder) {
        return "key Alt+F\nkey A\n" + Click(300, 178) + "type " + folder.Dos() + "\nkey Enter\n";
    };
    Start("key Alt+M\nkey Right\n" + open(second) + "key Right\n" + open(third));
    EXPECT_EQ(Folder.DataFolder, third.Dos() + "\\");
    EXPECT_EQ(Editor.CurrentTab, 2);
    EXPECT_EQ(Editor.CurrentEngine, 1);
    EXPECT_EQ(ResumeMainLoop("key Alt+X\n"), 0);
    for (const fs::path& folder : {third.Path, second.Path, Data.Path}) {
        EXPECT_FALSE(fs::exists(folder / "HULLSPEC.TMP")) << folder;
        EXPECT_FALSE(fs::exists(folder / "temp.pln")) << folder;
    }
}

// Alt+P runs the hull availability dialog and redraws the screen after it, on the hulls
// tab only. A dab of colour 13 on the title bar shows whether the redraw came. (Enter
// confirms the dialog's list unchanged.)
TEST_F(MainLoopTest, AltPWorksOnlyOnTheHullsTab) {
    Start("key Alt+M\n");
    platform::FillRectangle(300, 14, 305, 18, 13);
    ASSERT_EQ(ResumeMainLoop("key Alt+P\nkey Enter\n"), 3);
    EXPECT_EQ(Pixel(302, 16), 13) << "nothing happens on the engines tab";
    ASSERT_EQ(ResumeMainLoop("key Alt+S\n"), 3);
    platform::FillRectangle(300, 14, 305, 18, 13);
    ASSERT_EQ(ResumeMainLoop("key Alt+P\nkey Enter\n"), 3);
    EXPECT_NE(Pixel(302, 16), 13) << "the hulls tab is drawn again after the dialog";
    EXPECT_FALSE(ShipList.Modified);
}

// --- Close box -----------------------------------------------------------------------

// The close box's right edge is light while it is drawn pressed.
bool CloseBoxPressed() { return Pixel(606, 20) == 15; }

TEST_F(MainLoopTest, CloseBoxReleasedElsewhereDoesNothing) {
    Start("move 597 20\npress\n");
    EXPECT_TRUE(CloseBoxPressed());
    EXPECT_EQ(Editor.PressedZone, 1);
    ASSERT_EQ(ResumeMainLoop("move 500 20\nrelease\n"), 3);
    EXPECT_FALSE(CloseBoxPressed());
    EXPECT_EQ(Editor.PressedZone, 0);
    EXPECT_EQ(ResumeMainLoop(Click(597, 20)), 0);
}

// --- Exit ----------------------------------------------------------------------------

class ExitKeys : public MainLoopTest, public ::testing::WithParamInterface<std::string> {};

// The scratch files live in the run's own folder (removed when the run unwinds to main,
// see the whole-program tests); the game folder keeps exactly its entries.
TEST_P(ExitKeys, EndAnUnchangedListAtOnceLeavingTheFolderAsItWas) {
    const std::vector<std::string> before = Entries(Data.Path);
    Start();
    for (const std::string& name : ScratchFiles)
        EXPECT_TRUE(fs::exists(fs::path(platform::ScratchFolder()) / name)) << name;
    EXPECT_EQ(ResumeMainLoop(GetParam()), 0);
    EXPECT_EQ(Entries(Data.Path), before);
    EXPECT_FALSE(AnyListFileWritten());
    EXPECT_FALSE(platform::TheScreen().GraphicsMode);
}

INSTANTIATE_TEST_SUITE_P(Keys, ExitKeys,
                         ::testing::Values("key Alt+X\n", "key Esc\n", Click(597, 20), "key Alt+F\nkey E\n",
                                           "key Alt+F\nkey Up\nkey Enter\n", "close\n"));

// The window's close button while a dialog is open closes the dialog as Esc does, and
// then the exit question comes: "No" to it ends the program, so it was asked.
TEST_F(MainLoopTest, CloseDuringADialogClosesItAndAsksTheExitQuestion) {
    struct Case {
        const char* Dialog;
        std::string Opening;
    };
    for (const Case& c : {Case{"hull editor", "key Alt+O\nkey m\n"}, Case{"estimate", "key Alt+O\nkey p\n"},
                          Case{"menu", "key Alt+F\n"}, Case{"About", "key Alt+?\nkey I\n"}}) {
        ResetAll();
        Start();
        ShipList.Modified = true;
        EXPECT_EQ(ResumeMainLoop(c.Opening + "idle 5\nclose\nidle 5\nkey N\nkey Right\n"), 0) << c.Dialog;
        EXPECT_EQ(Editor.CurrentHull, 1) << c.Dialog << ": the Right arrow after the question must not come";
        EXPECT_FALSE(AnyListFileWritten()) << c.Dialog;
    }
    // Without changes the program ends once the dialog is closed.
    ResetAll();
    Start();
    EXPECT_EQ(ResumeMainLoop("key Alt+O\nkey m\nidle 5\nclose\n"), 0);
}

// The window manager's title names the folder, and a "*" marks unsaved changes.
TEST_F(MainLoopTest, TheWindowTitleShowsTheFolderAndUnsavedChanges) {
    Start();
    const std::string title = std::string("Kyrel 98 \u2013 ") + Data.Path.string();
    EXPECT_EQ(platform::WindowTitle(), title);
    ShipList.Modified = true;
    ASSERT_EQ(ResumeMainLoop("idle 2\n"), 3);
    EXPECT_EQ(platform::WindowTitle(), "*" + title);
    ShipList.Modified = false;
    ASSERT_EQ(ResumeMainLoop("idle 2\n"), 3);
    EXPECT_EQ(platform::WindowTitle(), title);
}

// Closing the hull editor, the estimate or an error box wider than the main window leaves
// the screen exactly as a redraw after any other dialog (the checksum) leaves it.
// The main window after a dialog is pixel for pixel the main window as start-up drew it.
TEST_F(MainLoopTest, NoPixelOfAClosedDialogStays) {
    Start("idle 2\n");
    const auto redrawn = platform::TheScreen().Pixels;
    const std::string wide = "/nonexistent-folder/with/a/rather/long/name/that/makes/the/error/box/wide/X.TXT";
    for (const std::string& dialog : {std::string("key Alt+?\nkey i\nidle 3\nkey Esc\n"),
                                      std::string("key Alt+O\nkey m\nidle 3\nkey Esc\n"),
                                      std::string("key Alt+O\nkey p\nidle 3\nkey Esc\n"),
                                      "key Alt+F\nkey t\nidle 3\nkey End\ntype " + wide + "\nkey Enter\nidle 3\nkey Enter\n"}) {
        ASSERT_EQ(ResumeMainLoop(dialog), 3) << dialog;
        int differing = 0;
        for (size_t i = 0; i < redrawn.size(); ++i) differing += platform::TheScreen().Pixels[i] != redrawn[i];
        EXPECT_EQ(differing, 0) << dialog;
    }
}

TEST_F(MainLoopTest, CancelInTheExitQuestionGoesOnAndAsksAgain) {
    Start();
    ShipList.Modified = true;
    ASSERT_EQ(ResumeMainLoop("key Alt+X\nkey A\nkey Right\n"), 3);
    EXPECT_EQ(Editor.CurrentHull, 2) << "the loop goes on";
    EXPECT_GT(CountColour(160, 13, 606, 31, 9), 0) << "the title bar is active again";
    EXPECT_TRUE(ShipList.Modified);
    EXPECT_EQ(ResumeMainLoop("key Esc\nkey N\n"), 0);
    EXPECT_FALSE(AnyListFileWritten());
    EXPECT_FALSE(fs::exists(Data / "HULLSPEC.TMP"));
}

// Only "No" throws the edits away: Esc in the question, and the window's close button
// (which arrives as Alt+X), are "Annulla".
TEST_F(MainLoopTest, EscInTheExitQuestionKeepsTheEdits) {
    for (const std::string close : {"key Esc\n", "key Alt+X\n"}) {
        SCOPED_TRACE(close);
        ResetAll();
        Start();
        ShipList.Modified = true;
        EXPECT_EQ(ResumeMainLoop("key Alt+X\n" + close + "key Right\n"), 3) << "still in the main loop";
        EXPECT_TRUE(ShipList.Modified);
        EXPECT_EQ(Editor.CurrentHull, 2);
        EXPECT_FALSE(AnyListFileWritten());
    }
}

TEST_F(MainLoopTest, NoInTheExitQuestionEndsWithoutSaving) {
    Start();
    ShipList.Modified = true;
    EXPECT_EQ(ResumeMainLoop("key Alt+X\nkey N\n"), 0);
    EXPECT_FALSE(AnyListFileWritten());
}

TEST_F(MainLoopTest, YesInTheExitQuestionSavesAndEnds) {
    Start();
    ShipList.Hulls[3].SetName("Saved On Exit");
    ShipList.Modified = true;
    EXPECT_EQ(ResumeMainLoop("key Alt+X\nkey S\n"), 0);
    const std::vector<uint8_t> hulls = ReadBytes(Data / "HULLSPEC.DAT");
    EXPECT_EQ(HullAt(hulls, 3).DisplayName(), "Saved On Exit");
    long long sum = 0;
    for (const std::string& name : ChecksumFiles)
        for (const uint8_t byte : ReadBytes(Data / name)) sum += byte;
    EXPECT_EQ(sum, ExpectedChecksum);
    EXPECT_FALSE(fs::exists(Data / "HULLSPEC.TMP"));
}

// A list whose checksum cannot be corrected: "Si" to the save, "No" to the checksum
// question: nothing is written, and the user is back in the main loop with the edits.
TEST_F(MainLoopTest, NoToTheChecksumQuestionOnExitKeepsTheEdits) {
    Start();
    for (int hull = 1; hull <= HullCount; ++hull)
        ShipList.Hulls[static_cast<size_t>(hull)].SetName(std::string(30, '\xFF'));
    ShipList.Modified = true;
    EXPECT_EQ(ResumeMainLoop("key Alt+X\nkey S\nidle 3\nkey N\nkey Right\n"), 3);
    EXPECT_TRUE(ShipList.Modified);
    EXPECT_EQ(Editor.CurrentHull, 2);
    EXPECT_FALSE(AnyListFileWritten());
}

// The data folder vanished under the program: the save on exit fails, says so, and the
// user is back in the main loop with the changes still there.
TEST_F(MainLoopTest, FailedSaveOnExitReturnsToTheLoop) {
    Start();
    ShipList.Modified = true;
    const fs::path moved = Data.Path.string() + "-moved";
    fs::rename(Data.Path, moved);
    const int status = ResumeMainLoop("key Alt+X\nkey S\nkey Enter\nkey Right\n");
    fs::rename(moved, Data.Path);
    EXPECT_EQ(status, 3);
    EXPECT_TRUE(ShipList.Modified);
    EXPECT_EQ(Editor.CurrentHull, 2);
}

// --- The real program --------------------------------------------------------------------

// The executable on a script from the command line: a tour of tabs and menus, then Alt+X.
TEST_F(MainLoopTest, ProgramRunsHeadlessFromTheCommandLine) {
    const std::string script = std::string(KYREL_SOURCE_DIR) + "/tests/editor/scripts/tour.txt";
    const std::string command = std::string("'") + KYREL_EXECUTABLE + "' --headless --script '" + script + "' '" +
                                Data.Path.string() + "' >/dev/null 2>&1";
    const int result = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(result));
    EXPECT_EQ(WEXITSTATUS(result), 0);
    for (const std::string& name : ScratchFiles) EXPECT_FALSE(fs::exists(Data / name)) << name;
    EXPECT_FALSE(AnyListFileWritten());
}

}  // namespace
