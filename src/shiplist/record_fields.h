// Every field of the four record kinds by a name a host understands, for the forms of the
// list that people and scripts read: the dump, CSV, JSON, the comparison and the check.
//
// These tables are the one place that knows where a field lies in its record, its type
// and the values the editors accept: the records' accessors (ship_list.h) take their
// offsets from here by key at compile time, the item editors their rows, the commands
// their columns. The keys are language-neutral and stable: they are a file format. The
// order of each table is the order of the fields in the record, which they fill without
// a gap (checked below).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

enum class FieldKind { Name, Int16, Int32 };

struct RecordField {
    std::string_view Key;
    FieldKind Kind;
    int Offset;       // byte offset in the record
    int Length;       // bytes: the name's width, 2 or 4
    // What the item editors accept (their rows take it from here); a value outside is a
    // warning of the check. Fields that no editor changes take their whole range.
    int32_t EditorMin, EditorMax;
};

namespace record_fields {

inline constexpr int32_t Int16Min = std::numeric_limits<int16_t>::min();
inline constexpr int32_t Int16Max = std::numeric_limits<int16_t>::max();
inline constexpr int32_t TechMin = 1, TechMax = 10;
// The hull editor's picture plates run through the pictures of the game's file.
inline constexpr int32_t PictureMax = 151;
inline constexpr int32_t FuelUseMax = 1000000;  // the engine editor cuts a typed figure to it

constexpr RecordField Number(std::string_view key, int offset, int32_t min, int32_t max) {
    return {key, FieldKind::Int16, offset, 2, min, max};
}

inline constexpr std::array<RecordField, 16> HullFields = {{
    {"name", FieldKind::Name, 0, 30, 0, 0},
    Number("picture", 30, 1, PictureMax),
    Number("reserved", 32, Int16Min, Int16Max),
    Number("tritanium", 34, 0, Int16Max),
    Number("duranium", 36, 0, Int16Max),
    Number("molybdenum", 38, 0, Int16Max),
    Number("fuel_tank", 40, 1, Int16Max),
    Number("crew", 42, 1, Int16Max),
    Number("engines", 44, 1, 100),
    Number("mass", 46, 1, Int16Max),
    Number("tech", 48, TechMin, TechMax),
    Number("cargo", 50, 1, Int16Max),
    Number("fighter_bays", 52, 0, Int16Max),
    Number("torpedo_launchers", 54, 0, Int16Max),
    Number("beams", 56, 0, Int16Max),
    Number("cost", 58, 1, Int16Max),
}};

constexpr RecordField FuelUse(std::string_view key, int warp) {
    return {key, FieldKind::Int32, 30 + 4 * (warp - 1), 4, 1, FuelUseMax};
}

inline constexpr std::array<RecordField, 15> EngineFields = {{
    {"name", FieldKind::Name, 0, 20, 0, 0},
    Number("cost", 20, 1, Int16Max),
    Number("tritanium", 22, 0, Int16Max),
    Number("duranium", 24, 0, Int16Max),
    Number("molybdenum", 26, 0, Int16Max),
    Number("tech", 28, TechMin, TechMax),
    FuelUse("fuel_warp_1", 1),
    FuelUse("fuel_warp_2", 2),
    FuelUse("fuel_warp_3", 3),
    FuelUse("fuel_warp_4", 4),
    FuelUse("fuel_warp_5", 5),
    FuelUse("fuel_warp_6", 6),
    FuelUse("fuel_warp_7", 7),
    FuelUse("fuel_warp_8", 8),
    FuelUse("fuel_warp_9", 9),
}};

inline constexpr std::array<RecordField, 9> BeamFields = {{
    {"name", FieldKind::Name, 0, 20, 0, 0},
    Number("cost", 20, 1, Int16Max),
    Number("tritanium", 22, 0, Int16Max),
    Number("duranium", 24, 0, Int16Max),
    Number("molybdenum", 26, 0, Int16Max),
    Number("mass", 28, 1, 100),
    Number("tech", 30, TechMin, TechMax),
    Number("kill_power", 32, 0, Int16Max),
    Number("damage_power", 34, 0, Int16Max),
}};

inline constexpr std::array<RecordField, 10> TorpedoFields = {{
    {"name", FieldKind::Name, 0, 20, 0, 0},
    Number("torpedo_cost", 20, 1, Int16Max),
    Number("launcher_cost", 22, 1, Int16Max),
    Number("tritanium", 24, 0, Int16Max),
    Number("duranium", 26, 0, Int16Max),
    Number("molybdenum", 28, 0, Int16Max),
    Number("mass", 30, 1, 100),
    Number("tech", 32, TechMin, TechMax),
    Number("kill_power", 34, 0, Int16Max),
    Number("damage_power", 36, 0, Int16Max),
}};

}  // namespace record_fields

// The tables by the names the records use.
inline constexpr const auto& HullFields = record_fields::HullFields;
inline constexpr const auto& EngineFields = record_fields::EngineFields;
inline constexpr const auto& BeamFields = record_fields::BeamFields;
inline constexpr const auto& TorpedoFields = record_fields::TorpedoFields;

// The field of a table by its key, and (FieldOffset) its offset at compile time: a key
// the table does not hold, or a field of another type than the accessor expects, does
// not compile.
template <std::size_t N>
constexpr const RecordField& FieldOf(const std::array<RecordField, N>& table, std::string_view key) {
    for (const RecordField& field : table)
        if (field.Key == key) return field;
    throw "no field of that key";
}
template <std::size_t N>
consteval int FieldOffset(const std::array<RecordField, N>& table, std::string_view key, FieldKind kind) {
    const RecordField& field = FieldOf(table, key);
    if (field.Kind != kind) throw "the field has another type";
    return field.Offset;
}

// The bytes a table's fields take: each field starts where the one before it ends.
template <std::size_t N>
consteval std::size_t RecordLength(const std::array<RecordField, N>& table) {
    int end = 0;
    for (const RecordField& field : table) {
        if (field.Offset != end) throw "a gap or an overlap in the field table";
        if (field.Kind != FieldKind::Name && field.Length != (field.Kind == FieldKind::Int16 ? 2 : 4))
            throw "a number field of the wrong length";
        end += field.Length;
    }
    return static_cast<std::size_t>(end);
}

enum class RecordKind { Hull, Engine, Beam, Torpedo };

// The fields of a record kind, in record order.
std::span<const RecordField> RecordFields(RecordKind kind);
// The field of a kind by its key; a key the table does not hold throws std::out_of_range.
const RecordField& FieldByKey(RecordKind kind, std::string_view key);
// The section word of a kind in the dump and the diff ("hull", "engine", "beam",
// "torpedo") and the plural of the JSON and CSV ("hulls", ...).
std::string_view RecordWord(RecordKind kind);
std::string_view RecordPlural(RecordKind kind);
// Items of a kind and their record size.
int RecordCount(RecordKind kind);
std::size_t RecordSize(RecordKind kind);

constexpr RecordKind RecordKinds[] = {RecordKind::Hull, RecordKind::Engine, RecordKind::Beam, RecordKind::Torpedo};

// A number field's value from a record's bytes (signed 16 or 32 bits).
int32_t FieldValue(const RecordField& field, const uint8_t* record);
void SetFieldValue(const RecordField& field, uint8_t* record, int32_t value);
// The range of a number field's type.
int32_t FieldTypeMin(const RecordField& field);
int32_t FieldTypeMax(const RecordField& field);
