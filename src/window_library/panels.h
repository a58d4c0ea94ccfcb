// Frames, plates, fields, bars and buttons, drawn in the colours of the colour scheme.
#pragma once

#include <string>

// Styles 0..10: caption frame, plate (value = state 0..3), ... (see panels.cpp).
void DrawFrame(int style, int x, int y, int w, int h, const std::string& text, int value);
// Styles 0..4. The tab strip (style 2) writes its corrected selection back into state.
void DrawButton(int style, int x, int y, int w, int h, const std::string& text, int& state);
inline void DrawButton(int style, int x, int y, int w, int h, const std::string& text, int&& state) {
    DrawButton(style, x, y, w, h, text, state);
}
