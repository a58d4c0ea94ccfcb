// RACE.NM read and written name by name.
#include "shiplist/race_names.h"

#include <algorithm>

#include "i18n/translate.h"
#include "platform/platform.h"

namespace {

// Converts between the fixed-width name blocks of RACE.NM and a RaceNameTable, supplies the
// standard names and checks new ones. RaceNameLength and RaceNameOffset describe the layout for
// both directions, so DecodeRaceNames and EncodeRaceNames agree on where each name lies. Encoding
// starts by decoding the existing bytes, to find out which names really changed. The bytes come
// from the caller and go back to it; no file is opened here. RaceNameFault turns typed text into
// the code page bytes that a table holds.
struct StandardRace {
    const char* Full;
    const char* Short;
    const char* Adjective;
};
// The names of the game's own RACE.NM.
constexpr std::array<StandardRace, RaceCount> StandardRaces = {{
    {"The Solar Federation", "The Feds", "Fed"},
    {"The Lizard Alliance", "The Lizards", "Lizard"},
    {"The Empire of the Birds", "The Bird Men", "Bird Man"},
    {"The Fascist Empire", "The Fascists", "Fascist"},
    {"The Privateer Bands", "The Privateers", "Privateer"},
    {"The Cyborg", "The Cyborg", "Cyborg"},
    {"The Crystal Confederation", "The Crystal People", "Crystalline"},
    {"The Evil Empire", "The Evil Empire", "Empire"},
    {"The Robotic Imperium", "The Robots", "Robotic"},
    {"The Rebel Confederation", "The Rebels", "Rebel"},
    {"The Missing Colonies of Man", "The Colonies", "Colonial"},
}};

// Removes the blank character only; tabs and zero bytes stay part of the name. A field of nothing
// but blanks gives an empty name.
std::string TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::size_t RaceNameLength(RaceNameKind kind) {
    switch (kind) {
        case RaceNameKind::Full: return RaceFullNameLength;
        case RaceNameKind::Short: return RaceShortNameLength;
        case RaceNameKind::Adjective: return RaceAdjectiveLength;
    }
    return 0;
}

// Skips the blocks of the kinds before this one, then the races before this one. The short name of
// race 3 lies at 11 x 30 + 2 x 20 = 370.
std::size_t RaceNameOffset(RaceNameKind kind, int race) {
    std::size_t block = 0;
    // Relies on RaceNameKinds listing the kinds in the order of their blocks in the file; another
    // order there would move every offset.
    for (const RaceNameKind k : RaceNameKinds) {
        if (k == kind) break;
        block += RaceCount * RaceNameLength(k);
    }
    return block + RaceNameLength(kind) * static_cast<std::size_t>(race - 1);
}

std::string_view RaceNameKey(RaceNameKind kind) {
    switch (kind) {
        case RaceNameKind::Full: return "full_name";
        case RaceNameKind::Short: return "name";
        case RaceNameKind::Adjective: return "adjective";
    }
    return {};
}

std::string& RaceNameTable::Name(RaceNameKind kind, int race) {
    auto& names = kind == RaceNameKind::Full ? Full : kind == RaceNameKind::Short ? Short : Adjective;
    return names[static_cast<std::size_t>(race)];
}

// The cast is only there to share the selection above, which picks a reference and changes
// nothing; the caller gets it back as const.
const std::string& RaceNameTable::Name(RaceNameKind kind, int race) const {
    return const_cast<RaceNameTable&>(*this).Name(kind, race);
}

RaceNameTable RaceNamesOf(const ShipListData& list) {
    RaceNameTable names;
    names.Full = list.RaceFullNames;
    names.Short = list.RaceNames;
    names.Adjective = list.RaceAdjectives;
    return names;
}

// Replaces all three name arrays of the list, so a caller changing one name starts from
// RaceNamesOf.
void SetRaceNames(ShipListData& list, const RaceNameTable& names) {
    list.RaceFullNames = names.Full;
    list.RaceNames = names.Short;
    list.RaceAdjectives = names.Adjective;
}

RaceNameTable BuiltInRaceNames() {
    RaceNameTable names;
    for (int race = 1; race <= RaceCount; ++race) {
        // The standard names count from 0, the table from 1.
        const StandardRace& r = StandardRaces[static_cast<std::size_t>(race - 1)];
        names.Full[static_cast<std::size_t>(race)] = r.Full;
        names.Short[static_cast<std::size_t>(race)] = r.Short;
        names.Adjective[static_cast<std::size_t>(race)] = r.Adjective;
    }
    return names;
}

RaceNameTable DecodeRaceNames(const std::vector<uint8_t>& bytes) {
    RaceNameTable names;
    for (const RaceNameKind kind : RaceNameKinds) {
        for (int race = 1; race <= RaceCount; ++race) {
            const std::size_t at = RaceNameOffset(kind, race);
            // Starting from blanks covers a file that ends early. With 340 bytes, the short name
            // of race 1 (from 330) gets its 10 bytes and the later names come out empty.
            std::string field(RaceNameLength(kind), ' ');
            for (std::size_t i = 0; i < field.size() && at + i < bytes.size(); ++i)
                field[i] = static_cast<char>(bytes[at + i]);
            names.Name(kind, race) = TrimBlanks(field);
        }
    }
    return names;
}

std::vector<uint8_t> EncodeRaceNames(const RaceNameTable& names, std::vector<uint8_t> existing) {
    // Must be decoded before any name is put in place, since it is what the new names are compared
    // with.
    const RaceNameTable before = DecodeRaceNames(existing);
    // Makes room for every write below: the last adjective starts at 670 and ends at 682. A longer
    // file keeps its size.
    if (existing.size() < RaceNamesFileSize) existing.resize(RaceNamesFileSize, ' ');
    for (const RaceNameKind kind : RaceNameKinds) {
        for (int race = 1; race <= RaceCount; ++race) {
            const std::string& name = names.Name(kind, race);
            // Both sides are compared without their outer blanks, so a field stored with a leading
            // blank is not rewritten when its name is unchanged.
            if (name == before.Name(kind, race)) continue;
            PutName(existing.data() + RaceNameOffset(kind, race), RaceNameLength(kind), name);
        }
    }
    return existing;
}

std::string RaceNameBytesFault(RaceNameKind kind, std::string_view cp437) {
    // A zero byte ends a name for the game's programs.
    if (cp437.find('\0') != std::string_view::npos) return i18n::TextUtf8("Il nome contiene un byte zero.");
    // Code page 437 has one byte per character, so the byte count is also the number shown to the
    // user.
    if (cp437.size() > RaceNameLength(kind))
        return i18n::Format(i18n::TextUtf8("Il nome ha %1 caratteri: ne entrano al massimo %2."),
                            {std::to_string(cp437.size()), std::to_string(RaceNameLength(kind))});
    return {};
}

std::string RaceNameFault(RaceNameKind kind, std::string_view utf8, std::string* cp437) {
    // Later checks use the converted bytes, so an accented letter of two UTF-8 bytes counts as one
    // character against the field.
    const std::string bytes = platform::Utf8ToCp437(utf8);
    // A character the code page lacks becomes "?"; a "?" of the text stays one.
    if (std::count(bytes.begin(), bytes.end(), '?') != std::count(utf8.begin(), utf8.end(), '?'))
        return i18n::TextUtf8("Il nome contiene un carattere che non esiste nella code page 437.");
    if (std::string fault = RaceNameBytesFault(kind, bytes); !fault.empty()) return fault;
    // Written only when every check has passed; after a refusal the caller's string is untouched.
    if (cp437 != nullptr) *cp437 = bytes;
    return {};
}
