// Reading and writing the five ship list files of the DataFolder.
#pragma once

#include <string>

// Fills ShipList from Folder.DataFolder, showing progress in the status line; writes the
// four .TMP scratch files.
void ReadShipList();
enum class SaveResult { Saved, NotSaved, Failed };

// Saves into the DataFolder (askFolder false) or into a folder the user types.
// NotSaved: the user answered no or gave no folder. Failed: a failure of the folder or
// the files was told in a message box; the list and Modified are as they were.
SaveResult SaveShipList(bool askFolder);
// Writes the five files into folder (ending with "\").
void WriteShipList(const std::string& folder);
