// The save as the user sees it: the folder asked for, the look-alike names settled, the
// refusals, the checksum question, the backup before the first save, the status line
// while the files are written and the message when they cannot be.
#include "editor/save_flow.h"

#include <filesystem>
#include <new>

#include "editor/editor_state.h"
#include "editor/failure_message.h"
#include "editor/folder_choice.h"
#include "editor/status_line.h"
#include "editor/status_message.h"
#include "editor/undo.h"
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

// The host path of the backup set the last save made, "" when it made none.
std::string MadeBackupSet;

// Before the first save of this run into target, its files as they were go into a dated
// backup set. Returns false when the backup failed and the user chose not to save.
bool BackUpBeforeFirstSave(const std::string& target) {
    MadeBackupSet.clear();
    std::string key;
    try {
        key = platform::HostPath(target + ".");
    } catch (const platform::Failure&) {
        return true;  // a folder that cannot even be named is refused by the save itself
    }
    if (Folder.BackedUpFolders.count(key) != 0) return true;
    try {
        MadeBackupSet = platform::BackUpFiles(target, BackedUpFileNames, BackupSetsKept);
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

// After "Salva in..." the folder saved into is the one the editor works on: its title,
// its lock, the next "Salva" and the exit question all mean it. The pictures stay where
// they were read from when the new folder has none of its own.
void MoveToFolder(const std::string& target) {
    if (target == Folder.DataFolder) return;
    if (Folder.PictureSource == 1 && Folder.PictureFolder.empty() && !platform::FileExists(target + "RESOURCE.PLN"))
        Folder.PictureFolder = Folder.DataFolder;
    else if (platform::FileExists(target + "RESOURCE.PLN") && Folder.PictureSource != 0) {
        Folder.PictureSource = 1;
        Folder.PictureFolder.clear();
        Folder.ExamplePictures = false;
    }
    Folder.DataFolder = target;
    Folder.ReadOnly = false;
    // The refusal before the save made sure no other Kyrel 98 holds it.
    platform::LockFolder(target);
}

// The folder for the status line as the host names it, without its last "/".
std::string HostFolderText(const std::string& dosFolder) {
    std::string folder;
    try {
        folder = platform::HostPath(dosFolder);
    } catch (const platform::Failure&) {
        return dosFolder;
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return platform::Utf8ToCp437(folder);
}

// What the status line says after a save: where the list went and, for the first save
// into a folder, where its backup set went (the set's folder inside the game folder).
void TellSaved() {
    if (MadeBackupSet.empty()) {
        TellStatus(i18n::Format(_("Salvata in %1"), {HostFolderText(Folder.DataFolder)}));
        return;
    }
    const std::filesystem::path set(MadeBackupSet);
    const std::string shown = (set.parent_path().filename() / set.filename()).string();
    TellStatus(i18n::Format(_("Salvata; copia di riserva in %1"), {platform::Utf8ToCp437(shown)}));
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

void WriteShipList(const std::string& folder, const std::vector<platform::FileContent>& sideFiles) {
    ClearStatusField();
    ShowStatusText(_("Salvataggio in corso..."), 15, 410);
    for (int hull = 1; hull <= HullCount; ++hull) ShowProgress(hull, HullCount);
    StoreShipList(folder, sideFiles);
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
    if (!ChooseFolder(target) || !ChooseFiles(target, BackedUpFileNames)) return SaveResult::NotSaved;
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

    // RACE.NM and the hull-function file go with the five; a hull-function file that
    // would not read back as the editor's functions stops the save before anything.
    SideFiles side;
    try {
        side = SideFilesOfSave(target);
    } catch (const platform::Failure& failure) {
        ShipList = before;
        TellFailure(what, failure, target, SaveIcon);
        return SaveResult::Failed;
    }
    if (!side.Fault.empty()) {
        ShipList = before;
        DrawWindow(MainWindowTitle(), 10, 10, 600, 420, 0, 0, 20);
        MessageBox(_("Funzioni degli scafi"), what + "|^" + platform::Utf8ToCp437(side.Fault), 0, ErrorIcon, SaveIcon);
        return SaveResult::Failed;
    }

    if (!BackUpBeforeFirstSave(target)) {
        ShipList = before;
        return SaveResult::NotSaved;
    }

    try {
        WriteShipList(target, side.Files);
    } catch (const platform::CommitFailure& failure) {
        if (failure.After == platform::CommitFailure::Outcome::Pending) {
            // The journal holds the whole save: the next open of the folder completes it.
            TellFailure(_("Il salvataggio è rimasto a metà: sarà completato|alla prossima apertura della cartella."),
                        failure, target, SaveIcon);
            NoteHullFunctionsSaved(target, side.Files);
            MoveToFolder(target);
            MarkListSaved();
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
    // The next save changes the hull-function file as it now is, in the folder saved into.
    NoteHullFunctionsSaved(target, side.Files);
    MoveToFolder(target);
    MarkListSaved();
    TellSaved();
    return SaveResult::Saved;
}
