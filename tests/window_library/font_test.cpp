// The built-in font: the advance table, widths and the pen, the hot-key underline, the
// width limit, the opaque background box, the pointer around a text, the fixed glyphs
// pixel by pixel, and the embossed heading.
#include "window_library/font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"
#include "support/screen_probe.h"
#include "window_library/input.h"
#include "window_library/screen.h"

namespace {

// Reads as '6' in the strings that Row returns, beside 'F' for the ink and 'E' for the box colour
// 14.
constexpr int Paper = 6;  // a colour no test text uses
constexpr int Ink = 15;

// Each test starts on a freshly reset 640 x 480 screen painted in Paper, without a mouse; the
// pointer tests start one themselves.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetPlatform();
        ResetLibraryState();
        SetUpScreen();
        platform::FillRectangle(0, 0, 639, 479, Paper);
    }
};

// Wipes the screen in the middle of a test. It paints just what SetUp paints, so two drawings made
// one after the other can be compared pixel for pixel.
void Clear() { platform::FillRectangle(0, 0, 639, 479, Paper); }

// Rows 3..16 of the cell, columns 0..10 from the pen: '#' ink, '.' anything else.
std::vector<std::string> Cell(int penX, int y) {
    // Gives 14 strings of 11 characters, in the shape of the glyph tables below. The y is that of
    // the text, not of the first row read: with y 40 the reading starts on screen row 43.
    std::vector<std::string> rows;
    for (int row = 3; row <= 16; ++row) {
        std::string line;
        for (int column = 0; column <= 10; ++column)
            line += platform::GetPixel(penX + column, y + row) == Ink ? '#' : '.';
        rows.push_back(line);
    }
    return rows;
}

// A copy of the whole screen, so that it survives the next Clear and can be compared with a second
// drawing.
std::vector<uint8_t> ScreenPixels() {
    const auto& pixels = platform::TheScreen().Pixels;
    return {pixels.begin(), pixels.end()};
}

// ---------------------------------------------------------------------------------
// Advances and widths

// The advance table of the font, every byte: bytes not listed have no glyph and
// advance 0, except the space (3), which has an advance but no glyph.
TEST(FontAdvance, EveryByteHasTheAdvanceOfTheTable) {
    // Bytes are in the font's own code page, so the accented letters and the signs appear as hex
    // escapes. A byte may stand in one string only, as a later entry would overwrite the advance
    // of an earlier one.
    const std::vector<std::pair<int, std::string>> table = {
        {1, "il'.|"},
        {2, ":\x8D,;`"},
        {3, "Ij\x11\x10()[]{}"},
        {4, "Jfr\\/<>\""},
        {5, "1ckstvxyz~=%!*+^"},
        {6, "02356789BEFKLPSXYZabdeghnopqu\x85\x8A\x82\x95\x97\xD4?\xF8\x84\x94\x81\xE1#$_"},
        {7, "4CDGHNRTU-\x18\x19\xCF\x9A"},
        {8, "AMOQV\x8E\x99"},
        {9, "mw@\xB8\xAD"},
        {11, "W"},
    };
    // Both arrays start at zero and false, so bytes missing from the table are checked too: they
    // must have advance 0 and no glyph.
    int expected[256] = {};
    bool glyph[256] = {};
    for (const auto& [advance, bytes] : table) {
        for (const char c : bytes) {
            // The cast is needed because char may be signed: byte 85h would otherwise be a
            // negative index.
            expected[static_cast<uint8_t>(c)] = advance;
            glyph[static_cast<uint8_t>(c)] = true;
        }
    }
    // Set apart from the table because the loop above would also mark the space as having a glyph.
    expected[' '] = 3;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<uint8_t>(b);
        EXPECT_EQ(GlyphAdvance(byte), expected[b]) << "byte " << b;
        EXPECT_EQ(HasGlyph(byte), glyph[b]) << "byte " << b;
    }
}

// Widths and the hot-key underline, one case a text. Row 16 is shown from x - 1 over 20
// pixels ('#' ink): the underline runs from where the marked byte starts to the pen after
// its advance, before the gap.
struct TextCase {
    std::string Text;
    // A byte counts its advance plus one pixel of gap, and one more in bold: "Ok" is 8 + 1 + 5 + 1
    // = 15, and 17 in bold. A byte without a glyph still counts its gap, so 01h is 1 and 2. F5h is
    // the exception, with 1 in both, and the mark "&" counts nothing.
    int Normal, Bold;  // TextWidth
    std::string Row16;
};

// Checks the width and the underline of the same text together, because both follow from the same
// pen positions: in "S&i" the S takes 6 + 1 pixels, so the line under the i runs from pen 7 to 8.
TEST_F(FontTest, WidthsAndUnderlines) {
    // clang-format off
    const TextCase cases[] = {
        {"",                 0,  0, "...................."},
        {"Ok",              15, 17, "...................."},
        {"&Ok",             15, 17, ".#########.........."},  // O: pen 0 to 8
        {"ABC",             24, 27, "...................."},
        {" ",                4,  5, "...................."},
        {"AAAA",            36, 40, "...................."},
        {"W",               12, 13, "...................."},
        {"i|l",              6,  9, "...................."},
        {"&Si",              9, 11, ".#######............"},  // S: pen 0 to 6
        {"Si",               9, 11, "...................."},  // ends where "&Si" ends
        {"S&i",              9, 11, "........##.........."},  // i: pen 7 to 8
        {"&&Si",             9, 11, ".#######............"},  // the second mark wins
        {"Si&",              9, 11, "...................."},  // nothing after the mark
        {"&",                0,  0, "...................."},
        {"&\xF5",            1,  1, ".##................."},  // thin space: pen 0 to 1
        {"&\x01",            1,  2, ".#.................."},  // no glyph: the pen stays
        {"\x01",             1,  2, "...................."},
        {"\x15\x15\x15\x18", 11, 15, "...................."},  // a scroll button's caption
        {"\xF5\xF5&\x19",    10, 11, "...########........."},  // the drop-down caption
        {"&A&B",            16, 18, ".################..."},  // A: 0 to 8, B: 9 to 15
        {"Capacit\x85",     50, 58, ".................#.."},  // the descender of p
    };
    // clang-format on
    for (const TextCase& c : cases) {
        EXPECT_EQ(TextWidth(c.Text, 0), c.Normal) << c.Text;
        EXPECT_EQ(TextWidth(c.Text, 1), c.Bold) << c.Text;
        Clear();
        // After the position come the ink, bold, transparent (1 leaves out the background box),
        // the colour of that box, and the width limit, where 0 is no limit.
        DrawText(c.Text, 40, 40, Ink, 0, 1, 0, 0);
        std::string row;
        // Reading starts at 39, one pixel left of the text, so that an underline that begins too
        // early would show. Row 56 is row 16 of a text at y 40.
        for (int i = 0; i < 20; ++i) row += platform::GetPixel(39 + i, 56) == Ink ? '#' : '.';
        EXPECT_EQ(row, c.Row16) << c.Text;
    }
}

// The pen of DrawText moves exactly TextWidth: a text followed by "l" draws the same
// pixels as the text and then "l" drawn on its own at x + TextWidth.
TEST_F(FontTest, ThePenMovesByTextWidth) {
    // The texts mix marks, doubled marks, thin spaces and bytes without a glyph, where a pen that
    // differs from TextWidth would be most likely to show. "50\xF8" and "C" are separate literals
    // because C is a hex digit and would be read into the escape.
    const std::string texts[] = {"Ok",
                                 "&Si",
                                 "A&&B",
                                 "\xF5\xF5&\x19",
                                 "*\x15^#",
                                 "Capacit\x85 di carico:",
                                 "Nave casin\x95.",
                                 "50\xF8"
                                 "C",
                                 "&&W",
                                 "i|\xF5|i"};
    for (const std::string& text : texts) {
        for (int bold = 0; bold <= 1; ++bold) {
            Clear();
            // The added "l" serves as a pointer to the pen: it is a single upright, so a
            // difference of one pixel in the advance moves it and the pictures no longer match.
            DrawText(text + "l", 40, 40, Ink, bold, 1, 0, 0);
            const std::vector<uint8_t> together = ScreenPixels();
            Clear();
            DrawText(text, 40, 40, Ink, bold, 1, 0, 0);
            // TextWidth gets the same bold flag as the drawing, as bold adds a pixel for most
            // bytes.
            DrawText("l", 40 + TextWidth(text, bold), 40, Ink, bold, 1, 0, 0);
            EXPECT_EQ(ScreenPixels(), together) << text << " bold " << bold;
        }
    }
}

TEST_F(FontTest, MarkedAndUnmarkedTextEndAtTheSamePen) {
    EXPECT_EQ(TextWidth("&Si", 0), TextWidth("Si", 0));
    // Apart from the underline the marked text draws the same letters in the same place.
    DrawText("&Si", 40, 40, Ink, 0, 1, 0, 0);
    // Paints over the underline: row 16 of the text, pen 0 to 6, the advance of the S. Neither
    // letter has ink on that row, so nothing but the line is lost, and the rest must match the
    // unmarked text.
    platform::DrawLine(40, 56, 46, 56, Paper);
    const std::vector<uint8_t> marked = ScreenPixels();
    Clear();
    DrawText("Si", 40, 40, Ink, 0, 1, 0, 0);
    EXPECT_EQ(ScreenPixels(), marked);
}

// ---------------------------------------------------------------------------------
// Width limit and the opaque box

struct LimitCase {
    // 0 and negative values mean no limit.
    int MaxWidth;
    std::string Drawn;  // the prefix of "AAAA" that appears
};

TEST_F(FontTest, WidthLimitStopsBeforeTheFirstByteThatWouldPassIt) {
    // An A takes 9 pixels with its gap, so 27 just holds three and 26 only two, while 35 is one
    // short of the fourth. The gap counts as well: 8 would hold the letter's advance, but draws
    // nothing.
    const LimitCase cases[] = {{26, "AA"},   {27, "AAA"}, {35, "AAA"}, {36, "AAAA"},  {0, "AAAA"},
                               {-1, "AAAA"}, {8, ""},     {9, "A"},    {1000, "AAAA"}};
    for (const LimitCase& c : cases) {
        Clear();
        DrawText("AAAA", 40, 40, Ink, 0, 1, 0, c.MaxWidth);
        const std::vector<uint8_t> limited = ScreenPixels();
        Clear();
        DrawText(c.Drawn, 40, 40, Ink, 0, 1, 0, 0);
        EXPECT_EQ(limited, ScreenPixels()) << "maxWidth " << c.MaxWidth;
    }
    // The marks take no room, so a mark right at the limit still underlines what fits.
    Clear();
    DrawText("A&A", 40, 40, Ink, 0, 1, 0, 9);
    // The second A does not fit, so its underline must not appear either, although the mark before
    // it was read.
    EXPECT_EQ(Row(39, 56, 12), "666666666666");
    Clear();
    DrawText("&AA", 40, 40, Ink, 0, 1, 0, 9);
    // The underline covers pen 0 to 8, nine pixels from column 40 to 48, under the one letter that
    // fits.
    EXPECT_EQ(Row(39, 56, 12), "6FFFFFFFFF66");
}

// One opaque text with its expected box. Only the right edge varies; the left edge is at -1 in all
// cases.
struct BoxCase {
    std::string Text;
    int Bold, MaxWidth;
    int Right;  // the last column of the box, relative to x
};

// The box covers columns -1 to width + 1 and rows 2 to 17 of the text, its width cut to
// the limit when there is one.
TEST(FontFitting, ALongTextKeepsItsStartAndItsEnd) {
    // The 60 x's are the part that may go. The words before them and the folders after them are
    // different, so a cut at either end of the text would be noticed.
    const std::string folder = "C:\\" + std::string(60, 'x') + "\\GAMES\\VGAP\\";
    struct Case {
        std::string Text;
        // In pixels of bold text, as the calls below pass 1 for bold.
        int Width;
        std::string Expected;  // "" when cut: the start and the end are checked
    };
    // The first two texts fit and come back unchanged. With width 0 the result is still "...", so
    // a caller can get a text wider than it asked for when not even the dots fit.
    const Case cases[] = {
        {"Kyrel", 1000, "Kyrel"},
        {"", 10, ""},
        {"La cartella " + folder + " manca.", 300, ""},
        {"La cartella " + folder + " manca.", 0, "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::string fitted = FittedTextMiddle(c.Text, 1, c.Width);
        // An empty Expected stands for two things: for the empty text it is the real answer, for a
        // longer one it means that the result is checked by its width and its two ends.
        if (!c.Expected.empty() || c.Text.empty()) {
            EXPECT_EQ(fitted, c.Expected);
            continue;
        }
        EXPECT_LE(TextWidth(fitted, 1), c.Width);
        // The result also has to fill the space: it may stay less than 15 pixels below the width.
        // Without this check, a cut that threw away too much would pass.
        EXPECT_GT(TextWidth(fitted, 1), c.Width - 15);
        EXPECT_TRUE(fitted.starts_with("La cartella C:\\xx")) << fitted;
        EXPECT_TRUE(fitted.ends_with("x\\GAMES\\VGAP\\ manca.")) << fitted;
        EXPECT_NE(fitted.find("..."), std::string::npos);
    }
}

TEST_F(FontTest, OpaqueTextFillsItsBackgroundBoxFirst) {
    // Right is the text's width plus 1: "Ok" gives 15 + 1 = 16, or 18 in bold. The limit 26 cuts
    // the 36 of "AAAA" and gives 27, while 50 is above it and leaves 37. A lone "&" is 0 wide but
    // still gets a box, and the limit of -3 is none, so 01h in bold gives 2 + 1 = 3.
    const BoxCase cases[] = {{"Ok", 0, 0, 16},    {"Ok", 1, 0, 18}, {"AAAA", 0, 26, 27},
                             {"AAAA", 0, 50, 37}, {"&", 0, 0, 1},   {"\x01", 1, -3, 3}};
    constexpr int X = 100, Y = 50, Box = 14;
    for (const BoxCase& c : cases) {
        Clear();
        DrawText(c.Text, X, Y, 0, c.Bold, 0, Box, c.MaxWidth);
        // The box runs from column -1 to Right, both included, so it has Right + 2 columns.
        const int width = c.Right + 2;
        const std::string inside(static_cast<size_t>(width), 'E');
        // Row 2 and row 17 hold no ink; one pixel of paper around the box on each side.
        EXPECT_EQ(Row(X - 2, Y + 2, width + 2), "6" + inside + "6") << c.Text << " " << c.MaxWidth;
        EXPECT_EQ(Row(X - 2, Y + 17, width + 2), "6" + inside + "6") << c.Text << " " << c.MaxWidth;
        // Rows 1 and 18 are the lines just above and below the box and must still be paper over
        // its whole width.
        EXPECT_EQ(Row(X - 2, Y + 1, width + 2), std::string(static_cast<size_t>(width + 2), '6'));
        EXPECT_EQ(Row(X - 2, Y + 18, width + 2), std::string(static_cast<size_t>(width + 2), '6'));
    }
}

TEST_F(FontTest, TransparentTextLeavesTheBackgroundAlone) {
    // The box colour 14 is passed all the same: with the transparent flag set, it must not turn up
    // anywhere.
    DrawText("Ok", 100, 50, Ink, 0, 1, 14, 0);
    for (int y = 50; y < 70; ++y)
        for (int x = 95; x < 125; ++x) {
            // The pixels searched reach past the edges that the opaque box of the same text would
            // have, columns 99 to 116 and rows 52 to 67.
            const int p = platform::GetPixel(x, y);
            ASSERT_TRUE(p == Paper || p == Ink) << x << "," << y;
        }
}

TEST_F(FontTest, BytesWithoutGlyphDrawNothing) {
    // Collects the bytes to try, the space among them. Byte 0 is left out by the loop, and "&"
    // because it is a mark: it would underline the byte after it and so draw something.
    std::string blanks;
    for (int b = 1; b < 256; ++b)
        if (!HasGlyph(static_cast<uint8_t>(b)) && b != '&') blanks += static_cast<char>(b);
    const std::vector<uint8_t> before = ScreenPixels();
    DrawText(blanks, 10, 40, Ink, 0, 1, 0, 0);
    DrawText(blanks, 10, 80, Ink, 1, 1, 0, 0);
    // Drawn with the transparent flag, as an opaque text would fill its box even where no glyph
    // has ink.
    EXPECT_EQ(ScreenPixels(), before);
    EXPECT_EQ(TextWidth("\x01", 0), 1);
    EXPECT_EQ(TextWidth("\x15", 1), 2);
}

// ---------------------------------------------------------------------------------
// The pointer around a text

TEST_F(FontTest, EmptyTextDrawsNothingAndLeavesThePointerAlone) {
    InitMouse();
    ShowMouse();
    HideMouse();  // counter -1: a stray show would make the pointer visible
    // The change count shows a drawing call even if it set pixels to the colour they already had,
    // which a comparison of the pixels would miss.
    const uint64_t changes = platform::TheScreen().ChangeCount;
    // Drawn opaque, the case in which even a lone "&" gets its box; the empty text must not.
    DrawText("", 100, 50, Ink, 0, 0, 14, 0);
    EXPECT_EQ(platform::TheScreen().ChangeCount, changes);
    EXPECT_EQ(platform::MouseHideCounter(), -1);
}

// DrawText may hide the pointer while it draws, but has to undo exactly its own hide. Starting
// from 0 and from -1 shows both that the pointer comes back and that a caller who has hidden it
// finds it still hidden.
TEST_F(FontTest, TextNestsWithTheCallersHiding) {
    InitMouse();
    ShowMouse();
    DrawText("Ok", 100, 50, Ink, 0, 0, 14, 0);
    EXPECT_EQ(platform::MouseHideCounter(), 0);  // shown again after the text
    HideMouse();
    // A text of only a mark is not empty and still draws its box, so its hide and show must
    // balance too.
    DrawText("&", 100, 50, Ink, 0, 0, 14, 0);
    DrawText("Ok", 100, 50, Ink, 0, 0, 14, 0);
    EXPECT_EQ(platform::MouseHideCounter(), -1);  // the caller's hide still holds
    // The embossed text is made of several passes, and the hides and shows of all of them together
    // must leave the counter where it was.
    DrawEmbossedText("Ok", 100, 80);
    EXPECT_EQ(platform::MouseHideCounter(), -1);
}

// ---------------------------------------------------------------------------------
// The fixed glyphs, pixel by pixel (rows 3 to 16, columns 0 to 10 from the pen)

struct GlyphCase {
    // In the font's code page. Kept unsigned so that codes such as D4h can be written as they are;
    // the call casts it back to char.
    uint8_t Byte;
    // Top to bottom, rows 3 to 16, 11 columns each: exactly the shape that Cell returns, so a row
    // too many or too few fails the comparison.
    std::vector<std::string> Rows;
};

// The expected pictures are written out by hand and do not come from the drawing code, so they
// hold the shapes in place for the tests further down, which only compare one drawing with
// another.
TEST_F(FontTest, FixedGlyphsAreDrawnExactly) {
    // clang-format off
    const GlyphCase cases[] = {
        {'A', {
            "...........",  // 3
            "...........",  // 4
            "...........",  // 5
            "....##.....",  // 6
            "....##.....",  // 7
            "...#..#....",  // 8
            "...#..#....",  // 9
            "...#..#....",  // 10
            "..#....#...",  // 11
            "..######...",  // 12
            "..#....#...",  // 13
            ".#......#..",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {'E', {
            "...........",  // 3
            "...........",  // 4
            "...........",  // 5
            ".######....",  // 6
            ".#.........",  // 7
            ".#.........",  // 8
            ".#.........",  // 9
            ".######....",  // 10
            ".#.........",  // 11
            ".#.........",  // 12
            ".#.........",  // 13
            ".######....",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {0xD4, {
            "...#.......",  // 3
            "....#......",  // 4
            "...........",  // 5
            ".######....",  // 6
            ".#.........",  // 7
            ".#.........",  // 8
            ".#.........",  // 9
            ".######....",  // 10
            ".#.........",  // 11
            ".#.........",  // 12
            ".#.........",  // 13
            ".######....",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {'i', {
            "...........",  // 3
            "...........",  // 4
            ".#.........",  // 5
            "...........",  // 6
            "...........",  // 7
            ".#.........",  // 8
            ".#.........",  // 9
            ".#.........",  // 10
            ".#.........",  // 11
            ".#.........",  // 12
            ".#.........",  // 13
            ".#.........",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {'0', {
            "...........",  // 3
            "...........",  // 4
            "...........",  // 5
            "..####.....",  // 6
            ".#....#....",  // 7
            ".#....#....",  // 8
            ".#....#....",  // 9
            ".#....#....",  // 10
            ".#....#....",  // 11
            ".#....#....",  // 12
            ".#....#....",  // 13
            "..####.....",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {'a', {
            "...........",  // 3
            "...........",  // 4
            "...........",  // 5
            "...........",  // 6
            "...........",  // 7
            "..####.....",  // 8
            "......#....",  // 9
            "......#....",  // 10
            "..#####....",  // 11
            ".#....#....",  // 12
            ".#....#....",  // 13
            "..#####....",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {'g', {
            "...........",  // 3
            "...........",  // 4
            "...........",  // 5
            "...........",  // 6
            "...........",  // 7
            "..#####....",  // 8
            ".#....#....",  // 9
            ".#....#....",  // 10
            ".#....#....",  // 11
            ".#....#....",  // 12
            ".#...##....",  // 13
            "..###.#....",  // 14
            "......#....",  // 15
            "..####.....",  // 16
        }},
        {0x85, {
            "...........",  // 3
            "...........",  // 4
            "...#.......",  // 5
            "....#......",  // 6
            "...........",  // 7
            "..####.....",  // 8
            "......#....",  // 9
            "......#....",  // 10
            "..#####....",  // 11
            ".#....#....",  // 12
            ".#....#....",  // 13
            "..#####....",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {0xE1, {
            "...........",  // 3
            "...........",  // 4
            "..###......",  // 5
            ".#...#.....",  // 6
            ".#...#.....",  // 7
            ".#..#......",  // 8
            ".#...#.....",  // 9
            ".#....#....",  // 10
            ".#....#....",  // 11
            ".#....#....",  // 12
            ".#....#....",  // 13
            ".#.###.....",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {0x8D, {
            "...........",  // 3
            "...........",  // 4
            ".#.........",  // 5
            "..#........",  // 6
            "...........",  // 7
            "..#........",  // 8
            "..#........",  // 9
            "..#........",  // 10
            "..#........",  // 11
            "..#........",  // 12
            "..#........",  // 13
            "..#........",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {'|', {
            "...........",  // 3
            "...........",  // 4
            ".#.........",  // 5
            ".#.........",  // 6
            ".#.........",  // 7
            ".#.........",  // 8
            "...........",  // 9
            "...........",  // 10
            ".#.........",  // 11
            ".#.........",  // 12
            ".#.........",  // 13
            ".#.........",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {0x10, {
            "...........",  // 3
            "...........",  // 4
            "...........",  // 5
            "#..........",  // 6
            "##.........",  // 7
            "###........",  // 8
            "####.......",  // 9
            "####.......",  // 10
            "###........",  // 11
            "##.........",  // 12
            "#..........",  // 13
            "...........",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {0x11, {
            "...........",  // 3
            "...........",  // 4
            "...........",  // 5
            "...#.......",  // 6
            "..##.......",  // 7
            ".###.......",  // 8
            "####.......",  // 9
            "####.......",  // 10
            ".###.......",  // 11
            "..##.......",  // 12
            "...#.......",  // 13
            "...........",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {0x18, {
            "...........",  // 3
            "...........",  // 4
            "...........",  // 5
            "...........",  // 6
            "...........",  // 7
            "...##......",  // 8
            "..####.....",  // 9
            ".######....",  // 10
            "########...",  // 11
            "...........",  // 12
            "...........",  // 13
            "...........",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {0x19, {
            "...........",  // 3
            "...........",  // 4
            "...........",  // 5
            "...........",  // 6
            "...........",  // 7
            "########...",  // 8
            ".######....",  // 9
            "..####.....",  // 10
            "...##......",  // 11
            "...........",  // 12
            "...........",  // 13
            "...........",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {0xAD, {
            "...........",  // 3
            "...........",  // 4
            "...........",  // 5
            "...........",  // 6
            "...........",  // 7
            ".........#.",  // 8
            "........##.",  // 9
            "...#...###.",  // 10
            "...##.###..",  // 11
            "...#####...",  // 12
            "....###....",  // 13
            ".....#.....",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {0xCF, {
            "...........",  // 3
            "...........",  // 4
            "...........",  // 5
            "...........",  // 6
            "##....##...",  // 7
            ".##..##....",  // 8
            "..####.....",  // 9
            "...##......",  // 10
            "..####.....",  // 11
            ".##..##....",  // 12
            "##....##...",  // 13
            "...........",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {0xB8, {
            "...........",  // 3
            "...........",  // 4
            "...........",  // 5
            ".###.#...#.",  // 6
            "..#..##.##.",  // 7
            "..#..#.#.#.",  // 8
            "..#..#...#.",  // 9
            "...........",  // 10
            "...........",  // 11
            "...........",  // 12
            "...........",  // 13
            "...........",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        // The circles: radius 2 a ring of twelve pixels, radius 1 the four neighbours.
        {0xF8, {
            "...........",  // 3
            "..###......",  // 4
            ".#...#.....",  // 5
            ".#...#.....",  // 6
            ".#...#.....",  // 7
            "..###......",  // 8
            "...........",  // 9
            "...........",  // 10
            "...........",  // 11
            "...........",  // 12
            "...........",  // 13
            "...........",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {'%', {
            "...........",  // 3
            "...........",  // 4
            "...........",  // 5
            ".#...#.....",  // 6
            "#.#..#.....",  // 7
            ".#..#......",  // 8
            "....#......",  // 9
            "...#.......",  // 10
            "...#.......",  // 11
            "..#........",  // 12
            "..#..#.....",  // 13
            ".#..#.#....",  // 14
            ".#...#.....",  // 15
            "...........",  // 16
        }},
    };
    // clang-format on
    for (const GlyphCase& c : cases) {
        // Without it the ink of the glyph before would still stand in the cell.
        Clear();
        // The string is built from one byte and a count, which works for codes above 7Fh as well
        // as for letters.
        DrawText(std::string(1, static_cast<char>(c.Byte)), 40, 40, Ink, 0, 1, 0, 0);
        // Cell marks only ink, so the drawing has to use Ink. The byte is turned into an int for
        // the message, as a uint8_t would be printed as a character.
        EXPECT_EQ(Cell(40, 40), c.Rows) << "byte " << int{c.Byte};
    }
}

// The printable ASCII signs that names may hold (SCOUT_X, thost_edit, "Mk II"), in the
// font's own hand, each as it is drawn.
TEST_F(FontTest, EveryPrintableAsciiSignIsDrawn) {
    // clang-format off
    const GlyphCase cases[] = {
        {'"', {
            "...........",  // 3
            "...........",  // 4
            ".#..#......",  // 5
            ".#..#......",  // 6
            ".#..#......",  // 7
            "...........",  // 8
            "...........",  // 9
            "...........",  // 10
            "...........",  // 11
            "...........",  // 12
            "...........",  // 13
            "...........",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {'#', {
            "...........",  // 3
            "...........",  // 4
            "...........",  // 5
            "..#..#.....",  // 6
            "..#..#.....",  // 7
            ".######....",  // 8
            "..#..#.....",  // 9
            "..#..#.....",  // 10
            "..#..#.....",  // 11
            ".######....",  // 12
            "..#..#.....",  // 13
            "..#..#.....",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {'$', {
            "...........",  // 3
            "...........",  // 4
            "...#.......",  // 5
            "...#.......",  // 6
            "..#####....",  // 7
            ".#.........",  // 8
            ".#.........",  // 9
            "..####.....",  // 10
            "......#....",  // 11
            "......#....",  // 12
            ".#####.....",  // 13
            "...#.......",  // 14
            "...#.......",  // 15
            "...........",  // 16
        }},
        {'*', {
            "...........",  // 3
            "...........",  // 4
            "...........",  // 5
            "...........",  // 6
            ".#.#.#.....",  // 7
            "..###......",  // 8
            "...#.......",  // 9
            "..###......",  // 10
            ".#.#.#.....",  // 11
            "...........",  // 12
            "...........",  // 13
            "...........",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {'+', {
            "...........",  // 3
            "...........",  // 4
            "...........",  // 5
            "...........",  // 6
            "...........",  // 7
            "...#.......",  // 8
            "...#.......",  // 9
            ".#####.....",  // 10
            "...#.......",  // 11
            "...#.......",  // 12
            "...........",  // 13
            "...........",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {'<', {
            "...........",  // 3
            "...........",  // 4
            "...........",  // 5
            "...........",  // 6
            "....#......",  // 7
            "...#.......",  // 8
            "..#........",  // 9
            ".#.........",  // 10
            "..#........",  // 11
            "...#.......",  // 12
            "....#......",  // 13
            "...........",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {'>', {
            "...........",  // 3
            "...........",  // 4
            "...........",  // 5
            "...........",  // 6
            ".#.........",  // 7
            "..#........",  // 8
            "...#.......",  // 9
            "....#......",  // 10
            "...#.......",  // 11
            "..#........",  // 12
            ".#.........",  // 13
            "...........",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {'^', {
            "...........",  // 3
            "...........",  // 4
            "...........",  // 5
            "...#.......",  // 6
            "..#.#......",  // 7
            ".#...#.....",  // 8
            "...........",  // 9
            "...........",  // 10
            "...........",  // 11
            "...........",  // 12
            "...........",  // 13
            "...........",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {'_', {
            "...........",  // 3
            "...........",  // 4
            "...........",  // 5
            "...........",  // 6
            "...........",  // 7
            "...........",  // 8
            "...........",  // 9
            "...........",  // 10
            "...........",  // 11
            "...........",  // 12
            "...........",  // 13
            "...........",  // 14
            ".######....",  // 15
            "...........",  // 16
        }},
        {'`', {
            "...........",  // 3
            "...........",  // 4
            ".#.........",  // 5
            "..#........",  // 6
            "...........",  // 7
            "...........",  // 8
            "...........",  // 9
            "...........",  // 10
            "...........",  // 11
            "...........",  // 12
            "...........",  // 13
            "...........",  // 14
            "...........",  // 15
            "...........",  // 16
        }},
        {'{', {
            "...........",  // 3
            "...#.......",  // 4
            "..#........",  // 5
            "..#........",  // 6
            "..#........",  // 7
            "..#........",  // 8
            ".#.........",  // 9
            ".#.........",  // 10
            "..#........",  // 11
            "..#........",  // 12
            "..#........",  // 13
            "..#........",  // 14
            "...#.......",  // 15
            "...........",  // 16
        }},
        {'}', {
            "...........",  // 3
            ".#.........",  // 4
            "..#........",  // 5
            "..#........",  // 6
            "..#........",  // 7
            "..#........",  // 8
            "...#.......",  // 9
            "...#.......",  // 10
            "..#........",  // 11
            "..#........",  // 12
            "..#........",  // 13
            "..#........",  // 14
            ".#.........",  // 15
            "...........",  // 16
        }},
    };
    // clang-format on
    for (const GlyphCase& c : cases) {
        // The same steps as for the fixed glyphs: clean screen, one byte drawn at (40, 40), its
        // cell compared with the picture.
        Clear();
        DrawText(std::string(1, static_cast<char>(c.Byte)), 40, 40, Ink, 0, 1, 0, 0);
        EXPECT_EQ(Cell(40, 40), c.Rows) << "byte " << int{c.Byte};
    }
    // Every printable ASCII byte but the hot-key mark "&" and the blank has a glyph.
    for (int b = 0x21; b <= 0x7E; ++b)
        if (b != '&') {
            // The pictures above cover only some of the signs; this loop covers the whole range
            // 21h to 7Eh, so a name made of plain ASCII has no letter that vanishes.
            EXPECT_TRUE(HasGlyph(static_cast<uint8_t>(b))) << "byte " << b;
        }
    // The bold mark of a message line still counts one pixel in the box's width.
    EXPECT_EQ(TextWidth("\xF5", 0), 1);
}

// The grave vowels are their plain vowel with the accent stroke (3,5)-(4,6) added.
TEST_F(FontTest, GraveVowelsAreTheVowelAndTheAccent) {
    // The grave i (8Dh) is missing because it does not follow this rule: its upright stands in
    // column 2, not in column 1 as that of the plain i, and it has its own picture among the fixed
    // glyphs.
    const std::pair<uint8_t, char> vowels[] = {{0x85, 'a'}, {0x8A, 'e'}, {0x95, 'o'}, {0x97, 'u'}};
    for (const auto& [accented, plain] : vowels) {
        Clear();
        DrawText(std::string(1, plain), 40, 40, Ink, 0, 1, 0, 0);
        // With the text at (40, 40), the stroke from (3, 5) to (4, 6) becomes (43, 45) to (44,
        // 46).
        platform::DrawLine(43, 45, 44, 46, Ink);
        // The expected picture comes from the font's own plain vowel, so a change to the shape of
        // that vowel has to reach the accented one too.
        const std::vector<uint8_t> expected = ScreenPixels();
        Clear();
        DrawText(std::string(1, static_cast<char>(accented)), 40, 40, Ink, 0, 1, 0, 0);
        EXPECT_EQ(ScreenPixels(), expected) << plain;
    }
}

// The acute e (byte 82h) is the plain e with the mirrored stroke (4,5)-(3,6).
TEST_F(FontTest, AcuteEIsTheEAndTheAccent) {
    Clear();
    DrawText("e", 40, 40, Ink, 0, 1, 0, 0);
    // The stroke leans the other way: it starts at the right in (44, 45) and ends in (43, 46),
    // over the same two columns as the grave one.
    platform::DrawLine(44, 45, 43, 46, Ink);
    const std::vector<uint8_t> expected = ScreenPixels();
    Clear();
    DrawText("\x82", 40, 40, Ink, 0, 1, 0, 0);
    EXPECT_EQ(ScreenPixels(), expected);
    // Equal advances keep a word the same width with and without its accent.
    EXPECT_EQ(GlyphAdvance(0x82), GlyphAdvance('e'));
}

// The German dotted vowels are their plain vowel with two dots: on row 6 over the lower
// case, on row 4 over the capitals, always with two blank columns between them, so that
// the bold double stroke keeps them apart.
TEST_F(FontTest, DottedVowelsAreTheVowelAndTwoDots) {
    struct Case {
        uint8_t Dotted;
        char Plain;
        // All three are relative to the pen and the top of the text: LeftDot and RightDot are
        // columns, Row is a row of the cell.
        int LeftDot, RightDot, Row;
    };
    // The U has its dots in columns 2 and 6, with three blank columns between them; the other
    // letters have two.
    const Case cases[] = {{0x84, 'a', 2, 5, 6}, {0x94, 'o', 2, 5, 6}, {0x81, 'u', 2, 5, 6},
                          {0x8E, 'A', 3, 6, 4}, {0x99, 'O', 3, 6, 4}, {0x9A, 'U', 2, 6, 4}};
    for (const Case& c : cases) {
        // The dots must not widen the letter, so a word takes the same room with either vowel.
        EXPECT_EQ(GlyphAdvance(c.Dotted), GlyphAdvance(static_cast<uint8_t>(c.Plain))) << c.Plain;
        for (const int bold : {0, 1}) {
            Clear();
            // One pass in the normal font, two in bold. A call of DrawText draws single strokes
            // even with bold set; the thick stroke comes from a second pass one pixel further
            // right, and the dots have to be set in both passes as well.
            for (int pass = 0; pass <= bold; ++pass) {
                DrawText(std::string(1, c.Plain), 40 + pass, 40, Ink, bold, 1, 0, 0);
                platform::PutPixel(40 + pass + c.LeftDot, 40 + c.Row, Ink);
                platform::PutPixel(40 + pass + c.RightDot, 40 + c.Row, Ink);
            }
            // Built from the plain vowel and single pixels before the screen is cleared for the
            // dotted letter, which is then drawn with the same number of passes.
            const std::vector<uint8_t> expected = ScreenPixels();
            Clear();
            for (int pass = 0; pass <= bold; ++pass)
                DrawText(std::string(1, static_cast<char>(c.Dotted)), 40 + pass, 40, Ink, bold, 1, 0, 0);
            EXPECT_EQ(ScreenPixels(), expected) << c.Plain << (bold != 0 ? ", bold" : "");
            // Reads the row from the left dot to the right one. For the a, with dots in 2 and 5,
            // that is "F66F", and in bold "FF6FF": each dot grows to the right by one pixel and
            // one blank column is left between them. The U gives "F666F" and "FF66FF".
            EXPECT_EQ(Row(40 + c.LeftDot, 40 + c.Row, c.RightDot - c.LeftDot + 1 + bold),
                      bold != 0 ? std::string("FF") + std::string(size_t(c.RightDot - c.LeftDot - 2), '6') + "FF"
                                : std::string("F") + std::string(size_t(c.RightDot - c.LeftDot - 1), '6') + "F")
                << c.Plain << ": the dots stay apart";
        }
    }
}

// Every glyph keeps to its cell: ink in columns 0 to advance + 1 and rows 3 to 16, so
// neighbours never run into each other and the underline row stays free of ink for
// all glyphs but the descenders.
TEST_F(FontTest, GlyphsStayInsideTheirCell) {
    // Goes over all 256 codes and not over a list, so a glyph added to the font is held to the
    // same cell without a change here.
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<uint8_t>(b);
        if (!HasGlyph(byte)) continue;
        Clear();
        DrawText(std::string(1, static_cast<char>(byte)), 40, 40, Ink, 0, 1, 0, 0);
        // Counts the ink, so that a byte which claims a glyph but draws nothing fails too; the
        // checks inside the loop would never run for it.
        int inked = 0;
        // The area searched is larger than the cell on all sides, as ink outside the cell is what
        // the test looks for.
        for (int y = 30; y < 70; ++y)
            for (int x = 30; x < 60; ++x) {
                if (platform::GetPixel(x, y) != Ink) continue;
                ++inked;
                // The limit is the advance plus 1, not the advance: the percent sign advances 5
                // and has ink in column 6. Rows 3 to 16 are screen rows 43 to 56 here.
                EXPECT_TRUE(x >= 40 && x <= 40 + GlyphAdvance(byte) + 1 && y >= 43 && y <= 56)
                    << "byte " << b << " ink at " << x - 40 << "," << y - 40;
            }
        EXPECT_GT(inked, 0) << "byte " << b;
    }
}

// Text is drawn from bitmaps made once from the strokes: for every glyph, whole or cut
// by the screen's edges or a viewport, DrawText sets exactly the pixels the strokes set,
// and a glyph cut away entirely changes nothing, not even the screen's change count.
TEST_F(FontTest, EveryGlyphFromItsBitmapIsPixelForPixelItsStrokes) {
    // A position to draw each glyph at, chosen by how much of the glyph remains visible there.
    struct Place {
        const char* What;
        int X, Y;
        bool Viewport;  // (50, 50)-(57, 59), coordinates relative to its corner
    };
    // At (-3, -7) columns 0 to 2 and the rows above 7 are cut away; at (634, 469) only columns up
    // to 5 and rows up to 10 remain. The viewport is 8 pixels wide and 10 high, so (-2, -4) shows
    // columns 2 to 9 and rows 4 to 13, and column 20 lies wholly outside it.
    const Place places[] = {
        {"whole", 100, 100, false},     {"cut at the top left", -3, -7, false},
        {"cut at the bottom right", 634, 469, false}, {"cut by a viewport", -2, -4, true},
        {"beyond a viewport", 20, 0, true},
    };
    // Counts the glyphs tried, for the check at the end.
    int glyphs = 0;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<uint8_t>(b);
        if (!HasGlyph(byte)) continue;
        ++glyphs;
        for (const Place& place : places) {
            SCOPED_TRACE(testing::Message() << "byte " << b << ", " << place.What);
            // Draws the glyph once in the way asked for and returns the whole screen with the
            // answer to whether the change count moved. Both ways go through the same steps, so
            // any difference comes from the drawing itself.
            const auto draw = [&](bool strokes) {
                // The viewport is lifted before Clear, which has to wipe the whole screen and not
                // only the part inside it.
                platform::ResetViewport();
                Clear();
                if (place.Viewport) platform::SetViewport(50, 50, 57, 59);
                // Read after Clear and SetViewport, so that only what the glyph does is counted.
                const uint64_t changes = platform::TheScreen().ChangeCount;
                if (strokes)
                    DrawGlyphStrokes(byte, place.X, place.Y, Ink);
                else
                    DrawText(std::string(1, static_cast<char>(byte)), place.X, place.Y, Ink, 0, 1, 0, 0);
                const bool changed = platform::TheScreen().ChangeCount != changes;
                // Lifted again so that the next round, or the next test, starts without a
                // viewport.
                platform::ResetViewport();
                return std::make_pair(ScreenPixels(), changed);
            };
            const auto [fromStrokes, strokesChanged] = draw(true);
            const auto [fromBitmap, bitmapChanged] = draw(false);
            // The whole screens are compared and not just the cell, so a clipped pixel that landed
            // somewhere else, such as on the opposite edge, would be found.
            EXPECT_TRUE(fromBitmap == fromStrokes);
            // Only whether the count moved is compared, not by how much, since strokes and a
            // bitmap may take a different number of steps for the same picture.
            EXPECT_EQ(bitmapChanged, strokesChanged);
        }
    }
    // Makes sure that the loop did not skip its way through: the 93 printable ASCII signs other
    // than "&" are already more than 90.
    EXPECT_GT(glyphs, 90);
}

// ---------------------------------------------------------------------------------

// Four passes: light at x (opaque, box in 7) and x + 1, dark at x - 1 and x - 2; a
// stroke ends up dark with a light right edge.
TEST_F(FontTest, EmbossedTextIsDarkWithALightRightEdge) {
    // The "l" is a good probe: it is one upright, so a row through it shows the columns of the
    // four passes side by side.
    DrawEmbossedText("l", 100, 50);
    // "l" inks column 1 of each pass on rows 5 to 14.
    EXPECT_EQ(Row(97, 60, 8), "6600FF77");
    // Row 2 of the text has box but no ink, so the box stands alone from column 99 to 104. Its
    // width is that of a bold "l", 3, plus a column on the left and two on the right.
    EXPECT_EQ(Row(97, 52, 8), "66777777");  // the box of the first pass: x - 1 to x + 4
    // Row 1 lies above the box and is still paper.
    EXPECT_EQ(Row(97, 51, 8), "66666666");
}

}  // namespace
