// Reading and writing the five ship list files of the DataFolder.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/transaction.h"
#include "shiplist/progress.h"
#include "shiplist/ship_list.h"

namespace platform {
struct UnsavedFiles;
}

// The five files of a ship list, in the order in which start-up looks for them and a
// save writes them; ListFile names their places.
inline const std::vector<std::string> ShipListFileNames = {"TRUEHULL.DAT", "HULLSPEC.DAT", "ENGSPEC.DAT",
                                                           "TORPSPEC.DAT", "BEAMSPEC.DAT"};
enum ListFile : int { TrueHullFile, HullSpecFile, EngSpecFile, TorpSpecFile, BeamSpecFile, ListFileCount };
// The files a save or a build backs up before it writes: the five, RACE.NM, and the files
// PHost reads the hull functions from.
inline const std::vector<std::string> BackedUpFileNames = {"TRUEHULL.DAT", "HULLSPEC.DAT", "ENGSPEC.DAT",
                                                           "TORPSPEC.DAT", "BEAMSPEC.DAT", "RACE.NM",
                                                           "HULLFUNC.TXT", "SHIPLIST.TXT"};
// The bytes of each file that belong to the list; a file may be shorter (its missing
// bytes read as zeros) or longer (its tail is kept, never read).
constexpr std::array<std::size_t, ListFileCount> ListFileSizes = {AssignmentFileSize, HullFileSize, EngineFileSize,
                                                                  TorpedoFileSize, BeamFileSize};

// The whole bytes of the five files, in ListFile order.
using ListFileBytes = std::array<std::vector<uint8_t>, ListFileCount>;

// What a folder holds of a list: the five files whole, and RACE.NM and HCONFIG.HST when
// they are there and can be read (those that are there but cannot be read are in
// Unreadable: DOS path and failure code).
struct ShipListFiles {
    ListFileBytes ListFiles;
    std::optional<std::vector<uint8_t>> RaceNames;
    std::optional<std::vector<uint8_t>> HostConfig;
    std::vector<std::pair<std::string, int>> Unreadable;
};

// Reads the files of a list from folder (a DOS path ending with "\"). One of the five
// files that is missing or cannot be read propagates as platform::Failure.
ShipListFiles ReadShipListFiles(const std::string& folder);

// Fills list from the bytes of its files, as reading a folder does: race names from
// RACE.NM or the built-in ones, then DecodeListFiles, then HostConfig only when there is
// an HCONFIG.HST (else it keeps what it held). Modified is left alone. Never fails.
void DecodeShipList(const ShipListFiles& files, ShipListData& list);

// The five files' part: the assignment and its EmptySlots, the records and the filler
// (missing bytes as zeros, bytes beyond the sizes ignored), Checksum as the sum of the
// bytes HULLSPEC.DAT, ENGSPEC.DAT, TORPSPEC.DAT and BEAMSPEC.DAT hold of their sizes.
void DecodeListFiles(const ListFileBytes& files, ShipListData& list);

// The bytes of the list's own part of each file, ListFileSizes long, as a save writes
// them (the Assignment as it stands: the empty-slot pass is the save's, not this).
ListFileBytes EncodeShipList(const ShipListData& list);

// Fills ShipList from Folder.DataFolder and writes the four .TMP scratch files, reporting
// the hulls' scratch copy as progress. RACE.NM and HCONFIG.HST are optional (one that
// exists but cannot be read is treated as absent and noted in Folder.UnreadableFiles);
// one of the five files shorter than its size reads as zeros where it ends, and Checksum
// counts only the bytes it has. Then the hull functions of the folder are read. Failures
// of the files propagate as platform::Failure (its code and the file it names). Modified
// is left alone.
void LoadShipList(const ProgressReport& progress = {});

// The dated backup sets of a folder that a first save of a run (or a build) keeps.
constexpr int BackupSetsKept = 10;

// The one pass over each race's row that moves a hull forward into the empty slot before
// it (a save's, not the encoder's).
void MoveHullsIntoEmptySlots(HullAssignment& assignment);

// Writes ShipList's five files into folder (ending with "\"), after the empty-slot pass
// over its Assignment, as one transaction (platform::CommitFiles): all five new, or all
// five as they were. Each keeps the bytes an existing file holds beyond the list's own.
// Asks and shows nothing; failures propagate.
// sideFiles (SideFilesOfSave) go into the same transaction.
void StoreShipList(const std::string& folder, const std::vector<platform::FileContent>& sideFiles = {});

// The files a save of ShipList and HullFunctions into folder writes besides the five:
// RACE.NM (RaceNamesFileFor), and in a PHost game the hull-function file
// (hull_function_writer.h) when its functions changed, or whole when folder is not the
// one it came from. Fault (UTF-8) when the hull-function file cannot be written so that
// it gives the editor's functions: then nothing may be written. A folder's RACE.NM that
// cannot be read propagates as platform::Failure.
struct SideFiles {
    std::vector<platform::FileContent> Files;
    std::string Fault;
};
SideFiles SideFilesOfSave(const std::string& folder);

// After a save into folder wrote files: when one of them is the hull-function file,
// HullFunctions.Source becomes its new text in that folder, for the next save to start from.
void NoteHullFunctionsSaved(const std::string& folder, const std::vector<platform::FileContent>& files);

// The one writer of the five files, for a save and for the command line: the bytes of
// each file from offset 0, each keeping the bytes an existing file holds beyond them, all
// five as one transaction (platform::CommitFiles) into folder (ending with "\").
// Failures propagate.
// sideFiles (RACE.NM, a hull-function file) go into the same transaction as they are.
void WriteListFiles(const std::string& folder, const ListFileBytes& files,
                    const std::vector<platform::FileContent>& sideFiles = {});

// RACE.NM as a save into folder writes it: when names differ from what the folder's
// RACE.NM holds (from the standard names when it has none), the folder's file with those
// names put in (its other bytes kept) or a new one; nothing when the names are the same.
// A folder's RACE.NM that cannot be read propagates as platform::Failure.
std::optional<platform::FileContent> RaceNamesFileFor(const std::string& folder, const ShipListData& list);

// When Modified is set: keeps the list in memory as the unsaved edits of the DataFolder
// (platform::KeepUnsavedFiles) and returns the host folder they went to; else, or when
// they cannot be kept, "". Never throws: it runs while the program ends.
std::string KeepUnsavedEdits();

// Makes unsaved edits kept by an earlier run the current list, with Modified set.
// False (the list untouched) when the set lacks one of the five files or one is not of
// its full size.
bool RestoreUnsavedEdits(const platform::UnsavedFiles& unsaved);
