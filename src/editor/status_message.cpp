// The kept message of the status line.
#include "editor/status_message.h"

#include "editor/editor_state.h"
#include "window_library/font.h"
#include "window_library/panels.h"

namespace {
constexpr int FieldX = 215, FieldY = 410, FieldWidth = 392, FieldHeight = 16;
constexpr int TextX = 219, TextY = 409;
}  // namespace

std::string FittedStatusText(const std::string& text) {
    if (TextWidth(text, 0) <= StatusTextWidthLimit) return text;
    std::string cut = text;
    while (!cut.empty() && TextWidth(cut + "...", 0) > StatusTextWidthLimit) cut.pop_back();
    return cut + "...";
}

void TellStatus(const std::string& text) {
    Editor.StatusMessage = FittedStatusText(text);
    DrawFrame(5, FieldX, FieldY, FieldWidth, FieldHeight, "F", 0);
    DrawStatusMessage();
}

void DrawStatusMessage() {
    if (Editor.StatusMessage.empty()) return;
    DrawText(Editor.StatusMessage, TextX, TextY, 0, 0, 1, 7, StatusTextWidthLimit);
}

void ForgetStatusMessage() { Editor.StatusMessage.clear(); }
