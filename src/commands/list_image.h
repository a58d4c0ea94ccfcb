// A ship list as the commands see it: the records of the ShipList and what the five
// files hold besides them (a short file's length, the bytes beyond the list's own), so
// that the text forms lose nothing of the files.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/transaction.h"
#include "platform/platform.h"
#include "shiplist/hull_functions.h"
#include "shiplist/record_fields.h"
#include "shiplist/ship_list.h"
#include "shiplist/ship_list_files.h"
#include "platform/transaction.h"

namespace commands {

// The shape of one file beyond its records: Length is the file's size in bytes; a file
// shorter than its list size ends there, a longer one holds Tail after the list's bytes.
struct FileShape {
    std::size_t Length = 0;
    std::vector<uint8_t> Tail;
};

struct ListImage {
    ShipListData List;
    std::array<FileShape, ListFileCount> Files;
    bool HasRaceNames = false;  // RACE.NM was there (else the built-in names)
    // The three names of every race came from the text (a dump of version 2 or later): a
    // build writes them into RACE.NM. A dump of version 1 holds the short names only, to
    // be read.
    bool RaceNamesGiven = false;
    bool OnlyShortRaceNames = false;  // a dump of version 1
    // A PHost game's hull functions, from the folder's hullfunc.txt or shiplist.txt, or
    // from the copy of that file a dump holds (HullFunctions.Source.Text(), its name in
    // HullFunctionFileName).
    HullFunctionState HullFunctions;
    std::string HullFunctionFileName;  // UTF-8, as in the folder ("" in a HOST game)
};

// A list with every file at its own size and no tail.
ListImage EmptyImage();

// The image of the files of a folder, decoded by the ship list's one reader.
ListImage ImageFromFiles(const ShipListFiles& files);

// The exact bytes of the five files: the list's own bytes, cut to a short file's Length
// when nothing but zeros lies beyond it (else the file is written whole, as a save
// would), then the tail.
ListFileBytes FilesFromImage(const ListImage& image);

// The files a build writes besides the five: RACE.NM when the image holds the three names
// of every race and they differ from what dosFolder's RACE.NM holds, the hull-function
// file of a PHost game exactly as the image holds it. Failures propagate.
std::vector<platform::FileContent> SideFilesFromImage(const ListImage& image, const std::string& dosFolder);

// A record's bytes by kind and item number (1-based).
const uint8_t* RecordData(const ShipListData& list, RecordKind kind, int item);
uint8_t* RecordData(ShipListData& list, RecordKind kind, int item);

// A name field as a person reads it: the code page 437 bytes in UTF-8, trailing spaces
// removed.
std::string NameText(const uint8_t* record, const RecordField& field);

// A command that cannot go on: Status 1 (the list or the text is not right) or 2 (wrong
// usage, an unreadable file), with the message for standard error (UTF-8, no line end).
// Listing true: Message is already lines of the form "FILE:LINE: text", printed as
// they are.
struct CommandFailure {
    int Status;
    std::string Message;
    bool Listing = false;
};

// "kyrel98: " and the message, on one line.
void PrintFailure(std::ostream& err, const std::string& message);
void PrintFailure(std::ostream& err, const CommandFailure& failure);

// The DOS path of a host folder, ending with "\", for the ship list's file routines;
// the folder is bound, so that the path reaches exactly that host folder.
std::string FolderDosPath(const std::string& hostFolder);
// The same for a host file: its folder bound, its name chosen as given.
std::string FileDosPath(const std::string& hostFile);
// A DOS path as the user gave it: inside a folder or a file given to FolderDosPath or
// FileDosPath, that host path as written; else the host path.
std::string PathAsGiven(const std::string& dosPath);
// A failure of the files as one text: the file as given and the reason in words
// ("game/HULLSPEC.DAT: accesso negato").
std::string FailureText(const platform::Failure& failure);

// Reads the list of a host folder: all five list files must be there. A folder or file that
// cannot be read throws CommandFailure with status 2. The hull functions of a PHost game
// come with it; their faults are kept, never thrown.
ListImage LoadFolder(const std::string& hostFolder);

// The folder a command writes into, made with its parents where missing. A file of that
// name ("is a file, not a folder") or a folder that cannot be made throws CommandFailure
// with status 2.
void MakeOutputFolder(const std::filesystem::path& folder);

// Reads a list from a folder or from a dump file. A dump that is not right throws
// CommandFailure with status 1, with one line for each of its errors.
ListImage LoadListSource(const std::string& hostPath);

// A text never replaces a file of the game (a list file, RACE.NM, HCONFIG.HST,
// RESOURCE.PLN) nor one PHost reads (hullfunc.txt, pconfig.src, a PHost game's
// shiplist.txt), whatever name, link or hard link leads to it, in its own folder or in
// listHostFolder (the list's folder, "" for none): CommandFailure with status 2.
void RefuseGameFile(const std::string& hostPath, const std::string& listHostFolder);

// An output named "-" (or not named): standard output.
bool IsStandardOutput(const std::string& hostPath);

// Writes text to a host file as a whole (platform::WriteOutputFile: replacing a regular
// file, writing a FIFO or a device in place), or to out for standard output. A file of
// the game is refused (also through links and hard links of the files of the list in
// listHostFolder); failures throw CommandFailure with status 2.
void WriteOutput(const std::string& hostPath, const std::string& text, std::ostream& out,
                 const std::string& listHostFolder);

// The same for an output made as it is written (platform::OutputContent).
void WriteOutput(const std::string& hostPath, const platform::OutputContent& content, std::ostream& out,
                 const std::string& listHostFolder);

// Writes the files (host names) into hostFolder, made when missing, all or none
// (platform::WriteOutputFiles). Failures throw CommandFailure with status 2.
void WriteOutputs(const std::string& hostFolder, const std::vector<platform::FileContent>& files,
                  const std::string& listHostFolder);

// The list's folder: an interrupted save into it is finished under its lock; one that
// cannot be finished (an unreadable or damaged journal) throws CommandFailure 2, naming it.
void FinishInterruptedSave(const std::string& dosFolder, const std::string& hostFolder);

// Two entries of one DOS name among the files a command reads: CommandFailure 1 naming both.
void RefuseTwinFiles(const std::string& dosFolder, const std::string& hostFolder);

// A host name or text for a message: control characters escaped (\n, \x1b).
std::string ShowableText(std::string_view utf8);

}  // namespace commands
