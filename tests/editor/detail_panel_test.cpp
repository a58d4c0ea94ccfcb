// The detail panel drawn from a ship list made up in the test: which rows, boxes and
// ability lines show, the checksum line, the graph points, and the picture cache.
#include "editor/detail_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/item_lists.h"
#include "editor_test_support.h"
#include "platform/platform.h"
#include "shiplist/checksum.h"
#include "shiplist/hull_pictures.h"
#include "shiplist/ship_list.h"
#include "window_library/font.h"
#include "window_library/input.h"
#include "window_library/screen.h"

namespace {

using namespace editor_test;

constexpr int Face = 7;

class DetailPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        SetUpScreen();
        InitMouse();
        for (int race = 1; race <= RaceCount; ++race)
            ShipList.RaceNames[static_cast<size_t>(race)] = "Race " + std::to_string(race);
        ShipList.Checksum = ExpectedChecksum;
        Folder.PictureSource = 0;  // no picture file: the loader draws its placeholder
    }

    HullRecord& Hull(int number) { return ShipList.Hulls[static_cast<size_t>(number)]; }

    void ShowHull(int number) {
        Editor.CurrentTab = 1;
        Editor.CurrentHull = static_cast<int16_t>(number);
        ShowList(0);
    }
};

// Whether the screen shows exactly this text at (x, y) over the panel's face, as
// DrawText draws it: the cell of the text is compared with a fresh drawing of it.
bool ShowsText(const std::string& text, int x, int y, int colour = 0, int bold = 1) {
    const int x1 = x - 1, y1 = y + 2, x2 = x + TextWidth(text, bold) + 1, y2 = y + 17;
    std::vector<int> shown;
    for (int py = y1; py <= y2; ++py)
        for (int px = x1; px <= x2; ++px) shown.push_back(Pixel(px, py));
    platform::FillRectangle(x1, y1, x2, y2, Face);
    DrawText(text, x, y, colour, bold, 1, 0, 0);
    bool same = true;
    size_t i = 0;
    for (int py = y1; py <= y2; ++py)
        for (int px = x1; px <= x2; ++px) {
            same = same && Pixel(px, py) == shown[i];
            platform::PutPixel(px, py, shown[i++]);
        }
    return same;
}

// --- Ability lines -------------------------------------------------------------------

// An ability line is a white check box at (30, 310) or (30, 330); its tick is black.
bool HasAbilityLine(int y) { return Pixel(41, y + 5) == 15; }
bool AbilityTicked(int y) { return Pixel(36, y + 11) == 0; }

struct AbilityCase {
    int Hull;
    int SwitchOffset;  // HCONFIG.HST word set to SwitchValue; -1 none
    int SwitchValue;
    int Lines;
    bool FirstTicked, SecondTicked;
};

class AbilityLines : public DetailPanelTest, public ::testing::WithParamInterface<AbilityCase> {};

TEST_P(AbilityLines, FollowTheHullNumberAndTheHostSwitches) {
    const AbilityCase& c = GetParam();
    if (c.SwitchOffset >= 0) ShipList.HostConfig[static_cast<size_t>(c.SwitchOffset / 2)] = static_cast<int16_t>(c.SwitchValue);
    ShowHull(c.Hull);
    EXPECT_EQ(HasAbilityLine(310), c.Lines >= 1);
    EXPECT_EQ(HasAbilityLine(330), c.Lines >= 2);
    if (c.Lines >= 1) {
        EXPECT_EQ(AbilityTicked(310), c.FirstTicked);
    }
    if (c.Lines >= 2) {
        EXPECT_EQ(AbilityTicked(330), c.SecondTicked);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hulls, AbilityLines,
    ::testing::Values(AbilityCase{96, 332, 1, 2, true, false},   // bioscan on, fuel making off
                      AbilityCase{96, 328, 1, 2, false, true},
                      AbilityCase{44, -1, 0, 2, true, true},      // cloak and gravitonic: always
                      AbilityCase{46, -1, 0, 2, true, true},
                      AbilityCase{43, -1, 0, 1, true, false},     // cloak only
                      AbilityCase{40, -1, 0, 0, false, false},    // none
                      AbilityCase{3, 210, 5, 1, true, false},     // any non-zero word ticks
                      AbilityCase{3, 210, 0, 1, false, false},
                      AbilityCase{7, 316, -1, 1, true, false},
                      AbilityCase{104, 6, 1, 1, true, false},
                      AbilityCase{105, 6, 0, 1, false, false},
                      AbilityCase{1, -1, 0, 0, false, false}));

TEST_F(DetailPanelTest, AbilityTextsAreTheHostsOwn) {
    ShowHull(42);
    EXPECT_TRUE(ShowsText("Nave casin\x95. Raccoglie soldi dai coloni imbarcati", 48, 310, 0, 0));
    ShowHull(64);
    EXPECT_TRUE(ShowsText("Riscalda i pianeti fino a 100\xF8" "C", 48, 310, 0, 0));
}

// --- Figure rows -------------------------------------------------------------------------

struct WeaponRowCase {
    int MaxBeams, FighterBays, MaxLaunchers;
    bool Beams, Bays, Launchers;
};

class HullWeaponRows : public DetailPanelTest, public ::testing::WithParamInterface<WeaponRowCase> {};

TEST_P(HullWeaponRows, ShowOnlyWhatTheHullCarries) {
    const WeaponRowCase& c = GetParam();
    Hull(5).SetMaxBeams(static_cast<int16_t>(c.MaxBeams));
    Hull(5).SetFighterBays(static_cast<int16_t>(c.FighterBays));
    Hull(5).SetMaxLaunchers(static_cast<int16_t>(c.MaxLaunchers));
    ShowHull(5);
    EXPECT_EQ(ShowsText("Armi a raggi:", 150, 200), c.Beams);
    EXPECT_EQ(ShowsText("Rampe di lancio:", 150, 215), c.Bays);
    EXPECT_EQ(ShowsText("Tubi lancia-siluri:", 150, 215), c.Launchers);
    if (c.Bays) {
        EXPECT_TRUE(ShowsText(NumberText(c.FighterBays) + " Max", 310, 215));
    }
    if (c.Launchers) {
        EXPECT_TRUE(ShowsText(NumberText(c.MaxLaunchers) + " Max", 310, 215));
    }
}

INSTANTIATE_TEST_SUITE_P(Hulls, HullWeaponRows,
                         ::testing::Values(WeaponRowCase{4, 0, 0, true, false, false},
                                           WeaponRowCase{0, 6, 8, false, true, false},   // a carrier never shows tubes
                                           WeaponRowCase{0, 0, 8, false, false, true},
                                           WeaponRowCase{0, -1, 8, false, false, false},  // negative bays: neither
                                           WeaponRowCase{-2, 0, 0, false, false, false}));

TEST_F(DetailPanelTest, HullFiguresCarryTheirUnits) {
    Hull(9).SetName("Scout");
    Hull(9).SetMass(120);
    Hull(9).SetCargo(-1);
    Hull(9).SetCost(350);
    Hull(9).SetPictureNumber(17);
    ShowHull(9);
    EXPECT_TRUE(ShowsText(" 120 KTs", 310, 145));
    EXPECT_TRUE(ShowsText("-1 KTs", 310, 160));
    EXPECT_TRUE(ShowsText(" 350 MCs", 310, 265));
    EXPECT_TRUE(ShowsText("N\xF8 9", 335, 75, 0, 0));
}

TEST_F(DetailPanelTest, EngineAndWeaponFigures) {
    EngineRecord& engine = ShipList.Engines[3];
    engine.SetTechLevel(7);
    engine.SetFuelUse(9, 72900);
    Editor.CurrentTab = 2;
    Editor.CurrentEngine = 3;
    ShowList(0);
    EXPECT_TRUE(ShowsText(" 7", 160, 100));
    EXPECT_TRUE(ShowsText("Consumo a Warp 9:", 25, 295));
    EXPECT_TRUE(ShowsText(" 72900", 160, 295));

    TorpedoRecord& torpedo = ShipList.Torpedoes[2];
    torpedo.SetLauncherCost(12);
    torpedo.SetTorpedoCost(3);
    torpedo.SetKillPower(25);
    Editor.CurrentTab = 4;
    Editor.CurrentTorpedo = 2;
    ShowList(0);
    EXPECT_TRUE(ShowsText(" 12 MCs", 160, 175));
    EXPECT_TRUE(ShowsText("Costo di ogni siluro:", 25, 220));
    EXPECT_TRUE(ShowsText(" 3 MCs", 160, 220));
    EXPECT_TRUE(ShowsText(" 25 TWs", 160, 205));
    EXPECT_TRUE(ShowsText("Radiazioni mortali:", 25, 205, 9));

    Editor.CurrentTab = 3;
    ShowList(0);
    EXPECT_FALSE(ShowsText("Costo di ogni siluro:", 25, 220));
}

// --- Race boxes ------------------------------------------------------------------------

// The label of race r starts at x 438 in row 16 r + 77.
int LabelInk(int race, int colour) { return CountColour(438, 16 * race + 83, 520, 16 * race + 91, colour); }
bool RaceTicked(int race) { return Pixel(426, 16 * race + 88) == 0; }

TEST_F(DetailPanelTest, RacesWithTheHullInASlotAreTickedAndBlack) {
    ShipList.Assignment(2, 3) = 12;
    ShipList.Assignment(2, 7) = 12;  // twice in one race: still one ticked box
    ShipList.Assignment(11, 20) = 12;
    ShipList.Assignment(5, 1) = 13;  // another hull
    ShowHull(12);
    for (int race = 1; race <= RaceCount; ++race) {
        const bool builds = race == 2 || race == 11;
        SCOPED_TRACE("race " + std::to_string(race));
        EXPECT_EQ(RaceTicked(race), builds);
        EXPECT_EQ(LabelInk(race, 0) > 0, builds);
        EXPECT_EQ(LabelInk(race, 8) > 0, !builds);
    }
    // The boxes are white on every row.
    EXPECT_EQ(Pixel(431, 16 * 5 + 83), 15);
}

// --- Checksum line ---------------------------------------------------------------------

TEST_F(DetailPanelTest, ChecksumLineJudgesTheTotal) {
    struct Case {
        int32_t Checksum;
        const char* Text;
        int Colour;
    };
    for (const Case& c : {Case{ExpectedChecksum, "Il checksum \x8A ok!", 9},
                          Case{ExpectedChecksum - 1, "Il checksum \x8A troppo basso", 11},
                          Case{ExpectedChecksum + 1, "Il checksum \x8A troppo alto", 12},
                          Case{-5, "Il checksum \x8A troppo basso", 11}}) {
        ShipList.Checksum = c.Checksum;
        ShowHull(1);
        EXPECT_TRUE(ShowsText(c.Text, 380, 55, c.Colour, 0)) << c.Checksum;
    }
}

// --- Graphs ----------------------------------------------------------------------------

// A fuel point of warp w lies at screen x 302 + 30 w, height 370 - v.
TEST_F(DetailPanelTest, FuelCurvePoints) {
    EngineRecord& engine = ShipList.Engines[1];
    for (int warp = 1; warp <= 9; ++warp) engine.SetFuelUse(warp, 0);
    engine.SetFuelUse(3, 300);    // 300 / (9 x 3.3333) = 10.0000 -> 10
    engine.SetFuelUse(6, 1800);   // 1800 / (36 x 3.3333) = 15.0000 -> 15
    engine.SetFuelUse(8, -3200);  // below the bottom: clipped away
    Editor.CurrentTab = 2;
    ShowList(0);
    EXPECT_EQ(Pixel(302 + 30 * 1, 370), 9);  // zero sits on the bottom line
    EXPECT_EQ(Pixel(302 + 30 * 3, 360), 9);
    EXPECT_EQ(Pixel(302 + 30 * 6, 355), 9);
    EXPECT_EQ(Pixel(571, 370), 9);  // warp 9 itself lies one pixel right of the clip window
    EXPECT_EQ(CountColour(300, 373, 573, 379, 9), 0) << "nothing below the graph";
}

TEST_F(DetailPanelTest, FuelFarAboveTheGraphIsClippedAtTheTop) {
    EngineRecord& engine = ShipList.Engines[1];
    for (int warp = 1; warp <= 9; ++warp) engine.SetFuelUse(warp, 0);
    engine.SetFuelUse(5, 2000000000);
    Editor.CurrentTab = 2;
    ShowList(0);
    // The rise from warp 4 to warp 5 leaves the graph through its top edge.
    EXPECT_GT(CountColour(420, 100, 426, 100, 9), 0);
    EXPECT_EQ(CountColour(300, 80, 573, 98, 9), 0) << "nothing above the graph";
}

TEST_F(DetailPanelTest, PowerCurvesAreArchesOverTheBaseline) {
    BeamRecord& beam = ShipList.Beams[1];
    beam.SetDamagePower(10);  // top at 280 - 30 in the viewport, screen y 350
    beam.SetKillPower(0);     // along the baseline, screen y 380
    Editor.CurrentTab = 3;
    ShowList(0);
    EXPECT_EQ(Pixel(390, 350), 12);
    EXPECT_EQ(Pixel(390, 380), 9);
    EXPECT_EQ(Pixel(301, 380), 9);

    beam.SetDamagePower(-10);  // the arch turns below the baseline and is cut off
    beam.SetKillPower(100);    // 300 pixels high: cut off at the top
    ShowList(0);
    EXPECT_EQ(CountColour(300, 382, 481, 395, 12), 0);
    EXPECT_GT(CountColour(300, 100, 481, 100, 9), 0);
    EXPECT_EQ(CountColour(300, 85, 481, 99, 9), 0);
}

// --- Picture cache ---------------------------------------------------------------------

TEST_F(DetailPanelTest, PictureFileIsReadOnlyForAnotherHull) {
    ScratchFolder folder;
    WriteBytes(folder / "RESOURCE.PLN", std::string(2 * PictureRecordSize, '\0'));
    Folder.DataFolder = folder.Dos() + "\\";
    Folder.PictureSource = 1;
    Hull(1).SetPictureNumber(1);
    Hull(2).SetPictureNumber(2);

    const auto operationsOf = [](auto&& draw) {
        const int before = platform::FileOperationCount();
        draw();
        return platform::FileOperationCount() - before;
    };
    EXPECT_GT(operationsOf([&] { ShowHull(1); }), 0);
    EXPECT_EQ(Editor.LoadedPictureHull, 1);
    EXPECT_EQ(operationsOf([&] { ShowHull(1); }), 0);
    EXPECT_EQ(operationsOf([&] {
                  Editor.CurrentTab = 2;
                  ShowList(1);
              }),
              0);
    EXPECT_EQ(operationsOf([&] { ShowHull(1); }), 0);
    EXPECT_GT(operationsOf([&] { ShowHull(2); }), 0);
    // As after a paste in the hull editor: the picture is put up again, from the record
    // read before; only a folder opened anew reads the file again.
    Editor.LoadedPictureHull = 0;
    EXPECT_EQ(operationsOf([&] { ShowHull(2); }), 0);
    EXPECT_EQ(Editor.LoadedPictureHull, 2);
    ForgetDecodedPictures();
    Editor.LoadedPictureHull = 0;
    EXPECT_GT(operationsOf([&] { ShowHull(2); }), 0);
}

TEST_F(DetailPanelTest, MousePointerIsShownAgainAfterEveryTab) {
    ShowMouse();
    for (int tab = 1; tab <= 4; ++tab) {
        Editor.CurrentTab = static_cast<int16_t>(tab);
        ShowList(0);
        EXPECT_EQ(platform::MouseHideCounter(), 0) << "tab " << tab;
    }
}

}  // namespace
