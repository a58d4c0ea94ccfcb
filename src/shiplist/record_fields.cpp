// The field tables of the four record kinds.
#include "shiplist/record_fields.h"

#include <array>
#include <limits>
#include <stdexcept>

#include "shiplist/ship_list.h"

namespace {

constexpr int32_t Int16Min = std::numeric_limits<int16_t>::min();
constexpr int32_t Int16Max = std::numeric_limits<int16_t>::max();
constexpr int32_t TechMin = 1, TechMax = 10;
// The hull editor's picture plates run through the pictures of the game's file.
constexpr int32_t PictureMax = 151;
constexpr int32_t FuelUseMax = 1000000;  // the engine editor cuts a typed figure to it

constexpr RecordField Number(std::string_view key, int offset, int32_t min, int32_t max) {
    return {key, FieldKind::Int16, offset, 2, min, max};
}

constexpr std::array<RecordField, 16> HullFields = {{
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

constexpr std::array<RecordField, 15> EngineFields = {{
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

constexpr std::array<RecordField, 9> BeamFields = {{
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

constexpr std::array<RecordField, 10> TorpedoFields = {{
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

}  // namespace

std::span<const RecordField> RecordFields(RecordKind kind) {
    switch (kind) {
        case RecordKind::Hull: return HullFields;
        case RecordKind::Engine: return EngineFields;
        case RecordKind::Beam: return BeamFields;
        case RecordKind::Torpedo: return TorpedoFields;
    }
    return {};
}

const RecordField& FieldByKey(RecordKind kind, std::string_view key) {
    for (const RecordField& field : RecordFields(kind))
        if (field.Key == key) return field;
    throw std::out_of_range("no field " + std::string(key));
}

std::string_view RecordWord(RecordKind kind) {
    switch (kind) {
        case RecordKind::Hull: return "hull";
        case RecordKind::Engine: return "engine";
        case RecordKind::Beam: return "beam";
        case RecordKind::Torpedo: return "torpedo";
    }
    return {};
}

std::string_view RecordPlural(RecordKind kind) {
    switch (kind) {
        case RecordKind::Hull: return "hulls";
        case RecordKind::Engine: return "engines";
        case RecordKind::Beam: return "beams";
        case RecordKind::Torpedo: return "torpedoes";
    }
    return {};
}

int RecordCount(RecordKind kind) {
    switch (kind) {
        case RecordKind::Hull: return HullCount;
        case RecordKind::Engine: return EngineCount;
        case RecordKind::Beam: return BeamCount;
        case RecordKind::Torpedo: return TorpedoCount;
    }
    return 0;
}

std::size_t RecordSize(RecordKind kind) {
    switch (kind) {
        case RecordKind::Hull: return HullRecord::Size;
        case RecordKind::Engine: return EngineRecord::Size;
        case RecordKind::Beam: return BeamRecord::Size;
        case RecordKind::Torpedo: return TorpedoRecord::Size;
    }
    return 0;
}

int32_t FieldValue(const RecordField& field, const uint8_t* record) {
    return field.Kind == FieldKind::Int32 ? GetInt32(record + field.Offset) : GetInt16(record + field.Offset);
}

void SetFieldValue(const RecordField& field, uint8_t* record, int32_t value) {
    if (field.Kind == FieldKind::Int32)
        PutInt32(record + field.Offset, value);
    else
        PutInt16(record + field.Offset, static_cast<int16_t>(value));
}

int32_t FieldTypeMin(const RecordField& field) {
    return field.Kind == FieldKind::Int32 ? std::numeric_limits<int32_t>::min() : Int16Min;
}
int32_t FieldTypeMax(const RecordField& field) {
    return field.Kind == FieldKind::Int32 ? std::numeric_limits<int32_t>::max() : Int16Max;
}
