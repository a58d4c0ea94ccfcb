// The modal input box: a prompt and a one-line field. An empty result means cancel.
#pragma once

#include <string>

// With selectInitial the initial text starts selected: the first character typed replaces
// it (a search offering the last text), as a click on the field would select it.
std::string InputBox(const std::string& title, const std::string& prompt, const std::string& initial, int icon,
                     bool selectInitial = false);
