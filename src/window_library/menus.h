// Pop-up menus.
#pragma once

#include <string>
#include <vector>

// An item array: item n (1-based) is items[n - 1]; the count is items.size().
using ItemArray = std::vector<std::string>;

// Returns the chosen item 1..N, 0 cancelled, 255 Backspace exit, or the highlighted item
// on a Right exit. x, y, mode and save are in and out.
int PopupMenu(ItemArray& items, int& x, int& y, int initial, int quiet, int& mode, int& save);
