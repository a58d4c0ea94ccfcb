// Reading and writing the five ship list files of the DataFolder.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shiplist/ship_list.h"

// The five files of a list, in the order in which start-up looks for them and a save
// writes them.
enum ListFile : int { TrueHullFile, HullSpecFile, EngSpecFile, TorpSpecFile, BeamSpecFile, ListFileCount };
constexpr std::array<const char*, ListFileCount> ListFileNames = {"TRUEHULL.DAT", "HULLSPEC.DAT", "ENGSPEC.DAT",
                                                                  "TORPSPEC.DAT", "BEAMSPEC.DAT"};
// The bytes of each file that belong to the list; a file may be shorter (its missing
// bytes read as zeros) or longer (its tail is kept, never read).
constexpr std::array<std::size_t, ListFileCount> ListFileSizes = {AssignmentFileSize, HullFileSize, EngineFileSize,
                                                                  TorpedoFileSize, BeamFileSize};

// The whole bytes of the five files, in ListFile order.
using ListFileBytes = std::array<std::vector<uint8_t>, ListFileCount>;

// What a folder holds of a list: the five files whole, and the optional RACE.NM and
// HCONFIG.HST (empty when the folder has none).
struct ShipListFiles {
    ListFileBytes Spec;
    std::optional<std::vector<uint8_t>> RaceNames;
    std::optional<std::vector<uint8_t>> HostConfig;
};

// Reads the files of a list from folder (a DOS path ending with "\"). A missing spec
// file, or any other failure, propagates as platform::Failure.
ShipListFiles ReadShipListFiles(const std::string& folder);

// Fills list from the bytes of its files, as reading a folder does: race names from
// RACE.NM or the built-in ones, the assignment and its EmptySlots, the records and the
// filler (missing bytes as zeros, bytes beyond the sizes ignored), Checksum as the sum of
// the bytes the four spec files hold of their sizes, HostConfig only when there is an
// HCONFIG.HST (else it keeps what it held). Modified is left alone. Never fails.
void DecodeShipList(const ShipListFiles& files, ShipListData& list);

// The bytes of the list's own part of each file, ListFileSizes long, as a save writes
// them (the Assignment as it stands: the empty-slot pass is the save's, not this).
ListFileBytes EncodeShipList(const ShipListData& list);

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

// The one writer of the five files, for a save and for the command line: writes the
// bytes of each file from offset 0 into folder (ending with "\"), keeping the bytes an
// existing file holds beyond them. A failure leaves
// that file as it was and propagates.
void WriteListFiles(const std::string& folder, const ListFileBytes& files);
