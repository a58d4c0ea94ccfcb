// Windows and icons. A window is only pixels: its frame, its title bar with the dot
// pattern, its icon, close box and title. Icons come from the icon file, read afresh
// on every call so that nothing is cached between draws.
#include "window_library/windows.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "window_library/font.h"
#include "window_library/input.h"
#include "window_library/panels.h"
#include "window_library/screen.h"

namespace {

const ColourSchemeRoles& Scheme() { return Library.ColourScheme; }

constexpr uint8_t CloseBoxMark = 0xCF;

// The icon file: a signed 16-bit count, then one record of 32 x 32 signed 16-bit
// values per icon, stored column by column (value k is column k / 32, row k % 32);
// -1 is a transparent pixel. Everything is little-endian.
constexpr int IconSide = 32;
constexpr int64_t IconRecordBytes = IconSide * IconSide * 2;
using IconRecord = std::array<int16_t, IconSide * IconSide>;

int16_t LittleEndian16(const uint8_t* bytes) {
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}

// Opens the icon file, calls read(handle) and closes the file again. A file that has
// gone missing or cannot be read since it was chosen turns the icon off silently: the
// program has no better place to report it, and a missing icon hurts nobody.
template <typename Read>
void WithIconFile(Read read) {
    int handle = -1;
    try {
        handle = platform::OpenForReading(Library.IconFile);
        read(handle);
        const int closing = handle;
        handle = -1;
        platform::CloseFile(closing);
    } catch (const platform::Failure&) {
        if (handle >= 0) {
            try {
                platform::CloseFile(handle);
            } catch (const platform::Failure&) {
            }
        }
    }
}

int16_t ReadCount(int handle) {
    uint8_t bytes[2] = {};
    if (platform::ReadAt(handle, 0, bytes, sizeof bytes) < sizeof bytes) return 0;
    return LittleEndian16(bytes);
}

// Record n of the icon file, or nothing when there is no icon file, the count is below
// n, or the file ends inside the record.
std::optional<IconRecord> ReadIconRecord(int icon) {
    if (Library.IconFile.empty() || icon < 1) return std::nullopt;
    std::optional<IconRecord> record;
    WithIconFile([&](int handle) {
        if (ReadCount(handle) < icon) return;
        std::array<uint8_t, IconRecordBytes> bytes{};
        const int64_t position = 2 + IconRecordBytes * (static_cast<int64_t>(icon) - 1);
        if (platform::ReadAt(handle, position, bytes.data(), bytes.size()) < bytes.size()) return;
        IconRecord values{};
        for (size_t k = 0; k < values.size(); ++k) values[k] = LittleEndian16(&bytes[2 * k]);
        record = values;
    });
    return record;
}

// Sets the top-left size x size pixels of the record with its first pixel at
// (x+1, y+1); colour maps a stored value to the value drawn, negative = not drawn.
template <typename Colour>
void DrawIconRecord(const IconRecord& record, int x, int y, int size, Colour colour) {
    // A record holds 32 x 32 pixels; a larger size has nothing more to show.
    size = std::min(size, IconSide);
    const PointerHidden hidden;
    for (int r = 1; r <= size; ++r) {
        for (int c = 1; c <= size; ++c) {
            const int v = colour(record[static_cast<size_t>((c - 1) * IconSide + (r - 1))]);
            if (v >= 0) platform::PutPixel(x + c, y + r, v);
        }
    }
}

// Dots over the title bar, in columns two apart from a quarter of the way along, every
// row at the right end thinning out to every fifth row at the start. Neighbouring
// columns are offset by one pixel so that the dots form a diagonal weave.
void DrawTitlePattern(int x, int y, int w, int colour) {
    const int W = w - 6;
    const double q = W / 4.0;
    const int first = platform::RoundHalfEven(q);
    int column = 0;
    for (int j = first; j <= W; j += 2, ++column) {
        const int a = platform::RoundHalfEven(j - q);
        // W - q is 0 only for a window 6 pixels wide, whose one column counts as the end.
        const int p = W - q > 0 ? platform::RoundHalfEven(100.0 * a / (W - q)) : 100;
        // On very narrow bars the rounding can take p beyond 100; the step stays at
        // least 1 so that the row loop always ends.
        const int s = std::max(1, platform::RoundHalfEven((100 - p) / 20.0));
        const int rowOffset = column % 2 == 0 ? 3 : 2;
        for (int r = 1; r <= 18; r += s) platform::PutPixel(x + j + 3, y + r + rowOffset, colour);
    }
}

// The icon place is kept whenever an icon file is set, even when the icon itself
// cannot be drawn (a number beyond the file's count, an empty record).
constexpr int IconTitleOffset = 20;
int TitleOffset(int icon) { return icon > 0 && !Library.IconFile.empty() ? IconTitleOffset : 2; }

void DrawTitleBar(const std::string& title, int x, int y, int w, int active, int icon) {
    const auto& s = Scheme();
    const int X = x + w;
    platform::FillRectangle(x + 3, y + 3, X - 3, y + 21, active ? s.ActiveTitleBack : s.InactiveTitleBack);
    const int pattern = active ? s.ActiveTitlePattern : s.InactiveTitlePattern;
    if (pattern >= 0) DrawTitlePattern(x, y, w, pattern);

    const int offset = TitleOffset(icon);
    if (offset == IconTitleOffset) DrawIcon(icon, x + 5, y + 5, 16);
    std::string shown = title;
    const bool closeBox = !shown.empty() && static_cast<uint8_t>(shown.front()) == CloseBoxMark;
    if (closeBox) {
        DrawFrame(2, X - 19, y + 5, 14, 14, std::string(1, static_cast<char>(CloseBoxMark)), 0);
        shown.erase(0, 1);
    }
    // Drawn twice, one pixel apart: one pixel wider than the bold text.
    const int room = TitleTextRoom(w, icon, closeBox);
    if (!shown.empty() && TextWidth(shown, 1) + 1 > room) {
        while (!shown.empty() && TextWidth(shown + "...", 1) + 1 > room) shown.pop_back();
        // No room even for "...": no title.
        if (TextWidth(shown + "...", 1) + 1 <= room) shown += "...";
    }
    const int colour = active ? s.ActiveTitleText : s.InactiveTitleText;
    DrawText(shown, x + 5 + offset, y + 2, colour, 1, 1, 0, 0);
    DrawText(shown, x + 6 + offset, y + 2, colour, 1, 1, 0, 0);
}

void DrawWindowFrame(int x, int y, int w, int h) {
    const auto& s = Scheme();
    const int X = x + w;
    const int Y = y + h;
    platform::FillRectangle(x, y, X, Y, s.Face);
    platform::DrawLine(X - 1, Y - 1, X - 1, y, s.Shadow);
    platform::DrawLine(X - 1, Y - 1, x, Y - 1, s.Shadow);
    platform::DrawLine(x + 1, y + 1, X - 2, y + 1, s.Light);
    platform::DrawLine(x + 1, y + 1, x + 1, Y - 2, s.Light);
    platform::DrawLine(X, Y, X, y, s.OuterEdge);
    platform::DrawLine(X, Y, x, Y, s.OuterEdge);
}

}  // namespace

void DrawWindow(const std::string& title, int x, int y, int w, int h, int style, int active, int icon) {
    const PointerHidden hidden;
    switch (style) {
    case 0: DrawTitleBar(title, x, y, w, active, icon); break;
    case 1: platform::FillRectangle(x + 2, y + 23, x + w - 2, y + h - 2, Scheme().Face); break;
    case 2: DrawWindowFrame(x, y, w, h); break;
    case 3:
        DrawWindowFrame(x, y, w, h);
        DrawTitleBar(title, x, y, w, active, icon);
        break;
    default: break;
    }
}

int TitleTextRoom(int w, int icon, bool closeBox) {
    // The text starts at x + 5 + offset; the close box at x + w - 19.
    const int end = closeBox ? w - 19 - 3 : w - 4;
    return std::max(0, end - 5 - TitleOffset(icon));
}

void DrawIcon(int icon, int x, int y, int size) {
    const std::optional<IconRecord> record = ReadIconRecord(icon);
    if (!record) return;
    DrawIconRecord(*record, x, y, size, [](int v) { return v; });
}

void DrawDisabledIcon(int icon, int x, int y, int size) {
    const std::optional<IconRecord> record = ReadIconRecord(icon);
    if (!record) return;
    const auto& s = Scheme();
    // Black and yellow carry the outlines and the accents: they become the light
    // engraving; white becomes the face; every other colour the shadow.
    DrawIconRecord(*record, x, y, size, [&s](int v) -> int {
        if (v == -1) return -1;
        if (v == 0 || v == 14) return s.Light;
        if (v == 15) return s.ControlFace;
        return s.Shadow;
    });
}

int IconCount() {
    if (Library.IconFile.empty()) return 0;
    int count = 0;
    WithIconFile([&](int handle) { count = std::max<int>(0, ReadCount(handle)); });
    return count;
}
