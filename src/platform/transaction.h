// Several files of one folder replaced as one transaction, the way a database commits:
// either every file holds its new bytes or every file is as it was, whatever moment a
// crash, a kill or a power cut picks. Every save of the user's files goes through here;
// nothing above the platform renames, syncs or keeps temporary files of its own.
//
// The commit, step by step:
//  1. Check every target first: the folder exists, each file can be written (or created),
//     there is room for all of them. A failure here leaves everything untouched.
//  2. Write each new file completely as a temporary file beside its target
//     (".kyrel98-save-XXXXXX") with the owner, group and permission bits of the file it
//     replaces, and make it durable (fsync).
//  3. Write the journal ".kyrel98-journal" (the list of replacements, with a check sum),
//     make it durable: from here on the save has happened.
//  4. Put each file in place: rename over the target, or, for a file with several hard
//     links, copy the bytes into it so that every link shows them. Make the folders
//     durable, delete the journal.
// RecoverFolder, run before any folder is used, finishes step 4 from a complete journal
// (roll forward) or, without one, deletes the temporary files an earlier run left.
//
// A target that is a symbolic link is followed: the file it points to is replaced and
// the link stays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// Replaces the files in dosFolder (a DOS folder path, with or without a final "\") as
// one transaction. First finishes an interrupted transaction of that folder. Throws
// Failure (76 folder missing, 75 or 70 no permission, 61 no room, ...) naming the file;
// a failure before the journal is written leaves every file as it was. File operations:
// one check per file, one write per file, one sync per file, one for the journal; the
// steps after the journal are the commit itself and are not counted (an injected failure
// cannot stop a commit halfway, only a real crash can, and RecoverFolder finishes that).
void CommitFiles(const std::string& dosFolder, const std::vector<FileContent>& files);

enum class Recovery {
    Nothing,        // no journal and no leftovers
    RolledForward,  // an interrupted commit was completed
    CleanedUp,      // temporary files of an unfinished commit were deleted
};

// Finishes or undoes an interrupted commit in dosFolder. Not a counted file operation;
// a folder that does not exist or cannot be read is left alone (Nothing).
Recovery RecoverFolder(const std::string& dosFolder);

// ---------------------------------------------------------------------------------
// Backups: dated copies of files, inside the game folder.

// The folder inside a game folder that holds the backup sets. Its name tells a host
// what it is, and no game program looks for a ship list there.
constexpr const char* BackupFolderName = "kyrel98-backups";

// Copies those of names that exist in dosFolder into a new dated set
// dosFolder\kyrel98-backups\YYYY-MM-DD_HHMM (local time; "_2", "_3" ... when that set
// exists already), made durable, then deletes the oldest sets beyond keepSets. Returns
// the host path of the new set, or "" when none of the files exists. Throws Failure.
std::string BackUpFiles(const std::string& dosFolder, const std::vector<std::string>& names, int keepSets);

// ---------------------------------------------------------------------------------
// Unsaved edits kept outside the game folder when the program ends unexpectedly:
// $XDG_STATE_HOME/kyrel98/<name>-<key> (default ~/.local/state/kyrel98), one set per
// game folder, the key made from the folder's host path.

// The host folder where the unsaved files of dosFolder are kept.
std::string UnsavedFilesFolder(const std::string& dosFolder);

// Writes files as the unsaved edits of dosFolder (replacing an earlier set) with the
// date and time; returns the host folder. Throws Failure.
std::string KeepUnsavedFiles(const std::string& dosFolder, const std::vector<FileContent>& files);

struct UnsavedFiles {
    std::string SavedAt;  // "25/12/2026 06:15", local time of KeepUnsavedFiles
    std::vector<FileContent> Files;
};

// The unsaved edits kept for dosFolder, if there are any (an unreadable or damaged set
// counts as none).
std::optional<UnsavedFiles> FindUnsavedFiles(const std::string& dosFolder);

// Deletes the unsaved edits of dosFolder; nothing when there are none.
void ForgetUnsavedFiles(const std::string& dosFolder);

}  // namespace platform
