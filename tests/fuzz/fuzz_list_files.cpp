// The five ship list files of any size and content, read and saved back.
//
// Input: five 16-bit little-endian sizes (each taken modulo 8192) for TRUEHULL.DAT,
// HULLSPEC.DAT, ENGSPEC.DAT, TORPSPEC.DAT and BEAMSPEC.DAT, then their bytes one after
// the other; a file gets what is left when the input runs short.
//
// Properties: reading never fails on the contents; Checksum is the sum of the bytes each
// *SPEC.DAT file holds up to the list's size; EmptySlots counts the empty slots; the
// checksum correction reaches the game's total whenever it says so; a save keeps every
// byte beyond the list's size and reading it back gives the same records.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "shiplist/checksum.h"
#include "shiplist/ship_list_files.h"
#include "shiplist/text_export.h"

namespace {

const std::array<const char*, 5> FileNames = {"TRUEHULL.DAT", "HULLSPEC.DAT", "ENGSPEC.DAT", "TORPSPEC.DAT",
                                              "BEAMSPEC.DAT"};
const std::array<std::size_t, 5> ListSizes = {AssignmentFileSize, HullFileSize, EngineFileSize,
                                              TorpedoFileSize, BeamFileSize};

fuzz::Bytes Input(const std::array<fuzz::Bytes, 5>& files) {
    fuzz::Bytes input;
    for (const auto& file : files) {
        input.push_back(static_cast<uint8_t>(file.size() & 0xFF));
        input.push_back(static_cast<uint8_t>(file.size() >> 8));
    }
    for (const auto& file : files) input.insert(input.end(), file.begin(), file.end());
    return input;
}

template <typename Record, std::size_t N>
bool SameRecords(const std::array<Record, N>& a, const std::array<Record, N>& b) {
    for (std::size_t i = 1; i < N; ++i)
        if (a[i].Bytes != b[i].Bytes) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::WriteSeeds({
        {"whole-list", Input({fuzz::Pattern(440, 0), fuzz::Pattern(6300, 1), fuzz::Pattern(598, 2),
                              fuzz::Pattern(470, 3), fuzz::Pattern(360, 4)})},
        {"longer-files", Input({fuzz::Pattern(450, 5), fuzz::Pattern(6400, 6), fuzz::Pattern(700, 7),
                                fuzz::Pattern(600, 8), fuzz::Pattern(361, 9)})},
        {"short-files", Input({fuzz::Pattern(7, 0), fuzz::Pattern(100, 1), fuzz::Pattern(596, 2),
                               fuzz::Bytes{}, fuzz::Bytes{1}})},
        {"empty-files", Input({})},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::FreshState();
    std::array<fuzz::Bytes, 5> files;
    std::size_t at = std::min<std::size_t>(size, 10);
    for (std::size_t k = 0; k < 5; ++k) {
        std::size_t wanted = 0;
        if (2 * k + 1 < size)
            wanted =
                (static_cast<std::size_t>(data[2 * k]) | (static_cast<std::size_t>(data[2 * k + 1]) << 8)) %
                8192;
        const std::size_t given = std::min(wanted, size - at);
        files[k].assign(data + at, data + at + given);
        at += given;
        fuzz::WriteFolderFile(FileNames[k], files[k].data(), files[k].size());
    }

    LoadShipList();

    int64_t expectedSum = 0;
    for (std::size_t k = 1; k < 5; ++k)
        for (std::size_t i = 0; i < std::min(files[k].size(), ListSizes[k]); ++i) expectedSum += files[k][i];
    FUZZ_CHECK(ShipList.Checksum == expectedSum);
    for (int race = 1; race <= RaceCount; ++race) {
        int empty = 0;
        for (int slot = 1; slot <= SlotCount; ++slot) empty += ShipList.Assignment(race, slot) == 0;
        FUZZ_CHECK(ShipList.EmptySlots[race] == empty);
    }

    const int32_t total = ComputeChecksum(false);
    const ShipListData read = ShipList;
    const int status = ComputeChecksum(true);
    if (status == ChecksumCorrected) {
        FUZZ_CHECK(total == ExpectedChecksum);
    } else {
        FUZZ_CHECK(ShipList.EngineFiller == read.EngineFiller &&
                   ShipList.TorpedoFiller == read.TorpedoFiller);
    }
    FUZZ_CHECK(ExportLines().size() >= 2 + 16 * HullCount);

    StoreShipList(Folder.DataFolder);
    for (std::size_t k = 0; k < 5; ++k) {
        const fuzz::Bytes saved = platform::ReadWholeFile(Folder.DataFolder + FileNames[k]);
        FUZZ_CHECK(saved.size() == std::max(files[k].size(), ListSizes[k]));
        for (std::size_t i = ListSizes[k]; i < files[k].size(); ++i) FUZZ_CHECK(saved[i] == files[k][i]);
    }
    const ShipListData written = ShipList;
    LoadShipList();
    FUZZ_CHECK(SameRecords(ShipList.Hulls, written.Hulls) && SameRecords(ShipList.Engines, written.Engines) &&
               SameRecords(ShipList.Torpedoes, written.Torpedoes) &&
               SameRecords(ShipList.Beams, written.Beams));
    FUZZ_CHECK(ShipList.EngineFiller == written.EngineFiller &&
               ShipList.TorpedoFiller == written.TorpedoFiller);
    for (int race = 1; race <= RaceCount; ++race)
        for (int slot = 1; slot <= SlotCount; ++slot)
            FUZZ_CHECK(ShipList.Assignment(race, slot) == written.Assignment(race, slot));
    return 0;
}
