// RESOURCE.PLN records of any size and content, loaded and drawn as hull pictures (the
// record through the data layer, its block onto the platform's screen).
//
// Input: one byte choosing the hull (1, 49, 104 or 105: the palette cases), one byte
// choosing picture 1 or 2, then the bytes of the file.
//
// Properties: loading never ends the program; a picture is held only when the whole
// record was there; drawing the held picture again never fails; the picture as RGB (the
// command line's pictures) has the size its block states.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "shiplist/hull_pictures.h"

namespace {

// A 105 x 94 picture: planes of stripes, five valid colours.
fuzz::Bytes PictureRecord(int width, int height) {
    fuzz::Bytes record(PictureRecordSize, 0);
    record[0] = static_cast<uint8_t>(width);
    record[1] = static_cast<uint8_t>(width >> 8);
    record[2] = static_cast<uint8_t>(height);
    record[3] = static_cast<uint8_t>(height >> 8);
    for (std::size_t i = 4; i < 5300; ++i) record[i] = static_cast<uint8_t>(i * 37);
    for (std::size_t i = 5300; i < 5330; i += 2) record[i] = static_cast<uint8_t>(i % 64);
    return record;
}

fuzz::Bytes Input(uint8_t hull, uint8_t picture, const fuzz::Bytes& file) {
    fuzz::Bytes input = {hull, picture};
    input.insert(input.end(), file.begin(), file.end());
    return input;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const fuzz::Bytes picture = PictureRecord(105, 94);
    fuzz::Bytes two = picture;
    two.insert(two.end(), picture.begin(), picture.end());
    fuzz::WriteSeeds({{"one", Input(0, 0, picture)},
                      {"two-exchanged", Input(1, 1, two)},
                      {"cut-short", Input(3, 0, fuzz::Bytes(picture.begin(), picture.begin() + 5000))},
                      {"wide", Input(2, 0, PictureRecord(640, 8))}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    static const int Hulls[] = {1, 49, 104, 105};
    const int hull = Hulls[data[0] % 4];
    const int picture = 1 + data[1] % 2;
    fuzz::FreshState();
    fuzz::WriteFolderFile("RESOURCE.PLN", data + 2, size - 2);

    // As the editor's picture view does it: the record loaded, its block drawn.
    const auto show = [&](int x, int y) {
        try {
            LoadPictureRecord(picture);
            Pictures.PictureHeld = true;
            platform::PutBlock(x, y, Pictures.PictureBuffer.data(), PictureImageBytes);
        } catch (const platform::Failure&) {
            Pictures.PictureHeld = false;
        }
    };
    show(30, 105);
    const std::size_t recordEnd = static_cast<std::size_t>(picture - 1) * PictureRecordSize + PictureBytes;
    if (Pictures.PictureHeld) {
        FUZZ_CHECK(size - 2 >= recordEnd);
        platform::PutBlock(65, 85, Pictures.PictureBuffer.data(), PictureImageBytes);
    }
    show(600, 470);  // mostly off the screen

    if (size - 2 >= recordEnd) {
        int width = 0, height = 0;
        std::vector<uint8_t> rgb;
        if (PictureRgb(data + 2 + recordEnd - PictureBytes, hull, platform::TheScreen().Palette, width, height, rgb))
            FUZZ_CHECK(rgb.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    }
    return 0;
}
