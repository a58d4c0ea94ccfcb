// HCONFIG.HST of any size and content.
//
// Properties: reading never fails on the contents; the switch words are the file's first
// 336 bytes (0 where it ends), except that a positive word at 328 reads as 1.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "shiplist/ship_list_files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Bytes config(340, 0);
    config[328] = 5;
    config[6] = 1;
    fuzz::WriteSeeds(
        {{"whole", config}, {"short", fuzz::Bytes(config.begin(), config.begin() + 9)}, {"empty", {}}});
    fuzz::WriteFolderFile("TRUEHULL.DAT", fuzz::Pattern(440, 0).data(), 440);
    fuzz::WriteFolderFile("HULLSPEC.DAT", fuzz::Pattern(6300, 1).data(), 6300);
    fuzz::WriteFolderFile("ENGSPEC.DAT", fuzz::Pattern(598, 2).data(), 598);
    fuzz::WriteFolderFile("TORPSPEC.DAT", fuzz::Pattern(470, 3).data(), 470);
    fuzz::WriteFolderFile("BEAMSPEC.DAT", fuzz::Pattern(360, 4).data(), 360);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::FreshState();
    fuzz::WriteFolderFile("HCONFIG.HST", data, size);
    LoadShipList();
    for (int word = 0; word < HostConfigWords; ++word) {
        uint8_t low = 0, high = 0;
        if (2u * word < size) low = data[2 * word];
        if (2u * word + 1 < size) high = data[2 * word + 1];
        auto expected = static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
        if (word == 328 / 2 && expected > 0) expected = 1;
        FUZZ_CHECK(ShipList.HostConfig[word] == expected);
    }
    return 0;
}
