// The modal input box: a prompt and a one-line field. An empty result means cancel.
#pragma once

#include <string>

std::string InputBox(const std::string& title, const std::string& prompt, const std::string& initial, int icon);
