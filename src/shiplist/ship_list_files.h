// Reading and writing the five ship list files of the DataFolder.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shiplist/ship_list.h"

namespace platform {
struct UnsavedFiles;
struct FileContent;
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

// Fills ShipList from Folder.DataFolder, showing progress in the status line; writes the
// four .TMP scratch files. RACE.NM and HCONFIG.HST are optional (one that exists but
// cannot be read is treated as absent and noted in Folder.UnreadableFiles); one of the five files
// shorter than its size reads as zeros where it ends, and Checksum counts only the bytes it has.
// Failures of the files propagate as platform::Failure. Modified is left alone.
void ReadShipList();

enum class SaveResult { Saved, NotSaved, Failed };

// The dated backup sets of a folder that a first save of a run (or a build) keeps.
constexpr int BackupSetsKept = 10;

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
// False (the list untouched) when the set lacks one of the five files.
bool RestoreUnsavedEdits(const platform::UnsavedFiles& unsaved);
