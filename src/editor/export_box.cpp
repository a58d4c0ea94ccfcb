// The export boxes around the text export of the data layer (WriteExportFile) and the
// web page of the list (web_page::ShipListPage).
#include "editor/export_box.h"

#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/failure_message.h"
#include "editor/folder_choice.h"
#include "editor/status_line.h"
#include "editor/status_message.h"
#include "i18n/translate.h"
#include "platform/platform.h"
#include "platform/transaction.h"
#include "shiplist/hull_functions.h"
#include "shiplist/hull_pictures.h"
#include "shiplist/ship_list.h"
#include "shiplist/text_export.h"
#include "shiplist/text_targets.h"
#include "web_page/ship_list_page.h"
#include "window_library/input_box.h"
#include "window_library/message_box.h"
#include "window_library/windows.h"

namespace {

constexpr int ExportIcon = 15;  // the icon of "Esporta come testo..." in the File menu

// Settles which file the typed name means (asking among look-alike folders and files),
// refuses the name of a file of the game, and asks before an existing file is replaced.
// True when the export may go ahead.
bool ExportAllowed(const std::string& fileName, const std::string& title) {
    const size_t cut = fileName.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? std::string() : fileName.substr(0, cut + 1);
    if (!folder.empty() && !ChooseFolder(folder)) return false;
    if (!ChooseFile(fileName)) return false;
    // A folder is no file to write: said so, instead of the system's "access denied".
    if (platform::FolderExists(fileName)) {
        TellRefusal(_("Impossibile esportare la lista delle navi."),
                    "^" + i18n::Format(_("%1 è una cartella, non un file."), {fileName}), ExportIcon);
        return false;
    }
    // What the name really is, links and hard links followed: never a file of the game,
    // never one PHost reads (the export's own earlier SHIPLIST.TXT of a HOST game may be
    // replaced).
    switch (CheckTextTarget(fileName, Folder.DataFolder)) {
        case TextTarget::Free: break;
        case TextTarget::GameFile:
            TellRefusal(_("Impossibile esportare la lista delle navi."), fileName,
                        _("^Motivo: è il nome di un file del gioco.|Il testo va salvato con un altro nome."), ExportIcon);
            return false;
        case TextTarget::PhostFile:
            TellRefusal(_("Impossibile esportare la lista delle navi."), fileName,
                        _("^Motivo: è un file che PHost legge.|Il testo va salvato con un altro nome."), ExportIcon);
            return false;
    }
    if (!platform::FileExists(fileName)) return true;
    DrawWindow(MainWindowTitle(), 10, 10, 600, 420, 0, 0, 20);
    return MessageBox(title, _("Il file esiste già:") + "|" + fileName + "|" + _("^Sostituirlo ?"), 4, 3,
                      ExportIcon) == YesButton;
}

// The status line's word after an export: where it went, as the host names the file.
void TellExported(const std::string& fileName) {
    std::string shown;
    try {
        shown = platform::Utf8ToCp437(platform::HostPath(fileName));
    } catch (const platform::Failure&) {
        shown = fileName;
    }
    TellStatus(i18n::Format(_("Esportata in %1"), {shown}));
}

}  // namespace

void ExportText() {
    DrawWindow(MainWindowTitle(), 10, 10, 600, 420, 0, 0, 20);
    // In a PHost game SHIPLIST.TXT would be read by PHost in place of hullfunc.txt: the
    // box offers a name no host reads, and says why.
    const bool phost = IsPhostGameFolder(Folder.DataFolder);
    const std::string fileName = InputBox(
        _("Esporta come testo"),
        phost ? _("La lista corrente delle navi verrà salvata come file di testo.|"
                  "PHost leggerebbe SHIPLIST.TXT: qui il nome è un altro.|Specificare il nome del file:")
              : _("La lista corrente delle navi verrà salvata come file di testo.|Specificare il nome del file:"),
        Folder.DataFolder + DefaultExportName(Folder.DataFolder), ExportIcon);
    if (fileName.empty()) return;
    if (!ExportAllowed(fileName, _("Esporta come testo"))) return;
    ShowStatusText(_("File: ") + fileName, 15, 410);
    try {
        WriteExportFile(fileName, ShowProgress);
    } catch (const platform::Failure& failure) {
        TellFailure(_("Impossibile esportare la lista delle navi."), failure, fileName, ExportIcon);
        return;
    }
    ClearStatusField();
    ClearProgressField();
    TellExported(fileName);
}

namespace {

// The bytes of RESOURCE.PLN, or none when the list has no pictures or they cannot be read
// (the page then shows the hulls without them, as the panel shows "Not available").
std::vector<uint8_t> PictureFileBytes() {
    try {
        return platform::ReadWholeFile(ResourceFilePath());
    } catch (const platform::Failure&) {
        return {};
    }
}

// The folder's own name for the page's title, as the host names it.
std::string DataFolderName() {
    std::string host = platform::HostPath(Folder.DataFolder);
    while (host.size() > 1 && host.back() == '/') host.pop_back();
    return host.substr(host.find_last_of('/') + 1);
}

}  // namespace

void ExportPage() {
    DrawWindow(MainWindowTitle(), 10, 10, 600, 420, 0, 0, 20);
    const std::string title = _("Esporta come pagina web");
    const std::string fileName = InputBox(
        title, _("La lista corrente delle navi verrà salvata come pagina web.|Specificare il nome del file:"),
        Folder.DataFolder + web_page::DefaultPageName, ExportIcon);
    if (fileName.empty()) return;
    if (!ExportAllowed(fileName, title)) return;
    ShowStatusText(_("File: ") + fileName, 15, 410);
    try {
        const std::vector<uint8_t> pictures = PictureFileBytes();
        const std::string page = web_page::ShipListPage(
            {ShipList, HullFunctions, pictures, DataFolderName(), platform::TheScreen().Palette});
        platform::WriteOutputFile(fileName, page);
    } catch (const platform::Failure& failure) {
        TellFailure(_("Impossibile esportare la lista delle navi."), failure, fileName, ExportIcon);
        return;
    }
    ClearStatusField();
    TellExported(fileName);
}
