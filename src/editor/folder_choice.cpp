// Asking which folder or file a DOS text means when the host has several that fit.
#include "editor/folder_choice.h"

#include <vector>

#include "i18n/translate.h"
#include "platform/platform.h"
#include "window_library/input.h"
#include "window_library/menus.h"
#include "window_library/message_box.h"

namespace {

constexpr size_t MaxShownLength = 60;
constexpr int QuestionIcon = 3;
constexpr int FolderIcon = 7;  // the icon of the folder questions

// A host path as the list shows it: what code page 437 lacks in braces, the start cut
// off when it is long (the end is where names differ).
std::string ShownPath(const std::string& hostPath) {
    std::string shown = platform::ShowableHostPath(hostPath);
    if (shown.size() > MaxShownLength) shown = "..." + shown.substr(shown.size() - (MaxShownLength - 3));
    return shown;
}

// The explanation, then a list of the candidates (host paths as shown by ShownPath).
// Returns the index chosen, or -1.
int AskWhich(const std::string& text, const std::vector<std::string>& hostPaths) {
    MessageBox(_("Nome ambiguo"), text, 0, QuestionIcon, FolderIcon);
    ItemArray items;
    items.push_back("\x9C" + _("Scegliere quale usare:"));
    items.push_back("-");
    for (size_t i = 0; i < hostPaths.size(); ++i) {
        const char key = i < 9 ? static_cast<char>('1' + i) : static_cast<char>('a' + (i - 9));
        items.push_back("&" + std::string(1, key) + " - " + ShownPath(hostPaths[i]));
    }
    ShowMouse();
    int x = 40;
    int y = 75;
    int mode = 0;
    int save = 1;
    const int result = PopupMenu(items, x, y, 3, 1, mode, save);
    HideMouse();
    return result >= 3 && result <= static_cast<int>(items.size()) ? result - 3 : -1;
}

}  // namespace

bool ChooseFolder(const std::string& dosFolder) {
    if (!platform::BoundFolder(dosFolder).empty()) return true;
    const std::vector<std::string> candidates = platform::FolderCandidates(dosFolder);
    if (candidates.empty()) return true;
    size_t chosen = 0;
    if (candidates.size() > 1) {
        const int answer = AskWhich(_("Il nome indica più di una cartella:") + "|" + dosFolder + "|" +
                                        _("i nomi differiscono per maiuscole e minuscole,|per caratteri che "
                                          "qui non si possono mostrare|o per una \\ che fa parte del nome.|"
                                          "^Scegliere dalla lista quella da usare."),
                                    candidates);
        if (answer < 0) return false;
        chosen = static_cast<size_t>(answer);
    }
    platform::BindFolder(dosFolder, candidates[chosen]);
    return true;
}

bool ChooseFile(const std::string& dosPath) {
    const std::vector<std::string> names = platform::FileCandidates(dosPath);
    if (names.size() < 2) return true;
    const std::string folder = platform::HostPath(dosPath);
    const std::string hostFolder = folder.substr(0, folder.find_last_of('/') + 1);
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back(hostFolder + name);
    // Two entries of one DOS name: a host may read either, so the user says which.
    const bool twins = platform::DosNameTwins(dosPath).size() > 1;
    const int answer = AskWhich(twins ? _("Nella cartella ci sono due file con lo stesso nome DOS:") + "|" + dosPath +
                                            "|" + _("i nomi differiscono solo per maiuscole e minuscole.|"
                                                    "^Scegliere dalla lista quello da usare.")
                                      : _("Il nome indica più di un file:") + "|" + dosPath + "|" +
                                            _("i nomi differiscono per maiuscole e minuscole|o per caratteri che qui "
                                              "non si possono mostrare.|^Scegliere dalla lista quello da usare."),
                                paths);
    if (answer < 0) return false;
    platform::ChooseFileName(dosPath, names[static_cast<size_t>(answer)]);
    return true;
}

bool ChooseFiles(const std::string& dosFolder, std::span<const std::string> names) {
    for (const std::string& name : names)
        if (!ChooseFile(dosFolder + name)) return false;
    return true;
}
