// font_sheet [output.png]: every glyph of the built-in font, normal and bold, at its real
// size and enlarged four times on a grid of its cell, with sample lines of the program's
// own texts; for looking at the font before and after a change.
//
// Everything is drawn by DrawText into the screen and then copied out, so the sheet
// shows exactly what the program draws, through the same line and circle primitives.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"
#include "window_library/font.h"
#include "window_library/screen.h"

namespace {

struct Rgb {
    uint8_t R, G, B;
};

struct Image {
    int Width, Height;
    std::vector<Rgb> Pixels;
    Image(int width, int height, Rgb fill)
        : Width(width), Height(height), Pixels(size_t(width) * height, fill) {}
    void Set(int x, int y, Rgb c) {
        if (x >= 0 && x < Width && y >= 0 && y < Height) Pixels[size_t(y) * Width + x] = c;
    }
};

Rgb PaletteColour(int index) {
    const auto& entry = platform::TheScreen().Palette[static_cast<size_t>(index & 15)];
    return {platform::DacTo8Bit(entry[0]), platform::DacTo8Bit(entry[1]), platform::DacTo8Bit(entry[2])};
}

// Clears the screen to the background, lets draw() paint, then copies the screen
// rectangle (sx, sy, w, h) into the image at (dx, dy), each pixel scale x scale.
void Capture(Image& image, int background, const std::function<void()>& draw, int sx, int sy, int w, int h,
             int dx, int dy, int scale) {
    platform::FillRectangle(0, 0, platform::ScreenWidth - 1, platform::ScreenHeight - 1, background);
    draw();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgb c = PaletteColour(platform::GetPixel(sx + x, sy + y));
            for (int j = 0; j < scale; ++j)
                for (int i = 0; i < scale; ++i) image.Set(dx + x * scale + i, dy + y * scale + j, c);
        }
    }
}

bool WritePng(const Image& image, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width), static_cast<png_uint_32>(image.Height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.Height; ++y) {
        png_write_row(png, reinterpret_cast<png_const_bytep>(&image.Pixels[size_t(y) * image.Width]));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// Bold as the program's callers make it: the text twice, one pixel apart, bold flag set.
void DrawBold(const std::string& text, int x, int y, int colour) {
    DrawText(text, x, y, colour, 1, 1, 0, 0);
    DrawText(text, x + 1, y, colour, 1, 1, 0, 0);
}

std::vector<uint8_t> Repertoire() {
    std::vector<uint8_t> bytes;
    for (int b = 0; b < 256; ++b)
        if (HasGlyph(static_cast<uint8_t>(b))) bytes.push_back(static_cast<uint8_t>(b));
    return bytes;
}

std::string Hex(uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", byte);
    return text;
}

const std::vector<std::string> SampleLines = {
    "Il checksum \x8A ok!",
    "Capacit\x85 di carico:",
    "Nave casin\x95. Raccoglie soldi dai coloni imbarcati",
    "Riscalda i pianeti fino a 50\xF8"
    "C",
    "Kyrel 98\xB8 - Quorbel Library ver."
    "4.10.011",
    "Tecnologia: 10    Massa: 120 KTs    Costo: 1250 MCs",
    "0123456789 -25 (3) [7] 100% @017 a=b; c/d\\e",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "abcdefghijklmnopqrstuvwxyz \x85\x8A\x8D\x95\x97 \xD4 'n' ~?! \x84\x94\x81\x8E\x99\x9A\xE1 Gr\x94\xE1" "e \x99l R\x81mpfe",
    "C:\\VGAP\\SHIPLIST\\ HULLSPEC.DAT ENGSPEC.DAT",
    "Scafi | Motori | Armi a raggi | Lancia-siluri",
    "Quale scafo? Gli Uomini, le Navi; Waffle wavy jumbo quiz",
    "\x18 \x19 \x10 \x11 \xAD \xCF \xF8 \xB8  SCOUT_X thost_edit \"Mk II\" #12 $5 <A+B> 2*3 x^2 `q` {a}",
};

}  // namespace

int main(int argc, char** argv) {
    const std::string output = argc > 1 ? argv[1] : "font_sheet.png";
    if (argc > 2 || (!output.empty() && output[0] == '-')) {  // --help, or anything else but a file
        std::fputs("usage: font_sheet [output.png]\n", argc == 2 && (output == "--help" || output == "-h") ? stdout : stderr);
        return argc == 2 && (output == "--help" || output == "-h") ? 0 : 2;
    }
    platform::ResetPlatform();
    SetUpScreen();

    const Rgb paper{232, 229, 222}, guide{222, 216, 204}, cellBack{248, 246, 242}, advanceMark{244, 222, 214};
    const std::vector<uint8_t> bytes = Repertoire();

    // Enlarged grid: each cell shows columns -1..12 and rows 2..17 of the glyph at 4x.
    constexpr int Scale = 4, CellColumns = 14, CellRows = 16, PerRow = 20;
    constexpr int CellW = CellColumns * Scale, CellH = CellRows * Scale;
    constexpr int Pitch = CellW + 6, RowPitch = CellH + 22;
    const int gridRows = (static_cast<int>(bytes.size()) + PerRow - 1) / PerRow;

    // The samples at real size: one screen of lines, normal and bold, and a strip of the
    // ways the widgets use text (highlight, hot keys, disabled, title bar).
    constexpr int LineHeight = 17;
    const int linesHeight = 24 + static_cast<int>(SampleLines.size()) * LineHeight * 2;
    constexpr int StripHeight = 64;
    const int realHeight = linesHeight + StripHeight;

    const int width = std::max(2 * platform::ScreenWidth + 20, PerRow * Pitch + 20);
    const int gridTop = 10 + realHeight + 10 + 2 * realHeight + 40;
    const int height = gridTop + 2 * (gridRows * RowPitch + 40);
    Image image(width, height, paper);

    const auto drawLines = [&] {
        DrawEmbossedText("Kyrel 98 - Il checksum \x8A ok!", 10, 2);
        int y = 24;
        for (const std::string& line : SampleLines) {
            DrawText(line, 10, y, 0, 0, 1, 0, 0);
            DrawBold(line, 10, y + LineHeight, 0);
            y += 2 * LineHeight;
        }
    };
    const auto drawStrip = [&] {
        DrawText("Evidenziato: Capacit\x85 di carico", 10, 0, 15, 0, 0, 9, 0);
        DrawText("&Scafi  &Motori  &Armi a raggi  &Lancia-siluri  &Ok  A&nnulla", 250, 0, 0, 0, 1, 0, 0);
        DrawText("Disattivato", 11, 23, 15, 0, 1, 0, 0);
        DrawText("Disattivato", 10, 22, 8, 0, 1, 0, 0);
        platform::FillRectangle(100, 22, 400, 40, 0);
        DrawText("\xCF Kyrel 98 [ C:\\VGAP\\ ]", 106, 22, 15, 0, 1, 0, 0);
        DrawText("Testo tagliato a 90 pixel di larghezza", 420, 22, 0, 0, 0, 15, 90);
        DrawText("Massimo: 32767", 10, 44, 14, 0, 0, 0, 0);
        DrawText(
            "Danni 100%  Temperatura 50\xF8"
            "C  Peso -25 KTs",
            150, 44, 10, 0, 0, 13, 0);
    };
    const auto copyReal = [&](int dx, int dy, int scale) {
        Capture(image, 7, drawLines, 0, 0, platform::ScreenWidth, linesHeight, dx, dy, scale);
        Capture(image, 7, drawStrip, 0, 0, platform::ScreenWidth, StripHeight, dx, dy + linesHeight * scale,
                scale);
    };
    copyReal(10, 10, 1);
    copyReal(10, 10 + realHeight + 10, 2);

    // The grid, normal then bold.
    for (int pass = 0; pass < 2; ++pass) {
        const int top = gridTop + pass * (gridRows * RowPitch + 40);
        const std::string heading = pass == 0
                                        ? "Every glyph, 4x: pen column and next pen marked; rows 6, 8 and 14"
                                        : "The same in bold (drawn twice, one pixel apart, bold gap)";
        Capture(
            image, 7, [&] { DrawText(heading, 2, 0, 0, 0, 1, 0, 0); }, 0, 2, 640, 16, 10, top - 24, 1);
        for (size_t n = 0; n < bytes.size(); ++n) {
            const uint8_t byte = bytes[n];
            const int cellX = 10 + static_cast<int>(n % PerRow) * Pitch;
            const int cellY = top + static_cast<int>(n / PerRow) * RowPitch;
            const std::string text(1, static_cast<char>(byte));
            Capture(
                image, 7,
                [&] {
                    if (pass == 0)
                        DrawText(text, 101, 100, 0, 0, 1, 0, 0);
                    else
                        DrawBold(text, 101, 100, 0);
                },
                100, 102, CellColumns, CellRows, cellX, cellY + 14, Scale);
            // Guides on the cell's background: x-height row 8, cap row 6, baseline 14, the
            // pen column 0 and the first column of the next glyph.
            const int nextColumn = 1 + GlyphAdvance(byte) + (pass == 0 ? 1 : 2);
            for (int y = 0; y < CellH; ++y) {
                for (int x = 0; x < CellW; ++x) {
                    Rgb& p = image.Pixels[size_t(cellY + 14 + y) * image.Width + cellX + x];
                    const bool ink = p.R < 40;
                    if (ink) continue;
                    const int row = y / Scale + 2, column = x / Scale;
                    Rgb c = cellBack;
                    if (row == 6 || row == 8 || row == 14) c = guide;
                    if (column == 1 || column == nextColumn) c = advanceMark;
                    if ((x % Scale) == 0 || (y % Scale) == 0)
                        c = {std::uint8_t(c.R - 12), std::uint8_t(c.G - 12), std::uint8_t(c.B - 12)};
                    p = c;
                }
            }
            Capture(
                image, 7, [&] { DrawText(Hex(byte) + " " + text, 2, 0, 0, 0, 1, 0, 0); }, 0, 2, 40, 14, cellX,
                cellY, 1);
        }
    }

    if (!WritePng(image, output)) {
        std::fprintf(stderr, "font_sheet: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("%s\n", output.c_str());
    return 0;
}
