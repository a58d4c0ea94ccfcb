// Hull pictures: a record of RESOURCE.PLN goes through the memory-block file temp.pln
// into the picture buffer, its colours into palette entries 1 to 5, its image onto the
// screen inside a black sunken frame.
#include "shiplist/hull_pictures.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shiplist/file_handle.h"
#include "shiplist/ship_list.h"
#include "window_library/input.h"
#include "window_library/panels.h"
#include "window_library/screen.h"

PictureState Pictures;

namespace {

constexpr int SunkenField = 3;
constexpr int FrameMargin = 5;
constexpr int FrameWidth = 115;  // a 105 x 94 picture and 5 pixels all round
constexpr int FrameHeight = 104;
constexpr int PictureColourCount = 5;

// The memory-block header records where the bytes lay in memory; nobody reads it back.
constexpr uint16_t BlockSegment = 0;
constexpr uint16_t BlockOffset = 0;

std::string ResourcePath() {
    switch (Folder.PictureSource) {
        case 1:
            return Folder.DataFolder + "RESOURCE.PLN";
        case 2:
            return "RESOURCE.PLN";
        default:
            throw platform::Failure(platform::FileNotFound, "no RESOURCE.PLN", "RESOURCE.PLN");
    }
}

std::array<uint8_t, PictureBytes> ReadPictureRecord(int pictureNumber) {
    if (pictureNumber < 1) throw platform::Failure(platform::IllegalFunctionCall, "picture number below 1");
    const std::string path = ResourcePath();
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

// Three hulls keep their colour words in another order in the game's file: the editor
// exchanges them by hull number, whatever picture the hull shows.
void SetPictureColours(int hullNumber) {
    for (int colour = 1; colour <= PictureColourCount; ++colour) {
        const uint8_t* words = Pictures.PictureBuffer.data() + PictureColoursOffset + 6 * (colour - 1);
        int c1 = GetInt16(words);
        int c2 = GetInt16(words + 2);
        int c3 = GetInt16(words + 4);
        if (hullNumber == 49 || hullNumber == 104) std::swap(c1, c3);
        if (hullNumber == 105) std::swap(c1, c2);
        platform::SetPaletteEntry(colour, c1, c3, c2);
    }
}

void DrawNotAvailable(int x, int y) {
    DrawFrame(SunkenField, x - FrameMargin, y - FrameMargin, FrameWidth, FrameHeight, "Not available", 8);
}

void SetSchemeWithBlackFace() {
    SetDefaultColourScheme();
    ColourSchemeRoles roles = Library.ColourScheme;
    roles.Face = 0;
    SetColourScheme(roles.ActiveTitleBack, roles.InactiveTitleBack, roles.ActiveTitleText,
                    roles.InactiveTitleText, roles.Face, roles.Text, roles.OuterEdge, roles.ItemText,
                    roles.HighlightBack, roles.HighlightText, roles.DisabledText, roles.ControlFace,
                    roles.Shadow, roles.Light, roles.ControlText, roles.ActiveTitlePattern,
                    roles.InactiveTitlePattern);
}

}  // namespace

void LoadHullPicture(int x, int y, int pictureNumber, int hullNumber) {
    try {
        Pictures.PictureHeld = false;
        const std::array<uint8_t, PictureBytes> record = ReadPictureRecord(pictureNumber);
        const std::string scratch = platform::ScratchFile("temp.pln");
        platform::SaveMemoryBlock(scratch, BlockSegment, BlockOffset, record.data(), PictureBytes);
        const std::vector<uint8_t> loaded = platform::LoadMemoryBlock(scratch);
        std::copy_n(loaded.begin(), std::min(loaded.size(), Pictures.PictureBuffer.size()),
                    Pictures.PictureBuffer.begin());
        if (loaded.size() < Pictures.PictureBuffer.size())
            throw platform::Failure(platform::InputPastEndOfFile, "memory block shorter than a picture",
                                    scratch);
        SetPictureColours(hullNumber);
        Pictures.PictureHeld = true;
        PutPicture(x, y);
    } catch (const platform::Failure&) {
        Pictures.PictureHeld = false;
        DrawNotAvailable(x, y);
    }
}

void PutPicture(int x, int y) {
    if (!Pictures.PictureHeld) {
        DrawNotAvailable(x, y);
        return;
    }
    SetSchemeWithBlackFace();
    DrawFrame(SunkenField, x - FrameMargin, y - FrameMargin, FrameWidth, FrameHeight, "", 0);
    HideMouse();
    try {
        platform::PutBlock(x, y, Pictures.PictureBuffer.data(), PictureImageBytes);
    } catch (...) {
        ShowMouse();
        SetDefaultColourScheme();
        throw;
    }
    ShowMouse();
    SetDefaultColourScheme();
}
