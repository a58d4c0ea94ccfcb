// The ship list records as the game's exact bytes, and the one in-memory ship list.
//
// Each record is a fixed array of bytes with named little-endian accessors, made from the
// field table (record_fields.h); nothing is converted on reading or writing. Names are
// code page 437, padded with spaces.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "shiplist/record_fields.h"

// Little-endian access, the same on any host.
inline int16_t GetInt16(const uint8_t* p) {
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}
inline void PutInt16(uint8_t* p, int16_t value) {
    const auto u = static_cast<uint16_t>(value);
    p[0] = static_cast<uint8_t>(u & 0xFF);
    p[1] = static_cast<uint8_t>(u >> 8);
}
inline int32_t GetInt32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}
inline void PutInt32(uint8_t* p, int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>((u >> (8 * i)) & 0xFF);
}
inline std::string GetName(const uint8_t* p, std::size_t length) {
    return std::string(reinterpret_cast<const char*>(p), length);
}
// Stores name padded with spaces to length, or cut to it.
inline void PutName(uint8_t* p, std::size_t length, std::string_view name) {
    for (std::size_t i = 0; i < length; ++i) p[i] = i < name.size() ? static_cast<uint8_t>(name[i]) : 0x20;
}
inline std::string TrimTrailingSpaces(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The accessors of a record's fields, each made from the field table by its key: the
// offset (and for names the width) come from record_fields.h, nowhere else.
#define KYREL_NAME_FIELD(Table)                                                                         \
    static constexpr std::size_t NameLength = static_cast<std::size_t>(FieldOf(Table, "name").Length);  \
    /* The name bytes as stored (padded with spaces), and the setter that pads or cuts. */              \
    std::string Name() const { return GetName(Bytes.data(), NameLength); }                              \
    void SetName(std::string_view name) { PutName(Bytes.data(), NameLength, name); }                    \
    /* The name for display: trailing spaces removed. */                                                \
    std::string DisplayName() const { return TrimTrailingSpaces(Name()); }
#define KYREL_INT16_FIELD(Table, Accessor, Key)                                                              \
    int16_t Accessor() const { return GetInt16(Bytes.data() + FieldOffset(Table, Key, FieldKind::Int16)); } \
    void Set##Accessor(int16_t value) { PutInt16(Bytes.data() + FieldOffset(Table, Key, FieldKind::Int16), value); }

struct HullRecord {
    static constexpr std::size_t Size = RecordLength(HullFields);
    std::array<uint8_t, Size> Bytes{};

    KYREL_NAME_FIELD(HullFields)
    KYREL_INT16_FIELD(HullFields, PictureNumber, "picture")
    KYREL_INT16_FIELD(HullFields, Reserved, "reserved")
    KYREL_INT16_FIELD(HullFields, Tritanium, "tritanium")
    KYREL_INT16_FIELD(HullFields, Duranium, "duranium")
    KYREL_INT16_FIELD(HullFields, Molybdenum, "molybdenum")
    KYREL_INT16_FIELD(HullFields, FuelTank, "fuel_tank")
    KYREL_INT16_FIELD(HullFields, Crew, "crew")
    KYREL_INT16_FIELD(HullFields, EngineCount, "engines")
    KYREL_INT16_FIELD(HullFields, Mass, "mass")
    KYREL_INT16_FIELD(HullFields, TechLevel, "tech")
    KYREL_INT16_FIELD(HullFields, Cargo, "cargo")
    KYREL_INT16_FIELD(HullFields, FighterBays, "fighter_bays")
    KYREL_INT16_FIELD(HullFields, MaxLaunchers, "torpedo_launchers")
    KYREL_INT16_FIELD(HullFields, MaxBeams, "beams")
    KYREL_INT16_FIELD(HullFields, Cost, "cost")
};
static_assert(sizeof(HullRecord) == 60);

struct EngineRecord {
    static constexpr std::size_t Size = RecordLength(EngineFields);
    std::array<uint8_t, Size> Bytes{};

    KYREL_NAME_FIELD(EngineFields)
    KYREL_INT16_FIELD(EngineFields, Cost, "cost")
    KYREL_INT16_FIELD(EngineFields, Tritanium, "tritanium")
    KYREL_INT16_FIELD(EngineFields, Duranium, "duranium")
    KYREL_INT16_FIELD(EngineFields, Molybdenum, "molybdenum")
    KYREL_INT16_FIELD(EngineFields, TechLevel, "tech")
    // Fuel used at warp 1..9 (signed 32-bit): the nine fields fuel_warp_1..fuel_warp_9,
    // one after the other.
    int32_t FuelUse(int warp) const { return GetInt32(Bytes.data() + FuelUseOffset + 4 * (warp - 1)); }
    void SetFuelUse(int warp, int32_t value) { PutInt32(Bytes.data() + FuelUseOffset + 4 * (warp - 1), value); }
    static constexpr int FuelUseOffset = FieldOffset(EngineFields, "fuel_warp_1", FieldKind::Int32);
    static_assert(FieldOffset(EngineFields, "fuel_warp_9", FieldKind::Int32) == FuelUseOffset + 4 * 8);
};
static_assert(sizeof(EngineRecord) == 66);

struct BeamRecord {
    static constexpr std::size_t Size = RecordLength(BeamFields);
    std::array<uint8_t, Size> Bytes{};

    KYREL_NAME_FIELD(BeamFields)
    KYREL_INT16_FIELD(BeamFields, Cost, "cost")
    KYREL_INT16_FIELD(BeamFields, Tritanium, "tritanium")
    KYREL_INT16_FIELD(BeamFields, Duranium, "duranium")
    KYREL_INT16_FIELD(BeamFields, Molybdenum, "molybdenum")
    KYREL_INT16_FIELD(BeamFields, Mass, "mass")
    KYREL_INT16_FIELD(BeamFields, TechLevel, "tech")
    KYREL_INT16_FIELD(BeamFields, KillPower, "kill_power")
    KYREL_INT16_FIELD(BeamFields, DamagePower, "damage_power")
};
static_assert(sizeof(BeamRecord) == 36);

struct TorpedoRecord {
    static constexpr std::size_t Size = RecordLength(TorpedoFields);
    std::array<uint8_t, Size> Bytes{};

    KYREL_NAME_FIELD(TorpedoFields)
    KYREL_INT16_FIELD(TorpedoFields, TorpedoCost, "torpedo_cost")
    KYREL_INT16_FIELD(TorpedoFields, LauncherCost, "launcher_cost")
    KYREL_INT16_FIELD(TorpedoFields, Tritanium, "tritanium")
    KYREL_INT16_FIELD(TorpedoFields, Duranium, "duranium")
    KYREL_INT16_FIELD(TorpedoFields, Molybdenum, "molybdenum")
    KYREL_INT16_FIELD(TorpedoFields, Mass, "mass")
    KYREL_INT16_FIELD(TorpedoFields, TechLevel, "tech")
    KYREL_INT16_FIELD(TorpedoFields, KillPower, "kill_power")
    KYREL_INT16_FIELD(TorpedoFields, DamagePower, "damage_power")
};
static_assert(sizeof(TorpedoRecord) == 38);

#undef KYREL_NAME_FIELD
#undef KYREL_INT16_FIELD

constexpr int HullCount = 105;
constexpr int EngineCount = 9;
constexpr int BeamCount = 10;
constexpr int TorpedoCount = 10;
constexpr int RaceCount = 11;
constexpr int SlotCount = 20;
constexpr int HostConfigWords = 168;

// Bytes of each file that belong to the list. ENGSPEC.DAT and TORPSPEC.DAT end with a
// filler block after their records; the other files are records only.
constexpr std::size_t HullFileSize = HullCount * HullRecord::Size;              // 6300
constexpr std::size_t EngineRecordsSize = EngineCount * EngineRecord::Size;     // 594
constexpr std::size_t EngineFileSize = EngineRecordsSize + 4;                   // 598
constexpr std::size_t TorpedoRecordsSize = TorpedoCount * TorpedoRecord::Size;  // 380
constexpr std::size_t TorpedoFileSize = TorpedoRecordsSize + 90;                // 470
constexpr std::size_t BeamFileSize = BeamCount * BeamRecord::Size;              // 360
constexpr std::size_t AssignmentFileSize = RaceCount * SlotCount * 2;           // 440
constexpr std::size_t HostConfigBytes = HostConfigWords * 2;                    // 336
static_assert(HullFileSize + EngineFileSize + TorpedoFileSize + BeamFileSize == 7728);

// TRUEHULL.DAT: 11 races x 20 slots of hull numbers, 0 = empty; file order race by race.
struct HullAssignment {
    std::array<std::array<int16_t, SlotCount + 1>, RaceCount + 1> Slots{};  // [race 1..11][slot 1..20]
    int16_t& operator()(int race, int slot) { return Slots[race][slot]; }
    int16_t operator()(int race, int slot) const { return Slots[race][slot]; }
};

// Opaque filler blocks that make the byte sum of the four *SPEC.DAT files come out right.
using EngineFillerBlock = std::array<uint8_t, 4>;
using TorpedoFillerBlock = std::array<uint8_t, 90>;
static_assert(sizeof(EngineFillerBlock) == EngineFileSize - EngineRecordsSize);
static_assert(sizeof(TorpedoFillerBlock) == TorpedoFileSize - TorpedoRecordsSize);

// The one ship list of the run. Items are numbered from 1; index 0 of each array is
// unused so that Hulls[n] is hull n.
struct ShipListData {
    std::array<HullRecord, HullCount + 1> Hulls{};
    std::array<EngineRecord, EngineCount + 1> Engines{};
    EngineFillerBlock EngineFiller{};
    std::array<TorpedoRecord, TorpedoCount + 1> Torpedoes{};
    TorpedoFillerBlock TorpedoFiller{};
    std::array<BeamRecord, BeamCount + 1> Beams{};
    HullAssignment Assignment;
    std::array<int16_t, RaceCount + 1> EmptySlots{};    // [race 1..11]
    // The names of RACE.NM (race_names.h), code page 437 without outer blanks: the short
    // names the lists show, the full names and the adjectives. [race 1..11]
    std::array<std::string, RaceCount + 1> RaceNames;
    std::array<std::string, RaceCount + 1> RaceFullNames;
    std::array<std::string, RaceCount + 1> RaceAdjectives;
    std::array<int16_t, HostConfigWords> HostConfig{};  // word k at byte 2k
    int32_t Checksum = 0;
    bool Modified = false;

    // The host switch word at a byte offset of HCONFIG.HST.
    int16_t HostSwitch(int byteOffset) const { return HostConfig[static_cast<std::size_t>(byteOffset / 2)]; }
};
extern ShipListData ShipList;

// Where the current list lives and where its pictures come from; set by start-up and by
// a change of folder. DataFolder always ends with "\" once start-up has normalised it.
struct FolderState {
    std::string DataFolder;
    int16_t PictureSource = 0;  // 1 DataFolder, 2 current directory, 0 nowhere
    // Source 1 after "Salva in..." moved to a folder without pictures: the folder the
    // pictures were read from ("" while it is the DataFolder).
    std::string PictureFolder;
    // Source 2 found no RESOURCE.PLN in the current directory either: the pictures are
    // the program's own examples, and the picture field says so.
    bool ExamplePictures = false;
    // Opened read-only because another Kyrel 98 has the folder open, or because a save
    // into it was cut short and its journal cannot be read (ReadOnlyJournal): "Salva" is
    // refused.
    bool ReadOnly = false;
    bool ReadOnlyJournal = false;
    // The folders (host paths) whose files this run has backed up before its first save
    // into them: a session keeps one backup set per folder.
    std::set<std::string> BackedUpFolders;
    // What the last ReadShipList could not read of RACE.NM and HCONFIG.HST (each then
    // treated as absent), for the editor to tell.
    std::vector<std::pair<std::string, int>> UnreadableFiles;  // DOS path, failure code
};
extern FolderState Folder;

// Back to the start-of-run state (tests): an empty list with HostConfig all 0, no hull
// functions, no folder, an empty picture buffer.
void ResetShipList();

// A special ability that the game's host 3.22 gives a hull by its place in HULLSPEC.DAT
// (not by any figure of the record). HostWordOffset is the byte offset of the
// HCONFIG.HST word that switches it on, or AbilityAlwaysOn.
constexpr int AbilityAlwaysOn = -1;
struct HullAbility {
    std::string_view Text;  // the Italian text in UTF-8, a message id of the panel
    int HostWordOffset;
};
// The ability lines of hull hullNumber (1..105), none, one or two, in the order shown.
std::vector<HullAbility> HullAbilities(int hullNumber);
