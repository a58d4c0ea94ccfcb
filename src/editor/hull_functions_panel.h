// The special abilities frame of the hulls tab in a PHost game: the hull functions of
// hullfunc.txt or shiplist.txt, a page of them at a time, and the message that tells the
// faults of the file.
#pragma once

#include <string>

// Where the frame puts its parts.
constexpr int HullFunctionLinesPerPage = 4;
constexpr int HullFunctionPlateY = 290;      // the two page plates sit on the frame's top edge
constexpr int HullFunctionPageUpX = 562;
constexpr int HullFunctionPageDownX = 580;
constexpr int HullFunctionPlateSize = 14;

// Draws the frame (20, 297, 580 x 88), caption "Abilità speciali - PHOST :", with the
// current page of the current hull's functions; with more than one page also the page
// number, the keys that turn it and the two page plates. The current page goes back to
// the first whenever another hull is shown.
void DrawHullFunctionsFrame();

// Pages of the current hull (1 when everything fits).
int HullFunctionPageCount();
// Whether the plate for step (-1 up, +1 down) turns the page from the current one.
bool CanTurnHullFunctionPage(int step);
// Turns the page by step and redraws the frame; nothing when there is no such page.
void TurnHullFunctionPage(int step);
// Draws the plate for step (-1 up, +1 down) raised, pressed, or disabled where it
// cannot turn the page.
void DrawHullFunctionPagePlate(int step, bool pressed);

// The text for the screen of one function line: the name with a level restriction, and
// the races that have it when not all, fitted to the frame (the names of the races, or
// shorter forms where they do not fit). Exposed for the tests.
struct HullFunctionLine {
    std::string Label;  // beside the check box
    std::string Races;  // right of it; empty when every race has it on the hull
    int RacesX = 0;
};
HullFunctionLine HullFunctionLineText(int hullNumber, int index);

// The first time a folder is shown: when its hull function file has faults, one message
// names the file and each fault with its line. Redraws the main window after it.
void TellHullFunctionErrors();
// The text of that message (code page 437, "|" between lines).
std::string HullFunctionErrorText();
