// Undo and redo of every kind of change, the honest modified mark, and finding an item by
// its name: the whole editor on a copy of the sample, driven by headless scripts.
#include "editor/undo.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/editor_state.h"
#include "editor/find.h"
#include "i18n/translate.h"
#include "editor_test_support.h"
#include "shiplist/ship_list.h"

namespace {

using namespace editor_test;

std::string Repeat(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line;
    return out;
}

// The hull (or engine ...) editor of the current tab: row's value replaced by typed, Ok.
std::string EditRow(int row, const std::string& typed) {
    return "key Alt+O\nkey M\n" + Repeat("key Down\n", row - 1) + "key Enter\ntype " + typed + "\nkey Enter\nkey O\n";
}

class UndoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        CopySample(Data.Path);
    }
    void Start(const std::string& script) { ASSERT_EQ(RunEditor(Data.Dos(), "idle 2\n" + script), 3); }
    std::string HullName(int hull) const { return ShipList.Hulls[static_cast<size_t>(hull)].DisplayName(); }

    ScratchFolder Data;
};

TEST_F(UndoTest, AnEditorSessionIsOneStepUndoneAndRedone) {
    Start("");
    const std::string name = HullName(1);
    const int16_t mass = ShipList.Hulls[1].Mass();
    // Name and mass of hull 1 in one session, then away to the engines tab.
    ResumeMainLoop("key Alt+O\nkey M\nkey Enter\ntype NUOVO\nkey Enter\n" + Repeat("key Down\n", 3) +
          "key Enter\ntype 77\nkey Enter\nkey O\nkey Alt+M\n");
    ASSERT_EQ(HullName(1), "NUOVO");
    ASSERT_EQ(Editor.CurrentTab, 2);
    EXPECT_TRUE(ShipList.Modified);
    EXPECT_EQ(UndoLabel(), "modifica di " + name) << "the hull by the name it had";
    ASSERT_EQ(ResumeMainLoop("key Ctrl+Z\n"), 3);
    EXPECT_EQ(HullName(1), name);
    EXPECT_EQ(ShipList.Hulls[1].Mass(), mass) << "both rows in one step";
    EXPECT_FALSE(ShipList.Modified) << "back to the list as read";
    EXPECT_EQ(Editor.CurrentTab, 1) << "the undo shows the item it changed";
    EXPECT_EQ(Editor.CurrentHull, 1);
    EXPECT_FALSE(CanUndo());
    EXPECT_EQ(Editor.StatusMessage, "Annullato: modifica di " + name);
    ASSERT_EQ(ResumeMainLoop("key Ctrl+Y\n"), 3);
    EXPECT_EQ(HullName(1), "NUOVO");
    EXPECT_EQ(ShipList.Hulls[1].Mass(), 77);
    EXPECT_TRUE(ShipList.Modified);
    // Ctrl+Shift+Z is redo too: after one more undo it makes the change again.
    ASSERT_EQ(ResumeMainLoop("key Ctrl+Z\nkey Ctrl+Shift+Z\n"), 3);
    EXPECT_EQ(HullName(1), "NUOVO");
}

TEST_F(UndoTest, AnEditorConfirmedWithoutAChangeMarksNothing) {
    // The name typed again as it was, and a value typed that is what the row holds.
    Start("key Alt+O\nkey M\nkey Enter\nkey Enter\nkey O\n");
    EXPECT_FALSE(ShipList.Modified);
    EXPECT_FALSE(CanUndo());
    ASSERT_EQ(ResumeMainLoop(EditRow(4, std::to_string(ShipList.Hulls[1].Mass()))), 3);
    EXPECT_FALSE(ShipList.Modified);
    EXPECT_FALSE(CanUndo());
}

TEST_F(UndoTest, EachTickOfTheAvailabilityIsAStep) {
    Start("");
    const HullAssignment before = ShipList.Assignment;
    const auto emptyBefore = ShipList.EmptySlots;
    Editor.CurrentHull = 50;
    // Race 1 and race 2 change: one step each.
    ASSERT_EQ(ResumeMainLoop("key Alt+P\nkey Space\nkey Down\nkey Space\nkey Enter\n"), 3);
    ASSERT_NE(ShipList.Assignment.Slots, before.Slots);
    EXPECT_EQ(UndoLabel(), "disponibilit\x85 di " + HullName(50));
    Editor.CurrentHull = 3;
    ASSERT_EQ(ResumeMainLoop("key Ctrl+Z\n"), 3);
    EXPECT_NE(ShipList.Assignment.Slots, before.Slots) << "one tick still there";
    EXPECT_EQ(Editor.CurrentHull, 50) << "the undo shows the hull";
    EXPECT_TRUE(ShipList.Modified);
    ASSERT_EQ(ResumeMainLoop("key Ctrl+Z\n"), 3);
    EXPECT_EQ(ShipList.Assignment.Slots, before.Slots);
    EXPECT_EQ(ShipList.EmptySlots, emptyBefore);
    EXPECT_FALSE(ShipList.Modified);
}

TEST_F(UndoTest, APasteIsUndoneWhole) {
    Start("");
    Editor.CurrentHull = 5;
    const HullRecord six = ShipList.Hulls[6];
    const std::string sixName = HullName(6);
    ASSERT_NE(sixName, HullName(5));
    ASSERT_EQ(ResumeMainLoop("key Alt+O\nkey M\nkey Ctrl+Ins\nkey Right\nkey Ins\nkey O\n"), 3);
    ASSERT_EQ(ShipList.Hulls[6].Bytes, ShipList.Hulls[5].Bytes);
    EXPECT_EQ(UndoLabel(), "incolla su " + sixName) << "the hull pasted over, not the copy it now holds";
    ASSERT_EQ(ResumeMainLoop("key Ctrl+Z\n"), 3);
    EXPECT_EQ(ShipList.Hulls[6].Bytes, six.Bytes);
    EXPECT_EQ(Editor.CurrentHull, 6);
    EXPECT_FALSE(ShipList.Modified);
}

TEST_F(UndoTest, TheHistoryOutlivesASave) {
    // An engine renamed and saved; undo makes the list differ from the files again, redo
    // brings back what was saved.
    Start("key Alt+M\n" + EditRow(1, "SALVATO") + "key Alt+F\nkey S\nidle 3\n");
    ASSERT_FALSE(ShipList.Modified) << "saved";
    const std::vector<uint8_t> saved = ReadBytes(Data / "ENGSPEC.DAT");
    ASSERT_EQ(std::string(saved.begin(), saved.begin() + 7), "SALVATO");
    ASSERT_EQ(ResumeMainLoop("key Ctrl+Z\n"), 3);
    EXPECT_TRUE(ShipList.Modified) << "the list differs from the files just written";
    EXPECT_EQ(ReadBytes(Data / "ENGSPEC.DAT"), saved) << "undo writes nothing";
    EXPECT_EQ(Editor.CurrentTab, 2);
    ASSERT_EQ(ResumeMainLoop("key Ctrl+Y\n"), 3);
    EXPECT_FALSE(ShipList.Modified) << "redo back to what was saved";
}

TEST_F(UndoTest, ANewChangeDropsWhatCouldBeRedone) {
    Start("");
    const int16_t mass = ShipList.Hulls[1].Mass();
    ResumeMainLoop(EditRow(4, "11") + EditRow(4, "22") + "key Ctrl+Z\n");
    EXPECT_EQ(ShipList.Hulls[1].Mass(), 11);
    EXPECT_TRUE(CanRedo());
    ASSERT_EQ(ResumeMainLoop(EditRow(4, "33")), 3);
    EXPECT_FALSE(CanRedo());
    ASSERT_EQ(ResumeMainLoop("key Ctrl+Z\nkey Ctrl+Z\nkey Ctrl+Z\n"), 3);
    EXPECT_EQ(ShipList.Hulls[1].Mass(), mass);
    EXPECT_FALSE(CanUndo());
    EXPECT_EQ(Editor.StatusMessage, "Niente da annullare.");
}

TEST_F(UndoTest, TheOptionsMenuUndoesAndRedoes) {
    Start(EditRow(4, "44"));
    // "Annulla ..." is item 8 of the Opzioni menu; its hot key is N.
    ASSERT_EQ(ResumeMainLoop("key Alt+O\nkey N\n"), 3);
    EXPECT_NE(ShipList.Hulls[1].Mass(), 44);
    ASSERT_EQ(ResumeMainLoop("key Alt+O\nkey R\n"), 3);
    EXPECT_EQ(ShipList.Hulls[1].Mass(), 44);
}

// A whole state goes back, race names and hull functions included, which later features
// change through RecordChange.
TEST_F(UndoTest, RaceNamesAndHullFunctionsAreUndoneToo) {
    Start("");
    const std::string race = ShipList.RaceNames[3];
    ShipList.RaceNames[3] = "Nuova razza";
    HullFunctions.Hulls[7].push_back(HullFunctionGrant{5, AllLevels, false, 0x0002, 0});
    RecordChange("nomi");
    EXPECT_TRUE(ShipList.Modified);
    ASSERT_TRUE(UndoChange());
    EXPECT_EQ(ShipList.RaceNames[3], race);
    EXPECT_TRUE(HullFunctions.Hulls[7].empty() || HullFunctions.Hulls[7].back().Players != 0x0002);
    EXPECT_FALSE(ShipList.Modified);
    ASSERT_TRUE(RedoChange());
    EXPECT_EQ(ShipList.RaceNames[3], "Nuova razza");
    EXPECT_EQ(Editor.CurrentHull, 7) << "the hull whose functions changed";
}

// The longest names make the longest "Annulla ..." items: the menu is cut to stay in the
// window (in German, the longest words), never pushed over the black around it.
TEST_F(UndoTest, TheOptionsMenuOfLongNamesStaysInTheWindow) {
    i18n::SetInterfaceLanguage("de");
    Start("");
    ShipList.Hulls[1].SetName(std::string(30, 'W'));
    ShipList.Hulls[2].SetName(std::string(30, 'M'));
    // A paste of hull 1 over hull 2, an edit of hull 2, the edit undone: both items full.
    ASSERT_EQ(ResumeMainLoop("key Alt+O\nkey E\nkey Ctrl+Ins\nkey Right\nkey Ins\nkey O\n" "key Alt+O\nkey E\n"
                             "key Down\nkey Enter\ntype 9\nkey Enter\nkey O\nkey Ctrl+Z\nkey Alt+O\n"),
              3);
    i18n::SetInterfaceLanguage("it");
    ASSERT_TRUE(CanUndo());
    ASSERT_TRUE(CanRedo());
    EXPECT_EQ(CountColour(0, 50, 8, 250, 0), 9 * 201) << "left of the window";
    EXPECT_EQ(CountColour(611, 50, 639, 250, 0), 29 * 201) << "right of the window";
}

// --- Find ----------------------------------------------------------------------------

TEST(SearchFormTest, IgnoresCaseAndAccents) {
    const struct {
        const char* Text;
        const char* Form;
    } cases[] = {
        {"SCOUT_X", "scout_x"},
        {"\x90t\x82", "ete"},          // Été
        {"\x80\x87\xA4\xA5", "ccnn"},  // Ç ç ñ Ñ
        {"\x8E\x99\x9A", "aou"},       // Ä Ö Ü
        {"\x91\x92 1-2", "\x91\x92 1-2"},
    };
    for (const auto& c : cases) EXPECT_EQ(SearchForm(c.Text), c.Form) << c.Text;
}

TEST_F(UndoTest, FindGoesToTheNextNameOnAnyTab) {
    Start("");
    // A text only an engine and a launcher hold, in another case and with an accent.
    ShipList.Engines[4].SetName("Motore D\x82lta");
    ShipList.Torpedoes[2].SetName("DELTA lancio");
    Editor.CurrentHull = 100;
    ASSERT_EQ(ResumeMainLoop("key Ctrl+F\nidle 2\ntype delta\nkey Enter\n"), 3);
    EXPECT_EQ(Editor.CurrentTab, 2);
    EXPECT_EQ(Editor.CurrentEngine, 4);
    ASSERT_EQ(ResumeMainLoop("key F3\n"), 3);
    EXPECT_EQ(Editor.CurrentTab, 4);
    EXPECT_EQ(Editor.CurrentTorpedo, 2);
    ASSERT_EQ(ResumeMainLoop("key F3\n"), 3);
    EXPECT_EQ(Editor.CurrentTab, 2) << "round again";
    EXPECT_EQ(Editor.CurrentEngine, 4);
    // Ctrl+F offers the last text selected: Enter searches it again, typing replaces it.
    ASSERT_EQ(ResumeMainLoop("key Ctrl+F\nidle 2\nkey Enter\n"), 3);
    EXPECT_EQ(Editor.CurrentTab, 4);
    ShipList.Hulls[20].SetName("ALFA");
    ASSERT_EQ(ResumeMainLoop("key Ctrl+F\nidle 2\ntype alfa\nkey Enter\n"), 3);
    EXPECT_EQ(Editor.FindText, "alfa");
    EXPECT_EQ(Editor.CurrentTab, 1);
    EXPECT_EQ(Editor.CurrentHull, 20);
}

TEST_F(UndoTest, FindWithoutAMatchSaysSoAndStays) {
    Start("");
    Editor.CurrentHull = 9;
    ASSERT_EQ(ResumeMainLoop("key Alt+O\nkey T\nidle 2\ntype zzqq\nkey Enter\n"), 3);
    EXPECT_EQ(Editor.CurrentTab, 1);
    EXPECT_EQ(Editor.CurrentHull, 9);
    EXPECT_EQ(Editor.StatusMessage, "Nessun nome contiene: zzqq");
    EXPECT_GT(CountColour(219, 413, 600, 424, 0), 20) << "the message is drawn in the status line";
}

// The status line speaks of the item shown: a message told on one item is gone once a
// dialog leaves the window on another (an editor's arrows, a find) or a new change is made.
TEST_F(UndoTest, TheStatusMessageGoesWithTheItemItWasAbout) {
    const struct {
        const char* What;
        std::string Script;
    } cases[] = {
        {"an editor left on the next hull", "key Alt+O\nkey M\nkey Right\nkey O\n"},
        {"a find that went to an engine", "key Ctrl+F\nidle 2\ntype Helix\nkey Enter\n"},
        {"a change of the hull shown", EditRow(4, "55")},
    };
    for (const auto& c : cases) {
        ResetAll();
        Start("key Ctrl+Z\n");
        ASSERT_EQ(Editor.StatusMessage, "Niente da annullare.") << c.What;
        ASSERT_EQ(ResumeMainLoop(c.Script), 3) << c.What;
        EXPECT_EQ(Editor.StatusMessage, "") << c.What;
        EXPECT_EQ(CountColour(219, 413, 600, 424, 0), 0) << c.What << ": the field is empty";
    }
    // A dialog that leaves the item as it was keeps the message.
    ResetAll();
    Start("key Ctrl+Z\nkey Alt+O\nkey M\nkey O\n");
    EXPECT_EQ(Editor.StatusMessage, "Niente da annullare.");
}

}  // namespace
