// The 640 x 480 sixteen-colour screen: framebuffer, VGA DAC palette, drawing primitives,
// viewport and screen blocks. Backends only show this buffer; it is the truth.
//
// Coordinates of the drawing primitives are relative to the viewport's corner while a
// viewport is set and are clipped to it (and always to the screen). Reads (GetPixel,
// SaveBlock) take absolute coordinates.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace platform {
namespace internal {

// The DAC contents after a mode set of a standard VGA: black, the eight dark colours
// (with brown instead of dark yellow), dark grey and the eight bright colours.
const std::array<std::array<uint8_t, 3>, 16> StandardPalette = {{
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
}};

}  // namespace internal

namespace {

Screen theScreen = [] {
    Screen s;
    s.Palette = internal::StandardPalette;
    return s;
}();

std::vector<std::string> printedLines;

// The clip rectangle in absolute coordinates and the origin of relative coordinates.
struct Clip {
    int X1, Y1, X2, Y2;
    int OriginX, OriginY;
};

Clip CurrentClip() {
    const Screen& s = theScreen;
    if (s.ViewportSet) return {s.ViewX1, s.ViewY1, s.ViewX2, s.ViewY2, s.ViewX1, s.ViewY1};
    return {0, 0, ScreenWidth - 1, ScreenHeight - 1, 0, 0};
}

uint8_t Colour(int colour) { return static_cast<uint8_t>(colour & 15); }

// Writes one pixel at absolute coordinates if it lies inside the clip.
inline bool Plot(const Clip& clip, int64_t x, int64_t y, uint8_t colour) {
    if (x < clip.X1 || x > clip.X2 || y < clip.Y1 || y > clip.Y2) return false;
    theScreen.Pixels[static_cast<size_t>(y) * ScreenWidth + static_cast<size_t>(x)] = colour;
    return true;
}

void Changed() { ++theScreen.ChangeCount; }

__extension__ typedef __int128 Wide;

// Draws the line of absolute end points (x1, y1)-(x2, y2). The pixel at step i along the
// major axis is offset on the minor axis by i * minor / major rounded to nearest, halves
// away from the start point, which is what Bresenham's algorithm gives. Only the steps
// inside the clip on the major axis are visited, so lines of any length cost at most a
// screen's width of work. The offset of the first visited step is one wide division;
// from there on it is carried as a quotient and remainder that each step moves by
// 2 * minor, so a step costs an addition and a comparison. Returns whether a pixel was
// written.
bool LineAbsolute(const Clip& clip, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t c) {
    const int64_t dx = x2 - x1, dy = y2 - y1;
    const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const int64_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    if (adx == 0 && ady == 0) return Plot(clip, x1, y1, c);
    const bool xMajor = adx >= ady;
    const int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    const int64_t start = xMajor ? x1 : y1, step = xMajor ? sx : sy;
    const int64_t low = xMajor ? clip.X1 : clip.Y1, high = xMajor ? clip.X2 : clip.Y2;
    // Steps i in 0..major with low <= start + step * i <= high.
    int64_t first, last;
    if (step > 0) {
        first = low - start;
        last = high - start;
    } else {
        first = start - high;
        last = start - low;
    }
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, major);
    if (first > last) return false;
    if (minor == 0) {
        // Along a row or a column: the clip on the other axis decides once.
        const int64_t from = start + step * first, to = start + step * last;
        const int64_t a = std::min(from, to), b = std::max(from, to);
        if (xMajor) {
            if (y1 < clip.Y1 || y1 > clip.Y2) return false;
            auto row = theScreen.Pixels.begin() + y1 * ScreenWidth;
            std::fill(row + a, row + b + 1, c);
        } else {
            if (x1 < clip.X1 || x1 > clip.X2) return false;
            for (int64_t y = a; y <= b; ++y) theScreen.Pixels[static_cast<size_t>(y * ScreenWidth + x1)] = c;
        }
        return true;
    }
    // offset(i) = (2 i minor + major) div (2 major), kept as m and its remainder r.
    const int64_t denominator = 2 * major, increment = 2 * minor;
    // Lines on the screen need no wide arithmetic: the wide division is for the far ones.
    int64_t m = 0, r = 0;
    constexpr int64_t Narrow = int64_t{1} << 30;
    if (first < Narrow && minor < Narrow) {
        const int64_t numerator = 2 * first * minor + major;
        m = numerator / denominator;
        r = numerator % denominator;
    } else {
        const Wide numerator = Wide(2) * first * minor + major;
        m = static_cast<int64_t>(numerator / denominator);
        r = static_cast<int64_t>(numerator % denominator);
    }
    bool any = false;
    for (int64_t i = first; i <= last; ++i) {
        if (xMajor)
            any |= Plot(clip, x1 + sx * i, y1 + sy * m, c);
        else
            any |= Plot(clip, x1 + sx * m, y1 + sy * i, c);
        r += increment;
        if (r >= denominator) {
            r -= denominator;
            ++m;
        }
    }
    return any;
}

bool FillAbsolute(const Clip& clip, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t c) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max<int64_t>(x1, clip.X1);
    y1 = std::max<int64_t>(y1, clip.Y1);
    x2 = std::min<int64_t>(x2, clip.X2);
    y2 = std::min<int64_t>(y2, clip.Y2);
    if (x1 > x2 || y1 > y2) return false;
    for (int64_t y = y1; y <= y2; ++y) {
        auto row = theScreen.Pixels.begin() + y * ScreenWidth;
        std::fill(row + x1, row + x2 + 1, c);
    }
    return true;
}

Wide SquareRootFloor(Wide n) {
    Wide root = static_cast<Wide>(std::sqrt(static_cast<long double>(n)));
    while (root > 0 && root * root > n) --root;
    while ((root + 1) * (root + 1) <= n) ++root;
    return root;
}

// The midpoint circle: in the octant from the top going right, column x (0 <= x <= y)
// has its pixel in row y(x), the largest y whose midpoint y - 1/2 lies inside the circle,
// (2y - 1)^2 < 4 (r^2 - x^2). That is exactly what the classic incremental algorithm
// picks; in closed form it lets a circle visit only the columns and rows inside the clip.
int64_t OctantRow(int64_t radius, int64_t x) {
    const Wide room = Wide(4) * (Wide(radius) * radius - Wide(x) * x);
    if (room <= 0) return 0;
    const Wide root = SquareRootFloor(room);
    const Wide limit = root * root == room ? root - 1 : root;  // largest 2y - 1 allowed
    return static_cast<int64_t>((limit + 1) / 2);
}

// The last column of the octant: the largest x with x <= OctantRow(x).
int64_t OctantEnd(int64_t radius) {
    int64_t low = 0, high = radius;
    while (low < high) {
        const int64_t middle = low + (high - low + 1) / 2;
        if (middle <= OctantRow(radius, middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

// Calls visit(x, y, dx, dy) for the pixels of the midpoint circle of the radius around
// (cx, cy), absolute, that can lie inside the clip (a pixel where octants meet may come
// twice). Only the octant columns that reach the clip are visited, so a circle of any
// size costs at most a few screen widths of work.
template <typename Visit>
void ForEachCirclePixel(const Clip& clip, int64_t cx, int64_t cy, int64_t radius, Visit visit) {
    if (radius < 0) return;
    const int64_t end = OctantEnd(radius);
    for (const int64_t sx : {1, -1}) {
        for (const int64_t sy : {1, -1}) {
            // Steep octants: the step runs along x, the row follows from it.
            int64_t low = sx > 0 ? clip.X1 - cx : cx - clip.X2;
            int64_t high = sx > 0 ? clip.X2 - cx : cx - clip.X1;
            for (int64_t i = std::max<int64_t>(low, 0); i <= std::min(high, end); ++i) {
                const int64_t row = OctantRow(radius, i);
                visit(cx + sx * i, cy + sy * row, sx * i, sy * row);
            }
            // Flat octants: the step runs along y.
            low = sy > 0 ? clip.Y1 - cy : cy - clip.Y2;
            high = sy > 0 ? clip.Y2 - cy : cy - clip.Y1;
            for (int64_t i = std::max<int64_t>(low, 0); i <= std::min(high, end); ++i) {
                const int64_t column = OctantRow(radius, i);
                visit(cx + sx * column, cy + sy * i, sx * column, sy * i);
            }
        }
    }
}

bool CircleOutsideClip(const Clip& clip, int64_t cx, int64_t cy, int64_t r) {
    return cx + r < clip.X1 || cx - r > clip.X2 || cy + r < clip.Y1 || cy - r > clip.Y2;
}

constexpr double TwoPi = 6.283185307179586476925286766559;

double NormaliseAngle(double a) {
    a = std::fmod(a, TwoPi);
    if (a < 0) a += TwoPi;
    return a;
}

}  // namespace

namespace internal {

void ResetScreen() {
    theScreen.Pixels.fill(0);
    theScreen.Palette = StandardPalette;
    theScreen.GraphicsMode = false;
    theScreen.ViewportSet = false;
    theScreen.ViewX1 = 0;
    theScreen.ViewY1 = 0;
    theScreen.ViewX2 = ScreenWidth - 1;
    theScreen.ViewY2 = ScreenHeight - 1;
    Changed();
}

void ResetPrintedLines() { printedLines.clear(); }

}  // namespace internal

Screen& TheScreen() { return theScreen; }

// Scales a 6-bit DAC value to 8 bits, rounding to nearest: 0 -> 0, 63 -> 255, and the
// steps as even as 64 values over 256 allow. Values outside 0..63 are clamped.
uint8_t DacTo8Bit(int component) {
    const int c = std::clamp(component, 0, 63);
    return static_cast<uint8_t>((c * 255 + 31) / 63);
}

void EnterGraphicsMode() {
    // A mode set clears the video memory and reloads the DAC with the standard colours.
    theScreen.Pixels.fill(0);
    theScreen.Palette = internal::StandardPalette;
    theScreen.GraphicsMode = true;
    ResetViewport();
    Changed();
    internal::CurrentBackend().EnterGraphicsMode();
}

void EnterTextMode() {
    theScreen.GraphicsMode = false;
    ResetViewport();
    Changed();
    internal::CurrentBackend().EnterTextMode();
}

void PrintLine(std::string_view cp437Text) {
    printedLines.emplace_back(cp437Text);
    // Cp437ToUtf8 shows control bytes as their graphics already; the NUL is escaped.
    const std::string text = EscapedText(Cp437ToUtf8(cp437Text)) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void PrintNote(std::string_view cp437Text) {
    printedLines.emplace_back(cp437Text);
    const std::string text = Cp437ToUtf8(cp437Text) + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

const std::vector<std::string>& PrintedLines() { return printedLines; }

void SetPaletteEntry(int index, int red, int green, int blue) {
    const auto bad = [](int v) { return v < 0 || v > 63; };
    if (index < 0 || index > 15 || bad(red) || bad(green) || bad(blue))
        throw Failure(IllegalFunctionCall, "palette entry or colour out of range");
    theScreen.Palette[static_cast<size_t>(index)] = {static_cast<uint8_t>(red),
                                                     static_cast<uint8_t>(green),
                                                     static_cast<uint8_t>(blue)};
    Changed();
}

void PutPixel(int x, int y, int colour) {
    const Clip clip = CurrentClip();
    if (Plot(clip, int64_t{x} + clip.OriginX, int64_t{y} + clip.OriginY, Colour(colour))) Changed();
}

int GetPixel(int x, int y) {
    if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) return 0;
    return theScreen.Pixels[static_cast<size_t>(y) * ScreenWidth + static_cast<size_t>(x)];
}

void DrawLine(int x1, int y1, int x2, int y2, int colour) {
    const Clip clip = CurrentClip();
    if (LineAbsolute(clip, int64_t{x1} + clip.OriginX, int64_t{y1} + clip.OriginY,
                     int64_t{x2} + clip.OriginX, int64_t{y2} + clip.OriginY, Colour(colour)))
        Changed();
}

void DrawLineF(double x1, double y1, double x2, double y2, int colour) {
    DrawLine(RoundHalfEven(x1), RoundHalfEven(y1), RoundHalfEven(x2), RoundHalfEven(y2), colour);
}

void DrawRectangle(int x1, int y1, int x2, int y2, int colour) {
    const Clip clip = CurrentClip();
    const uint8_t c = Colour(colour);
    const int64_t ax1 = int64_t{std::min(x1, x2)} + clip.OriginX;
    const int64_t ax2 = int64_t{std::max(x1, x2)} + clip.OriginX;
    const int64_t ay1 = int64_t{std::min(y1, y2)} + clip.OriginY;
    const int64_t ay2 = int64_t{std::max(y1, y2)} + clip.OriginY;
    bool any = FillAbsolute(clip, ax1, ay1, ax2, ay1, c);
    any |= FillAbsolute(clip, ax1, ay2, ax2, ay2, c);
    any |= FillAbsolute(clip, ax1, ay1, ax1, ay2, c);
    any |= FillAbsolute(clip, ax2, ay1, ax2, ay2, c);
    if (any) Changed();
}

void FillRectangle(int x1, int y1, int x2, int y2, int colour) {
    const Clip clip = CurrentClip();
    if (FillAbsolute(clip, int64_t{x1} + clip.OriginX, int64_t{y1} + clip.OriginY,
                     int64_t{x2} + clip.OriginX, int64_t{y2} + clip.OriginY, Colour(colour)))
        Changed();
}

void DrawCircle(int cx, int cy, int radius, int colour) {
    const Clip clip = CurrentClip();
    const int64_t ax = int64_t{cx} + clip.OriginX, ay = int64_t{cy} + clip.OriginY;
    if (CircleOutsideClip(clip, ax, ay, radius)) return;
    const uint8_t c = Colour(colour);
    bool any = false;
    ForEachCirclePixel(clip, ax, ay, radius, [&](int64_t x, int64_t y, int64_t, int64_t) { any |= Plot(clip, x, y, c); });
    if (any) Changed();
}

// The arc is the part of the circle outline whose pixels lie at angles from startAngle
// counter-clockwise to endAngle, as seen on the screen (so a pixel above the centre is at
// pi/2). Angles are taken modulo 2 pi; an arc of 2 pi or more is the whole circle.
void DrawArc(int cx, int cy, int radius, double startAngle, double endAngle, int colour) {
    if (!std::isfinite(startAngle) || !std::isfinite(endAngle))
        throw Failure(IllegalFunctionCall, "arc angle is not a number");
    const Clip clip = CurrentClip();
    const int64_t ax = int64_t{cx} + clip.OriginX, ay = int64_t{cy} + clip.OriginY;
    if (CircleOutsideClip(clip, ax, ay, radius)) return;
    const bool whole = std::fabs(endAngle - startAngle) >= TwoPi;
    const double start = NormaliseAngle(startAngle), end = NormaliseAngle(endAngle);
    constexpr double Tolerance = 1e-9;
    const auto inside = [&](double a) {
        if (whole) return true;
        if (start <= end) return a >= start - Tolerance && a <= end + Tolerance;
        return a >= start - Tolerance || a <= end + Tolerance;
    };
    const uint8_t c = Colour(colour);
    bool any = false;
    ForEachCirclePixel(clip, ax, ay, radius, [&](int64_t x, int64_t y, int64_t dx, int64_t dy) {
        const double a = (dx == 0 && dy == 0) ? start
                                              : NormaliseAngle(std::atan2(double(-dy), double(dx)));
        if (inside(a)) any |= Plot(clip, x, y, c);
    });
    if (any) Changed();
}

// A filled disc is what the program always drew: the circle outline, then a flood fill
// from the centre that stops at pixels of the disc's colour and at the clip edges. So
// pixels of that colour already inside the circle bound the fill, and a centre outside
// the clip leaves the outline alone, just as on the original screen.
void FillDisc(int cx, int cy, int radius, int colour) {
    DrawCircle(cx, cy, radius, colour);
    if (radius < 0) return;
    const Clip clip = CurrentClip();
    const int64_t ax = int64_t{cx} + clip.OriginX, ay = int64_t{cy} + clip.OriginY;
    const uint8_t c = Colour(colour);
    const auto at = [](int64_t x, int64_t y) -> uint8_t& {
        return theScreen.Pixels[static_cast<size_t>(y) * ScreenWidth + static_cast<size_t>(x)];
    };
    if (ax < clip.X1 || ax > clip.X2 || ay < clip.Y1 || ay > clip.Y2 || at(ax, ay) == c) return;
    // Scanline flood fill, four-connected (an eight-connected outline has no gaps for it).
    std::vector<std::pair<int64_t, int64_t>> stack{{ax, ay}};
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        if (at(x, y) == c) continue;
        int64_t left = x, right = x;
        while (left > clip.X1 && at(left - 1, y) != c) --left;
        while (right < clip.X2 && at(right + 1, y) != c) ++right;
        for (int64_t i = left; i <= right; ++i) at(i, y) = c;
        for (int64_t ny : {y - 1, y + 1}) {
            if (ny < clip.Y1 || ny > clip.Y2) continue;
            bool inRun = false;
            for (int64_t i = left; i <= right; ++i) {
                const bool open = at(i, ny) != c;
                if (open && !inRun) stack.emplace_back(i, ny);
                inRun = open;
            }
        }
    }
    Changed();
}

int RoundHalfEven(double value) {
    if (!(value >= static_cast<double>(std::numeric_limits<int>::min()) - 0.5 &&
          value <= static_cast<double>(std::numeric_limits<int>::max()) + 0.5))
        throw Failure(Overflow, "value too large for an integer");
    // The floating-point unit's own rounding, to nearest with ties to even (the program
    // never changes the rounding mode): the font rounds every end point of its segments.
    const double result = std::nearbyint(value);
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        throw Failure(Overflow, "value too large for an integer");
    return static_cast<int>(result);
}

// Like the VIEW statement: the corners may come in any order but must lie on the screen.
void SetViewport(int x1, int y1, int x2, int y2) {
    const auto offX = [](int v) { return v < 0 || v >= ScreenWidth; };
    const auto offY = [](int v) { return v < 0 || v >= ScreenHeight; };
    if (offX(x1) || offX(x2) || offY(y1) || offY(y2))
        throw Failure(IllegalFunctionCall, "viewport outside the screen");
    theScreen.ViewportSet = true;
    theScreen.ViewX1 = std::min(x1, x2);
    theScreen.ViewX2 = std::max(x1, x2);
    theScreen.ViewY1 = std::min(y1, y2);
    theScreen.ViewY2 = std::max(y1, y2);
}

void ResetViewport() {
    theScreen.ViewportSet = false;
    theScreen.ViewX1 = 0;
    theScreen.ViewY1 = 0;
    theScreen.ViewX2 = ScreenWidth - 1;
    theScreen.ViewY2 = ScreenHeight - 1;
}

namespace {

// The largest block SaveBlock makes: a whole screen is 153 604 bytes; this leaves room
// for rectangles reaching past the edges without letting a wild one exhaust memory.
constexpr size_t LargestBlock = 16u << 20;

size_t PlaneRowBytes(int width) { return static_cast<size_t>((width + 7) / 8); }

}  // namespace

size_t BlockSize(int width, int height) {
    if (width < 0 || height < 0 || width > 0xFFFF || height > 0xFFFF)
        throw Failure(IllegalFunctionCall, "block size out of range");
    return 4 + static_cast<size_t>(height) * 4 * PlaneRowBytes(width);
}

// Pixels of the rectangle that lie off the screen are saved as colour 0 (they come back
// clipped), so a box placed against the screen edge can still save what it covers.
std::vector<uint8_t> SaveBlock(int x1, int y1, int x2, int y2) {
    const int64_t left = std::min(x1, x2), top = std::min(y1, y2);
    const int64_t width64 = int64_t{std::max(x1, x2)} - left + 1;
    const int64_t height64 = int64_t{std::max(y1, y2)} - top + 1;
    if (width64 > 0xFFFF || height64 > 0xFFFF)
        throw Failure(IllegalFunctionCall, "block too large");
    const int width = static_cast<int>(width64), height = static_cast<int>(height64);
    const size_t size = BlockSize(width, height);
    if (size > LargestBlock) throw Failure(IllegalFunctionCall, "block too large");
    std::vector<uint8_t> block(size, 0);
    block[0] = static_cast<uint8_t>(width & 0xFF);
    block[1] = static_cast<uint8_t>(width >> 8);
    block[2] = static_cast<uint8_t>(height & 0xFF);
    block[3] = static_cast<uint8_t>(height >> 8);
    const size_t rowBytes = PlaneRowBytes(width);
    for (int row = 0; row < height; ++row) {
        uint8_t* planes = block.data() + 4 + static_cast<size_t>(row) * 4 * rowBytes;
        for (int column = 0; column < width; ++column) {
            const int pixel = GetPixel(static_cast<int>(left + column), static_cast<int>(top + row));
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (column & 7));
            for (int plane = 0; plane < 4; ++plane)
                if (pixel & (1 << plane))
                    planes[static_cast<size_t>(plane) * rowBytes + static_cast<size_t>(column / 8)] |= bit;
        }
    }
    return block;
}

void PutBlock(int x, int y, const uint8_t* data, size_t size) {
    if (data == nullptr || size < 4) throw Failure(IllegalFunctionCall, "block without a header");
    const int width = data[0] | (data[1] << 8);
    const int height = data[2] | (data[3] << 8);
    if (BlockSize(width, height) > size)
        throw Failure(IllegalFunctionCall, "block shorter than its header says");
    const Clip clip = CurrentClip();
    const int64_t left = int64_t{x} + clip.OriginX, top = int64_t{y} + clip.OriginY;
    const size_t rowBytes = PlaneRowBytes(width);
    // The columns of the block that land inside the clip.
    const int64_t firstColumn = std::max<int64_t>(0, clip.X1 - left);
    const int64_t lastColumn = std::min<int64_t>(width - 1, clip.X2 - left);
    if (firstColumn > lastColumn) return;
    // Eight pixels of one plane byte at a time: SpreadBits turns the byte into eight
    // bytes of 0 or 1, leftmost pixel first, and the four planes are or-ed in at their
    // bit weights.
    static const std::array<uint64_t, 256> SpreadBits = [] {
        std::array<uint64_t, 256> table{};
        for (unsigned byte = 0; byte < 256; ++byte)
            for (unsigned bit = 0; bit < 8; ++bit)
                if (byte & (0x80u >> bit)) table[byte] |= uint64_t{1} << (8 * bit);
        return table;
    }();
    bool any = false;
    for (int row = 0; row < height; ++row) {
        const int64_t sy = top + row;
        if (sy < clip.Y1 || sy > clip.Y2) continue;
        const uint8_t* planes = data + 4 + static_cast<size_t>(row) * 4 * rowBytes;
        uint8_t* line = theScreen.Pixels.data() + static_cast<size_t>(sy) * ScreenWidth;
        for (int64_t group = firstColumn / 8; group <= lastColumn / 8; ++group) {
            const size_t b = static_cast<size_t>(group);
            const uint64_t pixels = SpreadBits[planes[b]] | SpreadBits[planes[rowBytes + b]] << 1 |
                                    SpreadBits[planes[2 * rowBytes + b]] << 2 |
                                    SpreadBits[planes[3 * rowBytes + b]] << 3;
            const int64_t from = std::max(group * 8, firstColumn), to = std::min(group * 8 + 7, lastColumn);
            // Byte k of the word is pixel k of the group; a whole group is one store.
            uint8_t eight[8];
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(eight, &pixels, 8);
            } else {
                for (int k = 0; k < 8; ++k) eight[k] = static_cast<uint8_t>(pixels >> (8 * k));
            }
            if (from == group * 8 && to == from + 7)
                std::memcpy(line + left + from, eight, 8);
            else
                std::memcpy(line + left + from, eight + (from - group * 8), static_cast<size_t>(to - from + 1));
        }
        any = true;
    }
    if (any) Changed();
}

void DrawBitRows(int x, int y, const uint32_t* rows, int rowCount, int colour) {
    if (rows == nullptr || rowCount <= 0) return;
    const Clip clip = CurrentClip();
    const int64_t left = int64_t{x} + clip.OriginX, top = int64_t{y} + clip.OriginY;
    // The bits whose columns land inside the clip.
    const int64_t firstColumn = std::max<int64_t>(0, clip.X1 - left);
    const int64_t lastColumn = std::min<int64_t>(31, clip.X2 - left);
    if (firstColumn > lastColumn) return;
    const uint32_t columns = static_cast<uint32_t>((uint64_t{2} << lastColumn) - (uint64_t{1} << firstColumn));
    const uint8_t c = Colour(colour);
    bool any = false;
    for (int r = 0; r < rowCount; ++r) {
        const int64_t sy = top + r;
        if (sy < clip.Y1 || sy > clip.Y2) continue;
        uint32_t bits = rows[r] & columns;
        if (bits == 0) continue;
        const int64_t start = sy * ScreenWidth + left;  // the row's bit 0, maybe left of the screen
        any = true;
        while (bits != 0) {
            theScreen.Pixels[static_cast<size_t>(start + std::countr_zero(bits))] = c;
            bits &= bits - 1;
        }
    }
    if (any) Changed();
}

std::vector<uint8_t> DrawOffscreen(const std::function<void()>& draw) {
    // The screen is set aside whole and put back however draw ends.
    struct SetAside {
        Screen Kept = theScreen;
        ~SetAside() { theScreen = Kept; }
    } aside;
    theScreen.Pixels.fill(0);
    ResetViewport();
    draw();
    return {theScreen.Pixels.begin(), theScreen.Pixels.end()};
}

}  // namespace platform
