// The one ship list of the run, the folder it lives in, and the hull abilities of the
// game's host 3.22.
#include "shiplist/ship_list.h"

#include "i18n/translate.h"
#include "shiplist/hull_functions.h"
#include "shiplist/hull_pictures.h"

// Defines the shared list and folder state, resets them, and tells which special abilities a hull
// number carries. HullAbilities pairs each text with the host switch it depends on but does not
// read the switch: the caller looks the offset up with HostSwitch, unless it is AbilityAlwaysOn.
ShipListData ShipList;
FolderState Folder;

void ResetShipList() {
    // Assigning a fresh value resets every member, so one added to the struct later needs no line
    // here.
    ShipList = ShipListData{};
    Folder = FolderState{};
    Pictures = PictureState{};
    ResetHullFunctions();
}

namespace {

// Ability texts: Italian message ids in UTF-8; the panel translates them, the text
// export writes them in Italian whatever the interface language.
// clang-format off
constexpr std::string_view HeatsTo50 = N_("Riscalda i pianeti fino a 50°C");
constexpr std::string_view HeatsTo100 = N_("Riscalda i pianeti fino a 100°C");
constexpr std::string_view CoolsTo50 = N_("Raffredda i pianeti fino a 50°C");
// The text itself is the message id, so changing a letter here also changes the key of its
// translations.
constexpr std::string_view AntiCloak = N_("Dispositivo tachionico anti-occultamento");
constexpr std::string_view PartialBioscan = N_("Bioscanner parziale sui pianeti");
constexpr std::string_view FullBioscan = N_("Bioscanner completo sui pianeti");
constexpr std::string_view SpaceFuel = N_("Produce carburante viaggiando nello spazio");
constexpr std::string_view Cloak = N_("Dispositivo di occultamento");
constexpr std::string_view GloryDevice = N_("Dispositivo Glory anti-amorfi");
constexpr std::string_view Casino = N_("Nave casinò. Raccoglie soldi dai coloni imbarcati");
constexpr std::string_view Gravitonic = N_("Acceleratore gravitonico");
constexpr std::string_view Hyperjump = N_("Dispositivo di salto iperspaziale");
constexpr std::string_view Chunnel = N_("Dispositivo di transwarp chunneling");
constexpr std::string_view ImperialAssault = N_("Missione ASSALTO IMPERIALE");
constexpr std::string_view FuelFromMinerals = N_("Produce carburante dai minerali");
constexpr std::string_view FuelFromMineralsAndSupplies = N_("Produce carburante da minerali e viveri");
constexpr std::string_view MineralsFromSupplies = N_("Produce minerali dai viveri");

// HCONFIG.HST words (byte offsets) that switch the abilities on.
constexpr int SwitchTerraform = 210;
// HostSwitch halves the offset to get the word's index, here 316 / 2 = 158, so offsets must be
// even and below HostConfigBytes (336).
constexpr int SwitchAntiCloak = 316;
constexpr int SwitchBioscan = 332;
// An amount in the file; DecodeHostConfig has already reduced a positive one to 1.
constexpr int SwitchSpaceFuel = 328;
constexpr int SwitchGlory = 314;
constexpr int SwitchCasino = 318;
constexpr int SwitchHyperjump = 290;
constexpr int SwitchChunnel = 308;
constexpr int SwitchImperialAssault = 326;
constexpr int SwitchFuelFromMinerals = 330;
constexpr int SwitchRefinery = 6;
// clang-format on

// clang-format off
bool IsCloaker(int hull) {
    // Only hulls whose sole ability is the cloak. Hulls 44 to 46 cloak too but stay out, since
    // HullAbilities returns early for this list and they would lose Gravitonic.
    switch (hull) {
        case 21: case 22: case 25: case 26: case 27: case 28: case 29:
        case 31: case 32: case 33: case 36: case 38: case 43:
            return true;
        default:
            return false;
    }
}
// clang-format on

}  // namespace

// clang-format off
std::vector<HullAbility> HullAbilities(int hullNumber) {
    // AbilityAlwaysOn must be tested before calling HostSwitch: -1 / 2 is 0, which would read word
    // 0 instead.
    if (IsCloaker(hullNumber)) return {{Cloak, AbilityAlwaysOn}};
    switch (hullNumber) {
        case 3: return {{HeatsTo50, SwitchTerraform}};
        case 7: return {{AntiCloak, SwitchAntiCloak}};
        case 8: return {{CoolsTo50, SwitchTerraform}};
        case 9: return {{PartialBioscan, SwitchBioscan}};
        // Two separate switches, so either ability can be on without the other; the order here is
        // the order shown.
        case 96: return {{PartialBioscan, SwitchBioscan}, {SpaceFuel, SwitchSpaceFuel}};
        case 39: case 41: return {{GloryDevice, SwitchGlory}};
        case 42: return {{Casino, SwitchCasino}};
        case 44: case 45: case 46: return {{Cloak, AbilityAlwaysOn}, {Gravitonic, AbilityAlwaysOn}};
        case 51: case 77: case 87: return {{Hyperjump, SwitchHyperjump}};
        case 56: return {{Chunnel, SwitchChunnel}};
        case 64: return {{HeatsTo100, SwitchTerraform}};
        case 69: return {{ImperialAssault, SwitchImperialAssault}};
        case 84: return {{FullBioscan, SwitchBioscan}};
        case 97: return {{FuelFromMinerals, SwitchFuelFromMinerals}};
        // Hulls 104 and 105 share one switch, so they go on and off together.
        case 104: return {{FuelFromMineralsAndSupplies, SwitchRefinery}};
        case 105: return {{MineralsFromSupplies, SwitchRefinery}};
        // Ordinary hulls, and numbers outside 1..105, give an empty list rather than an error.
        default: return {};
    }
}
// clang-format on
