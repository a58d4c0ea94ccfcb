// The item list window and the race hull list, on a ship list made up in the test.
#include "editor/item_lists.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/editor_state.h"
#include "editor_test_support.h"
#include "platform/platform.h"
#include "shiplist/ship_list.h"
#include "window_library/input.h"
#include "window_library/screen.h"

namespace {

using namespace editor_test;

class RaceHullsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        SetUpScreen();
        InitMouse();
        ShowMouse();
        Folder.PictureSource = 0;
        for (int hull = 1; hull <= HullCount; ++hull)
            ShipList.Hulls[static_cast<size_t>(hull)].SetName("Hull " + std::to_string(hull));
        for (int race = 1; race <= RaceCount; ++race) {
            ShipList.RaceNames[static_cast<size_t>(race)] = "Race " + std::to_string(race);
            ShipList.EmptySlots[static_cast<size_t>(race)] = SlotCount;
        }
        ShowList(0);
    }

    // Fills race's slots (slot, hull) and counts its empty slots as reading the file does.
    void Assign(int race, std::initializer_list<std::pair<int, int>> slots) {
        for (const auto& [slot, hull] : slots) ShipList.Assignment(race, slot) = static_cast<int16_t>(hull);
        int empty = 0;
        for (int slot = 1; slot <= SlotCount; ++slot) empty += ShipList.Assignment(race, slot) == 0;
        ShipList.EmptySlots[static_cast<size_t>(race)] = static_cast<int16_t>(empty);
    }

    // Opens the list of race on the script; the list must close.
    void Open(int race, const std::string& script) {
        platform::LoadScript(script);
        try {
            ShowRaceHulls(race);
        } catch (const platform::ProgramEnd& end) {
            FAIL() << "the list did not close; status " << end.Status;
        }
    }
};

// The list opens at (200, 75); item v's highlight bar starts 2 pixels below its offset.
// Items are 16 pixels high, the separator 5.
int ItemBarY(int item) { return 75 + (item == 1 ? 1 : 16 + 5 + 16 * (item - 2) - 15) + 2; }
bool Highlighted(int item) { return Pixel(206, ItemBarY(item) + 1) == 9; }

TEST_F(RaceHullsTest, LettersFollowTheSlotOrderAndChooseTheirHull) {
    Assign(4, {{2, 30}, {5, 31}, {20, 32}});
    Open(4, "key c\n");
    EXPECT_EQ(Editor.CurrentHull, 32);
    Open(4, "key a\n");
    EXPECT_EQ(Editor.CurrentHull, 30);
}

TEST_F(RaceHullsTest, InitialHighlightIsTheCurrentHullOrTheHeading) {
    Assign(4, {{2, 30}, {5, 31}, {20, 32}});
    Editor.CurrentHull = 31;
    platform::LoadScript("");
    EXPECT_THROW(ShowRaceHulls(4), platform::ProgramEnd);  // the list waits for input
    EXPECT_TRUE(Highlighted(4));
    EXPECT_FALSE(Highlighted(3));

    ResetAll();
    SetUp();
    Assign(4, {{2, 30}});
    Editor.CurrentHull = 77;  // not in the list: the heading is highlighted
    platform::LoadScript("");
    EXPECT_THROW(ShowRaceHulls(4), platform::ProgramEnd);
    EXPECT_TRUE(Highlighted(1));
}

TEST_F(RaceHullsTest, AHullInTwoSlotsIsListedTwiceAndHighlightedAtTheLater) {
    Assign(6, {{1, 50}, {3, 8}, {9, 50}});
    Editor.CurrentHull = 50;
    platform::LoadScript("");
    EXPECT_THROW(ShowRaceHulls(6), platform::ProgramEnd);
    EXPECT_TRUE(Highlighted(5));
    EXPECT_FALSE(Highlighted(3));

    ResetAll();
    SetUp();
    Assign(6, {{1, 50}, {3, 8}, {9, 50}});
    Editor.CurrentHull = 1;
    Open(6, "key a\n");
    EXPECT_EQ(Editor.CurrentHull, 50);
    Open(6, "key b\n");
    EXPECT_EQ(Editor.CurrentHull, 8);
    Open(6, "key c\n");
    EXPECT_EQ(Editor.CurrentHull, 50);
}

TEST_F(RaceHullsTest, HeadingSeparatorAndCancelChangeNothing) {
    Assign(2, {{1, 12}});
    Editor.CurrentHull = 3;
    Open(2, "key Enter\n");  // the heading is highlighted: result 1
    EXPECT_EQ(Editor.CurrentHull, 3);
    Open(2, "key Esc\n");
    EXPECT_EQ(Editor.CurrentHull, 3);
    Open(2, Click(260, 94));  // a release over the separator (y 92..96) cancels
    EXPECT_EQ(Editor.CurrentHull, 3);
}

TEST_F(RaceHullsTest, RaceWithoutHullsShowsOnlyItsHeading) {
    Editor.CurrentHull = 3;
    // Down skips the separators to the race names item at the foot, then wraps to the heading.
    Open(9, "key Down\nkey Down\nkey Enter\n");
    EXPECT_EQ(Editor.CurrentHull, 3);
}

TEST_F(RaceHullsTest, NegativeSlotCountsButIsNotListed) {
    // Occupied slots: -4 and 21. Items: heading, separator, "a - Hull 21", an empty item.
    Assign(3, {{1, -4}, {2, 21}});
    Editor.CurrentHull = 1;
    // End does nothing in a menu; Up wraps to the race names item, then the empty item.
    Open(3, "key End\nkey Up\nkey Up\nkey Enter\n");
    EXPECT_EQ(Editor.CurrentHull, 1) << "the empty last item reaches no slot";
    Open(3, "key a\n");
    EXPECT_EQ(Editor.CurrentHull, 21);
}

TEST_F(RaceHullsTest, HullNumberBeyondTheFileIsListedButNotChosen) {
    Assign(3, {{1, 300}, {2, 21}});
    Editor.CurrentHull = 1;
    Open(3, "key a\n");
    EXPECT_EQ(Editor.CurrentHull, 1);
    Open(3, "key b\n");
    EXPECT_EQ(Editor.CurrentHull, 21);
}

TEST_F(RaceHullsTest, ListRedrawsTheWindowsClientArea) {
    Assign(1, {{1, 2}});
    platform::FillRectangle(0, 0, 639, 479, 14);
    Open(1, "key Esc\n");
    EXPECT_EQ(CountColour(12, 33, 608, 428, 14), 0);
}

TEST(ShowListTest, ModeTwoRestoresTheDefaultSchemeAndTheActiveTitle) {
    ResetAll();
    SetUpScreen();
    Folder.PictureSource = 0;
    ShowList(0);
    // A dialog left its own scheme and the title bar inactive (pattern colour 8).
    SetColourScheme(0, 0, 7, 7, 15, 0, 0, 0, 9, 15, 8, 15, 8, 7, 0, 8, 8);
    platform::FillRectangle(13, 13, 606, 31, 13);
    ShowList(2);
    EXPECT_GT(CountColour(300, 13, 606, 31, 9), 0) << "the active title's dot pattern";
    EXPECT_EQ(CountColour(13, 13, 606, 31, 13), 0);
    EXPECT_EQ(Library.ColourScheme.Face, 7);
    EXPECT_EQ(Library.ColourScheme.ActiveTitlePattern, 9);
}

TEST(ShowListTest, TabBeyondTheStripFallsBackToTheFirst) {
    ResetAll();
    SetUpScreen();
    Folder.PictureSource = 0;
    Editor.CurrentTab = 7;
    ShowList(1);
    EXPECT_EQ(Editor.CurrentTab, 1);
}

}  // namespace
