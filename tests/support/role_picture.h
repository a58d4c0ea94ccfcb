// Pixel pictures of the widget tests: one mark per palette index, so that a figure reads
// like a drawing when a test fails.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace role_picture {

constexpr char RoleMarks[] = "o.,sL#t iTcdAI*+";  // one mark per palette index 0..15

inline char Mark(int x, int y) { return RoleMarks[platform::GetPixel(x, y) & 15]; }

// The marks of rows y1..y2, columns x1..x2, one line per row.
inline std::string Picture(int x1, int y1, int x2, int y2) {
    std::string picture;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) picture += Mark(x, y);
        picture += '\n';
    }
    return picture;
}

// The expected rows as one picture.
inline std::string Lines(const std::vector<std::string>& rows) {
    std::string picture;
    for (const std::string& row : rows) picture += row + '\n';
    return picture;
}

// The marks of column x, rows y1..y2, as one string (row y1 first).
inline std::string Column(int x, int y1, int y2) {
    std::string column;
    for (int y = y1; y <= y2; ++y) column += Mark(x, y);
    return column;
}

}  // namespace role_picture
