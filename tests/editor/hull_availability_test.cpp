// Which races may build a hull: ticking and unticking races in the check list, the first
// empty and the last matching slot, full races, Esc and Modified.
#include "editor/hull_availability.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "editor/editor_state.h"
#include "shiplist/ship_list.h"
#include "window_library/font.h"

namespace {

using namespace dialog_test;

// Cases print as their names in test reports.
template <class Case>
    requires requires(const Case& c) { c.Name; }
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.Name;
}

constexpr int16_t TheHull = 50;

using SlotRow = std::vector<int16_t>;  // slots 1, 2, ...; the rest are 0

// Gives race its slots and keeps EmptySlots in step, as reading TRUEHULL.DAT would.
void SetRace(int race, const SlotRow& slots) {
    int16_t empty = 0;
    for (int slot = 1; slot <= SlotCount; ++slot) {
        const int16_t hull = static_cast<size_t>(slot) <= slots.size() ? slots[static_cast<size_t>(slot - 1)] : 0;
        ShipList.Assignment(race, slot) = hull;
        empty = static_cast<int16_t>(empty + (hull == 0));
    }
    ShipList.EmptySlots[static_cast<size_t>(race)] = empty;
}

SlotRow RaceSlots(int race) {
    SlotRow slots;
    for (int slot = 1; slot <= SlotCount; ++slot) slots.push_back(ShipList.Assignment(race, slot));
    while (!slots.empty() && slots.back() == 0) slots.pop_back();
    return slots;
}

// Hulls 1 to 19 in slots 1 to 19.
SlotRow FirstNineteen() {
    SlotRow slots;
    for (int16_t hull = 1; hull < SlotCount; ++hull) slots.push_back(hull);
    return slots;
}
// All 20 slots used, the last one by the hull given.
SlotRow Full(int16_t last) {
    SlotRow slots = FirstNineteen();
    slots.push_back(last);
    return slots;
}

std::string ToggleRace(int race) { return Repeat("key Down\n", race - 1) + "key Space\n"; }

class AssignHullTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        for (int race = 1; race <= RaceCount; ++race) SetRace(race, {});
        Editor.CurrentHull = TheHull;
        ShipList.Modified = false;
    }
};

struct AssignCase {
    const char* Name;
    int Race;
    SlotRow Before;
    std::string Script;
    SlotRow After;
    bool Modified;
};

class Assigning : public AssignHullTest, public ::testing::WithParamInterface<AssignCase> {};

TEST_P(Assigning, ChangesTheRaceSlots) {
    const AssignCase& c = GetParam();
    SetRace(c.Race, c.Before);
    ASSERT_TRUE(RunDialog(AssignHull, c.Script));
    EXPECT_EQ(RaceSlots(c.Race), c.After);
    EXPECT_EQ(ShipList.Modified, c.Modified);
    int empty = 0;
    for (int slot = 1; slot <= SlotCount; ++slot) empty += ShipList.Assignment(c.Race, slot) == 0;
    EXPECT_EQ(ShipList.EmptySlots[static_cast<size_t>(c.Race)], empty) << "EmptySlots in step";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Assigning,
    ::testing::Values(
        AssignCase{"TickFillsTheFirstEmptySlot", 2, {3, 4, 5, 0, 0, 7}, ToggleRace(2) + "key Enter\n",
                   {3, 4, 5, TheHull, 0, 7}, true},
        AssignCase{"UntickEmptiesTheLastSlotHoldingIt", 3, {0, TheHull, 0, 0, 0, 0, TheHull},
                   ToggleRace(3) + "key Enter\n", {0, TheHull}, true},
        AssignCase{"FullRaceCannotBeTicked", 4, Full(20), ToggleRace(4) + "key Enter\n", Full(20), false},
        AssignCase{"FullRaceHoldingTheHullCanBeUnticked", 5, Full(TheHull), ToggleRace(5) + "key Enter\n",
                   FirstNineteen(), true},
        AssignCase{"TickedTwiceIsNoChange", 6, {1, 2}, ToggleRace(6) + "key Space\nkey Enter\n", {1, 2}, false},
        AssignCase{"ConfirmingWithoutAChange", 7, {TheHull}, "key Enter\n", {TheHull}, false},
        AssignCase{"EscDropsTheMarks", 8, {1}, ToggleRace(8) + "key Esc\n", {1}, false},
        // A release over the check-box column ticks without closing the list.
        AssignCase{"ClickOnTheBoxTicks", 2, {9}, Click(426, 95 + 15 + 9) + "key Enter\n", {9, TheHull}, true}),
    [](const ::testing::TestParamInfo<AssignCase>& param) { return std::string(param.param.Name); });

// The list row of race r begins at y = 95 + 15 (r - 1); the bottom edge of its check
// box runs from x 425 to 435, 15 pixels below, under the baseline of the names.
std::string BoxBottom(int race) { return Row(425, 95 + 15 * (race - 1) + 15, 11); }

TEST_F(AssignHullTest, AFullRaceIsListedWithoutACheckBox) {
    SetRace(4, Full(20));
    SetRace(5, Full(TheHull));
    EXPECT_FALSE(RunDialog(AssignHull, ""));  // the list stays open
    EXPECT_EQ(BoxBottom(3), "00000000000");
    EXPECT_EQ(BoxBottom(4), "FFFFFFFFFFF") << "no box: the white face of the list";
    EXPECT_EQ(BoxBottom(5), "00000000000") << "a full race that holds the hull keeps its box";
}

TEST_F(AssignHullTest, AFullRaceCanBeTickedOnceAnotherHullIsTakenAway) {
    SetRace(4, Full(20));
    Editor.CurrentHull = 20;
    ASSERT_TRUE(RunDialog(AssignHull, ToggleRace(4) + "key Enter\n"));
    EXPECT_EQ(ShipList.EmptySlots[4], 1);
    Editor.CurrentHull = TheHull;
    ASSERT_TRUE(RunDialog(AssignHull, ToggleRace(4) + "key Enter\n"));
    EXPECT_EQ(RaceSlots(4), Full(TheHull));
    EXPECT_EQ(ShipList.EmptySlots[4], 0);
}

TEST_F(AssignHullTest, SeveralRacesInOneRun) {
    SetRace(1, {TheHull});
    SetRace(9, {1, 0, 3});
    ASSERT_TRUE(RunDialog(AssignHull, "key Space\n" + Repeat("key Down\n", 8) + "key Space\nkey Down\nkey Space\nkey Enter\n"));
    EXPECT_EQ(RaceSlots(1), SlotRow{});
    EXPECT_EQ(RaceSlots(9), (SlotRow{1, TheHull, 3}));
    EXPECT_EQ(RaceSlots(10), SlotRow{TheHull});
}

// A race with all 20 slots used has no box, and its row says why; a long name gives way.
TEST(FullRaceItem, SaysWhyAndFitsTheList) {
    EXPECT_EQ(FullRaceItem("The Collective"), "The Collective (piena)");
    const std::string item = FullRaceItem("The Very Long Name Of A Collective");
    EXPECT_TRUE(item.ends_with("... (piena)")) << item;
    EXPECT_LE(TextWidth(item, 0), 138);
    EXPECT_TRUE(std::string("The Very Long Name Of A Collective").starts_with(item.substr(0, item.size() - 11)));
}

}  // namespace
