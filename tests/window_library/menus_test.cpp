// The pop-up menu, driven through the headless script.
#include "window_library/menus.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"
#include "window_library/font.h"
#include "window_library/input.h"
#include "window_library/screen.h"
#include "support/temp_folder.h"

namespace {

// A File menu: 1 Apri, 2 separator, 3 Salva (disabled), 4 Esporta, 5 separator, 6 Esci.
// "E" is the hot key of both Esporta and Esci: the first in order wins.
ItemArray FileMenu() { return {"&Apri", "-", "\x9C&Salva", "&Esporta", "-", "&Esci"}; }

struct MenuRun {
    int Result = -1;
    int X = 0, Y = 0;
    int Mode = 0;
    int Save = 0;
    ItemArray Items;
};

MenuRun RunMenu(ItemArray items, const std::string& script, int x = 100, int y = 50, int initial = 1,
                int quiet = 1, int mode = 3, int save = 1) {
    platform::LoadScript(script);
    MenuRun run;
    run.X = x;
    run.Y = y;
    run.Mode = mode;
    run.Save = save;
    run.Result = PopupMenu(items, run.X, run.Y, initial, quiet, run.Mode, run.Save);
    run.Items = items;
    return run;
}

std::vector<uint8_t> ScreenPixels() {
    const auto& pixels = platform::TheScreen().Pixels;
    return {pixels.begin(), pixels.end()};
}

// A background that shows any pixel put back in the wrong place.
void PaintBackground() {
    for (int y = 0; y < platform::ScreenHeight; y += 5)
        for (int x = 0; x < platform::ScreenWidth; x += 3)
            platform::FillRectangle(x, y, x + 2, y + 4, (x / 3 + y / 5) % 16);
}

class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetPlatform();
        ResetLibraryState();
        platform::EnterGraphicsMode();
        SetDefaultColourScheme();
    }
    void TearDown() override {
        if (!iconFolder_.empty()) std::filesystem::remove_all(iconFolder_);
    }

    // An icon file of two icons, 1 all yellow (14) and 2 all red (12), set as the
    // library's icon file.
    void UseIconFile() {
        iconFolder_ = test_support::MakeTempFolder("kyrel-menus");
        const std::filesystem::path file = iconFolder_ / "ICONS.DLL";
        std::ofstream out(file, std::ios::binary);
        auto word = [&](int16_t value) {
            out.put(static_cast<char>(value & 0xFF));
            out.put(static_cast<char>((value >> 8) & 0xFF));
        };
        word(2);
        for (int16_t colour : {int16_t{14}, int16_t{12}})
            for (int k = 0; k < 1024; ++k) word(colour);
        out.close();
        SetIconFile(platform::DosPath(file.string()));
        ASSERT_FALSE(Library.IconFile.empty());
    }

    std::filesystem::path iconFolder_;
};

// --- Keyboard ------------------------------------------------------------------------

struct KeyCase {
    const char* Name;
    int Initial;
    int Quiet;
    int Mode;
    const char* Script;
    int Result;
    int ModeAfter;
    bool SideExit = false;
};

class PopupMenuKeys : public PopupMenuTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PopupMenuKeys, ResultAndMode) {
    const KeyCase& c = GetParam();
    const MenuRun run = RunMenu(FileMenu(), c.Script, 100, 50, c.Initial, c.Quiet, c.Mode);
    EXPECT_EQ(run.Result, c.Result);
    EXPECT_EQ(run.Mode, c.ModeAfter);
    // A Left or Right exit leaves the corner used in x and y; the other exits the last
    // mouse reading, none here without a mouse driver.
    EXPECT_EQ(run.X, c.SideExit ? 100 : 0);
    EXPECT_EQ(run.Y, c.SideExit ? 50 : 0);
}

const KeyCase KeyCases[] = {
    {"DownFromLastWrapsToFirst", 6, 1, 3, "key Down\nkey Enter\n", 1, 3},
    {"UpFromFirstWrapsToLast", 1, 1, 3, "key Up\nkey Enter\n", 6, 3},
    {"DownSkipsSeparatorButStopsOnDisabled", 1, 1, 3, "key Down\nkey Down\nkey Enter\n", 4, 3},
    {"UpSkipsSeparatorButStopsOnDisabled", 4, 1, 3, "key Up\nkey Up\nkey Enter\n", 1, 3},
    {"EnterOnDisabledIsRefused", 3, 1, 3, "key Enter\nkey Down\nkey Enter\n", 4, 3},
    {"StartOnSeparatorTakesItemAbove", 5, 1, 3, "key Enter\n", 4, 3},
    {"StartOnFirstSeparatorTakesItemAbove", 2, 1, 3, "key Enter\n", 1, 3},
    {"StartPastTheEndTakesLast", 9, 1, 3, "key Enter\n", 6, 3},
    {"EnterWithNothingHighlightedIsIgnored", 0, 1, 3, "key Enter\nkey Down\nkey Enter\n", 1, 3},
    {"HotKeyIsCaseBlindAndFirstInOrderWins", 1, 1, 3, "key e\n", 4, 3},
    {"HotKeyOnDisabledIsRefusedButSelects", 1, 1, 3, "key s\nkey Down\nkey Enter\n", 4, 3},
    {"UnknownLetterIsIgnored", 1, 1, 3, "key z\nkey Enter\n", 1, 3},
    {"OtherExtendedKeyIsIgnored", 4, 1, 3, "key Home\nkey Enter\n", 4, 3},
    {"EscapeCancels", 4, 1, 3, "key Esc\n", 0, 3},
    {"BackspaceExitWhenNotQuiet", 4, 0, 3, "key Backspace\n", 255, 3},
    {"BackspaceIgnoredWhenQuiet", 4, 1, 3, "key Backspace\nkey Enter\n", 4, 3},
    {"Mode0LeftMovesUp", 6, 1, 0, "key Left\nkey Enter\n", 4, 0},
    {"Mode0RightMovesDown", 6, 1, 0, "key Right\nkey Enter\n", 1, 0},
    {"Mode1LeftMovesUp", 6, 1, 1, "key Left\nkey Enter\n", 4, 1},
    {"Mode1RightExits", 4, 1, 1, "key Right\n", 4, 1, true},
    {"Mode2RightMovesDown", 4, 1, 2, "key Right\nkey Enter\n", 6, 2},
    {"Mode2LeftExits", 4, 1, 2, "key Left\n", 0, 0, true},
    {"Mode3LeftReturnsZeroAndMode0", 4, 1, 3, "key Left\n", 0, 0, true},
    {"Mode3RightReturnsHighlightedAndMode1", 4, 1, 3, "key Right\n", 4, 1, true},
    {"Mode3RightWithNothingHighlighted", 0, 1, 3, "key Right\n", 0, 1, true},
    {"Mode3RightDoesNotRefuseDisabled", 3, 1, 3, "key Right\n", 3, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Keys, PopupMenuKeys, ::testing::ValuesIn(KeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& caseInfo) { return std::string(caseInfo.param.Name); });

// Up and Down skip separators; with nothing but separators (or no items at all) they
// find nothing to stop on and the menu still answers Escape.
TEST_F(PopupMenuTest, MenuWithoutChoosableItems) {
    for (const ItemArray& items : {ItemArray{"-", "-"}, ItemArray{}}) {
        SCOPED_TRACE(items.size());
        const MenuRun run = RunMenu(items, "key Down\nkey Up\nkey Enter\nkey Esc\n", 100, 50, 1);
        EXPECT_EQ(run.Result, 0);
    }
}

// --- Layout -----------------------------------------------------------------------------

TEST_F(PopupMenuTest, IconPrefixIsStrippedAndFirstItemWidensAsPassed) {
    ItemArray items = {"@011&Apri", "&Esci"};
    const int widthAsPassed = TextWidth("@011&Apri", 0);
    ASSERT_GT(widthAsPassed, TextWidth("&Esci", 0));
    // Opened past the bottom right corner; a Left exit returns the corner used.
    const MenuRun run = RunMenu(items, "key Left\n", 630, 470);
    EXPECT_EQ(run.Items, (ItemArray{"&Apri", "&Esci"}));
    EXPECT_EQ(run.X, 640 - (widthAsPassed + 45));
    EXPECT_EQ(run.Y, 480 - (2 * 16 + 5));
}

TEST_F(PopupMenuTest, PrefixOfLaterItemDoesNotWidenAndSeparatorsAreFiveHigh) {
    const ItemArray items = {"&Esci", "-", "@002\x9C" "Abc", "-"};
    const int widest = std::max(TextWidth("&Esci", 0), TextWidth("\x9C" "Abc", 0));
    const MenuRun run = RunMenu(items, "key Right\n", 700, 700);
    EXPECT_EQ(run.Items[2], "\x9C" "Abc");
    EXPECT_EQ(run.X, 640 - (widest + 45));
    EXPECT_EQ(run.Y, 480 - (2 * 16 + 2 * 5 + 5));
}

TEST_F(PopupMenuTest, MenuInsideTheScreenKeepsItsCorner) {
    const MenuRun run = RunMenu(FileMenu(), "key Left\n", 13, 50);
    EXPECT_EQ(run.X, 13);
    EXPECT_EQ(run.Y, 50);
}

// The text column: 10; 25 with an icon prefix while an icon file is set; otherwise 15
// when a ticked, ticked-disabled or radio item is present. Item 1 is "Esci": the
// upright of its "E" is one pixel right of the text column, on rows 6 to 14 of the pen.
struct ColumnCase {
    const char* Name;
    std::vector<std::string> Items;
    bool IconFile;
    int Column;
};

class PopupMenuColumn : public PopupMenuTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(PopupMenuColumn, TextStartsAtColumn) {
    const ColumnCase& c = GetParam();
    if (c.IconFile) UseIconFile();
    const int x = 13, y = 50;
    platform::LoadScript("key Esc\n");
    ItemArray items = c.Items;
    int mx = x, my = y, mode = 3, save = 0;
    PopupMenu(items, mx, my, 0, 1, mode, save);
    const int row = y + 1 + 9;  // item 1's pen is at y + 1; row 9 crosses only the upright
    EXPECT_EQ(platform::GetPixel(x + c.Column + 1, row), Library.ColourScheme.ItemText);
    EXPECT_EQ(platform::GetPixel(x + c.Column, row), Library.ColourScheme.Face);
    EXPECT_EQ(platform::GetPixel(x + c.Column + 2, row), Library.ColourScheme.Face);
}

const ColumnCase ColumnCases[] = {
    {"Plain", {"Esci", "Apri"}, false, 10},
    {"SubMenuMarkKeepsPlainColumn", {"Esci", ">Altro"}, false, 10},
    {"Ticked", {"Esci", "\xADVista"}, false, 15},
    {"TickedDisabled", {"Esci", "%Vista"}, false, 15},
    {"Radio", {"Esci", "*Uno"}, false, 15},
    {"IconPrefixWithoutIconFile", {"Esci", "@001Apri"}, false, 10},
    {"IconPrefixWithoutIconFileButTicked", {"Esci", "@001Apri", "\xADVista"}, false, 15},
    {"IconPrefixWithIconFile", {"Esci", "@001Apri"}, true, 25},
    {"IconBeatsTick", {"Esci", "@001Apri", "\xADVista"}, true, 25},
    {"TickWithIconFileButNoPrefix", {"Esci", "\xADVista"}, true, 15},
};

INSTANTIATE_TEST_SUITE_P(Layout, PopupMenuColumn, ::testing::ValuesIn(ColumnCases),
                         [](const ::testing::TestParamInfo<ColumnCase>& caseInfo) { return std::string(caseInfo.param.Name); });

TEST_F(PopupMenuTest, IconsOnlyForPlainAndDisabledItems) {
    UseIconFile();
    // Icon 1 is all yellow; greyed, every colour other than 0, 14 and 15 becomes Shadow
    // and 14 becomes Light, so the disabled item's icon shows in Light.
    ItemArray items = {"@001Apri", "@001\x9CSalva", "@001\xADVista", "@001*Uno", "@001>Altro"};
    int x = 13, y = 50, mode = 3, save = 0;
    platform::LoadScript("key Esc\n");
    PopupMenu(items, x, y, 0, 1, mode, save);
    // Item v's pen is at y + 16 (v - 1) + 1; its icon's upper-left pixel at (x + 4, pen + 2).
    auto iconPixel = [&](int v) { return platform::GetPixel(13 + 4 + 5, 50 + 16 * (v - 1) + 1 + 2 + 5); };
    EXPECT_EQ(iconPixel(1), 14);
    EXPECT_EQ(iconPixel(2), Library.ColourScheme.Light);
    EXPECT_EQ(iconPixel(3), Library.ColourScheme.Face);
    EXPECT_EQ(iconPixel(4), Library.ColourScheme.Face);
    EXPECT_EQ(iconPixel(5), Library.ColourScheme.Face);
}

// The right edge of a menu with a highlighted item, a separator and a plain item: the bar
// ends 3 pixels inside the box (x+b-3), the separator 5 pixels inside (x+b-5), then the
// frame's shadow (x+b-1) and outer edge (x+b). Columns x+b-7 .. x+b, rows y+15 .. y+25.
// '7' Face, '9' HighlightBack, '8' Shadow, 'F' Light, '0' OuterEdge.
TEST_F(PopupMenuTest, HighlightBarAndSeparatorGeometry) {
    ItemArray items = {"A", "-", "B"};
    const int x = 100, y = 50;
    const int b = TextWidth("A", 0) + 45;  // "A" is the widest (9 against "-" 8 and "B" 7)
    int mx = x, my = y, mode = 3, save = 0;
    platform::LoadScript("key Left\n");
    PopupMenu(items, mx, my, 1, 1, mode, save);
    std::vector<std::string> rows;
    for (int row = y + 15; row <= y + 25; ++row) {
        std::string line;
        for (int column = x + b - 7; column <= x + b; ++column)
            line += "0123456789ABCDEF"[platform::GetPixel(column, row) & 15];
        rows.push_back(line);
    }
    const std::vector<std::string> expected = {
        "99999780",  // y+15: bar of item 1 (pen y+1, bar rows y+3 .. y+18)
        "99999780",  //
        "99999780",  //
        "99999780",  // y+18: last row of the bar
        "77777780",  // y+19
        "88877780",  // y+20: separator top line in Shadow, x+5 .. x+b-5
        "FFF77780",  // y+21: its lower line in Light
        "77777780",  // y+22
        "77777780",  // y+23
        "77777780",  // y+24: item 3 is not highlighted
        "77777780",  //
    };
    EXPECT_EQ(rows, expected);
}

// --- Saving the screen under the menu -------------------------------------------------

TEST_F(PopupMenuTest, EscapePutsTheScreenBack) {
    PaintBackground();
    const std::vector<uint8_t> before = ScreenPixels();
    const MenuRun run = RunMenu(FileMenu(), "key Esc\n");
    EXPECT_EQ(run.Result, 0);
    EXPECT_EQ(run.Save, 1);
    EXPECT_EQ(ScreenPixels(), before);
}

// The roll-down ends in the same box as a quiet opening. (Its first step, a frame one
// pixel high, also sets one Light pixel at (x+1, y-1) above the box, outside the saved
// block; the program always opens its menus quietly.)
TEST_F(PopupMenuTest, RollDownEndsInTheSameBox) {
    const int b = TextWidth("&Esporta", 0) + 45, g = 4 * 16 + 2 * 5 + 5;
    auto box = [&]() {
        std::vector<uint8_t> pixels;
        for (int y = 50; y <= 50 + g; ++y)
            for (int x = 100; x <= 100 + b; ++x) pixels.push_back(static_cast<uint8_t>(platform::GetPixel(x, y)));
        return pixels;
    };
    PaintBackground();
    RunMenu(FileMenu(), "key Down\nkey Esc\n", 100, 50, 1, 1, 3, 0);
    const std::vector<uint8_t> quiet = box();
    PaintBackground();
    RunMenu(FileMenu(), "key Down\nkey Esc\n", 100, 50, 1, 0, 3, 0);
    EXPECT_EQ(box(), quiet);
}

TEST_F(PopupMenuTest, LeftAndRightExitsPutTheScreenBackOnlyInModes0And3) {
    struct Case {
        int Mode;
        const char* Key;
        bool PutBack;
    };
    for (const Case& c : {Case{3, "key Left\n", true}, Case{3, "key Right\n", true},
                          Case{1, "key Right\n", false}, Case{2, "key Left\n", false}}) {
        SCOPED_TRACE(std::string("mode ") + std::to_string(c.Mode) + " " + c.Key);
        PaintBackground();
        const std::vector<uint8_t> before = ScreenPixels();
        const MenuRun run = RunMenu(FileMenu(), c.Key, 100, 50, 1, 1, c.Mode);
        EXPECT_EQ(run.Save, 1);
        EXPECT_EQ(ScreenPixels() == before, c.PutBack);
    }
}

TEST_F(PopupMenuTest, WithoutSaveFlagTheMenuStaysOnScreen) {
    PaintBackground();
    const std::vector<uint8_t> before = ScreenPixels();
    const MenuRun run = RunMenu(FileMenu(), "key Esc\n", 100, 50, 1, 1, 3, 0);
    EXPECT_EQ(run.Save, 0);
    EXPECT_NE(ScreenPixels(), before);
}

// 24 items and 6 separators make a box 419 high, a saved block 421 rows high; a box 151
// wide reckons (19 x 421 x 4 + 5) div 2 = 16000 words and is saved, one 152 wide 16842
// words and is not: the caller learns it from the cleared save flag.
TEST_F(PopupMenuTest, SixteenThousandWordLimit) {
    ASSERT_EQ(SavedBlockWords(151, 421), 16000);
    ASSERT_EQ(SavedBlockWords(152, 421), 16842);
    for (const int textWidth : {106, 107}) {
        SCOPED_TRACE(textWidth);
        // "i" is 2 pixels wide, "A" 9: 53 x "i" gives 106, "A" and 49 x "i" give 107.
        const std::string widest = textWidth == 106 ? std::string(53, 'i') : "A" + std::string(49, 'i');
        ASSERT_EQ(TextWidth(widest, 0), textWidth);
        ItemArray items;
        for (int i = 0; i < 24; ++i) {
            items.push_back(i == 0 ? widest : "x");
            if (i % 4 == 3) items.push_back("-");
        }
        PaintBackground();
        const std::vector<uint8_t> before = ScreenPixels();
        const MenuRun run = RunMenu(items, "key Esc\n", 10, 10);
        const bool saved = textWidth == 106;
        EXPECT_EQ(run.Save, saved ? 1 : 0);
        EXPECT_EQ(ScreenPixels() == before, saved);
    }
}

// --- Mouse ------------------------------------------------------------------------------

// The File menu at (100, 50): item rows by running height: 1 at dy 0..16, separator
// 17..21, 3 (disabled) 22..37, 4 38..53, separator 54..58, 6 59..74; the box is 79 high
// and the pointer counts as inside down to dy 74.
struct MouseCase {
    const char* Name;
    int Initial;
    const char* Script;
    int Result;
    int X, Y;  // the last mouse position the menu read
};

class PopupMenuMouse : public PopupMenuTest, public ::testing::WithParamInterface<MouseCase> {
protected:
    void SetUp() override {
        PopupMenuTest::SetUp();
        InitMouse();
    }
};

TEST_P(PopupMenuMouse, ResultAndPosition) {
    const MouseCase& c = GetParam();
    const MenuRun run = RunMenu(FileMenu(), c.Script, 100, 50, c.Initial);
    EXPECT_EQ(run.Result, c.Result);
    EXPECT_EQ(run.X, c.X);
    EXPECT_EQ(run.Y, c.Y);
    EXPECT_EQ(run.Mode, 3);
}

const MouseCase MouseCases[] = {
    {"ClickChoosesItem", 1, "click 120 96\n", 4, 120, 96},
    {"ClickOnLowestCountedRow", 1, "click 110 124\n", 6, 110, 124},
    {"PressSlideReleaseChoosesWhereReleased", 1, "move 120 58\npress\nmove 120 96\nrelease\n", 4, 120, 96},
    {"ReleaseOverSeparatorCancels", 1, "move 120 58\npress\nmove 120 69\nrelease\n", 0, 120, 69},
    {"HighlightFollowsPointerWithoutButton", 1, "move 120 96\nkey Enter\n", 4, 120, 96},
    {"HoverOverSeparatorRemovesHighlight", 1, "move 120 69\nkey Enter\nkey Esc\n", 0, 120, 69},
    {"MovingOutsideWithoutPressKeepsHighlight", 1, "move 120 96\nmove 400 300\nkey Enter\n", 4, 400, 300},
    {"ClickOutsideCancels", 4, "click 400 300\n", 0, 400, 300},
    {"PressOutsideSlideInReleaseChooses", 1, "move 400 300\npress\nmove 120 96\nrelease\n", 4, 120, 96},
    {"PressInsideReleaseOutsideCancels", 1, "move 120 96\npress\nmove 400 300\nrelease\n", 0, 400, 300},
    {"ClickOnDisabledIsRefused", 1, "click 120 80\nkey Esc\n", 0, 120, 80},
    {"ReleaseOnDisabledIsRefusedThenClickChooses", 1,
     "move 120 58\npress\nmove 120 80\nrelease\nclick 120 116\n", 6, 120, 116},
    {"BottomMarginIsOutside", 6, "click 120 126\n", 0, 120, 126},
    {"RightClickIsNoPress", 1, "rclick 120 96\nkey Enter\n", 4, 120, 96},
};

INSTANTIATE_TEST_SUITE_P(Mouse, PopupMenuMouse, ::testing::ValuesIn(MouseCases),
                         [](const ::testing::TestParamInfo<MouseCase>& caseInfo) { return std::string(caseInfo.param.Name); });

TEST_F(PopupMenuTest, KeyExitAfterMouseReadingReturnsThatPosition) {
    InitMouse();
    const MenuRun run = RunMenu(FileMenu(), "move 400 300\nkey Esc\n");
    EXPECT_EQ(run.Result, 0);
    EXPECT_EQ(run.X, 400);
    EXPECT_EQ(run.Y, 300);
}

TEST_F(PopupMenuTest, PointerIsShownAgainAfterTheMenu) {
    InitMouse();
    ShowMouse();
    ASSERT_EQ(platform::MouseHideCounter(), 0);
    RunMenu(FileMenu(), "key Down\nkey Up\nmove 120 96\nkey Esc\n");
    EXPECT_EQ(platform::MouseHideCounter(), 0);
}

}  // namespace
