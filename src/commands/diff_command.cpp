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
#include "shiplist/race_names.h"

namespace commands {
namespace {

// Both sides of a comparison pass through here, so fields are compared by the text they print as.
// Trailing spaces of a name are trimmed first: two names that differ in that padding alone give
// the same text and no line.
std::string FieldText(const RecordField& field, const uint8_t* record) {
    if (field.Kind == FieldKind::Name)
        return QuotedName(TrimTrailingSpaces(GetName(record + field.Offset, static_cast<std::size_t>(field.Length))));
    return std::to_string(FieldValue(field, record));
}

// Each byte becomes two lower-case digits, the high half first, with one space between bytes: 0
// and 31 give "00 1f". No bytes at all give "-", so the value in a diff line is never blank.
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

// Run walks both lists in the order of a dump: records, races, hull functions, files. The Compare
// methods report through Line, which prints and counts at once, and that count decides the exit
// status. The lists and the stream are held by reference and must outlive the object.
class Comparison {
public:
    Comparison(const ListImage& a, const ListImage& b, std::ostream& out) : A(a), B(b), Out(out) {}

    int Run() {
        for (const RecordKind kind : RecordKinds)
            for (int item = 1; item <= RecordCount(kind); ++item) CompareRecord(kind, item);
        for (int race = 1; race <= RaceCount; ++race) CompareRace(race);
        for (int hull = 1; hull <= HullCount; ++hull) CompareHullFunctions(hull);
        for (int file = 0; file < ListFileCount; ++file) CompareFile(file);
        return Differences == 0 ? 0 : 1;
    }

private:
    const ListImage& A;
    const ListImage& B;
    std::ostream& Out;
    int Differences = 0;

    // The one place that raises Differences. Text sent to Out directly does not change the exit
    // status, so a new kind of difference has to come through here to be counted.
    void Line(const std::string& section, const std::string& key, const std::string& a, const std::string& b) {
        Out << "[" << section << "] " << key << ": " << a << " -> " << b << '\n';
        ++Differences;
    }

    void CompareRecord(RecordKind kind, int item) {
        const uint8_t* a = RecordData(A.List, kind, item);
        const uint8_t* b = RecordData(B.List, kind, item);
        // Equal bytes mean equal fields, so the texts are built only for a record that changed. A
        // change of bytes that leaves the field texts alike prints nothing and is not counted.
        if (std::equal(a, a + RecordSize(kind), b)) return;
        const std::string section = std::string(RecordWord(kind)) + " " + std::to_string(item);
        for (const RecordField& field : RecordFields(kind)) {
            const std::string before = FieldText(field, a), after = FieldText(field, b);
            if (before != after) Line(section, std::string(field.Key), before, after);
        }
    }

    std::string HullText(const ShipListData& list, int hull) const {
        // A slot can hold any 16-bit number, and Hulls is indexed by it. A number outside 1 to
        // HullCount has no name to look up and is shown bare.
        if (hull < 1 || hull > HullCount) return std::to_string(hull);
        return std::to_string(hull) + " " +
               QuotedName(TrimTrailingSpaces(list.Hulls[static_cast<size_t>(hull)].Name()));
    }

    void CompareRace(int race) {
        const std::string section = "race " + std::to_string(race);
        // A dump of version 1 holds the short names alone: the others are not compared.
        const RaceNameTable namesA = RaceNamesOf(A.List), namesB = RaceNamesOf(B.List);
        for (const RaceNameKind kind : RaceNameKinds) {
            if (kind != RaceNameKind::Short && (A.OnlyShortRaceNames || B.OnlyShortRaceNames)) continue;
            const std::string& nameA = namesA.Name(kind, race);
            const std::string& nameB = namesB.Name(kind, race);
            if (nameA != nameB) Line(section, std::string(RaceNameKey(kind)), QuotedName(nameA), QuotedName(nameB));
        }
        // Multisets, because a race may have the same hull in several slots. With hulls 5, 5, 9 in
        // A and 5, 9, 9 in B, one 9 is gained and one 5 is lost. A hull that merely moves to
        // another slot gives slot lines but neither of these.
        std::multiset<int> hullsA, hullsB;
        for (int slot = 1; slot <= SlotCount; ++slot) {
            const int a = A.List.Assignment(race, slot), b = B.List.Assignment(race, slot);
            if (a != b) Line(section, "slot_" + std::to_string(slot), std::to_string(a), std::to_string(b));
            // 0 is an empty slot, not a hull, and must not show up as gained or lost.
            if (a != 0) hullsA.insert(a);
            if (b != 0) hullsB.insert(b);
        }
        std::vector<int> gained, lost;
        // set_difference needs sorted input, which a multiset gives. For repeated values it
        // returns the surplus count.
        std::set_difference(hullsB.begin(), hullsB.end(), hullsA.begin(), hullsA.end(), std::back_inserter(gained));
        std::set_difference(hullsA.begin(), hullsA.end(), hullsB.begin(), hullsB.end(), std::back_inserter(lost));
        // These lines add to the slot lines and go uncounted: the two multisets can differ only if
        // some slot differed, and Line has counted that already. A gained hull is named from B and
        // a lost one from A, the list in which the race has it.
        for (const int hull : gained)
            Out << "[" << section << "] "
                << i18n::Format(i18n::TextUtf8("ora può costruire lo scafo %1"), {HullText(B.List, hull)}) << '\n';
        for (const int hull : lost)
            Out << "[" << section << "] "
                << i18n::Format(i18n::TextUtf8("non può più costruire lo scafo %1"), {HullText(A.List, hull)}) << '\n';
    }

    // A function as the diff names it: PHost's name, the levels, the target.
    static std::string GrantText(const HullFunctionGrant& grant) {
        // A function number without a basic entry is shown as the number itself.
        const BasicHullFunction* basic = FindBasicHullFunction(grant.Function);
        std::string text = basic != nullptr ? std::string(basic->Name) : std::to_string(grant.Function);
        if (grant.Levels != AllLevels) {
            // The two ends close in on the lowest and highest level bits that are set. Bits 1 and
            // 2 of a longer range give "level 1-2"; a range that reaches MaxExperienceLevel ends
            // in "+" instead.
            int first = 0, last = MaxExperienceLevel;
            while (first < MaxExperienceLevel && !(grant.Levels & (1u << first))) ++first;
            while (last > first && !(grant.Levels & (1u << last))) --last;
            text += " level " + std::to_string(first) + (last == MaxExperienceLevel ? "+" : "-" + std::to_string(last));
        }
        if (grant.ShipTarget) text += " ship";
        return text;
    }

    static std::string PlayersText(const HullFunctionGrant& grant, const char* label) {
        std::string text = label;
        // Bit p stands for player p, from 1 up, so bit 0 is not read: a mask of 10 prints "[1 3]".
        // The second pass shows Removed in the same way, and runs only for a grant that depends on
        // the configuration.
        uint16_t players = grant.Players;
        for (int pass = 0; pass < 2; ++pass) {
            text += pass == 0 ? "" : " removed";
            text += " [";
            bool first = true;
            for (int p = 1; p <= RaceCount; ++p)
                if ((players >> p) & 1) {
                    text += (first ? "" : " ") + std::to_string(p);
                    first = false;
                }
            text += "]";
            if (!DependsOnConfiguration(grant)) break;
            players = grant.Removed;
        }
        return text;
    }

    // The functions of a PHost game's hull (a HOST game has the standard set): each
    // instance that differs, with its players (and, where the configuration adds to it,
    // those the file takes it from).
    void CompareHullFunctions(int hull) {
        // Both lists go through CanonicalGrants, so that the comparisons below work on one form.
        // For a HOST game the grants come from the default table, which lets it be compared with a
        // PHost game.
        const auto grants = [hull](const ListImage& image) {
            if (!image.HullFunctions.PhostGame) {
                HullFunctionTable standard;
                LoadDefaultHullFunctions(standard);
                return CanonicalGrants(standard[static_cast<size_t>(hull)]);
            }
            return CanonicalGrants(image.HullFunctions.Hulls[static_cast<size_t>(hull)]);
        };
        const std::vector<HullFunctionGrant> a = grants(A), b = grants(B);
        if (a == b) return;
        const std::string section = "hull " + std::to_string(hull);
        // Function, levels and target identify a grant; its players are the value compared. A
        // change of players is therefore one line with both sides, while a change of levels shows
        // as one grant gone and another added.
        const auto same = [](const HullFunctionGrant& x, const HullFunctionGrant& y) {
            return x.Function == y.Function && x.Levels == y.Levels && x.ShipTarget == y.ShipTarget;
        };
        for (const HullFunctionGrant& g : a) {
            const auto other = std::find_if(b.begin(), b.end(), [&](const HullFunctionGrant& h) { return same(g, h); });
            if (other == b.end())
                Line(section, "function " + GrantText(g), PlayersText(g, "players"), "-");
            else if (!(*other == g))
                Line(section, "function " + GrantText(g), PlayersText(g, "players"), PlayersText(*other, "players"));
        }
        // Grants found in both lists were dealt with by the loop over a, so this one reports just
        // those that B adds.
        for (const HullFunctionGrant& g : b)
            if (std::none_of(a.begin(), a.end(), [&](const HullFunctionGrant& h) { return same(g, h); }))
                Line(section, "function " + GrantText(g), "-", PlayersText(g, "players"));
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
        // When the lengths differ, that line stands for the change and the tails are not shown;
        // tail bytes are compared between files of equal length.
        if (a.Length != b.Length) Line(section, "length", std::to_string(a.Length), std::to_string(b.Length));
        else if (a.Tail != b.Tail) Line(section, "tail", BytesText(a.Tail), BytesText(b.Tail));
    }
};

}  // namespace

// Both sources are loaded before anything is printed. The two images are locals that outlive the
// temporary Comparison, which keeps references to them.
int DiffCommand(const Arguments& arguments, std::ostream& out, std::ostream&) {
    const ListImage a = LoadListSource(arguments.at(0));
    const ListImage b = LoadListSource(arguments.at(1));
    return Comparison(a, b, out).Run();
}

}  // namespace commands
