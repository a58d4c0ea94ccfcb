// The kept message of the status line.
#include "editor/status_message.h"

#include "editor/editor_state.h"
#include "window_library/font.h"
#include "window_library/panels.h"

namespace {
// Keeps a single message in the shared Editor state, with a number for the item shown when it was
// told. TellStatus stores both and draws at once; DrawStatusMessage only writes the text, so the
// field must be cleared before it runs.
constexpr int FieldX = 215, FieldY = 410, FieldWidth = 392, FieldHeight = 16;
constexpr int TextX = 219, TextY = 409;

// One number for tab and item: engine 5 gives 2005, hull 5 gives 1005, so a change of tab alone
// counts as another item.
int ShownItem() {
    switch (Editor.CurrentTab) {
        case 2: return 2000 + Editor.CurrentEngine;
        case 3: return 3000 + Editor.CurrentBeam;
        case 4: return 4000 + Editor.CurrentTorpedo;
        default: return 1000 + Editor.CurrentHull;
    }
}
}  // namespace

std::string FittedStatusText(const std::string& text) {
    if (TextWidth(text, 0) <= StatusTextWidthLimit) return text;
    // Bytes go from the end until the rest and the dots fit in 384 pixels.
    std::string cut = text;
    while (!cut.empty() && TextWidth(cut + "...", 0) > StatusTextWidthLimit) cut.pop_back();
    return cut + "...";
}

void TellStatus(const std::string& text) {
    Editor.StatusMessage = FittedStatusText(text);
    Editor.StatusItem = ShownItem();
    DrawFrame(5, FieldX, FieldY, FieldWidth, FieldHeight, "F", 0);
    DrawStatusMessage();
}

void DrawStatusMessage() {
    if (Editor.StatusMessage.empty()) return;
    DrawText(Editor.StatusMessage, TextX, TextY, 0, 0, 1, 7, StatusTextWidthLimit);
}

void ForgetStatusMessage() { Editor.StatusMessage.clear(); }

void ForgetStatusMessageOfAnotherItem() {
    if (Editor.StatusItem != ShownItem()) ForgetStatusMessage();
}
