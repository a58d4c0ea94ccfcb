// The web page of any list: the five files, RACE.NM and one picture record of any bytes.
//
// Input: TRUEHULL.DAT, HULLSPEC.DAT, ENGSPEC.DAT, TORPSPEC.DAT and BEAMSPEC.DAT at their
// list sizes, then RACE.NM (682 bytes), then RESOURCE.PLN (whatever is left); a part the
// input does not reach is zeros, or no RESOURCE.PLN at all.
//
// Properties: the page is always written (the writer refuses unbalanced markup by
// throwing, which would end the run); it is valid UTF-8 without the control characters
// HTML forbids; it has one row and one card for every hull; no coordinate of a chart is
// "nan" or "inf", whatever the figures.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "shiplist/hull_pictures.h"
#include "shiplist/record_fields.h"
#include "shiplist/ship_list_files.h"
#include "web_page/ship_list_page.h"

namespace {

constexpr std::size_t RaceNamesSize = 11 * (30 + 20 + 12);

// Whether text is UTF-8 of characters HTML allows (tab, LF and CR the only controls).
bool CleanUtf8(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || at + length > text.size()) return false;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
        if ((c >= 0x7F && c <= 0x9F) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
        at += length;
    }
    return true;
}

int Count(const std::string& text, const std::string& needle) {
    int count = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
    return count;
}

fuzz::Bytes Seed(bool picture) {
    fuzz::Bytes input;
    for (const std::size_t size : ListFileSizes) {
        const fuzz::Bytes part = fuzz::Pattern(size, static_cast<uint8_t>(input.size()));
        input.insert(input.end(), part.begin(), part.end());
    }
    const fuzz::Bytes names = fuzz::Pattern(RaceNamesSize, 0x41);
    input.insert(input.end(), names.begin(), names.end());
    if (picture) {
        // Hull 1 shows picture 1: a 105 x 94 block in its five colours.
        input[AssignmentFileSize + 30] = 1;
        input[AssignmentFileSize + 31] = 0;
        fuzz::Bytes record(PictureRecordSize, 0x5A);
        const uint8_t header[4] = {105, 0, 94, 0};
        std::copy_n(header, 4, record.begin());
        for (std::size_t word = 0; word < 15; ++word) {
            record[PictureColoursOffset + 2 * word] = static_cast<uint8_t>(4 * word);
            record[PictureColoursOffset + 2 * word + 1] = 0;
        }
        input.insert(input.end(), record.begin(), record.end());
    }
    return input;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::WriteSeeds({{"list", Seed(false)}, {"list-and-picture", Seed(true)}, {"nothing", {}}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::FreshState();
    ShipListFiles files;
    std::size_t at = 0;
    const auto take = [&](std::size_t length) {
        fuzz::Bytes part(length, 0);
        const std::size_t given = at < size ? std::min(length, size - at) : 0;
        std::copy_n(data + at, given, part.begin());
        at += length;
        return part;
    };
    for (int file = 0; file < ListFileCount; ++file) files.ListFiles[file] = take(ListFileSizes[file]);
    files.RaceNames = take(RaceNamesSize);
    const fuzz::Bytes pictures = at < size ? fuzz::Bytes(data + at, data + size) : fuzz::Bytes{};

    ShipListData list;
    DecodeShipList(files, list);
    // Names are the page's text: one holding " inf," or "nan" is no figure gone wrong.
    // Their i and n become x, so that the checks below see the figures alone.
    const auto plain = [](char& c) {
        if (c == 'i' || c == 'n' || c == 'I' || c == 'N') c = 'x';
    };
    for (const RecordKind kind : RecordKinds)
        for (int item = 1; item <= RecordCount(kind); ++item) {
            uint8_t* record = kind == RecordKind::Hull     ? list.Hulls[static_cast<std::size_t>(item)].Bytes.data()
                              : kind == RecordKind::Engine ? list.Engines[static_cast<std::size_t>(item)].Bytes.data()
                              : kind == RecordKind::Beam   ? list.Beams[static_cast<std::size_t>(item)].Bytes.data()
                                                           : list.Torpedoes[static_cast<std::size_t>(item)].Bytes.data();
            for (const RecordField& field : RecordFields(kind))
                if (field.Kind == FieldKind::Name)
                    for (int k = 0; k < field.Length; ++k) plain(reinterpret_cast<char&>(record[field.Offset + k]));
        }
    for (auto* names : {&list.RaceNames, &list.RaceFullNames, &list.RaceAdjectives})
        for (std::string& name : *names) std::for_each(name.begin(), name.end(), plain);
    const HullFunctionState functions;
    const std::string page =
        web_page::ShipListPage({list, functions, pictures, "fuzz", platform::TheScreen().Palette});

    FUZZ_CHECK(CleanUtf8(page));
    FUZZ_CHECK(Count(page, "<tr id=\"hull-row-") == HullCount);
    FUZZ_CHECK(Count(page, "<article class=\"card\"") == HullCount);
    for (const char* bad : {"=\"nan", "=\"-nan", "=\"inf", "=\"-inf", ",nan", ",-nan", ",inf", ",-inf", " nan,", " inf,"})
        FUZZ_CHECK(page.find(bad) == std::string::npos);
    return 0;
}
