// Screenshots: the screen as a person sees it, palette applied and without the pointer.
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/host.h"
#include "platform/platform.h"
#include "platform/transaction.h"

namespace platform {

// Turns the screen's palette indices into packed 8-bit RGB, encodes that as a PNG in memory and
// then hands the bytes to the host file writer. SaveScreenshot runs the whole path, while
// EncodePng and WritePng take RGB rows from the caller. Encoding finishes before the file is
// touched, so a picture that cannot be encoded throws and leaves the target alone.
std::vector<uint8_t> ScreenRgb() {
    const Screen& screen = TheScreen();
    std::array<std::array<uint8_t, 3>, 16> colours{};
    // Sixteen conversions up front leave one lookup per pixel; a DAC value of 42 becomes 170.
    for (size_t i = 0; i < 16; ++i)
        for (size_t k = 0; k < 3; ++k) colours[i][k] = DacTo8Bit(screen.Palette[i][k]);
    std::vector<uint8_t> rgb(screen.Pixels.size() * 3);
    uint8_t* out = rgb.data();
    for (uint8_t pixel : screen.Pixels) {
        const auto& c = colours[pixel & 15];
        *out++ = c[0];
        *out++ = c[1];
        *out++ = c[2];
    }
    return rgb;
}

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}
// Memory needs no flushing, but a null callback would make libpng flush the vector as if it were a
// FILE.
void NoFlush(png_structp) {}

// libpng reports errors by longjmp; everything that needs cleaning up is owned outside
// the function that may be jumped out of.
bool EncodePngRows(std::vector<uint8_t>& bytes, int width, int height, const std::vector<uint8_t>& rgb) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Must be armed before the calls below, whose errors land here a second time with a nonzero
    // result. Neither pointer changes after this, so both are still valid to destroy.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgb) {
    std::vector<uint8_t> bytes;
    // The signs are tested first because a negative size would wrap in the casts. The length test
    // keeps every row pointer inside rgb: 640 x 480 needs 921600 bytes, and any surplus is
    // ignored.
    if (width <= 0 || height <= 0 || rgb.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3 ||
        !EncodePngRows(bytes, width, height, rgb))
        throw Failure(DeviceIOError, "cannot encode a PNG picture");
    return bytes;
}

void SaveScreenshot(const std::string& hostPath) { WritePng(hostPath, ScreenWidth, ScreenHeight, ScreenRgb()); }

// Through the one writer: whole or not at all, a FIFO or a device written in place.
void WritePng(const std::string& hostPath, int width, int height, const std::vector<uint8_t>& rgb) {
    const std::vector<uint8_t> bytes = EncodePng(width, height, rgb);
    WriteHostFile(hostPath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace platform
