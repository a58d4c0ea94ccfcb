// The library-wide look: colour scheme, the application's palette, icon file and caption
// language. Nothing here draws; every widget reads ColourScheme at the moment it draws.
#include "window_library/screen.h"

#include "platform/platform.h"

LibraryState Library;

void ResetLibraryState() { Library = LibraryState{}; }

void SetColourScheme(int16_t activeTitleBack, int16_t inactiveTitleBack, int16_t activeTitleText,
                     int16_t inactiveTitleText, int16_t face, int16_t text, int16_t outerEdge,
                     int16_t itemText, int16_t highlightBack, int16_t highlightText, int16_t disabledText,
                     int16_t controlFace, int16_t shadow, int16_t light, int16_t controlText,
                     int16_t activeTitlePattern, int16_t inactiveTitlePattern) {
    ColourSchemeRoles& scheme = Library.ColourScheme;
    scheme.ActiveTitleBack = activeTitleBack;
    scheme.InactiveTitleBack = inactiveTitleBack;
    scheme.ActiveTitleText = activeTitleText;
    scheme.InactiveTitleText = inactiveTitleText;
    scheme.Face = face;
    scheme.Text = text;
    scheme.OuterEdge = outerEdge;
    scheme.ItemText = itemText;
    scheme.HighlightBack = highlightBack;
    scheme.HighlightText = highlightText;
    scheme.DisabledText = disabledText;
    scheme.ControlFace = controlFace;
    scheme.Shadow = shadow;
    scheme.Light = light;
    scheme.ControlText = controlText;
    scheme.ActiveTitlePattern = activeTitlePattern;
    scheme.InactiveTitlePattern = inactiveTitlePattern;
}

void SetDefaultColourScheme() { SetColourScheme(0, 0, 15, 7, 7, 0, 0, 0, 9, 15, 8, 7, 8, 15, 0, 9, 8); }

namespace {

// The application's colours for palette entries 6 to 15 (6-bit red, green, blue). Entry 0
// stays the mode's black; entries 1 to 5 are left to the hull picture, which sets them
// from each picture it shows.
struct PaletteColour {
    int Entry, Red, Green, Blue;
};
constexpr PaletteColour ApplicationPalette[] = {
    {6, 37, 18, 3},    // brown
    {7, 50, 49, 47},   // light warm grey
    {8, 38, 36, 31},   // mid warm grey
    {9, 0, 0, 62},     // blue
    {10, 12, 55, 12},  // green
    {11, 17, 17, 17},  // dark grey
    {12, 58, 0, 0},    // red
    {13, 11, 11, 11},  // very dark grey
    {14, 60, 59, 0},   // yellow
    {15, 57, 57, 57},  // near white
};

}  // namespace

void SetUpScreen() {
    platform::EnterGraphicsMode();
    for (const PaletteColour& colour : ApplicationPalette) {
        platform::SetPaletteEntry(colour.Entry, colour.Red, colour.Green, colour.Blue);
    }
    SetDefaultColourScheme();
}

// The name is kept exactly as the caller wrote it, not as the directory search found it:
// the icon reader opens it afresh each time through the same case-insensitive lookup.
void SetIconFile(const std::string& name) {
    Library.IconFile = platform::FileExists(name) ? name : std::string();
}

void SetLanguage(int16_t flag) { Library.LanguageFlag = flag; }

std::string LibraryVersion() { return "4.10.011"; }
