// The field tables of the four record kinds: lookups by kind and key, values by field.
#include "shiplist/record_fields.h"

#include <limits>
#include <stdexcept>

#include "shiplist/ship_list.h"


// Maps a RecordKind to its field table, words, item count and record size, and reads or writes
// number fields in a record's raw bytes. A RecordField from RecordFields or FieldByKey goes with
// the record's first byte to FieldValue or SetFieldValue. The tables have static storage, so spans
// and references into them stay valid. The return after each switch serves only values outside the
// four kinds.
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

// Items are numbered from 1, so a loop runs 1..count; the arrays of ShipListData hold one element
// more.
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

// For number fields only: a Name would be read as 16 bits. As an example, fuel_warp_3 lies at 30 +
// 4 * 2 = 38 and takes bytes 38..41.
int32_t FieldValue(const RecordField& field, const uint8_t* record) {
    return field.Kind == FieldKind::Int32 ? GetInt32(record + field.Offset) : GetInt16(record + field.Offset);
}

void SetFieldValue(const RecordField& field, uint8_t* record, int32_t value) {
    // The 16-bit branch keeps the low 16 bits, so 40000 reads back as -25536; FieldTypeMin and
    // FieldTypeMax give the range that survives.
    if (field.Kind == FieldKind::Int32)
        PutInt32(record + field.Offset, value);
    else
        PutInt16(record + field.Offset, static_cast<int16_t>(value));
}

// Wider than what the editors accept: tech has 1..10 there but -32768..32767 here.
int32_t FieldTypeMin(const RecordField& field) {
    return field.Kind == FieldKind::Int32 ? std::numeric_limits<int32_t>::min() : record_fields::Int16Min;
}
int32_t FieldTypeMax(const RecordField& field) {
    return field.Kind == FieldKind::Int32 ? std::numeric_limits<int32_t>::max() : record_fields::Int16Max;
}
