// The built-in font: every glyph is a short list of line, rectangle, pixel and circle
// primitives drawn with the screen's own primitives, relative to the pen.
//
// The cell, in offsets from the pen (dx) and from the text's y (dy):
//   rows 6..14   capitals and digits          row 14   baseline
//   rows 8..14   lower case (x-height)        rows 5.. ascenders, dots of i and j
//   rows ..16    descenders, tail of Q        row 16   hot-key underline
//   rows 4..15   parentheses and brackets     rows 2..17 the opaque background box
// Most glyphs leave column 0 empty and ink columns 1 to their advance, so that one gap
// column always separates neighbours; symbols that fill their cell (triangles, close
// cross) start in column 0.
//
// The style: one-pixel strokes; round letters are boxes with the corners cut by one pixel
// (as the zero), wide round capitals cut twice; steep diagonals are staircases of short
// vertical runs (as the A) and shallow ones true 45-degree steps, so that no glyph depends
// on how the line primitive rounds an odd slope. Bold is made by callers drawing the text
// twice one pixel apart, so no two strokes of a glyph run side by side one column apart.
//
// Text is drawn from bitmaps of the glyphs, each made once from its strokes (see Bitmaps).
#include "window_library/font.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "platform/platform.h"
#include "window_library/input.h"

namespace {

enum class Shape : uint8_t { Line, Rectangle, Pixel, Circle };

// Line and rectangle: (X1, Y1)-(X2, Y2). Pixel: (X1, Y1). Circle: centre (X1, Y1), radius X2.
struct Primitive {
    Shape Kind;
    int8_t X1, Y1, X2, Y2;
};

constexpr Primitive L(int x1, int y1, int x2, int y2) {
    return {Shape::Line, static_cast<int8_t>(x1), static_cast<int8_t>(y1), static_cast<int8_t>(x2),
            static_cast<int8_t>(y2)};
}
constexpr Primitive R(int x1, int y1, int x2, int y2) {
    return {Shape::Rectangle, static_cast<int8_t>(x1), static_cast<int8_t>(y1), static_cast<int8_t>(x2),
            static_cast<int8_t>(y2)};
}
constexpr Primitive P(int x, int y) {
    return {Shape::Pixel, static_cast<int8_t>(x), static_cast<int8_t>(y), static_cast<int8_t>(x),
            static_cast<int8_t>(y)};
}
constexpr Primitive C(int cx, int cy, int radius) {
    return {Shape::Circle, static_cast<int8_t>(cx), static_cast<int8_t>(cy), static_cast<int8_t>(radius), 0};
}

// ---------------------------------------------------------------------------------
// Glyphs whose shape is part of the program's look: drawn exactly so, primitives in order.

constexpr Primitive CapitalA[] = {R(4, 6, 5, 7),   L(3, 8, 3, 10),  L(6, 8, 6, 10), L(2, 11, 2, 13),
                                  L(7, 11, 7, 13), L(3, 12, 6, 12), P(1, 14),       P(8, 14)};
constexpr Primitive CapitalE[] = {L(1, 6, 1, 14), L(2, 6, 6, 6), L(2, 10, 6, 10), L(2, 14, 6, 14)};
constexpr Primitive CapitalGrave[] = {L(3, 3, 4, 4)};
constexpr Primitive SmallI[] = {L(1, 8, 1, 14), P(1, 5)};
constexpr Primitive DigitZero[] = {L(1, 7, 1, 13), L(6, 7, 6, 13), L(2, 6, 5, 6), L(2, 14, 5, 14)};
constexpr Primitive SmallA[] = {L(2, 8, 5, 8), L(2, 11, 5, 11), L(2, 14, 5, 14), L(1, 12, 1, 13),
                                L(6, 9, 6, 14)};
constexpr Primitive SmallG[] = {L(1, 9, 1, 13), L(2, 8, 5, 8),   L(2, 14, 4, 14),
                                L(6, 8, 6, 15), L(2, 16, 5, 16), P(5, 13)};
constexpr Primitive SmallGrave[] = {L(3, 5, 4, 6)};
constexpr Primitive SmallAcute[] = {L(4, 5, 3, 6)};
constexpr Primitive SmallIGrave[] = {L(1, 5, 2, 6), L(2, 8, 2, 14)};
constexpr Primitive BrokenBar[] = {L(1, 5, 1, 8), L(1, 11, 1, 14)};
constexpr Primitive RightTriangle[] = {L(0, 6, 0, 13), L(1, 7, 1, 12), L(2, 8, 2, 11), L(3, 9, 3, 10)};
constexpr Primitive LeftTriangle[] = {L(3, 6, 3, 13), L(2, 7, 2, 12), L(1, 8, 1, 11), L(0, 9, 0, 10)};
constexpr Primitive UpTriangle[] = {L(3, 8, 4, 8), L(2, 9, 5, 9), L(1, 10, 6, 10), L(0, 11, 7, 11)};
constexpr Primitive DownTriangle[] = {L(0, 8, 7, 8), L(1, 9, 6, 9), L(2, 10, 5, 10), L(3, 11, 4, 11)};
constexpr Primitive CheckMark[] = {L(3, 10, 3, 12), L(4, 11, 4, 13), L(5, 12, 5, 14), L(6, 11, 6, 13),
                                   L(7, 10, 7, 12), L(8, 9, 8, 11),  L(9, 8, 9, 10)};
constexpr Primitive CloseCross[] = {L(0, 7, 6, 13), L(1, 7, 7, 13), L(0, 13, 6, 7), L(1, 13, 7, 7)};
constexpr Primitive DegreeSign[] = {C(3, 6, 2)};
constexpr Primitive TradeMark[] = {L(1, 6, 3, 6), L(2, 7, 2, 9), L(5, 6, 5, 9), L(9, 6, 9, 9),
                                   P(6, 7),       P(7, 8),       P(8, 7)};
constexpr Primitive PerCent[] = {L(1, 15, 5, 6), C(1, 7, 1), C(5, 14, 1)};

// ---------------------------------------------------------------------------------
// Digits, rows 6..14.

constexpr Primitive DigitOne[] = {L(3, 6, 3, 13), P(2, 7), P(1, 8), L(1, 14, 5, 14)};
constexpr Primitive DigitTwo[] = {L(2, 6, 5, 6), P(1, 7), L(6, 7, 6, 9), L(5, 10, 2, 13), L(1, 14, 6, 14)};
constexpr Primitive DigitThree[] = {L(2, 6, 5, 6),   P(1, 7),  L(6, 7, 6, 9),  L(3, 10, 5, 10),
                                    L(6, 11, 6, 13), P(1, 13), L(2, 14, 5, 14)};
constexpr Primitive DigitFour[] = {L(5, 6, 5, 14), L(4, 7, 1, 10), L(1, 11, 7, 11)};
constexpr Primitive DigitFive[] = {L(1, 6, 6, 6),   L(1, 7, 1, 10), L(2, 10, 5, 10),
                                   L(6, 11, 6, 13), P(1, 13),       L(2, 14, 5, 14)};
constexpr Primitive DigitSix[] = {L(2, 6, 5, 6),   P(6, 7),         L(1, 7, 1, 13),
                                  L(2, 10, 5, 10), L(6, 11, 6, 13), L(2, 14, 5, 14)};
constexpr Primitive DigitSeven[] = {L(1, 6, 6, 6), L(6, 7, 6, 8), L(5, 9, 5, 10), L(4, 11, 4, 12),
                                    L(3, 13, 3, 14)};
constexpr Primitive DigitEight[] = {L(2, 6, 5, 6),   L(1, 7, 1, 9),   L(6, 7, 6, 9),  L(2, 10, 5, 10),
                                    L(1, 11, 1, 13), L(6, 11, 6, 13), L(2, 14, 5, 14)};
constexpr Primitive DigitNine[] = {L(2, 6, 5, 6),   L(1, 7, 1, 9), L(6, 7, 6, 13),
                                   L(2, 10, 5, 10), P(1, 13),      L(2, 14, 5, 14)};

// ---------------------------------------------------------------------------------
// Capitals, rows 6..14.

constexpr Primitive CapitalB[] = {L(1, 6, 1, 14),  L(2, 6, 5, 6),   L(6, 7, 6, 9),
                                  L(2, 10, 5, 10), L(6, 11, 6, 13), L(2, 14, 5, 14)};
constexpr Primitive CapitalC[] = {L(3, 6, 6, 6),   P(2, 7), L(1, 8, 1, 12), P(2, 13),
                                  L(3, 14, 6, 14), P(7, 7), P(7, 13)};
constexpr Primitive CapitalD[] = {L(1, 6, 1, 14), L(2, 6, 5, 6), P(6, 7),
                                  L(7, 8, 7, 12), P(6, 13),      L(2, 14, 5, 14)};
constexpr Primitive CapitalF[] = {L(1, 6, 1, 14), L(2, 6, 6, 6), L(2, 10, 5, 10)};
constexpr Primitive CapitalG[] = {L(3, 6, 6, 6), P(2, 7),  L(1, 8, 1, 12),  P(2, 13),       L(3, 14, 6, 14),
                                  P(7, 7),       P(7, 13), L(7, 10, 7, 12), L(4, 10, 6, 10)};
constexpr Primitive CapitalH[] = {L(1, 6, 1, 14), L(7, 6, 7, 14), L(2, 10, 6, 10)};
constexpr Primitive CapitalI[] = {L(2, 6, 2, 14), L(1, 6, 3, 6), L(1, 14, 3, 14)};
constexpr Primitive CapitalJ[] = {L(4, 6, 4, 13), L(2, 14, 3, 14), L(1, 12, 1, 13)};
constexpr Primitive CapitalK[] = {L(1, 6, 1, 14), L(6, 6, 2, 10), L(3, 11, 6, 14)};
constexpr Primitive CapitalL[] = {L(1, 6, 1, 14), L(2, 14, 6, 14)};
constexpr Primitive CapitalM[] = {L(1, 6, 1, 14), L(8, 6, 8, 14), L(2, 7, 4, 9), L(7, 7, 5, 9)};
constexpr Primitive CapitalN[] = {L(1, 6, 1, 14), L(7, 6, 7, 14),  P(2, 7), L(3, 8, 3, 9),
                                  P(4, 10),       L(5, 11, 5, 12), P(6, 13)};
constexpr Primitive CapitalO[] = {L(3, 6, 6, 6),  P(2, 7),  P(7, 7),  L(1, 8, 1, 12),
                                  L(8, 8, 8, 12), P(2, 13), P(7, 13), L(3, 14, 6, 14)};
constexpr Primitive CapitalP[] = {L(1, 6, 1, 14), L(2, 6, 5, 6), L(6, 7, 6, 9), L(2, 10, 5, 10)};
constexpr Primitive CapitalQ[] = {L(3, 6, 6, 6), P(2, 7),  P(7, 7),         L(1, 8, 1, 12), L(8, 8, 8, 12),
                                  P(2, 13),      P(7, 13), L(3, 14, 6, 14), P(5, 15),       L(6, 16, 8, 16)};
constexpr Primitive CapitalR[] = {L(1, 6, 1, 14), L(2, 6, 5, 6), L(6, 7, 6, 9), L(2, 10, 5, 10),
                                  L(4, 11, 7, 14)};
constexpr Primitive CapitalS[] = {L(2, 6, 5, 6),   P(6, 7),  L(1, 7, 1, 9),  L(2, 10, 5, 10),
                                  L(6, 11, 6, 13), P(1, 13), L(2, 14, 5, 14)};
constexpr Primitive CapitalT[] = {L(1, 6, 7, 6), L(4, 7, 4, 14)};
constexpr Primitive CapitalU[] = {L(1, 6, 1, 13), L(7, 6, 7, 13), L(2, 14, 6, 14)};
constexpr Primitive CapitalV[] = {P(1, 6),         P(8, 6),         L(2, 7, 2, 9),  L(7, 7, 7, 9),
                                  L(3, 10, 3, 12), L(6, 10, 6, 12), R(4, 13, 5, 14)};
// Two V's sharing the middle stroke, each with the V's two-pixel point.
constexpr Primitive CapitalW[] = {L(1, 6, 1, 9),   L(2, 10, 2, 12),   R(3, 13, 4, 14),
                                  L(5, 10, 5, 12), L(6, 6, 6, 9),     L(7, 10, 7, 12),
                                  R(8, 13, 9, 14), L(10, 10, 10, 12), L(11, 6, 11, 9)};
constexpr Primitive CapitalX[] = {L(1, 6, 1, 7),   L(6, 6, 6, 7),   L(2, 8, 2, 9),
                                  L(5, 8, 5, 9),   L(3, 10, 4, 10), L(2, 11, 2, 12),
                                  L(5, 11, 5, 12), L(1, 13, 1, 14), L(6, 13, 6, 14)};
constexpr Primitive CapitalY[] = {L(1, 6, 1, 7), L(5, 6, 5, 7), L(2, 8, 2, 9), L(4, 8, 4, 9),
                                  L(3, 10, 3, 14)};
constexpr Primitive CapitalZ[] = {L(1, 6, 6, 6), L(6, 7, 2, 11), L(1, 12, 1, 13), L(1, 14, 6, 14)};

// ---------------------------------------------------------------------------------
// Lower case, rows 8..14, ascenders from 5, descenders to 16.

constexpr Primitive SmallB[] = {L(1, 5, 1, 14), L(2, 8, 5, 8), L(6, 9, 6, 13), L(2, 14, 5, 14)};
constexpr Primitive SmallC[] = {L(2, 8, 5, 8), L(1, 9, 1, 13), L(2, 14, 5, 14)};
constexpr Primitive SmallD[] = {L(6, 5, 6, 14), L(2, 8, 5, 8), L(1, 9, 1, 13), L(2, 14, 5, 14)};
constexpr Primitive SmallE[] = {L(2, 8, 5, 8), L(1, 9, 1, 13), L(6, 9, 6, 10), L(2, 11, 6, 11),
                                L(2, 14, 5, 14)};
constexpr Primitive SmallF[] = {L(3, 5, 4, 5), L(2, 6, 2, 14), L(1, 8, 4, 8)};
constexpr Primitive SmallH[] = {L(1, 5, 1, 14), L(2, 8, 5, 8), L(6, 9, 6, 14)};
constexpr Primitive SmallJ[] = {L(3, 8, 3, 15), L(1, 16, 2, 16), P(3, 5)};
constexpr Primitive SmallK[] = {L(1, 5, 1, 14), L(5, 8, 2, 11), L(3, 12, 5, 14)};
constexpr Primitive SmallL[] = {L(1, 5, 1, 14)};
constexpr Primitive SmallM[] = {L(1, 8, 1, 14), L(2, 8, 4, 8), L(5, 9, 5, 14), L(6, 8, 8, 8), L(9, 9, 9, 14)};
constexpr Primitive SmallN[] = {L(1, 8, 1, 14), L(2, 8, 5, 8), L(6, 9, 6, 14)};
constexpr Primitive SmallO[] = {L(2, 8, 5, 8), L(1, 9, 1, 13), L(6, 9, 6, 13), L(2, 14, 5, 14)};
constexpr Primitive SmallP[] = {L(1, 8, 1, 16), L(2, 8, 5, 8), L(6, 9, 6, 13), L(2, 14, 5, 14)};
constexpr Primitive SmallQ[] = {L(6, 8, 6, 16), L(2, 8, 5, 8), L(1, 9, 1, 13), L(2, 14, 5, 14)};
constexpr Primitive SmallR[] = {L(1, 8, 1, 14), L(2, 8, 3, 8), P(4, 9)};
constexpr Primitive SmallS[] = {L(2, 8, 5, 8), L(1, 9, 1, 10), L(2, 11, 4, 11), L(5, 12, 5, 13),
                                L(1, 14, 4, 14)};
constexpr Primitive SmallT[] = {L(2, 6, 2, 13), L(1, 8, 4, 8), L(3, 14, 4, 14)};
constexpr Primitive SmallU[] = {L(1, 8, 1, 13), L(2, 14, 5, 14), L(6, 8, 6, 14)};
constexpr Primitive SmallV[] = {L(1, 8, 1, 10), L(5, 8, 5, 10), L(2, 11, 2, 13), L(4, 11, 4, 13), P(3, 14)};
// Upright strokes that meet in two points only on the last two rows, so that the bold
// double stroke stays open.
constexpr Primitive SmallW[] = {L(1, 8, 1, 12), P(2, 13), P(3, 14), P(4, 13),      L(5, 9, 5, 12),
                                P(6, 13),       P(7, 14), P(8, 13), L(9, 8, 9, 12)};
constexpr Primitive SmallX[] = {L(1, 8, 1, 9),   L(5, 8, 5, 9),   L(2, 10, 4, 12),
                                L(4, 10, 2, 12), L(1, 13, 1, 14), L(5, 13, 5, 14)};
constexpr Primitive SmallY[] = {L(1, 8, 1, 13), L(2, 14, 4, 14), L(5, 8, 5, 15), L(1, 16, 4, 16)};
constexpr Primitive SmallZ[] = {L(1, 8, 5, 8), L(5, 9, 1, 13), L(1, 14, 5, 14)};

// ---------------------------------------------------------------------------------
// Punctuation and signs.

constexpr Primitive Apostrophe[] = {L(1, 5, 1, 7)};
constexpr Primitive FullStop[] = {P(1, 14)};
constexpr Primitive Colon[] = {P(1, 10), P(1, 14)};
constexpr Primitive Comma[] = {L(1, 14, 1, 15), P(0, 16)};
constexpr Primitive Semicolon[] = {P(1, 10), L(1, 14, 1, 15), P(0, 16)};
constexpr Primitive Exclamation[] = {L(2, 6, 2, 12), P(2, 14)};
constexpr Primitive Question[] = {L(2, 6, 5, 6),   P(1, 7),         L(6, 7, 6, 9),
                                  L(4, 10, 5, 10), L(3, 11, 3, 12), P(3, 14)};
constexpr Primitive Tilde[] = {P(1, 10), L(2, 9, 3, 9), P(4, 10), P(5, 9)};
constexpr Primitive Equals[] = {L(1, 9, 5, 9), L(1, 11, 5, 11)};
constexpr Primitive Hyphen[] = {L(2, 10, 7, 10)};  // two blank columns on each side
constexpr Primitive Slash[] = {L(4, 6, 4, 7), L(3, 8, 3, 10), L(2, 11, 2, 13), L(1, 14, 1, 15)};
constexpr Primitive Backslash[] = {L(1, 6, 1, 7), L(2, 8, 2, 10), L(3, 11, 3, 13), L(4, 14, 4, 15)};
constexpr Primitive LeftParenthesis[] = {P(3, 4), P(2, 5), L(1, 6, 1, 13), P(2, 14), P(3, 15)};
constexpr Primitive RightParenthesis[] = {P(1, 4), P(2, 5), L(3, 6, 3, 13), P(2, 14), P(1, 15)};
constexpr Primitive LeftBracket[] = {L(1, 4, 1, 15), L(2, 4, 3, 4), L(2, 15, 3, 15)};
constexpr Primitive RightBracket[] = {L(3, 4, 3, 15), L(1, 4, 2, 4), L(1, 15, 2, 15)};
constexpr Primitive CommercialAt[] = {L(3, 6, 7, 6),   P(2, 7),       P(8, 7),        L(1, 8, 1, 12),
                                      L(9, 8, 9, 10),  L(4, 8, 6, 8), L(3, 9, 3, 10), L(7, 9, 7, 10),
                                      L(4, 11, 8, 11), P(2, 13),      L(3, 14, 7, 14)};

// ---------------------------------------------------------------------------------
// The German letters of code page 437: the vowels with two dots above (row 6 over the
// lower case, as the grave; row 4 over the capitals), each dot two columns clear of the
// other so that bold keeps them apart; and the sharp s, an ascender stem with the
// narrow upper and the wide lower bowl of the b's curve.

constexpr Primitive SmallDiaeresis[] = {P(2, 6), P(5, 6)};
constexpr Primitive CapitalDiaeresis[] = {P(3, 4), P(6, 4)};   // over A and O (8 wide)
constexpr Primitive CapitalUDiaeresis[] = {P(2, 4), P(6, 4)};  // over U (7 wide)
constexpr Primitive SmallSharpS[] = {L(2, 5, 4, 5), L(1, 6, 1, 14), L(5, 6, 5, 7), P(4, 8),
                                     P(5, 9),       L(6, 10, 6, 13), L(3, 14, 5, 14)};

// ---------------------------------------------------------------------------------
// The other printable ASCII signs, which names of hulls, races and folders may hold
// (SCOUT_X, thost_edit, "Mk II"). In the same hand: the quote is two apostrophes three
// columns apart (so that bold keeps them apart), "+" crosses on the hyphen's row 10 and
// "*" on row 9, "<" and ">" are 45-degree steps meeting on row 10, the braces have the
// parentheses' height, the underscore lies on row 15, clear of the hot-key underline on
// row 16.

constexpr Primitive Quote[] = {L(1, 5, 1, 7), L(4, 5, 4, 7)};
constexpr Primitive NumberSign[] = {L(2, 6, 2, 14), L(5, 6, 5, 14), L(1, 8, 6, 8), L(1, 12, 6, 12)};
constexpr Primitive Dollar[] = {L(2, 7, 6, 7),   L(1, 8, 1, 9),   L(2, 10, 5, 10), L(6, 11, 6, 12),
                                L(1, 13, 5, 13), L(3, 5, 3, 6),   L(3, 14, 3, 15)};
constexpr Primitive Asterisk[] = {L(3, 7, 3, 11), P(1, 7), P(2, 8), P(4, 10), P(5, 11),
                                  P(5, 7),        P(4, 8), P(2, 10), P(1, 11)};
constexpr Primitive Plus[] = {L(3, 8, 3, 12), L(1, 10, 5, 10)};
constexpr Primitive LessThan[] = {L(4, 7, 1, 10), L(2, 11, 4, 13)};
constexpr Primitive GreaterThan[] = {L(1, 7, 4, 10), L(3, 11, 1, 13)};
constexpr Primitive Circumflex[] = {P(3, 6), P(2, 7), P(4, 7), P(1, 8), P(5, 8)};
constexpr Primitive Underscore[] = {L(1, 15, 6, 15)};
constexpr Primitive GraveAccent[] = {L(1, 5, 2, 6)};
constexpr Primitive LeftBrace[] = {P(3, 4), L(2, 5, 2, 8), L(1, 9, 1, 10), L(2, 11, 2, 14), P(3, 15)};
constexpr Primitive RightBrace[] = {P(1, 4), L(2, 5, 2, 8), L(3, 9, 3, 10), L(2, 11, 2, 14), P(1, 15)};

// ---------------------------------------------------------------------------------

struct Glyph {
    uint8_t Byte = 0;
    int8_t Advance = 0;
    std::span<const Primitive> Strokes;
    std::span<const Primitive> Accent;  // drawn after the strokes (the grave and dotted vowels)
};

constexpr Glyph Glyphs[] = {
    {'0', 6, DigitZero, {}},
    {'1', 5, DigitOne, {}},
    {'2', 6, DigitTwo, {}},
    {'3', 6, DigitThree, {}},
    {'4', 7, DigitFour, {}},
    {'5', 6, DigitFive, {}},
    {'6', 6, DigitSix, {}},
    {'7', 6, DigitSeven, {}},
    {'8', 6, DigitEight, {}},
    {'9', 6, DigitNine, {}},
    {'A', 8, CapitalA, {}},
    {'B', 6, CapitalB, {}},
    {'C', 7, CapitalC, {}},
    {'D', 7, CapitalD, {}},
    {'E', 6, CapitalE, {}},
    {'F', 6, CapitalF, {}},
    {'G', 7, CapitalG, {}},
    {'H', 7, CapitalH, {}},
    {'I', 3, CapitalI, {}},
    {'J', 4, CapitalJ, {}},
    {'K', 6, CapitalK, {}},
    {'L', 6, CapitalL, {}},
    {'M', 8, CapitalM, {}},
    {'N', 7, CapitalN, {}},
    {'O', 8, CapitalO, {}},
    {'P', 6, CapitalP, {}},
    {'Q', 8, CapitalQ, {}},
    {'R', 7, CapitalR, {}},
    {'S', 6, CapitalS, {}},
    {'T', 7, CapitalT, {}},
    {'U', 7, CapitalU, {}},
    {'V', 8, CapitalV, {}},
    {'W', 11, CapitalW, {}},
    {'X', 6, CapitalX, {}},
    {'Y', 6, CapitalY, {}},
    {'Z', 6, CapitalZ, {}},
    {'a', 6, SmallA, {}},
    {'b', 6, SmallB, {}},
    {'c', 5, SmallC, {}},
    {'d', 6, SmallD, {}},
    {'e', 6, SmallE, {}},
    {'f', 4, SmallF, {}},
    {'g', 6, SmallG, {}},
    {'h', 6, SmallH, {}},
    {'i', 1, SmallI, {}},
    {'j', 3, SmallJ, {}},
    {'k', 5, SmallK, {}},
    {'l', 1, SmallL, {}},
    {'m', 9, SmallM, {}},
    {'n', 6, SmallN, {}},
    {'o', 6, SmallO, {}},
    {'p', 6, SmallP, {}},
    {'q', 6, SmallQ, {}},
    {'r', 4, SmallR, {}},
    {'s', 5, SmallS, {}},
    {'t', 5, SmallT, {}},
    {'u', 6, SmallU, {}},
    {'v', 5, SmallV, {}},
    {'w', 9, SmallW, {}},
    {'x', 5, SmallX, {}},
    {'y', 5, SmallY, {}},
    {'z', 5, SmallZ, {}},
    {0x85, 6, SmallA, SmallGrave},      // à
    {0x8A, 6, SmallE, SmallGrave},      // è
    {0x82, 6, SmallE, SmallAcute},      // é
    {0x8D, 2, SmallIGrave, {}},         // ì
    {0x95, 6, SmallO, SmallGrave},      // ò
    {0x97, 6, SmallU, SmallGrave},      // ù
    {0xD4, 6, CapitalE, CapitalGrave},  // È
    {0xB8, 9, TradeMark, {}},
    // German letters
    {0x84, 6, SmallA, SmallDiaeresis},      // ä
    {0x94, 6, SmallO, SmallDiaeresis},      // ö
    {0x81, 6, SmallU, SmallDiaeresis},      // ü
    {0x8E, 8, CapitalA, CapitalDiaeresis},  // Ä
    {0x99, 8, CapitalO, CapitalDiaeresis},  // Ö
    {0x9A, 7, CapitalU, CapitalUDiaeresis}, // Ü
    {0xE1, 6, SmallSharpS, {}},             // ß
    {'\'', 1, Apostrophe, {}},
    {'~', 5, Tilde, {}},
    {'.', 1, FullStop, {}},
    {'\\', 4, Backslash, {}},
    {'/', 4, Slash, {}},
    {0x18, 7, UpTriangle, {}},
    {0x19, 7, DownTriangle, {}},
    {0x10, 3, RightTriangle, {}},
    {0x11, 3, LeftTriangle, {}},
    {'@', 9, CommercialAt, {}},
    {'%', 5, PerCent, {}},
    {'?', 6, Question, {}},
    {0xCF, 7, CloseCross, {}},
    {0xF8, 6, DegreeSign, {}},
    {0xAD, 9, CheckMark, {}},
    {'=', 5, Equals, {}},
    {'|', 1, BrokenBar, {}},
    {'-', 7, Hyphen, {}},
    {'(', 3, LeftParenthesis, {}},
    {')', 3, RightParenthesis, {}},
    {'[', 3, LeftBracket, {}},
    {']', 3, RightBracket, {}},
    {',', 2, Comma, {}},
    {';', 2, Semicolon, {}},
    {'!', 5, Exclamation, {}},
    {':', 2, Colon, {}},
    // The other printable ASCII signs.
    {'"', 4, Quote, {}},
    {'#', 6, NumberSign, {}},
    {'$', 6, Dollar, {}},
    {'*', 5, Asterisk, {}},
    {'+', 5, Plus, {}},
    {'<', 4, LessThan, {}},
    {'>', 4, GreaterThan, {}},
    {'^', 5, Circumflex, {}},
    {'_', 6, Underscore, {}},
    {'`', 2, GraveAccent, {}},
    {'{', 3, LeftBrace, {}},
    {'}', 3, RightBrace, {}},
};

constexpr uint8_t HotKeyMark = '&';
constexpr uint8_t ThinSpace = 0xF5;
constexpr int SpaceAdvance = 3;
constexpr int UnderlineRow = 16;

// Byte -> glyph, built once at compile time; nullptr for bytes without a glyph.
constexpr std::array<const Glyph*, 256> GlyphIndex = [] {
    std::array<const Glyph*, 256> index{};
    for (const Glyph& glyph : Glyphs) index[glyph.Byte] = &glyph;
    return index;
}();

int Gap(int bold) { return bold != 0 ? 2 : 1; }

// How far the pen moves over one byte: the advance plus the gap, except for the two
// bytes that move by a fixed amount.
int ByteWidth(uint8_t byte, int bold) {
    if (byte == HotKeyMark) return 0;
    if (byte == ThinSpace) return 1;
    return GlyphAdvance(byte) + Gap(bold);
}

void DrawPrimitives(std::span<const Primitive> primitives, int penX, int y, int colour) {
    for (const Primitive& p : primitives) {
        switch (p.Kind) {
            case Shape::Line:
                platform::DrawLine(penX + p.X1, y + p.Y1, penX + p.X2, y + p.Y2, colour);
                break;
            case Shape::Rectangle:
                platform::DrawRectangle(penX + p.X1, y + p.Y1, penX + p.X2, y + p.Y2, colour);
                break;
            case Shape::Pixel:
                platform::PutPixel(penX + p.X1, y + p.Y1, colour);
                break;
            case Shape::Circle:
                platform::DrawCircle(penX + p.X1, y + p.Y1, p.X2, colour);
                break;
        }
    }
}

// Every glyph is drawn once, stroke by stroke, on a sheet of cells off the screen, and
// kept as bit rows; text is then drawn by copying those bits, pixel for pixel what the
// strokes draw. The bold flag changes only the spacing, so one bitmap serves both styles.
// A glyph's strokes must lie within CellMargin pixels left of and above its pen and
// CellSize - CellMargin - 1 right of and below it; one that reaches further (none does)
// is drawn stroke by stroke.
constexpr int CellSize = 32;
constexpr int CellMargin = 8;
constexpr int SheetColumns = platform::ScreenWidth / CellSize;
static_assert(256 / SheetColumns * CellSize + CellSize <= platform::ScreenHeight);

struct GlyphBitmap {
    bool Made = false;
    int Top = 0;     // the first row with ink, from the pen's y - CellMargin
    int Height = 0;  // rows from Top to the last with ink
    std::array<uint32_t, CellSize> Rows{};  // bit i: the column pen - CellMargin + i
};

bool FitsTheCell(std::span<const Primitive> primitives) {
    const auto inside = [](int low, int high) { return low >= -CellMargin && high < CellSize - CellMargin; };
    for (const Primitive& p : primitives) {
        const bool fits =
            p.Kind == Shape::Circle
                ? p.X2 >= 0 && inside(p.X1 - p.X2, p.X1 + p.X2) && inside(p.Y1 - p.X2, p.Y1 + p.X2)
                : inside(std::min(p.X1, p.X2), std::max(p.X1, p.X2)) && inside(std::min(p.Y1, p.Y2), std::max(p.Y1, p.Y2));
        if (!fits) return false;
    }
    return true;
}

const std::array<GlyphBitmap, 256>& Bitmaps() {
    static const std::array<GlyphBitmap, 256> bitmaps = [] {
        std::array<GlyphBitmap, 256> made{};
        const auto cellX = [](int byte) { return byte % SheetColumns * CellSize; };
        const auto cellY = [](int byte) { return byte / SheetColumns * CellSize; };
        const auto drawable = [](int byte) {
            const Glyph* glyph = GlyphIndex[static_cast<size_t>(byte)];
            return glyph != nullptr && FitsTheCell(glyph->Strokes) && FitsTheCell(glyph->Accent);
        };
        const std::vector<uint8_t> sheet = platform::DrawOffscreen([&] {
            for (int byte = 0; byte < 256; ++byte)
                if (drawable(byte))
                    DrawGlyphStrokes(static_cast<uint8_t>(byte), cellX(byte) + CellMargin, cellY(byte) + CellMargin, 15);
        });
        for (int byte = 0; byte < 256; ++byte) {
            if (!drawable(byte)) continue;
            GlyphBitmap& bitmap = made[static_cast<size_t>(byte)];
            bitmap.Made = true;
            int first = -1, last = -1;
            std::array<uint32_t, CellSize> rows{};
            for (int r = 0; r < CellSize; ++r) {
                const size_t start = static_cast<size_t>(cellY(byte) + r) * platform::ScreenWidth +
                                     static_cast<size_t>(cellX(byte));
                for (int i = 0; i < CellSize; ++i)
                    if (sheet[start + static_cast<size_t>(i)] != 0) rows[static_cast<size_t>(r)] |= uint32_t{1} << i;
                if (rows[static_cast<size_t>(r)] != 0) {
                    if (first < 0) first = r;
                    last = r;
                }
            }
            if (first < 0) continue;  // a glyph without ink
            bitmap.Top = first;
            bitmap.Height = last - first + 1;
            for (int r = 0; r < bitmap.Height; ++r)
                bitmap.Rows[static_cast<size_t>(r)] = rows[static_cast<size_t>(first + r)];
        }
        return made;
    }();
    return bitmaps;
}

void DrawGlyph(const Glyph& glyph, int penX, int y, int colour) {
    const GlyphBitmap& bitmap = Bitmaps()[glyph.Byte];
    if (!bitmap.Made) {
        DrawGlyphStrokes(glyph.Byte, penX, y, colour);
        return;
    }
    platform::DrawBitRows(penX - CellMargin, y - CellMargin + bitmap.Top, bitmap.Rows.data(), bitmap.Height, colour);
}

}  // namespace

void DrawGlyphStrokes(uint8_t byte, int penX, int y, int colour) {
    const Glyph* glyph = GlyphIndex[byte];
    if (glyph == nullptr) return;
    DrawPrimitives(glyph->Strokes, penX, y, colour);
    DrawPrimitives(glyph->Accent, penX, y, colour);
}

int GlyphAdvance(uint8_t byte) {
    if (byte == ' ') return SpaceAdvance;
    const Glyph* glyph = GlyphIndex[byte];
    return glyph != nullptr ? glyph->Advance : 0;
}

bool HasGlyph(uint8_t byte) { return GlyphIndex[byte] != nullptr; }

int TextWidth(const std::string& text, int bold) {
    int width = 0;
    for (const char c : text) width += ByteWidth(static_cast<uint8_t>(c), bold);
    return width;
}

std::string FittedTextMiddle(const std::string& text, int bold, int width) {
    if (TextWidth(text, bold) <= width) return text;
    // Bytes go alternately from the end of the start and the start of the end.
    size_t head = text.size() / 2, tail = text.size() - head;
    auto shown = [&] { return text.substr(0, head) + "..." + text.substr(text.size() - tail); };
    while ((head > 0 || tail > 0) && TextWidth(shown(), bold) > width) {
        if (head >= tail && head > 0) --head;
        else --tail;
    }
    return shown();
}

// The pointer stays hidden over the whole text, once, so that it is never drawn over
// half a text; an empty text does not touch it at all.
void DrawText(const std::string& text, int x, int y, int colour, int bold, int transparent, int background,
              int maxWidth) {
    if (text.empty()) return;
    HideMouse();
    if (transparent == 0) {
        int width = TextWidth(text, bold);
        if (maxWidth > 0 && maxWidth < width) width = maxWidth;
        platform::FillRectangle(x - 1, y + 2, x + width + 1, y + 17, background);
    }
    int pen = x;
    bool underlinePending = false;
    for (const char c : text) {
        const auto byte = static_cast<uint8_t>(c);
        if (maxWidth > 0 && (pen - x) + ByteWidth(byte, bold) > maxWidth) break;
        const bool underlineThis = underlinePending;
        const int underlineStart = pen;
        if (byte == HotKeyMark) {
            // A second mark drops the first: only the byte after the last mark is underlined.
            underlinePending = true;
            continue;
        }
        underlinePending = false;
        if (byte == ThinSpace) {
            pen += 1;
        } else {
            if (const Glyph* glyph = GlyphIndex[byte]) DrawGlyph(*glyph, pen, y, colour);
            pen += GlyphAdvance(byte);
        }
        if (underlineThis)
            platform::DrawLine(underlineStart, y + UnderlineRow, pen, y + UnderlineRow, colour);
        if (byte != ThinSpace) pen += Gap(bold);
    }
    ShowMouse();
}

void DrawEmbossedText(const std::string& text, int x, int y) {
    DrawText(text, x, y, 15, 1, 0, 7, 0);
    DrawText(text, x + 1, y, 15, 1, 1, 0, 0);
    DrawText(text, x - 1, y, 0, 1, 1, 0, 0);
    DrawText(text, x - 2, y, 0, 1, 1, 0, 0);
}
