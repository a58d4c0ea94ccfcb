// Reading and writing the five ship list files of the DataFolder.
#pragma once

#include <string>

// Fills ShipList from Folder.DataFolder, showing progress in the status line; writes the
// four .TMP scratch files. RACE.NM and HCONFIG.HST are optional; a spec file shorter than
// its size reads as zeros where it ends, and Checksum counts only the bytes it has.
// Failures of the files propagate as platform::Failure. Modified is left alone.
void ReadShipList();

enum class SaveResult { Saved, NotSaved, Failed };

// Saves into the DataFolder (askFolder false) or into a folder the user types.
// Saved: the files are written and Modified is false. NotSaved: the user gave no folder
// or answered no to the checksum question. Failed: a failure of the folder, the files or
// the checksum's scratch files was told in a message box; the list and Modified are as
// they were.
SaveResult SaveShipList(bool askFolder);

// Writes the five files into folder (ending with "\"), after the empty-slot pass over
// the Assignment. Each file is replaced whole, keeping the bytes an existing file holds
// beyond the list's own; a failure leaves that file as it was and propagates.
void WriteShipList(const std::string& folder);
