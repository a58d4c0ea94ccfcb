// The library-wide look: the colour scheme that every widget reads when it draws, the
// application's palette, the icon file and the caption language of the message box.
#pragma once

#include <cstdint>
#include <string>

// The 17 colour roles, in the order of SetColourScheme's arguments.
struct ColourSchemeRoles {
    int16_t ActiveTitleBack = 0;
    int16_t InactiveTitleBack = 0;
    int16_t ActiveTitleText = 0;
    int16_t InactiveTitleText = 0;
    int16_t Face = 0;
    int16_t Text = 0;
    int16_t OuterEdge = 0;
    int16_t ItemText = 0;
    int16_t HighlightBack = 0;
    int16_t HighlightText = 0;
    int16_t DisabledText = 0;
    int16_t ControlFace = 0;
    int16_t Shadow = 0;
    int16_t Light = 0;
    int16_t ControlText = 0;
    int16_t ActiveTitlePattern = 0;
    int16_t InactiveTitlePattern = 0;
};

// All state of the window library. Everything starts zero / empty.
struct LibraryState {
    ColourSchemeRoles ColourScheme;
    std::string IconFile;      // empty: no icons
    int16_t LanguageFlag = 0;  // 1 Italian captions, else English
    bool MousePresent = false;
    bool MouseProbed = false;
};
extern LibraryState Library;

// Back to the start-of-run state (tests).
void ResetLibraryState();

void SetColourScheme(int16_t activeTitleBack, int16_t inactiveTitleBack, int16_t activeTitleText,
                     int16_t inactiveTitleText, int16_t face, int16_t text, int16_t outerEdge,
                     int16_t itemText, int16_t highlightBack, int16_t highlightText,
                     int16_t disabledText, int16_t controlFace, int16_t shadow, int16_t light,
                     int16_t controlText, int16_t activeTitlePattern, int16_t inactiveTitlePattern);
// The application's default scheme: 0, 0, 15, 7, 7, 0, 0, 0, 9, 15, 8, 7, 8, 15, 0, 9, 8.
void SetDefaultColourScheme();
// Graphics mode, palette entries 6 to 15 in ascending order, default scheme: the screen
// set-up of start-up, run again after the help viewer.
void SetUpScreen();

void SetIconFile(const std::string& name);
void SetLanguage(int16_t flag);
std::string LibraryVersion();
