// One-line text field, edited in place.
#pragma once

#include <string>

// Returns the edited text after Enter, the initial text after Esc.
std::string TextField(int x, int y, int w, int h, const std::string& text);
