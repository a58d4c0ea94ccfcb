// The one ship list of the run, the folder it lives in, and the hull abilities of the
// game's host 3.22.
#include "shiplist/ship_list.h"

#include "shiplist/hull_functions.h"
#include "shiplist/hull_pictures.h"

ShipListData ShipList;
FolderState Folder;

void ResetShipList() {
    ShipList = ShipListData{};
    Folder = FolderState{};
    Pictures = PictureState{};
    ResetHullFunctions();
}

std::string MainWindowTitle() { return std::string("\xCF") + "Kyrel 98 [ " + Folder.DataFolder + " ]"; }

namespace {

// Ability texts in code page 437 ("\xF8" degree sign, "\x95" o grave).
// clang-format off
constexpr std::string_view HeatsTo50 = "Riscalda i pianeti fino a 50\xF8" "C";
constexpr std::string_view HeatsTo100 = "Riscalda i pianeti fino a 100\xF8" "C";
constexpr std::string_view CoolsTo50 = "Raffredda i pianeti fino a 50\xF8" "C";
constexpr std::string_view AntiCloak = "Dispositivo tachionico anti-occultamento";
constexpr std::string_view PartialBioscan = "Bioscanner parziale sui pianeti";
constexpr std::string_view FullBioscan = "Bioscanner completo sui pianeti";
constexpr std::string_view SpaceFuel = "Produce carburante viaggiando nello spazio";
constexpr std::string_view Cloak = "Dispositivo di occultamento";
constexpr std::string_view GloryDevice = "Dispositivo Glory anti-amorfi";
constexpr std::string_view Casino = "Nave casin\x95. Raccoglie soldi dai coloni imbarcati";
constexpr std::string_view Gravitonic = "Acceleratore gravitonico";
constexpr std::string_view Hyperjump = "Dispositivo di salto iperspaziale";
constexpr std::string_view Chunnel = "Dispositivo di transwarp chunneling";
constexpr std::string_view ImperialAssault = "Missione ASSALTO IMPERIALE";
constexpr std::string_view FuelFromMinerals = "Produce carburante dai minerali";
constexpr std::string_view FuelFromMineralsAndSupplies = "Produce carburante da minerali e viveri";
constexpr std::string_view MineralsFromSupplies = "Produce minerali dai viveri";

// HCONFIG.HST words (byte offsets) that switch the abilities on.
constexpr int SwitchTerraform = 210;
constexpr int SwitchAntiCloak = 316;
constexpr int SwitchBioscan = 332;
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
    if (IsCloaker(hullNumber)) return {{Cloak, AbilityAlwaysOn}};
    switch (hullNumber) {
        case 3: return {{HeatsTo50, SwitchTerraform}};
        case 7: return {{AntiCloak, SwitchAntiCloak}};
        case 8: return {{CoolsTo50, SwitchTerraform}};
        case 9: return {{PartialBioscan, SwitchBioscan}};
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
        case 104: return {{FuelFromMineralsAndSupplies, SwitchRefinery}};
        case 105: return {{MineralsFromSupplies, SwitchRefinery}};
        default: return {};
    }
}
// clang-format on
