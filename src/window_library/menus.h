// Pop-up menus.
#pragma once

#include <string>
#include <vector>

// An item array: item n (1-based) is items[n - 1]; the count is items.size().
using ItemArray = std::vector<std::string>;

// Returns the chosen item 1..N, 0 cancelled, 255 Backspace exit, or the highlighted item
// on a Right exit. x, y, mode and save are in and out.
int PopupMenu(ItemArray& items, int& x, int& y, int initial, int quiet, int& mode, int& save);

// --- Shared by the pop-up menu and the list box ----------------------------------------

// Removes a leading icon prefix ("@" and three digits, "@011&Apri...") from the item and
// returns the icon number it gave (0 for "@000"); returns -1 and leaves the item alone
// when it has no such prefix.
int StripIconPrefix(std::string& item);

// Menus and lists keep the screen under their box only while the block, reckoned in
// 16-bit words as the original buffer was, stays within this many words.
constexpr int MaxSavedBlockWords = 16000;
// The words reckoned for the block under a box boxWidth wide (the saved rectangle is
// boxWidth + 2 pixels wide) and height pixels high: (floor((boxWidth + 8) / 8) x height
// x 4 + 5) div 2.
int SavedBlockWords(int boxWidth, int height);
