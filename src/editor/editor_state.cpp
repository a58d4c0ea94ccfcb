// The editor's state and the small texts every screen of it shares.
#include "editor/editor_state.h"

#include "editor/undo.h"

EditorState Editor;

void ResetEditorState() {
    Editor = EditorState{};
    ResetChangeHistory();
}

std::string MainWindowTitle() { return std::string("\xCF") + "Kyrel 98 [ " + Folder.DataFolder + " ]"; }

std::string MainTitle() { return "\xCF" "Kyrel 98 [ " + Folder.DataFolder + " ]"; }

std::string NumberText(long long value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}
