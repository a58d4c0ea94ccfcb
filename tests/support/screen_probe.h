// Small helpers of the screen tests: pixel runs as text and script lines for the pointer.
#pragma once

#include <string>

#include "platform/platform.h"

// Palette indices of a run of pixels, one hex digit each: a row to the right of (x, y),
// a column downwards.
inline std::string Row(int x, int y, int count) {
    std::string row;
    for (int i = 0; i < count; ++i) row += "0123456789ABCDEF"[platform::GetPixel(x + i, y) & 15];
    return row;
}
inline std::string Column(int x, int y, int count) {
    std::string column;
    for (int i = 0; i < count; ++i) column += "0123456789ABCDEF"[platform::GetPixel(x, y + i) & 15];
    return column;
}

// Headless script lines.
inline std::string Move(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
inline std::string Click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
