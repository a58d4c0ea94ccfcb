// The tabbed item list window and the race hull list.
#pragma once

#include <array>
#include <string>
#include <vector>

// The captions of the four tabs in the interface language, parted by "|"; their hot-key
// letters are the Alt keys of the tabs ("&Scafi|&Motori|&Armi a raggi|&Lancia-siluri").
std::string TabCaptions();
// The captions one by one.
std::vector<std::string> TabCaptionList();
// The band of x (first, last) over which each tab reacts to the mouse in the main loop.
std::array<std::array<int, 2>, 4> TabZones();

// Draws the tab strip with the current tab, clears the status line and draws the detail
// panel of the current item. Mode 2 first restores the default colour scheme and redraws
// the main window's title bar as active; modes 0 and 1 draw alike.
void ShowList(int mode);
// The pop-up list of the hulls that race (1..11) may build; choosing one makes it the
// current hull. Redraws the whole main window before returning.
void ShowRaceHulls(int race);
