// The screen: DAC conversion, palette, primitives, clipping, viewport and screen blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"

using namespace platform;

namespace {

// Draws through the platform's one shared screen and reads the result back pixel by pixel. Small
// figures are compared with pictures written as rows of characters; larger sweeps compare sets of
// lit pixels with slow reference versions of the line and the circle, or with the same figure
// drawn whole and cut by hand. The fixture resets the platform and enters graphics mode before
// each of its tests. Since the viewport shifts and clips drawing, tests drop it before they read
// pixels back.
constexpr double Pi = 3.14159265358979323846;

// The rectangle as rows of characters, one per pixel: '.' for colour 0, else the hex
// digit of the colour.
std::vector<std::string> Rows(int x1, int y1, int x2, int y2) {
    std::vector<std::string> rows;
    for (int y = y1; y <= y2; ++y) {
        std::string row;
        for (int x = x1; x <= x2; ++x) {
            // GetPixel gives 0 off the screen, so a rectangle reaching over an edge shows dots
            // there.
            const int c = GetPixel(x, y);
            row += c == 0 ? '.' : "0123456789ABCDEF"[c];
        }
        rows.push_back(row);
    }
    return rows;
}

using Pixels = std::set<std::pair<int, int>>;

// The set records where something is drawn but not in which colour, so two pictures that differ in
// colour alone compare equal. The viewport should be reset before the call, so that the positions
// are those of the screen.
Pixels LitPixels() {
    Pixels lit;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            if (GetPixel(x, y) != 0) lit.insert({x, y});
    return lit;
}

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlatform();
        EnterGraphicsMode();
    }
    // Empties the screen between the figures of one test. The viewport has to go first: a fill
    // under it would be shifted and cut, and old pixels outside it would survive into the next
    // comparison.
    void Clear() {
        ResetViewport();
        FillRectangle(0, 0, ScreenWidth - 1, ScreenHeight - 1, 0);
    }
};

TEST(DacTo8BitTest, AllSixtyFourValuesScaleEvenlyFromBlackToFullIntensity) {
    EXPECT_EQ(DacTo8Bit(0), 0);
    EXPECT_EQ(DacTo8Bit(63), 255);
    for (int c = 0; c <= 63; ++c) {
        SCOPED_TRACE(c);
        // Within half a step means the nearest 8-bit value: 31 gives 125.48, so 125 is right. The
        // check below adds that no two DAC values fall together, which would merge two shades.
        EXPECT_LE(std::fabs(DacTo8Bit(c) - c * 255.0 / 63.0), 0.5);
        if (c > 0) {
            EXPECT_GT(DacTo8Bit(c), DacTo8Bit(c - 1));
        }
    }
    // Values outside 0 to 63 are clamped here, whereas SetPaletteEntry refuses them.
    EXPECT_EQ(DacTo8Bit(-5), 0);
    EXPECT_EQ(DacTo8Bit(99), 255);
}

TEST_F(ScreenTest, StartsWithTheStandardVgaColoursAndEntryZeroBlack) {
    const Screen& s = TheScreen();
    // Entries are kept in DAC units, 0 to 63, not as 8-bit values. Entry 6 is the odd one of the
    // VGA set: its green is halved to 21, which gives brown instead of dark yellow.
    EXPECT_EQ(s.Palette[0], (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(s.Palette[1], (std::array<uint8_t, 3>{0, 0, 42}));
    EXPECT_EQ(s.Palette[6], (std::array<uint8_t, 3>{42, 21, 0}));
    EXPECT_EQ(s.Palette[8], (std::array<uint8_t, 3>{21, 21, 21}));
    EXPECT_EQ(s.Palette[15], (std::array<uint8_t, 3>{63, 63, 63}));
}

TEST_F(ScreenTest, APaletteChangeRecoloursWhatIsOnTheScreenAndAModeSetRestoresIt) {
    PutPixel(10, 10, 3);
    SetPaletteEntry(3, 63, 0, 31);
    std::vector<uint8_t> rgb = ScreenRgb();
    // Three bytes per pixel, row after row: (10 * 640 + 10) * 3 = 19230 is the red byte of pixel
    // (10, 10).
    const size_t at = (10 * ScreenWidth + 10) * 3;
    EXPECT_EQ(rgb[at], 255);
    EXPECT_EQ(rgb[at + 1], 0);
    EXPECT_EQ(rgb[at + 2], DacTo8Bit(31));
    // Setting the mode again both clears the pixels and brings back the standard palette.
    EnterGraphicsMode();
    EXPECT_EQ(GetPixel(10, 10), 0);
    EXPECT_EQ(TheScreen().Palette[3], (std::array<uint8_t, 3>{0, 42, 42}));
}

TEST_F(ScreenTest, PaletteValuesOutOfRangeAreAnIllegalFunctionCall) {
    // Each row has exactly one bad argument, just past an end of its range: entries run from 0 to
    // 15, components from 0 to 63.
    const int cases[][4] = {{-1, 0, 0, 0}, {16, 0, 0, 0}, {1, 64, 0, 0}, {1, 0, -1, 0}, {1, 0, 0, 64}};
    for (const auto& c : cases) {
        try {
            SetPaletteEntry(c[0], c[1], c[2], c[3]);
            ADD_FAILURE() << "accepted " << c[0] << " " << c[1] << " " << c[2] << " " << c[3];
        } catch (const Failure& f) {
            EXPECT_EQ(f.Code, IllegalFunctionCall);
        }
    }
}

TEST_F(ScreenTest, ColoursUseTheirLowFourBits) {
    // 0x1F has bit 4 set; the low four bits leave 15.
    PutPixel(0, 0, 0x1F);
    EXPECT_EQ(GetPixel(0, 0), 15);
    // Reading outside the screen yields 0 and is not an error.
    EXPECT_EQ(GetPixel(-1, 0), 0);
    EXPECT_EQ(GetPixel(0, ScreenHeight), 0);
}

TEST_F(ScreenTest, LinesRunFromEndToEndWithEvenSteps) {
    // Seven steps across and two down: step 2 is offset by 2 * 2 / 7 = 0.57 and rounds to row 1,
    // step 6 by 1.71 and rounds to row 2, hence the runs of 2, 4 and 2 pixels.
    DrawLine(0, 0, 7, 2, 9);
    DrawLine(0, 4, 0, 4, 12);  // a line whose ends coincide is one pixel
    DrawLine(3, 8, 1, 6, 14);  // drawn from its first end
    EXPECT_EQ(Rows(0, 0, 7, 8), (std::vector<std::string>{
                                    "99......",
                                    "..9999..",
                                    "......99",
                                    "........",
                                    "C.......",
                                    "........",
                                    ".E......",
                                    "..E.....",
                                    "...E....",
                                }));
}

// The line as its definition gives it, one division per pixel: the pixel at step i
// along the major axis is offset on the minor axis by i * minor / major rounded to
// nearest, halves away from the start. Every step is visited and clipped on its own.
Pixels ReferenceLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int clipX1, int clipY1, int clipX2,
                     int clipY2) {
    // For end points anywhere in the int range, 2 * i * minor can reach about 2^65, too much for
    // 64 bits.
    __extension__ typedef __int128 Wide;
    const int64_t dx = x2 - x1, dy = y2 - y1;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const int64_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    // The walk takes one step per pixel along the longer axis, so neighbouring pixels touch and no
    // step is skipped on a steep line.
    const int64_t major = std::max(adx, ady), minor = std::min(adx, ady);
    Pixels pixels;
    const auto plot = [&](int64_t x, int64_t y) {
        if (x >= clipX1 && x <= clipX2 && y >= clipY1 && y <= clipY2)
            pixels.insert({static_cast<int>(x), static_cast<int>(y)});
    };
    // Steps far off the screen cannot light a pixel; the sweep's long lines skip them.
    const int64_t reach = 4 * ScreenWidth;
    for (int64_t i = 0; i <= major; ++i) {
        // The position on the major axis alone decides whether a step can be skipped, before the
        // costly division.
        const int64_t along = adx >= ady ? x1 + sx * i : y1 + sy * i;
        if (along < -reach || along > reach) continue;
        // Adding major before dividing by 2 * major rounds to nearest. With minor 2 and major 7,
        // step 2 gives (8 + 7) / 14 = 1. A tie goes up: minor 1, major 2, step 1 gives (2 + 2) / 4
        // = 1. As m is a distance, with its sign applied afterwards, up means away from the start
        // in both directions. A line of a single point has major 0 and must not divide.
        const int64_t m = major == 0 ? 0 : static_cast<int64_t>((Wide(2) * i * minor + major) / (Wide(2) * major));
        if (adx >= ady)
            plot(x1 + sx * i, y1 + sy * m);
        else
            plot(x1 + sx * m, y1 + sy * i);
    }
    return pixels;
}

TEST_F(ScreenTest, LinesMatchTheirDefinitionPixelForPixel) {
    // A seeded sweep: short lines in every direction, lines that cross the screen's edges,
    // lines inside and across a viewport, and lines reaching far beyond the screen.
    uint64_t seed = 12345;
    // Both ends are included. The fixed seed repeats the same lines on each run, so a reported
    // failure can be reproduced. The low bits of such a generator repeat after short periods,
    // which is why the upper 31 bits are used.
    const auto next = [&seed](int64_t low, int64_t high) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        return low + static_cast<int64_t>((seed >> 33) % static_cast<uint64_t>(high - low + 1));
    };
    for (int round = 0; round < 1000; ++round) {
        const int kind = round % 4;
        // Coordinates run from -range / 4 to range: 800 gives -200 to 800, over all the screen's
        // edges. Kind 0 then places its second end within 20 pixels of the first, kind 2 draws in
        // a viewport, and kind 3 reaches as far as 30000.
        int64_t range = kind == 0 ? 40 : kind == 1 ? 800 : kind == 2 ? 700 : 30000;
        const int64_t x1 = next(-range / 4, range), y1 = next(-range / 4, range);
        const int64_t x2 = kind == 0 ? x1 + next(-20, 20) : next(-range / 4, range);
        const int64_t y2 = kind == 0 ? y1 + next(-20, 20) : next(-range / 4, range);
        Clear();
        int cx1 = 0, cy1 = 0, cx2 = ScreenWidth - 1, cy2 = ScreenHeight - 1;
        if (kind == 2) {
            cx1 = 100, cy1 = 80, cx2 = 420, cy2 = 300;
            SetViewport(cx1, cy1, cx2, cy2);
        }
        DrawLine(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2), 9);
        ResetViewport();
        // The line was drawn in coordinates relative to the viewport's corner, but the reference
        // works in those of the screen, so kind 2 adds the corner. The clip rectangle is already
        // in screen coordinates.
        const Pixels expected = ReferenceLine(x1 + cx1 * (kind == 2), y1 + cy1 * (kind == 2),
                                              x2 + cx1 * (kind == 2), y2 + cy1 * (kind == 2), cx1, cy1, cx2, cy2);
        // Stops at the first line that differs, since the following rounds would only bury its
        // message.
        ASSERT_EQ(LitPixels(), expected) << "line (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ") kind "
                                         << kind;
    }
}

TEST_F(ScreenTest, RealEndPointsRoundHalvesToEven) {
    DrawLineF(0.5, 0.5, 2.5, 0.5, 7);  // 0.5 -> 0, 2.5 -> 2
    DrawLineF(1.5, 2.5, 3.5, 2.5, 8);  // 1.5 -> 2, 2.5 -> 2, 3.5 -> 4
    // Rounding halves up would put the first line in row 1, from column 1 to 3.
    EXPECT_EQ(Rows(0, 0, 5, 2), (std::vector<std::string>{"777...", "......", "..888."}));
}

TEST(RoundHalfEvenTest, RoundsToNearestAndHalvesToEven) {
    // The last pairs are the ends of the int range, which must still be accepted. The smallest int
    // is written as a difference because 2147483648 does not fit an int.
    const std::pair<double, int> cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},   {-0.5, 0},  {-1.5, -2},
                                            {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7.0, 7},
                                            {2147483647.0, 2147483647}, {-2147483648.0, -2147483647 - 1}};
    for (auto [value, expected] : cases) EXPECT_EQ(RoundHalfEven(value), expected) << value;
    // NaN, infinities and values beyond int have no int to round to, so they raise Overflow.
    for (double bad : {std::nan(""), 1e10, -1e10, std::numeric_limits<double>::infinity()}) {
        try {
            RoundHalfEven(bad);
            ADD_FAILURE() << bad;
        } catch (const Failure& f) {
            EXPECT_EQ(f.Code, Overflow);
        }
    }
}

TEST_F(ScreenTest, RectanglesTakeTheirCornersInAnyOrder) {
    // Both calls give the far corner first. Both corners belong to the figure: 8 down to 6 fills
    // three columns.
    DrawRectangle(4, 3, 1, 0, 5);
    FillRectangle(8, 3, 6, 1, 6);
    EXPECT_EQ(Rows(0, 0, 9, 4), (std::vector<std::string>{
                                    ".5555.....",
                                    ".5..5.666.",
                                    ".5..5.666.",
                                    ".5555.666.",
                                    "..........",
                                }));
}

TEST_F(ScreenTest, SmallCirclesAsTheFontUsesThem) {
    // Radius 1 lights four pixels and leaves the centre dark; radius 0 is the single centre pixel.
    DrawCircle(1, 1, 1, 15);
    DrawCircle(6, 2, 2, 15);
    DrawCircle(10, 0, 0, 15);
    EXPECT_EQ(Rows(0, 0, 10, 4), (std::vector<std::string>{
                                     ".F...FFF..F",
                                     "F.F.F...F..",
                                     ".F..F...F..",
                                     "....F...F..",
                                     ".....FFF...",
                                 }));
}

// The classic incremental midpoint circle, the shape the program's circles always had.
Pixels MidpointCircle(int cx, int cy, int r) {
    Pixels p;
    // Walks one eighth of the circle, from x = 0 until x passes y. While d is negative y stays,
    // otherwise it drops by one. Radius 2 starts with d = -1 and keeps y at 2; d is then 2, y
    // drops to 1 and the loop ends with x = 2.
    for (int x = 0, y = r, d = 1 - r; x <= y; ++x) {
        // Mirrors each point into the eight parts of the circle. Points on the axes and diagonals
        // come up more than once and the set merges them: radius 2 gives 12 pixels.
        for (auto [dx, dy] : {std::pair{x, y}, {y, x}})
            for (int sx : {1, -1})
                for (int sy : {1, -1}) p.insert({cx + sx * dx, cy + sy * dy});
        if (d < 0) {
            d += 2 * x + 3;
        } else {
            d += 2 * (x - y) + 5;
            --y;
        }
    }
    return p;
}

TEST_F(ScreenTest, CirclesOfEveryRadiusAreTheMidpointCircle) {
    // With this centre the largest radius still spans rows 10 to 470, so clipping plays no part in
    // the comparison.
    for (int r = 0; r <= 230; ++r) {
        Clear();
        DrawCircle(320, 240, r, 1);
        ASSERT_EQ(LitPixels(), MidpointCircle(320, 240, r)) << "radius " << r;
    }
}

TEST_F(ScreenTest, AnArcGoesCounterClockwiseAsSeenOnTheScreen) {
    // The shadow of a radio button: the upper-left half of a radius-5 circle.
    DrawArc(5, 5, 5, Pi / 4, 5 * Pi / 4, 8);
    // Angles start at the right and grow upwards on the screen, although y grows downwards. The
    // ends cut between pixels: offset (3, -4) lies at about 53 degrees and is drawn, while (4, -3)
    // at about 37 degrees comes before the start at 45.
    EXPECT_EQ(Rows(0, 0, 10, 10), (std::vector<std::string>{
                                      "...88888...",
                                      "..8.....8..",
                                      ".8.........",
                                      "8..........",
                                      "8..........",
                                      "8..........",
                                      "8..........",
                                      "8..........",
                                      ".8.........",
                                      "...........",
                                      "...........",
                                  }));
}

TEST_F(ScreenTest, AnArcPassingAngleZeroWrapsAroundAndAFullTurnIsTheCircle) {
    // The start angle is larger than the end angle, so the arc runs on through zero: only the
    // right-hand side is lit.
    DrawArc(5, 5, 5, 7 * Pi / 4, Pi / 4, 8);
    EXPECT_EQ(Rows(6, 0, 10, 10), (std::vector<std::string>{
                                      ".....",
                                      ".....",
                                      "...8.",
                                      "....8",
                                      "....8",
                                      "....8",
                                      "....8",
                                      "....8",
                                      "...8.",
                                      ".....",
                                      ".....",
                                  }));
    Clear();
    // The two angles point the same way, yet the arc must be the full circle and not an empty one.
    DrawArc(50, 50, 20, 0, 2 * Pi, 3);
    const Pixels arc = LitPixels();
    Clear();
    DrawCircle(50, 50, 20, 3);
    EXPECT_EQ(arc, LitPixels());
}

TEST_F(ScreenTest, AFilledDiscIsItsOutlineFloodFilled) {
    FillDisc(3, 3, 3, 10);
    EXPECT_EQ(Rows(0, 0, 6, 6), (std::vector<std::string>{
                                    "..AAA..",
                                    ".AAAAA.",
                                    "AAAAAAA",
                                    "AAAAAAA",
                                    "AAAAAAA",
                                    ".AAAAA.",
                                    "..AAA..",
                                }));
}

TEST_F(ScreenTest, AFilledDiscStopsAtPixelsOfItsOwnColour) {
    // The fill starts at the centre and stops where it meets the disc's colour, as a
    // flood fill does: a line of that colour through the disc keeps the far side empty
    // inside the outline.
    DrawLine(4, 0, 4, 6, 10);
    FillDisc(3, 3, 3, 10);
    // The outline reaches column 6 and the line stands in column 4, so just the three pixels of
    // column 5 in rows 2 to 4 stay empty.
    EXPECT_EQ(Rows(0, 0, 6, 6), (std::vector<std::string>{
                                    "..AAA..",
                                    ".AAAAA.",
                                    "AAAAA.A",
                                    "AAAAA.A",
                                    "AAAAA.A",
                                    ".AAAAA.",
                                    "..AAA..",
                                }));
}

// --- Clipping --------------------------------------------------------------------------

struct Figure {
    const char* Name;
    std::function<void(int x, int y)> Draw;  // the figure with its reference point at (x, y)
};

// The figures that EveryPrimitive and InAViewport push over the edges. The first call also paints
// the block's picture on the screen, so callers have to clear the screen before drawing.
std::vector<Figure> Figures() {
    // Static, so that it is built once and the lambda without captures below can still use it.
    static const std::vector<uint8_t> block = [] {
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 13; ++x) PutPixel(x, y, (x * 3 + y) % 15 + 1);
        // The pattern's colours run from 1 to 15 and never 0, so all 13 by 9 pixels count as lit
        // when the block is put back.
        return SaveBlock(0, 0, 12, 8);
    }();
    return {
        {"pixel", [](int x, int y) { PutPixel(x, y, 9); }},
        {"line", [](int x, int y) { DrawLine(x - 7, y - 3, x + 6, y + 4, 9); }},
        {"steep line", [](int x, int y) { DrawLine(x + 4, y - 8, x - 3, y + 7, 9); }},
        {"real line", [](int x, int y) { DrawLineF(x - 6.3, y + 2.7, x + 5.6, y - 3.4, 9); }},
        {"rectangle", [](int x, int y) { DrawRectangle(x - 6, y - 4, x + 5, y + 3, 9); }},
        {"filled rectangle", [](int x, int y) { FillRectangle(x + 5, y + 3, x - 6, y - 4, 9); }},
        {"circle", [](int x, int y) { DrawCircle(x, y, 6, 9); }},
        {"arc", [](int x, int y) { DrawArc(x, y, 7, 0.5, 4.0, 9); }},
        {"disc", [](int x, int y) { FillDisc(x + 1, y, 5, 9); }},
        {"block", [](int x, int y) { PutBlock(x - 6, y - 4, block.data(), block.size()); }},
    };
}

// Where each figure is fully visible, and offsets that push it over each edge of the
// clip rectangle (x1, y1)-(x2, y2) by a few pixels.
struct Placement {
    const char* Edge;
    int X, Y;
};
// The reference points stay inside the clip rectangle but nearer to its edge than the figures
// reach, so each figure larger than a pixel is cut while part of it can still show.
std::vector<Placement> EdgePlacements(int x1, int y1, int x2, int y2) {
    const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    return {{"left", x1 + 2, my}, {"right", x2 - 2, my}, {"top", mx, y1 + 1},
            {"bottom", mx, y2 - 1}, {"top left corner", x1 + 1, y1 + 2}, {"bottom right corner", x2 - 3, y2}};
}

// Drawing a figure over an edge must give exactly the pixels of the whole figure moved
// there, minus those beyond the edge, and touch nothing else.
TEST_F(ScreenTest, EveryPrimitiveIsClippedAtEveryEdgeOfTheScreen) {
    for (const Figure& figure : Figures()) {
        Clear();
        // Far enough from the edges that nothing is cut; this drawing serves as the pattern for
        // all placements.
        figure.Draw(100, 100);
        const Pixels whole = LitPixels();
        ASSERT_FALSE(whole.empty()) << figure.Name;
        for (const Placement& p : EdgePlacements(0, 0, ScreenWidth - 1, ScreenHeight - 1)) {
            Clear();
            figure.Draw(p.X, p.Y);
            Pixels expected;
            for (auto [x, y] : whole) {
                // Moves the pattern from (100, 100) to the placement: with p.X = 2, a pixel at x =
                // 94 lands on -4 and is dropped.
                const int sx = x - 100 + p.X, sy = y - 100 + p.Y;
                if (sx >= 0 && sx < ScreenWidth && sy >= 0 && sy < ScreenHeight) expected.insert({sx, sy});
            }
            // Makes sure that the placement really tests clipping. The single pixel is exempt, as
            // its reference point is inside and it shows whole.
            if (whole.size() > 1) {
                EXPECT_LT(expected.size(), whole.size()) << figure.Name << " at " << p.Edge << " is not cut";
            }
            EXPECT_EQ(LitPixels(), expected) << figure.Name << " at " << p.Edge;
        }
    }
}

TEST_F(ScreenTest, InAViewportEveryPrimitiveIsRelativeToItsCornerAndClippedToIt) {
    constexpr int VX1 = 301, VY1 = 100, VX2 = 371, VY2 = 171;
    for (const Figure& figure : Figures()) {
        Clear();
        figure.Draw(200, 300);
        const Pixels whole = LitPixels();
        // Placements are relative to the viewport's corner, so its clip rectangle starts at (0, 0)
        // and ends at (70, 71).
        for (const Placement& p : EdgePlacements(0, 0, VX2 - VX1, VY2 - VY1)) {
            Clear();
            SetViewport(VX1, VY1, VX2, VY2);
            figure.Draw(p.X, p.Y);
            ResetViewport();
            Pixels expected;
            for (auto [x, y] : whole) {
                // The corner is added because the pixels are read back in screen coordinates,
                // after the viewport is gone.
                const int sx = x - 200 + p.X + VX1, sy = y - 300 + p.Y + VY1;
                if (sx >= VX1 && sx <= VX2 && sy >= VY1 && sy <= VY2) expected.insert({sx, sy});
            }
            if (whole.size() > 1) {
                EXPECT_LT(expected.size(), whole.size()) << figure.Name << " at " << p.Edge << " is not cut";
            }
            EXPECT_EQ(LitPixels(), expected) << figure.Name << " at " << p.Edge;
        }
    }
}

TEST_F(ScreenTest, FiguresFarOffTheScreenCostNothingAndDrawOnlyWhatShows) {
    // The ends lie 4,000,000,000 apart, more than an int can hold, and a walk over each step would
    // take that many turns. Clipping has to come before the stepping, in wider arithmetic.
    DrawLine(-2'000'000'000, 5, 2'000'000'000, 5, 4);
    DrawLine(-1'000'000'000, -1'000'000'000, 1'000'000'000, 1'000'000'000, 2);
    // The width of this rectangle overflows an int; clamping the corners to the screen first
    // avoids computing it.
    FillRectangle(std::numeric_limits<int>::min(), 470, std::numeric_limits<int>::max(), 479, 1);
    DrawCircle(320, 240, 2'000'000'000, 3);  // far outside on every side
    Pixels expected;
    for (int x = 0; x < ScreenWidth; ++x) expected.insert({x, 5});
    for (int i = 0; i < ScreenHeight; ++i) expected.insert({i, i});
    for (int y = 470; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x) expected.insert({x, y});
    EXPECT_EQ(LitPixels(), expected);
    // Both lines pass through (5, 5), and the diagonal was drawn later.
    EXPECT_EQ(GetPixel(5, 5), 2);
    EXPECT_EQ(GetPixel(100, 5), 4);
}

TEST_F(ScreenTest, AViewportTakesItsCornersInAnyOrderButMustLieOnTheScreen) {
    // The sorted corners are (10, 5) and (20, 30), so the viewport is 11 columns wide and its last
    // relative column is 10.
    SetViewport(20, 30, 10, 5);
    PutPixel(0, 0, 7);
    PutPixel(11, 0, 7);  // beyond the right edge
    ResetViewport();
    EXPECT_EQ(GetPixel(10, 5), 7);
    EXPECT_EQ(GetPixel(21, 5), 0);
    // Each rectangle goes one step over a different edge; the last valid column is 639 and the
    // last valid row 479.
    const int bad[][4] = {{-1, 0, 10, 10}, {0, 0, 640, 10}, {0, -1, 10, 10}, {0, 0, 10, 480}};
    for (const auto& b : bad) {
        try {
            SetViewport(b[0], b[1], b[2], b[3]);
            ADD_FAILURE() << b[0] << "," << b[1] << " " << b[2] << "," << b[3];
        } catch (const Failure& f) {
            EXPECT_EQ(f.Code, IllegalFunctionCall);
        }
    }
    // A refused viewport must not be left half set.
    EXPECT_FALSE(TheScreen().ViewportSet);
}

TEST_F(ScreenTest, ChangeCountRisesOnlyWhenSomethingIsDrawnOrRecoloured) {
    const uint64_t before = TheScreen().ChangeCount;
    // Both figures lie wholly off the screen, one beyond the top left and one beyond the right
    // edge, so there is nothing new to show.
    DrawLine(-50, -50, -10, -10, 3);
    FillRectangle(700, 0, 800, 10, 3);
    EXPECT_EQ(TheScreen().ChangeCount, before);
    PutPixel(1, 1, 3);
    // Only a rise is required, not by how much.
    EXPECT_GT(TheScreen().ChangeCount, before);
    const uint64_t drawn = TheScreen().ChangeCount;
    SetPaletteEntry(3, 1, 2, 3);
    EXPECT_GT(TheScreen().ChangeCount, drawn);
}

// --- Screen blocks ---------------------------------------------------------------------

TEST_F(ScreenTest, ABlockHoldsItsRowsAsFourBitPlanesLeftmostPixelHighestBit) {
    PutPixel(10, 20, 1);
    PutPixel(11, 20, 2);
    PutPixel(12, 20, 15);
    PutPixel(10, 21, 8);
    const std::vector<uint8_t> block = SaveBlock(12, 21, 10, 20);
    // Four header bytes hold width and height, low byte first. Each row then has one run of bytes
    // per plane, plane 0 for the lowest colour bit. Row 0 holds colours 1, 2 and 15: their lowest
    // bits are 1, 0, 1, which gives 101 at the top of the byte, 0xA0. The corners were given in
    // reverse and are sorted.
    EXPECT_EQ(block, (std::vector<uint8_t>{3, 0, 2, 0,                 // width 3, height 2
                                           0xA0, 0x60, 0x20, 0x20,     // row 0: planes 0..3
                                           0x00, 0x00, 0x00, 0x80}));  // row 1
    EXPECT_EQ(BlockSize(3, 2), block.size());
    // Each plane of a row is padded to whole bytes: 105 pixels take 14 bytes, so the block has 4 +
    // 94 * 4 * 14 = 5268.
    EXPECT_EQ(BlockSize(105, 94), 4u + 94u * 4u * 14u);
}

TEST_F(ScreenTest, ABlockPutBackGivesThePictureItWasSavedFrom) {
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 37; ++x) PutPixel(50 + x, 60 + y, (x * 7 + y * 3 + x * y) % 16);
    const std::vector<std::string> before = Rows(50, 60, 86, 99);
    // A width of 37 does not fill its bytes: each plane row takes 5 bytes and leaves 3 bits
    // unused.
    const std::vector<uint8_t> block = SaveBlock(50, 60, 86, 99);
    Clear();
    PutBlock(200, 300, block.data(), block.size());
    EXPECT_EQ(Rows(200, 300, 236, 339), before);
    // The neighbours on both sides must stay dark; the unused bits of a row would otherwise land
    // in columns 237 to 239.
    EXPECT_EQ(GetPixel(199, 300), 0);
    EXPECT_EQ(GetPixel(237, 339), 0);
}

TEST_F(ScreenTest, PixelsOffTheScreenAreSavedAsColourZero) {
    FillRectangle(630, 470, 639, 479, 6);
    // Six by six pixels, of which columns 636 to 639 and rows 476 to 479 are on the screen.
    const std::vector<uint8_t> block = SaveBlock(636, 476, 641, 481);
    Clear();
    PutBlock(0, 0, block.data(), block.size());
    EXPECT_EQ(Rows(0, 0, 5, 5), (std::vector<std::string>{
                                    "6666..",
                                    "6666..",
                                    "6666..",
                                    "6666..",
                                    "......",
                                    "......",
                                }));
}

TEST_F(ScreenTest, ATruncatedBlockIsRefusedAndDrawsNothing) {
    FillRectangle(0, 0, 9, 9, 12);
    std::vector<uint8_t> block = SaveBlock(0, 0, 9, 9);
    Clear();
    // No header at all, a header cut short, and complete but for the last byte of the last row.
    const size_t cuts[] = {0, 3, block.size() - 1};
    for (size_t cut : cuts) {
        try {
            PutBlock(0, 0, block.data(), cut);
            ADD_FAILURE() << "accepted " << cut << " bytes";
        } catch (const Failure& f) {
            EXPECT_EQ(f.Code, IllegalFunctionCall);
        }
    }
    // The length has to be checked before the first row is painted, or the block short of one byte
    // would leave most of its picture behind.
    EXPECT_TRUE(LitPixels().empty());
    PutBlock(0, 0, block.data(), block.size());  // the whole block is fine
    EXPECT_EQ(GetPixel(9, 9), 12);
}

TEST_F(ScreenTest, AnEmptyBlockDrawsNothing) {
    // Width 0 and height 5: rows without pixels take no bytes, so the header alone is a complete
    // block.
    const uint8_t empty[] = {0, 0, 5, 0};
    PutBlock(0, 0, empty, sizeof empty);
    EXPECT_TRUE(LitPixels().empty());
}

// Bit rows: bit i of row r paints (x + i, y + r); cut by the screen and the viewport like
// every primitive; a picture cut away entirely changes nothing.
TEST_F(ScreenTest, BitRowsPaintTheirSetBitsClippedLikeThePrimitives) {
    const uint32_t rows[] = {0b101, 0b010, 0x80000001u};
    DrawBitRows(2, 1, rows, 3, 9);
    // Bit 0 is the leftmost pixel, the reverse of the order in a screen block: 0b101 at x = 2
    // lights columns 2 and 4.
    EXPECT_EQ(Rows(0, 0, 5, 4), (std::vector<std::string>{"......", "..9.9.", "...9..", "..9...", "......"}));
    EXPECT_EQ(GetPixel(33, 3), 9);  // bit 31
    Clear();
    const uint32_t corner[] = {0b1111, 0b1111, 0b11};
    DrawBitRows(-2, -1, corner, 3, 12);  // the left two columns and the top row off the screen
    EXPECT_EQ(Rows(0, 0, 3, 2), (std::vector<std::string>{"CC..", "....", "...."}));
    Clear();
    SetViewport(10, 10, 11, 11);
    // Bit 0 of the first row falls on screen column 9 and is cut, while bit 2 lands on column 11.
    // The third row would be row 12, below the viewport.
    DrawBitRows(-1, 0, rows, 3, 5);
    ResetViewport();
    EXPECT_EQ(Rows(9, 9, 12, 12), (std::vector<std::string>{"....", "..5.", ".5..", "...."}))
        << "column 9 and row 12 lie outside the viewport";
    const uint64_t changes = TheScreen().ChangeCount;
    DrawBitRows(ScreenWidth, 0, rows, 3, 5);
    DrawBitRows(0, ScreenHeight, rows, 3, 5);
    EXPECT_EQ(TheScreen().ChangeCount, changes);
}

// Drawing off the screen leaves the screen, its viewport and its change count alone.
TEST_F(ScreenTest, DrawingOffTheScreenLeavesTheScreenAsItWas) {
    FillRectangle(0, 0, 9, 9, 4);
    SetViewport(100, 100, 200, 200);
    // A copy of the whole screen, taken with pixels drawn and a viewport set, so that a change to
    // either would show.
    const Screen before = TheScreen();
    const std::vector<uint8_t> drawn = DrawOffscreen([] {
        // The viewport set outside must not apply here: with it, PutPixel(3, 2) would land on
        // (103, 102).
        EXPECT_FALSE(TheScreen().ViewportSet);
        PutPixel(3, 2, 7);
        DrawLine(0, 479, 639, 479, 1);
    });
    ASSERT_EQ(drawn.size(), size_t{ScreenWidth} * ScreenHeight);
    // The result holds one byte per pixel, the colour, row after row.
    EXPECT_EQ(drawn[2 * ScreenWidth + 3], 7);
    EXPECT_EQ(drawn[0], 0) << "a blank screen of its own";
    EXPECT_EQ(drawn[479 * ScreenWidth + 320], 1);
    EXPECT_TRUE(TheScreen().Pixels == before.Pixels);
    EXPECT_EQ(TheScreen().ChangeCount, before.ChangeCount);
    EXPECT_TRUE(TheScreen().ViewportSet);
    EXPECT_EQ(TheScreen().ViewX1, 100);
}

TEST_F(ScreenTest, TextModeKeepsThePrintedLines) {
    // Capturing starts before the mode changes, so the exact comparison below also covers anything
    // that EnterTextMode writes.
    testing::internal::CaptureStdout();
    EnterTextMode();
    PrintLine("Kyrel 98 ver. 2.00.008");
    PrintLine("Capacit\x85");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(TheScreen().GraphicsMode);
    // The kept lines hold the bytes as they were passed in, while standard output gets them
    // converted: the single byte 0x85 becomes the two UTF-8 bytes C3 A0.
    EXPECT_EQ(PrintedLines(), (std::vector<std::string>{"Kyrel 98 ver. 2.00.008", "Capacit\x85"}));
    EXPECT_EQ(out, "Kyrel 98 ver. 2.00.008\nCapacit\xC3\xA0\n");
}

}  // namespace
