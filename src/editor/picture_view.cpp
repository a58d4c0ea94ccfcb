// Hull pictures on the screen: the picture buffer of the data layer drawn inside a black
// sunken frame, or "Not available" in its place.
#include "editor/picture_view.h"

#include <cstddef>

#include "platform/platform.h"
#include "shiplist/hull_pictures.h"
#include "window_library/input.h"
#include "window_library/panels.h"
#include "window_library/screen.h"

namespace {

constexpr int SunkenField = 3;
constexpr int FrameMargin = 5;
constexpr int FrameWidth = 115;  // a 105 x 94 picture and 5 pixels all round
constexpr int FrameHeight = 104;
constexpr int PictureColourCount = 5;

// PictureColours gives a zero-based array while the palette entries start at 1, so colours[0] goes
// to entry 1 and colours[4] to entry 5. The buffer must already hold the record.
void SetPictureColours(int hullNumber) {
    const auto colours = PictureColours(Pictures.PictureBuffer.data(), hullNumber);
    for (int colour = 1; colour <= PictureColourCount; ++colour) {
        const auto& rgb = colours[static_cast<size_t>(colour - 1)];
        platform::SetPaletteEntry(colour, rgb[0], rgb[1], rgb[2]);
    }
}

void DrawNotAvailable(int x, int y) {
    DrawFrame(SunkenField, x - FrameMargin, y - FrameMargin, FrameWidth, FrameHeight, "Not available", 8);
}

// SetColourScheme takes the roles one by one, so the defaults are set first, read back and passed
// on with only the face changed. The scheme is shared, so the caller must restore the default
// afterwards.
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

// The flag is set before PutPicture, which would otherwise draw "Not available". A platform
// failure in any step clears it again, so later redraws do not show a buffer that was only partly
// loaded.
void LoadHullPicture(int x, int y, int pictureNumber, int hullNumber) {
    try {
        LoadPictureRecord(pictureNumber);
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
    // The frame starts 5 pixels up and left of the image: a picture at (30, 105) gets its frame at
    // (25, 100).
    DrawFrame(SunkenField, x - FrameMargin, y - FrameMargin, FrameWidth, FrameHeight, "", 0);
    HideMouse();
    try {
        platform::PutBlock(x, y, Pictures.PictureBuffer.data(), PictureImageBytes);
    } catch (...) {
        // The pointer and the default scheme are restored before the exception goes on, since
        // LoadHullPicture may catch it and draw the replacement field with them.
        ShowMouse();
        SetDefaultColourScheme();
        throw;
    }
    ShowMouse();
    SetDefaultColourScheme();
}
