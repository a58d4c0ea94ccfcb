// pconfig.src of any size and content.
//
// Properties: reading never fails; every fault names a line of the file; the per-player
// settings stay in their ranges; the players the configuration gives a function are
// players 1..11.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "shiplist/phost_config.h"

namespace {

fuzz::Bytes Text(std::string_view text) { return fuzz::Bytes(text.begin(), text.end()); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::WriteSeeds({
        {"settings", Text("% PHOST\r\nAllowOneEngineTowing = Yes\r\nAllowBoardingParties = No # none\r\n"
                          "AntiCloakImmunity = Yes,No,Yes,No,Yes,No,Yes,No,Yes,No,Yes\r\nPlayerRace = 1,2,3,4,5,6,7,8,9,10,11\r\n"
                          "PlayerSpecialMission = 5\r\n% PCONTROL\r\nPlanetsAttackRebels = Yes\r\n")},
        {"faults", Text("AllowFedCombatBonus = Perhaps\nPlayerRace = 1,2,300\nAntiCloakImmunity = Yes,,No\n= \n%\n")},
        {"empty", {}},
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PhostConfig config = ParsePhostConfig(text, "PCONFIG.SRC");
    int lines = 1;
    for (const char c : text) lines += c == '\n';
    for (const PhostConfigFault& fault : config.Faults) FUZZ_CHECK(fault.Line >= 1 && fault.Line <= lines);
    for (int p = 1; p <= RaceCount; ++p) {
        FUZZ_CHECK(config.PlayerRace[static_cast<std::size_t>(p)] >= 1 && config.PlayerRace[static_cast<std::size_t>(p)] <= 255);
        FUZZ_CHECK(config.PlayerSpecialMission[static_cast<std::size_t>(p)] >= 1 &&
                   config.PlayerSpecialMission[static_cast<std::size_t>(p)] <= 255);
    }
    HullRecord hull;
    for (int function = 0; function <= 40; ++function)
        FUZZ_CHECK((ConfiguredPlayers(config, function, hull) & ~0x0FFE) == 0);
    return 0;
}
