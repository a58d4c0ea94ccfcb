// The construction estimate: its start values, the lists of its fields, the totals and
// the counts, hulls without beams or launchers, the keys and plates that close it.
#include "editor/construction_estimate.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "dialog_test_support.h"
#include "editor/editor_state.h"
#include "shiplist/ship_list.h"

namespace {

using namespace dialog_test;

// Cases print as their names in test reports.
template <class Case>
    requires requires(const Case& c) { c.Name; }
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.Name;
}

// Hull 1 with 2 engines, 3 beams and 2 launchers; the dialog starts with engine 9, beam
// weapon 7 and launcher 10. Megacredits 100 + 2 x 50 + 3 x 10 + 2 x 20 = 270.
class EstimateTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        HullRecord& h = ShipList.Hulls[1];
        h.SetEngineCount(2);
        h.SetCost(100);
        h.SetMaxBeams(3);
        h.SetFighterBays(0);
        h.SetMaxLaunchers(2);
        SetMinerals(h, 10, 20, 30);
        ShipList.Engines[9].SetCost(50);
        SetMinerals(ShipList.Engines[9], 1, 2, 3);
        ShipList.Engines[8].SetCost(7);
        SetMinerals(ShipList.Engines[8], 0, 0, 0);
        ShipList.Beams[7].SetCost(10);
        SetMinerals(ShipList.Beams[7], 4, 5, 6);
        ShipList.Torpedoes[10].SetLauncherCost(20);
        ShipList.Torpedoes[10].SetTorpedoCost(999);  // the torpedoes themselves do not count
        SetMinerals(ShipList.Torpedoes[10], 7, 8, 9);
        ShipList.Modified = false;
    }
    template <class Record>
    static void SetMinerals(Record& r, int16_t tritanium, int16_t duranium, int16_t molybdenum) {
        r.SetTritanium(tritanium);
        r.SetDuranium(duranium);
        r.SetMolybdenum(molybdenum);
    }
};

// The four totals as the dialog shows them, blue and bold at x 290.
struct Shown {
    long long Tritanium, Duranium, Molybdenum, Megacredits;
};
void ExpectTotals(const Shown& t) {
    EXPECT_TRUE(ShowsText(NumberText(t.Tritanium) + " KTs", 290, 200, 9, 1, 7)) << "Tritanio " << t.Tritanium;
    EXPECT_TRUE(ShowsText(NumberText(t.Duranium) + " KTs", 290, 215, 9, 1, 7)) << "Duranio " << t.Duranium;
    EXPECT_TRUE(ShowsText(NumberText(t.Molybdenum) + " KTs", 290, 230, 9, 1, 7)) << "Molibdeno " << t.Molybdenum;
    EXPECT_TRUE(ShowsText(NumberText(t.Megacredits) + " MCs", 290, 245, 9, 1, 7)) << "Megacrediti " << t.Megacredits;
}

// The text of the drop-down field at y, black on the white field.
bool FieldShows(const std::string& text, int y) { return ShowsText(text, 352, y - 1, 0, 0, 15); }

struct TotalsCase {
    const char* Name;
    std::string Script;  // leaves the dialog open
    Shown Totals;
};

class Totals : public EstimateTest, public ::testing::WithParamInterface<TotalsCase> {};

TEST_P(Totals, AddUpHullEnginesBeamsAndLaunchers) {
    EXPECT_FALSE(RunDialog(ConstructionEstimate, GetParam().Script));
    ExpectTotals(GetParam().Totals);
    EXPECT_FALSE(ShipList.Modified);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Totals,
    ::testing::Values(TotalsCase{"AtTheStart", "", {10 + 2 + 12 + 14, 20 + 4 + 15 + 16, 30 + 6 + 18 + 18, 270}},
                      // The beam count list starts on the hull's maximum; its first item is 0.
                      TotalsCase{"NoBeams", "key n\n" + Repeat("key Up\n", 3) + "key Enter\n",
                                 {10 + 2 + 14, 20 + 4 + 16, 30 + 6 + 18, 240}},
                      TotalsCase{"OneLauncher", "key D\nkey Up\nkey Enter\n", {31, 47, 63, 250}},
                      TotalsCase{"AnotherEngine", "key M\nkey Up\nkey Enter\n", {36, 51, 66, 184}},
                      TotalsCase{"EscClosesOnlyTheList", "key M\nkey Up\nkey Esc\n", {38, 55, 72, 270}},
                      // The drop-down button of the engine field, pressed and released.
                      TotalsCase{"EngineButton", Click(520, 94) + "key Up\nkey Enter\n", {36, 51, 66, 184}}),
    [](const ::testing::TestParamInfo<TotalsCase>& param) { return std::string(param.param.Name); });

TEST_F(EstimateTest, TheCountFieldsReadTheChoiceOfTheMaximum) {
    EXPECT_FALSE(RunDialog(ConstructionEstimate, "key N\n" + Repeat("key Up\n", 3) + "key Enter\n"));
    EXPECT_TRUE(FieldShows("0 banchi su 3", 125)) << "the beam part goes, the beam weapon stays";
    EXPECT_TRUE(FieldShows(ShipList.Beams[7].DisplayName(), 105));
    EXPECT_TRUE(FieldShows("2 banchi su 2", 165));
    EXPECT_TRUE(FieldShows(ShipList.Engines[9].DisplayName(), 85));
}

TEST_F(EstimateTest, TotalsBeyond16BitsShowTheirTrueValue) {
    ShipList.Hulls[1].SetCost(32767);
    ShipList.Engines[9].SetCost(32767);
    ShipList.Engines[9].SetTritanium(-32768);
    EXPECT_FALSE(RunDialog(ConstructionEstimate, ""));
    ExpectTotals({10 + 2 * -32768 + 12 + 14, 55, 72, 32767 + 2 * 32767 + 30 + 40});
}

TEST_F(EstimateTest, AHullWithoutBeamsHasNoBeamFields) {
    ShipList.Hulls[1].SetMaxBeams(0);
    // A and N open nothing, so Esc closes the dialog at once.
    EXPECT_TRUE(RunDialog(ConstructionEstimate, "key A\nkey Esc\n"));
    EXPECT_TRUE(RunDialog(ConstructionEstimate, "key N\nkey Esc\n"));
    EXPECT_FALSE(RunDialog(ConstructionEstimate, Click(520, 114)));  // no button to press either
    ExpectTotals({10 + 2 + 14, 20 + 4 + 16, 30 + 6 + 18, 240});
    EXPECT_EQ(CountColour(200, 105, 345, 140, 0), 0) << "no beam labels";
}

TEST_F(EstimateTest, ACarrierHasNoLauncherFields) {
    ShipList.Hulls[1].SetFighterBays(10);
    ShipList.Hulls[1].SetMaxLaunchers(0);
    EXPECT_TRUE(RunDialog(ConstructionEstimate, "key L\nkey Esc\n"));
    EXPECT_TRUE(RunDialog(ConstructionEstimate, "key D\nkey Esc\n"));
    ExpectTotals({10 + 2 + 12, 20 + 4 + 15, 30 + 6 + 18, 230});
    EXPECT_EQ(CountColour(200, 145, 345, 180, 0), 0) << "no launcher labels";
}

struct CloseCase {
    const char* Name;
    std::string Script;
};

class Closing : public EstimateTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, EndsTheDialog) { EXPECT_TRUE(RunDialog(ConstructionEstimate, GetParam().Script)); }

INSTANTIATE_TEST_SUITE_P(Cases, Closing,
                         ::testing::Values(CloseCase{"C", "key c\n"}, CloseCase{"Esc", "key Esc\n"},
                                           CloseCase{"Enter", "key Enter\n"},
                                           CloseCase{"ChiudiTopLeft", Click(440, 275)},
                                           CloseCase{"ChiudiBottomRight", Click(540, 293)},
                                           CloseCase{"AfterAList", "key L\nkey Enter\nkey C\n"}),
                         [](const ::testing::TestParamInfo<CloseCase>& param) { return std::string(param.param.Name); });

TEST_F(EstimateTest, ChiudiReleasedElsewhereDoesNotClose) {
    EXPECT_FALSE(RunDialog(ConstructionEstimate, "move 490 284\npress\nmove 490 250\nrelease\n"));
    EXPECT_FALSE(RunDialog(ConstructionEstimate, Click(541, 284)));
}

}  // namespace
