// The kept message of the status line.
#include "editor/status_message.h"

#include "editor/editor_state.h"
#include "window_library/font.h"
#include "window_library/panels.h"

namespace {
constexpr int FieldX = 215, FieldY = 410, FieldWidth = 392, FieldHeight = 16;
constexpr int TextX = 219, TextY = 409;
// The text stays two pixels inside the field's right edge.
constexpr int TextWidthLimit = FieldWidth - 8;
}  // namespace

void TellStatus(const std::string& text) {
    Editor.StatusMessage = text;
    DrawFrame(5, FieldX, FieldY, FieldWidth, FieldHeight, "F", 0);
    DrawStatusMessage();
}

void DrawStatusMessage() {
    if (Editor.StatusMessage.empty()) return;
    DrawText(Editor.StatusMessage, TextX, TextY, 0, 0, 1, 7, TextWidthLimit);
}

void ForgetStatusMessage() { Editor.StatusMessage.clear(); }
