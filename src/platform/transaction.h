// Several files of one folder replaced as one transaction, the way a database commits:
// either every file holds its new bytes or every file is as it was, whatever moment a
// crash, a kill or a power cut picks. Every write of a file the user owns goes through
// here (the saves, the command outputs, the export, the backups); nothing above the
// platform renames, syncs or keeps temporary files of its own. A single file is a
// transaction of one: its rename is the commit, it needs no journal.
//
// The commit, step by step:
//  1. Check every target first: the folder exists, each file can be written (or created),
//     there is room for all of them. A failure here leaves everything untouched.
//  2. Write each new file completely as a temporary file beside its target
//     (".kyrel98-save-XXXXXX") with the owner, group and permission bits of the file it
//     replaces (a new file: the folder's group), and make it durable (fsync).
//  3. Write the journal ".kyrel98-journal" (the list of replacements, with a check sum),
//     with the folder's group and the read bits of the files it replaces (written by
//     its owner alone), so that the next user of a shared folder can finish the save
//     (RecoverFolder: only among the files its caller names); make it durable: from
//     here on the save has happened.
//  4. Put each file in place: rename over the target, or, for a file with several hard
//     links, copy the bytes into it so that every link shows them. Make the folders
//     durable, delete the journal. When the host refuses a rename here, the commit
//     tries again and goes on; what cannot be completed is undone from the old files
//     kept as hard links until the end; only when neither works does the journal stay
//     for the next open to finish (CommitFailure tells which happened).
// RecoverFolder, run before a folder is used and only while this run holds its lock,
// finishes step 4 from a complete journal (roll forward) or, without one, deletes the
// temporary files an earlier run left. A journal that is there but cannot be read, or
// is damaged, stops it: the folder stays exactly as it is, for its owner to finish.
//
// A target that is a symbolic link is followed: the file it points to is replaced and
// the link stays (not a link another user planted in a shared folder with the sticky
// bit, which the kernel would not follow either: refused, 75). A target that is not a regular file (a FIFO, a device, a socket) is
// opened and written in place, never renamed over (WriteOutputFile).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace platform {

// One file of a transaction: a bare name inside the folder ("HULLSPEC.DAT", found
// case-insensitively like every DOS name) and its complete new bytes.
struct FileContent {
    std::string Name;
    std::vector<uint8_t> Bytes;
};

// The journal and the temporary files in a folder all begin with this; a start-up
// deletes such leftovers. No game program uses names starting with a dot.
constexpr const char* TransactionFilePrefix = ".kyrel98-";
constexpr const char* JournalName = ".kyrel98-journal";

// A commit that failed. Before the journal nothing was changed (Unchanged). After it,
// a rename the host refused was either undone with every other file of the commit
// (RolledBack: the old files are all there), or neither completing nor undoing worked
// and the journal stays (Pending: the next open of the folder completes the save).
struct CommitFailure : Failure {
    enum class Outcome { Unchanged, RolledBack, Pending };
    CommitFailure(const Failure& failure, Outcome outcome) : Failure(failure), After(outcome) {}
    Outcome After;
};

// Replaces the files in dosFolder (a DOS folder path, with or without a final "") as
// one transaction. First finishes an interrupted transaction of that folder (a folder
// whose journal cannot be read or is damaged is refused, 70 or 72, naming the journal).
// Throws CommitFailure (76 folder missing, 75 or 70 no permission, 61 no room, ...)
// naming the file. File operations: one check per file, one write per file, one sync
// per file, one for the journal; the steps after the journal are the commit itself and
// are not counted (InjectCommitRenameFailure reaches them).
void CommitFiles(const std::string& dosFolder, const std::vector<FileContent>& files);

// Writes one output file the way Unix tools write theirs: an existing target that is not
// a regular file (FIFO, character or block device, socket; also at the end of links, as
// /dev/stdout is) is opened and written in place; any other is replaced as a
// transaction of one (a symbolic link followed and kept). Throws Failure.
void WriteOutputFile(const std::string& dosPath, std::string_view bytes);
// The same for an output made as it is written (a large dump, a JSON document): content
// calls write with each next piece, so the whole never has to be in memory.
using OutputWriter = std::function<void(std::string_view bytes)>;
using OutputContent = std::function<void(const OutputWriter& write)>;
void WriteOutputFile(const std::string& dosPath, const OutputContent& content);
inline void WriteOutputFile(const std::string& dosPath, const std::vector<uint8_t>& bytes) {
    WriteOutputFile(dosPath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Several outputs of one folder, all or none: written beside their names and renamed
// into place together (CommitFiles); those that are not regular files are written in
// place after that. Throws Failure.
void WriteOutputFiles(const std::string& dosFolder, const std::vector<FileContent>& files);

enum class Recovery {
    Nothing,        // no journal and no leftovers
    RolledForward,  // an interrupted commit was completed
    CleanedUp,      // temporary files of an unfinished commit were deleted
    Blocked,        // a journal that cannot be read, is damaged or cannot be completed now: nothing touched
    Busy,           // another run holds the folder's lock: nothing touched
};

// Why recovery was blocked: the DOS path of the journal and the failure code.
struct RecoveryProblem {
    std::string Journal;
    int Code = 0;
};

// Finishes or undoes an interrupted commit in dosFolder, and removes what a killed backup
// left in its kyrel98-backups. Runs only while this run holds the folder's lock (taken
// for the time of the recovery when this run does not hold it already); a folder another
// run holds is left alone (Busy). Not a counted file operation; a folder that does not
// exist or cannot be read is left alone (Nothing). Blocked fills problem.
// A journal of another user is finished only when it renames files of othersMayFinish
// (bare DOS names, any case: a list's own files) in this folder, in ways that user
// could have done alone; any other is Blocked (70), the folder left as it is. The
// commits do the same with the names they write.
Recovery RecoverFolder(const std::string& dosFolder, RecoveryProblem* problem = nullptr,
                       const std::vector<std::string>& othersMayFinish = {});

// ---------------------------------------------------------------------------------
// Backups: dated copies of files, inside the game folder.

// The folder inside a game folder that holds the backup sets. Its name tells a host
// what it is, and no game program looks for a ship list there.
constexpr const char* BackupFolderName = "kyrel98-backups";

// Copies those of names that exist in dosFolder into a new dated set
// dosFolder\kyrel98-backups\YYYY-MM-DD_HHMMSS (local time; "_02", "_03" ... when that
// set exists already). Each file keeps the name the folder gives it, its mode and (as
// far as the host allows) its owner. The set is assembled in a hidden folder and renamed
// into place complete. A set identical to the newest one is not made again: its path is
// returned. Then deletes the oldest sets beyond keepSets (never the one returned).
// Returns the host path of the set, or "" when none of the files exists. Throws Failure.
std::string BackUpFiles(const std::string& dosFolder, const std::vector<std::string>& names, int keepSets);

// Test hook: the renames of the commits' step 4 (and of their undoing) from the first-th
// on (1 = the next one), count of them, fail with hostErrno. first 0 switches it off.
void InjectCommitRenameFailure(int first, int count, int hostErrno);

// ---------------------------------------------------------------------------------
// Unsaved edits kept outside the game folder when the program ends unexpectedly:
// $XDG_STATE_HOME/kyrel98/<name>-<key> (default ~/.local/state/kyrel98), one set per
// game folder, the key made from the folder's host path. When that cannot be written,
// ~/.local/state/kyrel98, and then kyrel98-state-<uid> beside the run's scratch folder
// (a folder of mode 0700) serve instead.

// The host folder where the unsaved files of dosFolder are kept first.
std::string UnsavedFilesFolder(const std::string& dosFolder);

// Writes files as the unsaved edits of dosFolder (replacing an earlier set) with the
// date and time, in the first of the places above that can be written; returns the host
// folder. Throws Failure.
std::string KeepUnsavedFiles(const std::string& dosFolder, const std::vector<FileContent>& files);

struct UnsavedFiles {
    std::string SavedAt;  // "25/12/2026 06:15", local time of KeepUnsavedFiles
    std::vector<FileContent> Files;
    std::string Folder;   // the host folder of the set
    std::string Problem;  // "" for a whole set; else what is wrong with it (English, for the log)
};

// The unsaved edits kept for dosFolder, if there are any. A set that is there but cannot
// be read or is damaged (a file missing, cut short or changed) comes with Problem set and
// no files: it is told, never restored.
std::optional<UnsavedFiles> FindUnsavedFiles(const std::string& dosFolder);

// Deletes the unsaved edits of dosFolder; nothing when there are none.
void ForgetUnsavedFiles(const std::string& dosFolder);

}  // namespace platform
