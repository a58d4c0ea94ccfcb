// The save as the user sees it: the folder asked for, the look-alike names settled, the
// refusals, the checksum question, the backup before the first save, the status line
// while the files are written and the message when they cannot be.
#include "editor/save_flow.h"

#include <new>

#include "editor/editor_state.h"
#include "editor/failure_message.h"
#include "editor/folder_choice.h"
#include "editor/status_line.h"
#include "editor/status_message.h"
#include "i18n/translate.h"
#include "platform/platform.h"
#include "platform/transaction.h"
#include "shiplist/checksum.h"
#include "shiplist/ship_list.h"
#include "shiplist/ship_list_files.h"
#include "window_library/input_box.h"
#include "window_library/message_box.h"
#include "window_library/windows.h"

namespace {

constexpr int SaveIcon = 13;  // the icon of "Salva" in the File menu

constexpr int ErrorIcon = 8;

// Before the first save of this run into target, its files as they were go into a dated
// backup set (its host path in set). Returns false when the backup failed and the user
// chose not to save.
bool BackUpBeforeFirstSave(const std::string& target, std::string& set) {
    std::string key;
    try {
        key = platform::HostPath(target + ".");
    } catch (const platform::Failure&) {
        return true;  // a folder that cannot even be named is refused by the save itself
    }
    if (Folder.BackedUpFolders.count(key) != 0) return true;
    try {
        set = platform::BackUpFiles(target, ShipListFileNames, BackupSetsKept);
    } catch (const platform::Failure& failure) {
        if (failure.Code == platform::PathNotFound && !platform::FolderExists(target)) return true;  // told by the save
        ClearStatusField();
        ClearProgressField();
        DrawWindow(MainWindowTitle(), 10, 10, 600, 420, 0, 0, 20);
        const std::string path = failure.Path.empty() ? target : failure.Path;
        const int answer =
            MessageBox(_("Copia di riserva"),
                       _("Impossibile conservare una copia di riserva della lista.") + "|" + _("File: ") + path +
                           "|" + _("Motivo: ") + FailureReason(failure.Code) + ".|^" + _("Salvare comunque ?"),
                       4, ErrorIcon, SaveIcon);
        if (answer != YesButton) return false;
    } catch (const std::bad_alloc&) {
        return true;  // no room for a copy: the save says so when it fails too
    }
    Folder.BackedUpFolders.insert(key);
    return true;
}

// Why the list may not be saved into folder, "" when it may: the folder is open in
// another Kyrel 98 (whose saves would be undone without a word), it is this run's folder
// opened read-only because of that, or the user may not write in it.
std::string SaveRefusal(const std::string& folder) {
    if (Folder.ReadOnly && Folder.ReadOnlyJournal && folder == Folder.DataFolder)
        return _("^Motivo: la lista è aperta in sola lettura.|Un salvataggio interrotto non si può completare.");
    if (Folder.ReadOnly && folder == Folder.DataFolder)
        return _("^Motivo: la lista è aperta in sola lettura.|La cartella è aperta in un altro Kyrel 98.");
    if (platform::LockedByAnother(folder)) return _("^Motivo: la cartella è aperta in un altro Kyrel 98.");
    // A folder this user may only read: said at once, before the backup would ask.
    if (!platform::FolderWritable(folder)) return _("^Motivo: accesso negato.");
    return {};
}

}  // namespace

void ReadShipList() {
    ClearProgressField();
    ClearStatusField();
    ShowStatusText(_("Lettura dati..."), 16, 409);
    LoadShipList(ShowProgress);
}

int32_t ComputeChecksumShown(bool store) {
    ShowStatusText(_("Calcolo del checksum..."), 15, 410);
    const int32_t result = ComputeChecksum(store);
    ClearStatusField();
    return result;
}

void WriteShipList(const std::string& folder) {
    ClearStatusField();
    ShowStatusText(_("Salvataggio in corso..."), 15, 410);
    for (int hull = 1; hull <= HullCount; ++hull) ShowProgress(hull, HullCount);
    StoreShipList(folder);
    ClearStatusField();
}

SaveResult SaveShipList(bool askFolder) {
    std::string target = Folder.DataFolder;
    if (askFolder) {
        DrawWindow(MainWindowTitle(), 10, 10, 600, 420, 0, 0, 20);
        target = InputBox(_("Salva in..."), _("Specificare la cartella in cui salvare i dati:"), Folder.DataFolder, 7);
        if (target.empty()) return SaveResult::NotSaved;
        if (target.back() != '\\') target += '\\';
    }
    if (!ChooseFolder(target) || !ChooseFiles(target, ShipListFileNames)) return SaveResult::NotSaved;
    if (const std::string refusal = SaveRefusal(target); !refusal.empty()) {
        TellRefusal(_("Impossibile salvare la lista delle navi."), target, refusal, SaveIcon);
        return SaveResult::Failed;
    }

    // A failed save leaves the list as it was before it: the filler, the empty-slot pass
    // and Modified, so that the user can fix the folder and save again.
    const ShipListData before = ShipList;
    const std::string what = _("Impossibile salvare la lista delle navi.");

    int status = ChecksumCorrected;
    try {
        status = ComputeChecksumShown(true);
    } catch (const platform::Failure& failure) {
        // The scratch files of the checksum live in the DataFolder.
        ShipList = before;
        TellFailure(what, failure, Folder.DataFolder, SaveIcon);
        return SaveResult::Failed;
    } catch (const std::bad_alloc&) {
        ShipList = before;
        TellFailure(what, platform::Failure(platform::OutOfMemory, "Out of memory"), Folder.DataFolder, SaveIcon);
        return SaveResult::Failed;
    }

    if (status != ChecksumCorrected) {
        DrawWindow(MainWindowTitle(), 10, 10, 600, 420, 0, 0, 20);
        const int answer = MessageBox(status == ChecksumTooHigh ? _("Valore del checksum troppo alto")
                                                                : _("Valore del checksum troppo basso"),
                                      // TRANSLATORS: "SI" is the caption of the Yes button.
                                      _("Impossibile corregere il checksum.|^Salvare la lista ?|Scegliendo SI "
                                        "non sarà però possibile|"
                                        "utilizzare questa lista in VGA Planets."),
                                      4, 3, 10);
        if (answer != YesButton) {
            ShipList = before;
            return SaveResult::NotSaved;
        }
    }

    std::string set;
    if (!BackUpBeforeFirstSave(target, set)) {
        ShipList = before;
        return SaveResult::NotSaved;
    }

    try {
        WriteShipList(target);
    } catch (const platform::CommitFailure& failure) {
        if (failure.After == platform::CommitFailure::Outcome::Pending) {
            // The journal holds the whole save: the next open of the folder completes it.
            TellFailure(_("Il salvataggio è rimasto a metà: sarà completato|alla prossima apertura della cartella."),
                        failure, target, SaveIcon);
            ShipList.Modified = false;
            return SaveResult::Saved;
        }
        ShipList = before;
        TellFailure(failure.After == platform::CommitFailure::Outcome::RolledBack
                        ? _("Impossibile salvare la lista delle navi.|I file sono stati rimessi come erano.")
                        : what,
                    failure, target, SaveIcon);
        return SaveResult::Failed;
    } catch (const platform::Failure& failure) {
        ShipList = before;
        TellFailure(what, failure, target, SaveIcon);
        return SaveResult::Failed;
    } catch (const std::bad_alloc&) {
        // Out of memory while the files were put together: nothing was written.
        ShipList = before;
        TellFailure(what, platform::Failure(platform::OutOfMemory, "Out of memory"), target, SaveIcon);
        return SaveResult::Failed;
    }
    ShipList.Modified = false;
    // Where the files as they were went: the backup folder and the time the set's name
    // holds (the font has no "_" to show the name itself).
    if (!set.empty()) {
        const std::string name = set.substr(set.find_last_of('/') + 1);  // YYYY-MM-DD_HHMMSS[_NN]
        const std::string when = name.size() >= 17 ? name.substr(8, 2) + "/" + name.substr(5, 2) + "/" +
                                                         name.substr(0, 4) + " " + name.substr(11, 2) + ":" +
                                                         name.substr(13, 2) + ":" + name.substr(15, 2)
                                                   : platform::Utf8ToCp437(name);
        TellStatus(i18n::Format(_("Salvato; copia in %1 del %2"), {platform::BackupFolderName, when}));
    }
    return SaveResult::Saved;
}
