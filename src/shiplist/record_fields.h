// Every field of the four record kinds by a name a host understands, for the forms of the
// list that people and scripts read: the dump, CSV, JSON, the comparison and the check.
//
// The keys are language-neutral and stable: they are a file format. The order of each
// table is the order of the fields in the record.
#pragma once

#include <cstddef>
#include <cstdint>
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
