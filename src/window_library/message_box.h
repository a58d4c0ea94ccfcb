// The modal message box.
#pragma once

#include <string>

// Button codes.
enum ButtonCode : int { Closed = 0, OkButton = 1, CancelButton = 2, EndButton = 3, RetryButton = 4,
                        IgnoreButton = 5, YesButton = 6, NoButton = 7 };

int MessageBox(const std::string& title, const std::string& text, int buttonSet, int icon, int titleIcon);
