// --diff A B: every item and field that differs, with both values; the hulls a race
// gains or loses.
#include <algorithm>
#include <ostream>
#include <set>

#include "commands/commands.h"
#include "commands/dump_format.h"
#include "commands/list_image.h"
#include "i18n/translate.h"
#include "platform/platform.h"

namespace commands {
namespace {

// Compares two loaded lists in one pass, records first, then races, then files, and prints the
// differences as they are found. Record fields are turned into text and the texts are compared, so
// a line for a field never shows the same value on both sides. One counter, raised where the
// before and after values are printed, decides between status 0 and 1. Equal lists print nothing.
std::string FieldText(const RecordField& field, const uint8_t* record) {
    if (field.Kind == FieldKind::Name)
        return QuotedName(TrimTrailingSpaces(GetName(record + field.Offset, static_cast<std::size_t>(field.Length))));
    return std::to_string(FieldValue(field, record));
}

// Two hex digits a byte, high half first: 0x3F gives "3f". No bytes give "-", so that a side of
// the arrow is never blank.
std::string BytesText(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (const uint8_t byte : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out.empty() ? "-" : out;
}

// Holds references to both images and to the stream, so all three have to outlive it.
class Comparison {
public:
    Comparison(const ListImage& a, const ListImage& b, std::ostream& out) : A(a), B(b), Out(out) {}

    int Run() {
        for (const RecordKind kind : RecordKinds)
            for (int item = 1; item <= RecordCount(kind); ++item) CompareRecord(kind, item);
        for (int race = 1; race <= RaceCount; ++race) CompareRace(race);
        for (int file = 0; file < ListFileCount; ++file) CompareFile(file);
        return Differences == 0 ? 0 : 1;
    }

private:
    const ListImage& A;
    const ListImage& B;
    std::ostream& Out;
    int Differences = 0;

    void Line(const std::string& section, const std::string& key, const std::string& a, const std::string& b) {
        Out << "[" << section << "] " << key << ": " << a << " -> " << b << '\n';
        ++Differences;
    }

    void CompareRecord(RecordKind kind, int item) {
        const uint8_t* a = RecordData(A.List, kind, item);
        const uint8_t* b = RecordData(B.List, kind, item);
        // Spares making texts for records that are equal byte for byte.
        if (std::equal(a, a + RecordSize(kind), b)) return;
        const std::string section = std::string(RecordWord(kind)) + " " + std::to_string(item);
        for (const RecordField& field : RecordFields(kind)) {
            const std::string before = FieldText(field, a), after = FieldText(field, b);
            // Bytes that differ but read the same as text add no line and do not count as a
            // difference.
            if (before != after) Line(section, std::string(field.Key), before, after);
        }
    }

    std::string HullText(const ShipListData& list, int hull) const {
        // Tested before the number is used as an index, because slots may hold hull numbers that
        // do not exist.
        if (hull < 1 || hull > HullCount) return std::to_string(hull);
        return std::to_string(hull) + " " +
               QuotedName(TrimTrailingSpaces(list.Hulls[static_cast<size_t>(hull)].Name()));
    }

    void CompareRace(int race) {
        const std::string section = "race " + std::to_string(race);
        const std::string& nameA = A.List.RaceNames[static_cast<size_t>(race)];
        const std::string& nameB = B.List.RaceNames[static_cast<size_t>(race)];
        if (nameA != nameB) Line(section, "name", QuotedName(nameA), QuotedName(nameB));
        // The slots are also compared without regard to their place, so a reshuffle is told apart
        // from a real change. With hulls 5 and 7 swapped between two slots, two slot lines appear
        // and gained and lost stay empty. The multisets keep the numbers sorted, which
        // set_difference needs.
        std::multiset<int> hullsA, hullsB;
        for (int slot = 1; slot <= SlotCount; ++slot) {
            const int a = A.List.Assignment(race, slot), b = B.List.Assignment(race, slot);
            if (a != b) Line(section, "slot_" + std::to_string(slot), std::to_string(a), std::to_string(b));
            if (a != 0) hullsA.insert(a);
            if (b != 0) hullsB.insert(b);
        }
        std::vector<int> gained, lost;
        std::set_difference(hullsB.begin(), hullsB.end(), hullsA.begin(), hullsA.end(), std::back_inserter(gained));
        std::set_difference(hullsA.begin(), hullsA.end(), hullsB.begin(), hullsB.end(), std::back_inserter(lost));
        // These lines do not raise Differences and need not: a hull gained or lost means that at
        // least one slot line was counted above.
        for (const int hull : gained)
            Out << "[" << section << "] "
                << i18n::Format(i18n::TextUtf8("ora può costruire lo scafo %1"), {HullText(B.List, hull)}) << '\n';
        for (const int hull : lost)
            Out << "[" << section << "] "
                << i18n::Format(i18n::TextUtf8("non può più costruire lo scafo %1"), {HullText(A.List, hull)}) << '\n';
    }

    void CompareFile(int file) {
        const std::string section = std::string("file ") + ShipListFileNames[static_cast<size_t>(file)];
        if (file == EngSpecFile && A.List.EngineFiller != B.List.EngineFiller)
            Line(section, "filler", BytesText({A.List.EngineFiller.begin(), A.List.EngineFiller.end()}),
                 BytesText({B.List.EngineFiller.begin(), B.List.EngineFiller.end()}));
        if (file == TorpSpecFile && A.List.TorpedoFiller != B.List.TorpedoFiller)
            Line(section, "filler", BytesText({A.List.TorpedoFiller.begin(), A.List.TorpedoFiller.end()}),
                 BytesText({B.List.TorpedoFiller.begin(), B.List.TorpedoFiller.end()}));
        const FileShape& a = A.Files[static_cast<size_t>(file)];
        const FileShape& b = B.Files[static_cast<size_t>(file)];
        // The tails are compared when the lengths are equal; otherwise the length line alone
        // stands for the change.
        if (a.Length != b.Length) Line(section, "length", std::to_string(a.Length), std::to_string(b.Length));
        else if (a.Tail != b.Tail) Line(section, "tail", BytesText(a.Tail), BytesText(b.Tail));
    }
};

}  // namespace

int DiffCommand(const Arguments& arguments, std::ostream& out, std::ostream&) {
    const ListImage a = LoadListSource(arguments.at(0));
    const ListImage b = LoadListSource(arguments.at(1));
    return Comparison(a, b, out).Run();
}

}  // namespace commands
