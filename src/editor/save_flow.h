// Reading the list into the editor and saving it, with the status line and the questions
// around the data layer's reading and writing.
#pragma once

#include <cstdint>
#include <string>

// Fills ShipList from Folder.DataFolder (LoadShipList) with "Lettura dati..." in the
// status field and the progress of the scratch copy in the progress field. Failures of
// the files propagate as platform::Failure. Modified is left alone.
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
// the Assignment, as one transaction (StoreShipList), with "Salvataggio in corso..." and
// the progress in the status line. Asks nothing; failures propagate.
void WriteShipList(const std::string& folder);

// ComputeChecksum with "Calcolo del checksum..." in the status field while the records
// are summed; the field is cleared once the sum is known. Failures propagate.
int32_t ComputeChecksumShown(bool store);
