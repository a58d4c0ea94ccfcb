// RACE.NM: the names of the 11 races, each as a full name (30 bytes), a short name (20)
// and an adjective (12), code page 437 padded with blanks, in that order of blocks:
// 11 full names from byte 0, 11 short names from 330, 11 adjectives from 550. Bytes of
// the file beyond the 682 of the names belong to no one here and are always kept.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shiplist/ship_list.h"

enum class RaceNameKind : uint8_t { Full, Short, Adjective };
constexpr std::array<RaceNameKind, 3> RaceNameKinds = {RaceNameKind::Full, RaceNameKind::Short,
                                                       RaceNameKind::Adjective};

constexpr std::size_t RaceFullNameLength = 30;
constexpr std::size_t RaceShortNameLength = 20;
constexpr std::size_t RaceAdjectiveLength = 12;
constexpr std::size_t RaceNamesFileSize = RaceCount * (RaceFullNameLength + RaceShortNameLength + RaceAdjectiveLength);
static_assert(RaceNamesFileSize == 682);

// The longest name of a kind, in characters (bytes of code page 437).
std::size_t RaceNameLength(RaceNameKind kind);
// Where the name of race (1..11) of a kind starts in RACE.NM.
std::size_t RaceNameOffset(RaceNameKind kind, int race);
// The dump's key of a kind: full_name, name, adjective.
std::string_view RaceNameKey(RaceNameKind kind);

// The three names of every race, code page 437, blanks at both ends removed (as the
// lists show them). Index 0 is unused.
struct RaceNameTable {
    std::array<std::string, RaceCount + 1> Full;
    std::array<std::string, RaceCount + 1> Short;
    std::array<std::string, RaceCount + 1> Adjective;

    std::string& Name(RaceNameKind kind, int race);
    const std::string& Name(RaceNameKind kind, int race) const;
    bool operator==(const RaceNameTable&) const = default;
};

// The names a list holds, and a list's names set from a table.
RaceNameTable RaceNamesOf(const ShipListData& list);
void SetRaceNames(ShipListData& list, const RaceNameTable& names);

// The names of the game's standard races, for a folder without RACE.NM.
RaceNameTable BuiltInRaceNames();

// The names a RACE.NM of any size holds; where the file ends the names are blank.
RaceNameTable DecodeRaceNames(const std::vector<uint8_t>& bytes);

// The bytes of RACE.NM holding names: existing (the file's bytes, or empty for a new
// file) with each name that differs from what existing holds put in its place, padded
// with blanks. A name that is the same keeps its bytes exactly (leading blanks, bytes
// after a zero); so do the bytes beyond 682. A shorter file is first filled up to 682
// bytes with blanks.
std::vector<uint8_t> EncodeRaceNames(const RaceNameTable& names, std::vector<uint8_t> existing);

// Why a name typed or read as UTF-8 cannot be a race name of kind ("" when it can), in
// the interface language (UTF-8); cp437 receives its bytes when it can. A name is
// refused when it has a character outside code page 437, a zero byte, or more
// characters than its field.
std::string RaceNameFault(RaceNameKind kind, std::string_view utf8, std::string* cp437 = nullptr);
// The same for a name that is code page 437 bytes already.
std::string RaceNameBytesFault(RaceNameKind kind, std::string_view cp437);
