// The message of the status line: what just happened (a save and where its backup set
// went, an undo or redo, a search without a match, a read-only folder), written into the
// wide field of the status line (215, 410) and kept there while the main window is
// redrawn, until the next message, a step to another item or tab, or the next change.
#pragma once

#include <string>

// The room of a message: the wide field less a margin of 4 pixels on each side.
constexpr int StatusTextWidthLimit = 392 - 8;
// text as it fits into the field: whole, or cut with "..." at its end.
std::string FittedStatusText(const std::string& text);
// Shows text (code page 437) as the message (fitted) and keeps it.
void TellStatus(const std::string& text);
// Draws the kept message into the cleared field (ShowList calls it); nothing without one.
void DrawStatusMessage();
// Forgets the message (the field is cleared at the next redraw).
void ForgetStatusMessage();
// Forgets the message when the main window now shows another tab or item than when it was
// told (an editor that ended on another item, a find that went elsewhere).
void ForgetStatusMessageOfAnotherItem();
