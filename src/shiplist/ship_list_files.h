// Reading and writing the five ship list files of the DataFolder.
#pragma once

#include <string>
#include <vector>

namespace platform {
struct UnsavedFiles;
}

// The five files of a ship list, in the order a save writes them.
inline const std::vector<std::string> ShipListFileNames = {"TRUEHULL.DAT", "HULLSPEC.DAT", "ENGSPEC.DAT",
                                                           "TORPSPEC.DAT", "BEAMSPEC.DAT"};

// Fills ShipList from Folder.DataFolder, showing progress in the status line; writes the
// four .TMP scratch files. RACE.NM and HCONFIG.HST are optional (one that exists but
// cannot be read is treated as absent and noted in Folder.UnreadableFiles); a spec file shorter than
// its size reads as zeros where it ends, and Checksum counts only the bytes it has.
// Failures of the files propagate as platform::Failure. Modified is left alone.
void ReadShipList();

enum class SaveResult { Saved, NotSaved, Failed };

// Saves into the DataFolder (askFolder false) or into a folder the user types. The first
// save of the run into a folder first keeps its files in a dated backup set (asking
// whether to save anyway when that cannot be done).
// Saved: the files are written and Modified is false. NotSaved: the user gave no folder,
// answered no to the checksum question or to saving without a backup; nothing was
// written. Failed: a failure of the folder, the files, the checksum's scratch files or
// of memory was told in a message box; nothing was written. In both the list and
// Modified are as they were.
SaveResult SaveShipList(bool askFolder);

// Writes the five files into folder (ending with "\"), after the empty-slot pass over
// the Assignment, as one transaction (platform::CommitFiles): all five new, or all five
// as they were. Each keeps the bytes an existing file holds beyond the list's own. Shows
// the progress in the status line and asks nothing; failures propagate.
void WriteShipList(const std::string& folder);

// When Modified is set: keeps the list in memory as the unsaved edits of the DataFolder
// (platform::KeepUnsavedFiles) and returns the host folder they went to; else, or when
// they cannot be kept, "". Never throws: it runs while the program ends.
std::string KeepUnsavedEdits();

// Makes unsaved edits kept by an earlier run the current list, with Modified set.
// False (the list untouched) when the set lacks one of the five files.
bool RestoreUnsavedEdits(const platform::UnsavedFiles& unsaved);
