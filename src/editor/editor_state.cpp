// The editor's state and the small texts every screen of it shares.
#include "editor/editor_state.h"

#include "editor/undo.h"
#include "window_library/font.h"
#include "window_library/windows.h"

EditorState Editor;

void ResetEditorState() {
    Editor = EditorState{};
    ResetChangeHistory();
}

std::string MainWindowTitle() { return MainTitle(); }

std::string MainTitle() {
    const std::string head = "\xCF" "Kyrel 98 [ ";
    const std::string tail = " ]";
    const std::string& folder = Folder.DataFolder;
    const int room = TitleTextRoom(MainWindowWidth, MainWindowIcon, true);
    auto fits = [&](const std::string& shown) { return TextWidth(shown.substr(1), 1) + 1 <= room; };
    if (fits(head + folder + tail)) return head + folder + tail;
    // A long folder keeps its end, where the game's own folders are: "...\GAMES\VGAP\".
    size_t from = 0;
    while (from < folder.size() && !fits(head + "..." + folder.substr(from) + tail)) ++from;
    // Whole names read better: start at a backslash if one follows within the part kept
    // (and is not the last byte, so that the last name stays).
    const size_t slash = folder.find('\\', from);
    if (from > 0 && slash != std::string::npos && slash + 1 < folder.size()) from = slash;
    return head + "..." + folder.substr(from) + tail;
}

std::string NumberText(long long value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}
