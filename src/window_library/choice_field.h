// The choice field: a list box with check-box items and a scroll bar.
#pragma once

#include "window_library/menus.h"

// Returns the chosen item 1..N, 0 cancelled, 255 Backspace in an unframed list.
// x, y, top, framed, rows, scrollWidth and save are in and out.
int ListBox(ItemArray& items, int& x, int& y, int& top, int& framed, int& rows, int width,
            int& scrollWidth, int& save);
