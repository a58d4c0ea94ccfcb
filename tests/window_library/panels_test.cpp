// Frames, plates, fields, bars and buttons, pixel by pixel where their geometry is fixed.
//
// The tests draw with a colour scheme in which every role the figures use has a palette
// index of its own, so a picture row tells which role coloured each pixel:
//   o OuterEdge  . Face  , ControlFace  s Shadow  L Light  # HighlightBack  t Text
//   c ControlText  d DisabledText  (blank) the screen before drawing, I another colour
#include "window_library/panels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"
#include "support/role_picture.h"
#include "window_library/font.h"
#include "window_library/screen.h"

namespace {

constexpr int Paper = 7;
using namespace role_picture;

struct Box {
    int Left = 10000, Top = 10000, Right = -1, Bottom = -1;
};
Box InkBox(int x1, int y1, int x2, int y2, int colour) {
    Box box;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (platform::GetPixel(x, y) != colour) continue;
            box.Left = std::min(box.Left, x);
            box.Right = std::max(box.Right, x);
            box.Top = std::min(box.Top, y);
            box.Bottom = std::max(box.Bottom, y);
        }
    }
    return box;
}

int CountColour(int x1, int y1, int x2, int y2, int colour) {
    int count = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) count += platform::GetPixel(x, y) == colour ? 1 : 0;
    return count;
}

class PanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetPlatform();
        ResetLibraryState();
        SetUpScreen();
        // ActiveTitleBack, InactiveTitleBack, ActiveTitleText, InactiveTitleText, Face, Text,
        // OuterEdge, ItemText, HighlightBack, HighlightText, DisabledText, ControlFace,
        // Shadow, Light, ControlText, ActiveTitlePattern, InactiveTitlePattern
        SetColourScheme(12, 13, 9, 8, 1, 6, 0, 7, 5, 7, 11, 2, 3, 4, 10, 14, 15);
        platform::FillRectangle(0, 0, 639, 479, Paper);
    }
    const ColourSchemeRoles& S = Library.ColourScheme;
};

// ---------------------------------------------------------------------------------
// Plates

TEST_F(PanelsTest, PlateBevelsByState) {
    struct Case {
        int State;
        std::vector<std::string> Rows;
    };
    // A 6 x 4 plate at (10, 10): the raised one reaches one pixel further right and down.
    const Case cases[] = {
        {0, {"LLLLLLLo", "L,,,,,so", "L,,,,,so", "L,,,,,so", "Lsssssso", "oooooooo"}},
        {1, {"ooooooo ", "ossssss ", "os,,,,, ", "os,,,,, ", "os,,,,, ", "        "}},
        {2, {"oooooooL", "ossssssL", "os,,,,,L", "os,,,,,L", "os,,,,,L", "LLLLLLLL"}},
        {3, {"LLLLLLLo", "L,,,,,so", "L,,,,,so", "L,,,,,so", "Lsssssso", "oooooooo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.State));
        platform::FillRectangle(0, 0, 639, 479, Paper);
        DrawFrame(2, 10, 10, 6, 4, "", c.State);
        EXPECT_EQ(Picture(10, 10, 17, 15), Lines(c.Rows));
    }
}

TEST_F(PanelsTest, PressedPlateMovesItsCaptionByTheRoundingOfTheCentre) {
    // "i" is 2 pixels wide. With an even spare width the pressed caption moves one pixel
    // right and down; with an odd one the centre is a half, and adding 1 before rounding
    // to even moves it by 0 or 2 depending on where the plate stands.
    struct Case {
        int X, W, H, ShiftX, ShiftY;
    };
    const Case cases[] = {
        {100, 20, 22, 1, 1},
        {100, 21, 22, 0, 1},
        {101, 21, 22, 2, 1},
        {100, 20, 23, 1, 0},  // (23 - 20) / 2 = 1.5: row 101.5 -> 102, pressed 102.5 -> 102
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.X) + " w " + std::to_string(c.W) + " h " + std::to_string(c.H));
        platform::FillRectangle(0, 0, 639, 479, Paper);
        DrawFrame(2, c.X, 100, c.W, c.H, "i", 0);
        const Box raised = InkBox(c.X, 100, c.X + c.W, 100 + c.H, S.ControlText);
        for (const int state : {1, 2}) {
            platform::FillRectangle(0, 0, 639, 479, Paper);
            DrawFrame(2, c.X, 100, c.W, c.H, "i", state);
            const Box pressed = InkBox(c.X, 100, c.X + c.W, 100 + c.H, S.ControlText);
            ASSERT_LE(raised.Left, raised.Right);
            EXPECT_EQ(pressed.Left - raised.Left, c.ShiftX) << "state " << state;
            EXPECT_EQ(pressed.Top - raised.Top, c.ShiftY) << "state " << state;
        }
    }
}

TEST_F(PanelsTest, DisabledPlateWritesItsCaptionInDisabledText) {
    DrawFrame(2, 100, 100, 85, 22, "Ok", 3);
    EXPECT_EQ(CountColour(100, 100, 186, 123, S.ControlText), 0);
    EXPECT_GT(CountColour(100, 100, 186, 123, S.DisabledText), 0);
}

// ---------------------------------------------------------------------------------
// Caption frame and fields

TEST_F(PanelsTest, CaptionFrameGap) {
    // The opaque cell of "A" at (x+5, y-9) covers x+4 .. x+6+TextWidth("A") = x+15 on the
    // etched lines; the A's legs cross them at x+8 and x+11.
    ASSERT_EQ(TextWidth("A", 0), 9);
    DrawFrame(1, 20, 40, 30, 20, "A", 0);
    EXPECT_EQ(Picture(20, 40, 50, 41), Lines({
                                           "ssss....t..t....sssssssssssssss",
                                           "sLLL....t..t....LLLLLLLLLLLLLLL",
                                       }));

    platform::FillRectangle(0, 0, 639, 479, Paper);
    DrawFrame(1, 20, 40, 30, 20, "", 0);
    EXPECT_EQ(Picture(20, 40, 50, 41), Lines({
                                           "sssssssssssssssssssssssssssssss",
                                           "sLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL",
                                       }));
    // The face also fills the 9 rows above the frame, where the caption sits.
    EXPECT_EQ(Column(35, 30, 40), " .........s");
}

TEST_F(PanelsTest, SunkenFieldBevel) {
    DrawFrame(3, 10, 10, 7, 5, "", 0);
    EXPECT_EQ(Picture(10, 10, 17, 16), Lines({
                                           "sssssssL",
                                           "sooooo,L",
                                           "so....,L",
                                           "so....,L",
                                           "s,,,,,,L",
                                           "LLLLLLLL",
                                           "        ",
                                       }));
}

TEST_F(PanelsTest, CheckBoxTicksForAnyNonZeroValueAndRadioDotOnlyForOne) {
    struct Case {
        int Style, Value;
        bool Marked;
    };
    const Case cases[] = {
        {6, 0, false}, {6, 1, true}, {6, 2, true}, {6, -1, true},
        {7, 0, false}, {7, 1, true}, {7, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.Style) + " value " + std::to_string(c.Value));
        platform::FillRectangle(0, 0, 639, 479, Paper);
        DrawFrame(c.Style, 100, 100, 0, 0, "", c.Value);
        EXPECT_EQ(CountColour(95, 95, 120, 120, S.ControlText) > 0, c.Marked);
    }
}

// ---------------------------------------------------------------------------------
// Progress panels

TEST_F(PanelsTest, SegmentedBarBlocks) {
    // 40 x 8 at (10, 10), half full: u = round(36 / 2) = 18, blocks at 2, 8 and 14; the
    // clearing fill from x+18 cuts the third block after four pixels.
    DrawFrame(5, 10, 10, 40, 8, "x", 0);
    DrawFrame(5, 10, 10, 40, 8, "x", 50);
    const std::string blocks = "s.#####.#####.####......................L";
    const std::string inside = "s.......................................L";
    EXPECT_EQ(Picture(10, 10, 50, 18), Lines({
                                           "ssssssssssssssssssssssssssssssssssssssssL",
                                           inside,
                                           blocks,
                                           blocks,
                                           blocks,
                                           blocks,
                                           inside,
                                           inside,
                                           "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL",
                                       }));
}

TEST_F(PanelsTest, SegmentedBarOfTheStatusLineAtFullCutsItsLastBlock) {
    // The status line's 392-pixel panel: u = 388, the last block starts at x+386 and the
    // clearing fill from x+388 leaves two of its pixels.
    DrawFrame(5, 215, 410, 392, 16, "x", 0);
    DrawFrame(5, 215, 410, 392, 16, "x", 100);
    EXPECT_EQ(Picture(215 + 380, 412, 215 + 392, 412), "#####.##....L\n");
    EXPECT_EQ(Picture(215, 412, 215 + 14, 412), "s.#####.#####.#\n");
}

TEST_F(PanelsTest, EmptyPanelAtZeroClearsOnlyItsInside) {
    platform::FillRectangle(10, 10, 30, 20, 13);
    DrawFrame(5, 10, 10, 20, 10, "", 0);
    // Inside (x+2, y+2)-(X-2, Y-3) becomes the face, the rest keeps what was there.
    EXPECT_EQ(Picture(10, 10, 30, 20), Lines({
                                           "IIIIIIIIIIIIIIIIIIIII",
                                           "IIIIIIIIIIIIIIIIIIIII",
                                           "II.................II",
                                           "II.................II",
                                           "II.................II",
                                           "II.................II",
                                           "II.................II",
                                           "II.................II",
                                           "IIIIIIIIIIIIIIIIIIIII",
                                           "IIIIIIIIIIIIIIIIIIIII",
                                           "IIIIIIIIIIIIIIIIIIIII",
                                       }));
}

TEST_F(PanelsTest, SolidBar) {
    DrawFrame(11, 10, 10, 20, 6, "x", 0);
    DrawFrame(11, 10, 10, 20, 6, "x", 50);  // u = 8: the bar x+2..x+10, the face from x+11
    EXPECT_EQ(Picture(10, 12, 30, 13), Lines({"s.#########.........L", "s.#########.........L"}));
}

// ---------------------------------------------------------------------------------
// Scroll bars

TEST_F(PanelsTest, VerticalScrollBarThumb) {
    // A 6-pixel bar, 40 long, at (10, 10): track = 40 - 12 - 4 = 24, page ratio 3 gives a
    // thumb of 8. Column x+w+1 is the right edge of each plate: its light top pixel, its
    // shadow side and the outer edge below it.
    const std::string up = "Lsssssso";        // rows 10..17: light top, shadow side, outer edge
    const std::string thumb = "Lssssssss" "o";  // a plate 8 high and the outer edge below it
    const std::string down = "Lsssssso";      // rows 44..51
    auto track = [](int rows) { return std::string(static_cast<size_t>(rows), ','); };
    struct Case {
        int Style;
        const char* Ratio;
        int Position;
        std::string Column;  // rows 10 .. 51
    };
    const Case cases[] = {
        // Position 1: the thumb right under the up button, at y + w + 3 = 19.
        {4, "3", 1, up + track(1) + thumb + track(15) + down},
        // Position 0 (the list box's first item): one pixel higher.
        {4, "3", 0, up + thumb + track(16) + down},
        // Position 100: at y + w + 3 + (track - thumb) = 35; its outer edge lands on the
        // down button's top line.
        {4, "3", 100, up + track(17) + thumb + down.substr(1)},
        // The rounded variant sits one pixel higher: pos = 16 at y + w + 16 + 2 = 34.
        {10, "3", 100, up + track(16) + thumb + down},
        // A ratio that is no positive number: no thumb at all.
        {4, "0", 50, up + track(26) + down},
        {4, "many", 50, up + track(26) + down},
        {4, " 3", 1, up + track(1) + thumb + track(15) + down},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("style ") + std::to_string(c.Style) + " ratio '" + c.Ratio + "' position " +
                     std::to_string(c.Position));
        platform::FillRectangle(0, 0, 639, 479, Paper);
        DrawFrame(c.Style, 10, 10, 6, 40, c.Ratio, c.Position);
        EXPECT_EQ(Column(17, 10, 51), c.Column);
    }
}

TEST_F(PanelsTest, HorizontalScrollBarThumb) {
    // 40 long, 6 high at (10, 10): track 24, ratio 3 gives a thumb of 8. Row y+h+1 is the
    // plates' bottom: the light left side, the shadow line, the outer edge right of it.
    const std::string left = "Lssssss" "o";    // columns 10..17
    const std::string thumb = "Lssssssss" "o";  // 8 wide and the outer edge
    const std::string right = "Lssssss" "o";   // columns 44..51
    auto track = [](int columns) { return std::string(static_cast<size_t>(columns), ','); };
    DrawFrame(8, 10, 10, 40, 6, "3", 100);  // pos 16: the thumb at x + h + 16 + 2 = 34
    EXPECT_EQ(Picture(10, 17, 51, 17), left + track(16) + thumb + right + "\n");
    platform::FillRectangle(0, 0, 639, 479, Paper);
    DrawFrame(8, 10, 10, 40, 6, "3", 1);  // pos 0: right after the left button
    EXPECT_EQ(Picture(10, 17, 51, 17), left + thumb + track(16) + right + "\n");
}

// ---------------------------------------------------------------------------------
// Buttons

TEST_F(PanelsTest, TabStripWritesItsCorrectedSelectionBack) {
    struct Case {
        int Selected, After, FirstTabLeft;
    };
    // The selected first tab starts at x; otherwise the row is inset by 2.
    const Case cases[] = {{1, 1, 100}, {2, 2, 102}, {3, 3, 102}, {4, 1, 100}, {0, 0, 102}};
    for (const Case& c : cases) {
        SCOPED_TRACE("selected " + std::to_string(c.Selected));
        platform::FillRectangle(0, 0, 639, 479, Paper);
        int selected = c.Selected;
        DrawButton(2, 100, 100, 200, 60, "&Uno|&Due|Tre", selected);
        EXPECT_EQ(selected, c.After);
        // The tab's light left side, rows y+2..y+19, sits in the first tab's column.
        EXPECT_EQ(Column(c.FirstTabLeft, 102, 119), std::string(18, 'L'));
    }
}

TEST_F(PanelsTest, SelectedTabIsTallerAndOpensIntoThePanel) {
    const int n = TextWidth("Tre", 0);
    DrawButton(3, 100, 100, 0, 0, "Tre", 0);
    EXPECT_EQ(Column(100, 98, 120), "    LLLLLLLLLLLLLLLLLL ");
    EXPECT_EQ(Column(100 + n + 9, 98, 120), "    oooooooooooooooooo ");
    platform::FillRectangle(0, 0, 639, 479, Paper);
    DrawButton(3, 100, 100, 0, 0, "Tre", 1);
    EXPECT_EQ(Column(100, 98, 120), "  LLLLLLLLLLLLLLLLLLLL ");
    EXPECT_EQ(Column(100 + n + 9, 98, 120), "  oooooooooooooooooooo ");
    // The join erases the panel's top line under the tab.
    EXPECT_EQ(Picture(100, 120, 100 + n + 9, 120), " " + std::string(n + 7, '.') + "  \n");
}

TEST_F(PanelsTest, BevelOutlineRaisedSunkenAndSeparator) {
    DrawButton(4, 10, 10, 4, 2, "", 0);
    EXPECT_EQ(Picture(10, 10, 14, 12), Lines({"LLLLL", "L   s", "Lssss"}));
    DrawButton(4, 20, 10, 4, 2, "", 1);
    EXPECT_EQ(Picture(20, 10, 24, 12), Lines({"sssss", "s   L", "sLLLL"}));
    DrawButton(4, 30, 10, 4, 1, "", 1);
    EXPECT_EQ(Picture(30, 10, 34, 11), Lines({"sssss", "sLLLL"}));
}

TEST_F(PanelsTest, BevelledButtonCutsItsCorners) {
    // 12 x 6 at (10, 10): m = 2, t = 2, so every cut is a 45-degree step. Row 14 holds the
    // steep inner line of the right side, whose middle pixel is the line primitive's
    // choice, and is left out.
    DrawButton(1, 10, 10, 12, 6, "", 0);
    EXPECT_EQ(Picture(9, 10, 22, 13), Lines({
                                          " ..LLLLLLLLL..",
                                          " .L.........L.",
                                          "LL...........L",
                                          "Ls..........so",
                                      }));
    EXPECT_EQ(Picture(9, 15, 22, 16), Lines({
                                          " .ossssssssso.",
                                          " ..ooooooooo..",
                                      }));
    // Pressed, the outlines swap and the inner lines follow both of them.
    DrawButton(1, 10, 10, 12, 6, "", 1);
    EXPECT_EQ(Mark(14, 10), 'o');  // top line
    EXPECT_EQ(Mark(14, 11), 's');  // shadow inside it
    EXPECT_EQ(Mark(9, 13), 'o');   // left side
    EXPECT_EQ(Mark(10, 14), 's');  // shadow inside it (its top pixel goes to the highlight)
    EXPECT_EQ(Mark(14, 16), 'L');  // bottom line
    EXPECT_EQ(Mark(14, 15), '#');  // highlight inside it
}

// ---------------------------------------------------------------------------------
// Style numbers and the pointer

TEST_F(PanelsTest, UnknownStylesDrawNothingAndLeaveThePointerAsItWas) {
    const auto before = platform::TheScreen().Pixels;
    const int counter = platform::MouseHideCounter();
    for (const int style : {0, 12, -1, 100}) {
        DrawFrame(style, 10, 10, 50, 50, "Ok", 1);
        int state = 1;
        DrawButton(style == 12 ? 6 : style, 10, 10, 50, 50, "Ok", state);
    }
    EXPECT_TRUE(platform::TheScreen().Pixels == before);
    EXPECT_EQ(platform::MouseHideCounter(), counter);
}

TEST_F(PanelsTest, EveryFigureShowsThePointerAgainWhenDone) {
    const int counter = platform::MouseHideCounter();
    for (int style = 1; style <= 11; ++style) DrawFrame(style, 100, 100, 60, 40, "3", 50);
    for (int style = 1; style <= 5; ++style) DrawButton(style, 100, 100, 60, 40, "A|B", 1);
    EXPECT_EQ(platform::MouseHideCounter(), counter);
}

}  // namespace
