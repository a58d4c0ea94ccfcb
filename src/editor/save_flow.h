// Reading the list into the editor and saving it, with the status line and the questions
// around the data layer's reading and writing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/transaction.h"

// Fills ShipList from Folder.DataFolder (LoadShipList) with "Lettura dati..." in the
// status field and the progress of the scratch copy in the progress field. Failures of
// the files propagate as platform::Failure. Modified is left alone.
void ReadShipList();

enum class SaveResult { Saved, NotSaved, Failed };

// Saves into the DataFolder (askFolder false) or into a folder the user types, with
// RACE.NM and a PHost game's hull-function file where they changed (SideFilesOfSave) in
// the same transaction. The first save of the run into a folder first keeps its files in
// a dated backup set (asking whether to save anyway when that cannot be done). A
// hull-function file that would not read back as the editor's functions is told and
// nothing is written (Failed).
// Saved: the files are written, the list in memory is the saved one (MarkListSaved),
// the status line says where it went and where the backup set went, and after "Salva
// in..." the folder saved into is the DataFolder (title, lock, next save). NotSaved: the user gave no folder,
// answered no to the checksum question or to saving without a backup; nothing was
// written. Failed: a failure of the folder, the files, the checksum's scratch files or
// of memory was told in a message box; nothing was written. In both the list and
// Modified are as they were.
SaveResult SaveShipList(bool askFolder);

// Writes the five files into folder (ending with "\"), after the empty-slot pass over
// the Assignment, and sideFiles, as one transaction (StoreShipList), with "Salvataggio in corso..." and
// the progress in the status line. Asks nothing; failures propagate.
void WriteShipList(const std::string& folder, const std::vector<platform::FileContent>& sideFiles = {});

// ComputeChecksum with "Calcolo del checksum..." in the status field while the records
// are summed; the field is cleared once the sum is known. Failures propagate.
int32_t ComputeChecksumShown(bool store);
