// The hull functions of a PHost game: which special abilities each hull has, for which
// players, at which experience levels, as PHost 4 works them out from `hullfunc.txt` or
// the `% hullfunc` section of `shiplist.txt`.
//
// A folder with either file is a PHost game; a folder with neither is a HOST game, whose
// abilities are the fixed ones of HullAbilities (ship_list.h). Reading never fails on the
// contents: every fault is kept with its file and line, and the rest of the file is read.
//
// The file is kept as its lines (HullFunctionSource), each with what the reader made of
// it, so that a writer can later put the same file back with its comments and order and
// change only the statements it must.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shiplist/phost_config.h"
#include "shiplist/ship_list.h"

// The numbered abilities PHost 4 defines (ids 0..40). Files may name higher ids, which
// are kept as they are.
constexpr int BasicHullFunctionCount = 41;
// Experience levels run from 0 to at most 10.
constexpr int MaxExperienceLevel = 10;
// Bit n: works at experience level n.
constexpr uint16_t AllLevels = 0x07FF;
// Bit p: player p (1..11).
constexpr uint16_t AllPlayers = 0x0FFE;

struct BasicHullFunction {
    int Id;
    std::string_view Name;         // PHost's name, as files and other tools write it
    const char* ItalianName;       // UTF-8 message id, marked N_() for the catalogue
    std::array<uint8_t, 16> DefaultHulls;  // the hulls of the standard set, then zeros
    bool ConfigDerived;            // PHost also gives it by pconfig.src rules (ConfiguredPlayers)
};
// The function with id, or nullptr for an id PHost does not define.
const BasicHullFunction* FindBasicHullFunction(int id);
// The name of a function for the screen (code page 437, interface language): the Italian
// name of a defined function, "Funzione N" for any other id.
std::string HullFunctionDisplayName(int id);

// What a line of the file is.
enum class HullFunctionKeyword : uint8_t {
    Blank,           // nothing but blanks and a comment
    Section,         // "% name"
    Initialize,
    Hull,
    Function,
    AssignTo,
    Level,
    RacesAllowed,
    PlayersAllowed,
    Unknown,         // "Word = ..." with a word that is no keyword
    NoAssignment,    // text without "="
};

// One line of the file, as read. The texts are views of the file's bytes, which the
// source holds (HullFunctionSource::Bytes).
struct HullFunctionStatement {
    int Line = 0;                   // 1-based
    std::string_view Text;          // the whole line as read, without its line end
    bool Counts = false;            // inside the hullfunc section (a hullfunc.txt starts inside it)
    HullFunctionKeyword Keyword = HullFunctionKeyword::Blank;
    std::string_view Word;          // the keyword as written (Unknown), or the section name
    std::string_view Value;         // the text after "=", comment and outer blanks removed
    bool operator==(const HullFunctionStatement&) const = default;
};

// The file as read: its bytes and where each line starts (with whether it counts), so that
// a file of millions of lines costs little more than its size; each line's statement is
// read from the bytes when it is needed. Copies share both (the undo history keeps one
// copy per change); they never change once read.
struct HullFunctionSource {
    std::string FileName;           // DOS path as opened
    std::shared_ptr<const std::string> Bytes;         // the file's bytes
    std::shared_ptr<const std::vector<uint32_t>> Lines;  // each line's start; the top bit: it counts
    bool CrLf = false;              // the first line ended in CR LF
    bool FinalLineEnd = false;      // the last line had a line end
    std::size_t LineCount() const;
    // Line index + 1, as read; its texts are views of Bytes.
    HullFunctionStatement Statement(std::size_t index) const;
    // Every line in file order (none for an empty source).
    std::vector<HullFunctionStatement> Statements() const;
    // The whole file exactly as read ("" for none).
    const std::string& Text() const;
    bool operator==(const HullFunctionSource& other) const;
};

// Splits the bytes of a file into its statements. startsInSection: a hullfunc.txt counts
// from its first line; a shiplist.txt only inside "% hullfunc".
HullFunctionSource ParseHullFunctionText(std::string_view bytes, const std::string& fileName,
                                         bool startsInSection);

// A function instance on one hull: a basic function, the levels at which it works, and
// whether it follows the ship's owner (hull target) or was given to ships when they
// were built (ship target, AssignTo = Ship).
struct HullFunctionGrant {
    int Function = 0;
    uint16_t Levels = AllLevels;
    bool ShipTarget = false;
    uint16_t Players = 0;   // the players the file gives it (or whose new ships get it)
    uint16_t Removed = 0;   // the players the file took it from; for ConfigDerived
                            // functions these lose what pconfig.src would give them
    bool operator==(const HullFunctionGrant&) const = default;
};

// Whether PHost adds players to grant by its configuration: a ConfigDerived function on
// the hull target at every level. Such a grant is kept even when it only takes the
// function away.
bool DependsOnConfiguration(const HullFunctionGrant& grant);
// The players that have grant on a hull: for one that depends on the configuration, what
// the configuration gives (ConfiguredPlayers) without those the file took it from, and
// those the file gives; for any other, the file's players.
uint16_t EffectivePlayers(const HullFunctionGrant& grant, const HullRecord& hull, const PhostConfig& config);

struct HullFunctionError {
    std::string File;   // DOS path
    int Line = 0;       // 1-based; 0 when the fault concerns the whole file
    std::string Fault;  // UTF-8, interface language
};

using HullFunctionTable = std::array<std::vector<HullFunctionGrant>, HullCount + 1>;  // [hull 1..105]

// The standard set: the default hulls of every basic function, for all players.
void LoadDefaultHullFunctions(HullFunctionTable& hulls);

using HullRecords = std::array<HullRecord, HullCount + 1>;  // [hull 1..105], as ShipList.Hulls

// Works out the functions of every hull: what hulls holds already (the standard set, as
// ReadHullFunctions loads it), changed by the statements that count, in file order. Hull
// names are matched against records (ShipList.Hulls unless given). Faults are appended to
// errors in line order.
// Returns the selection the statements leave behind, for a writer that adds statements
// after them.
struct HullFunctionSelection {
    bool ShipTarget = false;    // AssignTo = Ship is in force
    bool LevelPending = false;  // a Level waits for its action
};
HullFunctionSelection EvaluateHullFunctions(const HullFunctionSource& source, HullFunctionTable& hulls,
                                            std::vector<HullFunctionError>& errors);
HullFunctionSelection EvaluateHullFunctions(const HullFunctionSource& source, const HullRecords& records,
                                            HullFunctionTable& hulls, std::vector<HullFunctionError>& errors);

// The hulls the value of a Hull line selects, with names matched against records, and
// whether every entry was understood.
struct HullListSelection {
    std::vector<int> Hulls;  // ascending, each once
    bool Valid = true;
};
HullListSelection SelectedHullsOf(std::string_view value, const HullRecords& records);
struct HullFunctionState {
    bool PhostGame = false;        // the folder has a hullfunc.txt or a shiplist.txt
    HullFunctionSource Source;     // the file the functions come from (empty when none)
    // The hull records Source's hull names were matched against when Hulls was worked
    // out from it (null: the list's own); a writer turns a name that now means another
    // hull into that hull's number.
    std::shared_ptr<const HullRecords> ReadWith;
    HullFunctionTable Hulls;       // filled only in a PHost game
    PhostConfig Config;            // the folder's pconfig.src, or PHost's defaults
    std::vector<HullFunctionError> Errors;
    bool ErrorsTold = false;       // the editor has shown the errors of this reading
};
extern HullFunctionState HullFunctions;

void ResetHullFunctions();

// The hull functions of a folder (DOS path ending with "\"), with hull names matched
// against records. A SHIPLIST.TXT wins over a HULLFUNC.TXT, as in PHost, unless it is
// this editor's own text export. Never fails: a file that cannot be read is a fault.
HullFunctionState ReadHullFunctionsOf(const std::string& dosFolder, const HullRecords& records);
// The hull functions of the bytes of a file named fileName (a HULLFUNC.TXT counts from its
// first line, any other name as a SHIPLIST.TXT from its "% hullfunc" section), with hull
// names matched against records. Never fails.
HullFunctionState HullFunctionsFromText(std::string_view bytes, const std::string& fileName, const HullRecords& records);
// The same for Folder.DataFolder and ShipList.Hulls, into HullFunctions. Call it after the
// hull records are read (names in the file refer to them).
void ReadHullFunctions();

// The file's name as it is in its folder (hullfunc.txt, HullFunc.TXT ...), UTF-8.
std::string NameInFolder(const std::string& dosPath);

// Whether the file at dosPath is one PHost reads its hull functions from: any HULLFUNC.TXT,
// or a SHIPLIST.TXT that is there and is not this editor's own text export. A text must
// not be written over such a file.
bool IsPhostHullFunctionFile(const std::string& dosPath);

// A grant of a hull as it is shown: the file's part (the grant), and for one that depends
// on the configuration the players it gives (Effective, by state's Config).
struct ShownHullFunction : HullFunctionGrant {
    bool ConfigDependent = false;  // DependsOnConfiguration, and the file leaves some player to it
    uint16_t Effective = 0;        // EffectivePlayers
};

// The grants of a hull in the order the panel lists them: hull target before ship
// target, then by function id, unrestricted before restricted. A grant no player has is
// left out, unless it depends on the configuration and takes players away. With a
// pconfig.src, a configuration-derived function the file does not name for the hull is
// there too when the configuration gives it to someone.
std::vector<ShownHullFunction> ShownHullFunctions(int hullNumber);
// The same from another state than HullFunctions (the command line's), with its records.
std::vector<ShownHullFunction> ShownHullFunctions(const HullFunctionState& state, const HullRecords& records,
                                                  int hullNumber);

// The grants of a hull in a form that compares what PHost would do: sorted, without
// grants no player has unless they depend on the configuration and take players away,
// Removed cleared where it changes nothing.
std::vector<HullFunctionGrant> CanonicalGrants(std::vector<HullFunctionGrant> grants);
