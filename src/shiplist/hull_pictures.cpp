// Hull pictures: a record of RESOURCE.PLN goes through the memory-block file temp.pln
// into the picture buffer; its colours and its pixels are decoded from there. Showing
// it is the editor's (its picture view). The records read are kept for the session, so
// stepping back to a hull costs no file access.
#include "shiplist/hull_pictures.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shiplist/file_handle.h"
#include "shiplist/ship_list.h"

// Brings one picture record from disk into a single shared buffer and draws it framed on the
// screen, or turns a record into RGB without using the screen. LoadHullPicture reads, sets the
// palette and draws; PutPicture redraws from the buffer as long as PictureHeld is true.
// PictureColours serves both the palette and PictureRgb, so the two give a hull the same colours.
PictureState Pictures;

namespace {

constexpr int PictureColourCount = 5;
constexpr size_t MaxDecodedPictures = 1024;

// The memory-block header records where the bytes lay in memory; nobody reads it back.
constexpr uint16_t BlockSegment = 0;
constexpr uint16_t BlockOffset = 0;

std::array<uint8_t, PictureBytes> ReadPictureRecord(int pictureNumber) {
    if (pictureNumber < 1) throw platform::Failure(platform::IllegalFunctionCall, "picture number below 1");
    const std::string path = ResourceFilePath();
    std::array<uint8_t, PictureBytes> record{};
    FileHandle file(platform::OpenForReading(path));
    const int64_t position = static_cast<int64_t>(pictureNumber - 1) * PictureRecordSize;
    const size_t got = platform::ReadAt(file.Get(), position, record.data(), record.size());
    file.Close();
    // A record cut off by the end of the file is not a picture.
    if (got < record.size())
        throw platform::Failure(platform::InputPastEndOfFile, "picture record beyond the end of the file",
                                path);
    return record;
}

}  // namespace

std::string ResourceFilePath() {
    switch (Folder.PictureSource) {
        case 1:
            return (Folder.PictureFolder.empty() ? Folder.DataFolder : Folder.PictureFolder) + "RESOURCE.PLN";
        case 2:
            return "RESOURCE.PLN";
        default:
            throw platform::Failure(platform::FileNotFound, "no RESOURCE.PLN", "RESOURCE.PLN");
    }
}

// Three hulls keep their colour words in another order in the game's file: the editor
// exchanges them by hull number, whatever picture the hull shows.
std::array<std::array<int, 3>, 5> PictureColours(const uint8_t* record, int hullNumber) {
    std::array<std::array<int, 3>, 5> colours{};
    for (int colour = 1; colour <= PictureColourCount; ++colour) {
        const uint8_t* words = record + PictureColoursOffset + 6 * (colour - 1);
        int c1 = GetInt16(words);
        int c2 = GetInt16(words + 2);
        int c3 = GetInt16(words + 4);
        // With the words 10, 20, 30 an ordinary hull gives red 10, green 30, blue 20; hull 49
        // gives 30, 10, 20 and hull 105 gives 20, 30, 10.
        if (hullNumber == 49 || hullNumber == 104) std::swap(c1, c3);
        if (hullNumber == 105) std::swap(c1, c2);
        colours[static_cast<size_t>(colour - 1)] = {c1, c3, c2};
    }
    return colours;
}

bool PictureRgb(const uint8_t* record, int hullNumber, const std::array<std::array<uint8_t, 3>, 16>& palette,
                int& width, int& height, std::vector<uint8_t>& rgb) {
    const int w = GetInt16(record);
    const int h = GetInt16(record + 2);
    if (w <= 0 || h <= 0) return false;
    const std::size_t planeRow = (static_cast<std::size_t>(w) + 7) / 8;
    // Each of the four planes rounds a row up to whole bytes: 105 pixels need 14, so 94 rows end
    // at 4 + 94 x 4 x 14 = 5268 of 5300 bytes. The test keeps the pixel loop inside the image
    // part.
    if (4 + static_cast<std::size_t>(h) * 4 * planeRow > PictureImageBytes) return false;
    std::array<std::array<uint8_t, 3>, 16> colours = palette;
    const auto pictureColours = PictureColours(record, hullNumber);
    for (std::size_t f = 0; f < pictureColours.size(); ++f) {
        for (std::size_t k = 0; k < 3; ++k) {
            const int component = pictureColours[f][k];
            if (component < 0 || component > 63) return false;
            colours[f + 1][k] = static_cast<uint8_t>(component);
        }
    }
    width = w;
    height = h;
    rgb.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3, 0);
    uint8_t* pixel = rgb.data();
    for (std::size_t y = 0; y < static_cast<std::size_t>(h); ++y) {
        const uint8_t* row = record + 4 + y * 4 * planeRow;
        for (std::size_t x = 0; x < static_cast<std::size_t>(w); ++x) {
            std::size_t index = 0;
            // The leftmost pixel is the highest bit: x = 10 is bit 0x20 of byte 1 in each plane.
            // Bits set in planes 0 and 2 give colour 1 + 4 = 5.
            for (std::size_t plane = 0; plane < 4; ++plane)
                if (row[plane * planeRow + x / 8] & (0x80 >> (x % 8))) index |= std::size_t{1} << plane;
            for (std::size_t k = 0; k < 3; ++k) *pixel++ = platform::DacTo8Bit(colours[index][k]);
        }
    }
    return true;
}

void ForgetDecodedPictures() {
    Pictures.Decoded.clear();
    Pictures.DecodedSource = -1;
    Pictures.DecodedFile.clear();
}

void LoadPictureRecord(int pictureNumber) {
    Pictures.PictureHeld = false;
    // The records kept belong to one file: another one (another folder, the current
    // directory's) starts afresh.
    const std::string file = Folder.PictureSource == 1 || Folder.PictureSource == 2 ? ResourceFilePath() : "";
    if (Pictures.DecodedSource != Folder.PictureSource || Pictures.DecodedFile != file) {
        ForgetDecodedPictures();
        Pictures.DecodedSource = Folder.PictureSource;
        Pictures.DecodedFile = file;
    }
    if (const auto known = Pictures.Decoded.find(pictureNumber); known != Pictures.Decoded.end()) {
        Pictures.PictureBuffer = known->second;
        return;
    }
    const std::array<uint8_t, PictureBytes> record = ReadPictureRecord(pictureNumber);
    const std::string scratch = platform::ScratchFile("temp.pln");
    platform::SaveMemoryBlock(scratch, BlockSegment, BlockOffset, record.data(), PictureBytes);
    const std::vector<uint8_t> loaded = platform::LoadMemoryBlock(scratch);
    std::copy_n(loaded.begin(), std::min(loaded.size(), Pictures.PictureBuffer.size()),
                Pictures.PictureBuffer.begin());
    if (loaded.size() < Pictures.PictureBuffer.size())
        throw platform::Failure(platform::InputPastEndOfFile, "memory block shorter than a picture", scratch);
    // A game's file holds about a hundred pictures; a list naming more than the file can
    // hold finds them beyond its end, so the session keeps at most this many.
    if (Pictures.Decoded.size() < MaxDecodedPictures) Pictures.Decoded[pictureNumber] = Pictures.PictureBuffer;
}
