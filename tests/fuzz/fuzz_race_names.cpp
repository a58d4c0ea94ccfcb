// RACE.NM of any size and content.
//
// Properties: reading never fails on the contents; every race name is the 20 bytes at
// 330 + 20 (r - 1) (blanks where the file ends) without blanks at either end.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "shiplist/ship_list_files.h"

namespace {

// The rest of the list, the same for every input: it is written once at start-up, and each run
// then changes only RACE.NM before LoadShipList.
void WriteFixedList() {
    fuzz::WriteFolderFile("TRUEHULL.DAT", fuzz::Pattern(440, 0).data(), 440);
    fuzz::WriteFolderFile("HULLSPEC.DAT", fuzz::Pattern(6300, 1).data(), 6300);
    fuzz::WriteFolderFile("ENGSPEC.DAT", fuzz::Pattern(598, 2).data(), 598);
    fuzz::WriteFolderFile("TORPSPEC.DAT", fuzz::Pattern(470, 3).data(), 470);
    fuzz::WriteFolderFile("BEAMSPEC.DAT", fuzz::Pattern(360, 4).data(), 360);
}

// Blanks throughout, with shortName laid over them from offset 330, where race 1's name starts.
fuzz::Bytes RaceFile(std::size_t size, const char* shortName) {
    fuzz::Bytes bytes(size, ' ');
    // The size bound cuts a name that would run past the end; a file of 330 bytes or fewer gets
    // none of it.
    for (std::size_t i = 0; shortName[i] != '\0' && 330 + i < size; ++i)
        bytes[330 + i] = static_cast<uint8_t>(shortName[i]);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::WriteSeeds(
        {{"whole", RaceFile(682, "  The Orions  ")}, {"short", RaceFile(345, "Gorn")}, {"empty", {}}});
    WriteFixedList();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::FreshState();
    fuzz::WriteFolderFile("RACE.NM", data, size);
    LoadShipList();
    for (int race = 1; race <= RaceCount; ++race) {
        const std::string& name = ShipList.RaceNames[race];
        FUZZ_CHECK(name.size() <= 20);
        FUZZ_CHECK(name.empty() || (name.front() != ' ' && name.back() != ' '));
        // Names lie 20 bytes apart: race 1 at 330, race 2 at 350.
        const std::size_t start = 330 + 20 * static_cast<std::size_t>(race - 1);
        // Blanks stand in for bytes past the file's end: at size 345, race 1 has 15 file bytes and
        // 5 blanks.
        std::string raw(20, ' ');
        for (std::size_t i = 0; i < 20 && start + i < size; ++i) raw[i] = static_cast<char>(data[start + i]);
        // The loaded name has lost its outer blanks, so it is searched for within the raw field,
        // not compared whole.
        FUZZ_CHECK(raw.find(name) != std::string::npos);
    }
    return 0;
}
