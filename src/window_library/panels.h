// Frames, plates, fields, bars and buttons, drawn in the colours of the colour scheme.
#pragma once

#include <string>

// Draws one static figure at (x, y), covering x..x+w and y..y+h:
//   1 caption frame, text = caption on its top edge (may be empty)
//   2 plate, text = centred caption, value = 0 raised, 1 pressed, 2 pressed with a light
//     frame, 3 raised and disabled (other values draw a raised plate)
//   3 sunken field, text centred (may be empty)
//   4 vertical scroll bar, text = page ratio as a decimal number, value = position 1..100
//   5 status panel with a segmented progress bar, value = percent 0..100; a non-empty
//     text only asks for the panel's frame and is never shown
//   6 check box with the label text, value non-zero = ticked
//   7 radio button with the label text, value 1 = selected
//   8 horizontal scroll bar, as 4
//   9 drop-down field with its button, text = current choice
//  10 vertical scroll bar with rounded thumb arithmetic, as 4
//  11 status panel with a solid progress bar, as 5
// A page ratio that is no positive number draws the bar without a thumb. Any other
// style draws nothing. The pointer is hidden while drawing; calls nest.
void DrawFrame(int style, int x, int y, int w, int h, const std::string& text, int value);

// Draws one button figure:
//   1 bevelled button with cut corners, text = caption, state non-zero = pressed
//   2 tab strip with its panel, text = labels separated by "|", state = number of the
//     selected tab from 1; a number beyond the last tab becomes 1, in state as well
//   3 one tab, text = label, state non-zero = selected (w and h unused)
//   4 bevel outline, state 0 raised, non-zero sunken (h = 1: an etched separator)
//   5 rounded outline, state = its colour
// Any other style draws nothing. Only style 2 changes state.
void DrawButton(int style, int x, int y, int w, int h, const std::string& text, int& state);
inline void DrawButton(int style, int x, int y, int w, int h, const std::string& text, int&& state) {
    DrawButton(style, x, y, w, h, text, state);
}
