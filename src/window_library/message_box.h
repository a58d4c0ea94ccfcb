// The modal message box.
#pragma once

#include <string>
#include <vector>

// Button codes.
enum ButtonCode : int { Closed = 0, OkButton = 1, CancelButton = 2, EndButton = 3, RetryButton = 4,
                        IgnoreButton = 5, YesButton = 6, NoButton = 7 };

// Shows the box centred on the screen and waits for a button (click, hot key, Enter) or
// for Esc / the close box (Closed). buttonSet 0..5 picks the buttons; icon is the body
// icon and titleIcon the title bar's (0 or less: none). The box stays on the screen.
int MessageBox(const std::string& title, const std::string& text, int buttonSet, int icon, int titleIcon);

// Where the message box puts its parts for a given title, text and button set.
struct MessageBoxLayout {
    int X = 0, Y = 0, W = 0, H = 0;  // the window
    double Centre = 0;               // X + W / 2, unrounded: the buttons' hit ranges use it
    std::vector<std::string> Lines;  // the text split at "|", marks still in place
    std::vector<int> ButtonCodes;    // left to right
    std::vector<int> ButtonLefts;    // left edges of the 85 x 22 plates
    int ButtonTop = 0;
    int EnterCode = Closed;          // the button that Enter chooses (Closed: none)
};
MessageBoxLayout LayOutMessageBox(const std::string& title, const std::string& text, int buttonSet);

// The caption of a button in the language of Library.LanguageFlag ("&Annulla" / "&Cancel"):
// Italian for the flag 1; otherwise the interface language's caption where its catalogue
// has one ("&Abbrechen"), else the library's English one.
std::string ButtonCaption(int buttonCode);

// Splits a message or prompt at every "|": n marks give n + 1 lines, empty pieces included.
std::vector<std::string> SplitMessageLines(const std::string& text);
