// The records as exact bytes: field places, signed values, names padded or cut.
#include "shiplist/ship_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Writing a field by name must land at its byte offset in the game's record, low byte
// first; the offsets are the game's and must never move.
template <typename Record>
struct FieldCase {
    const char* Field;
    std::size_t Offset;
    std::function<void(Record&, int16_t)> Set;
    std::function<int16_t(const Record&)> Get;
};

template <typename Record>
void ExpectFieldsAt(const std::vector<FieldCase<Record>>& cases) {
    for (const auto& c : cases) {
        Record record;
        c.Set(record, 0x1234);
        EXPECT_EQ(record.Bytes[c.Offset], 0x34) << c.Field;
        EXPECT_EQ(record.Bytes[c.Offset + 1], 0x12) << c.Field;
        int touched = 0;
        for (uint8_t byte : record.Bytes) touched += byte != 0;
        EXPECT_EQ(touched, 2) << c.Field << " writes outside its two bytes";
        EXPECT_EQ(c.Get(record), 0x1234) << c.Field;
    }
}

// clang-format off
#define FIELD(Record, Name, Offset)                                                  \
    FieldCase<Record> {                                                              \
        #Name, Offset, [](Record& r, int16_t v) { r.Set##Name(v); },                 \
        [](const Record& r) { return r.Name(); }                                     \
    }
// clang-format on

TEST(RecordFields, HullFieldsSitAtTheirBytes) {
    ExpectFieldsAt<HullRecord>(
        {FIELD(HullRecord, PictureNumber, 30), FIELD(HullRecord, Reserved, 32),
         FIELD(HullRecord, Tritanium, 34), FIELD(HullRecord, Duranium, 36), FIELD(HullRecord, Molybdenum, 38),
         FIELD(HullRecord, FuelTank, 40), FIELD(HullRecord, Crew, 42), FIELD(HullRecord, EngineCount, 44),
         FIELD(HullRecord, Mass, 46), FIELD(HullRecord, TechLevel, 48), FIELD(HullRecord, Cargo, 50),
         FIELD(HullRecord, FighterBays, 52), FIELD(HullRecord, MaxLaunchers, 54),
         FIELD(HullRecord, MaxBeams, 56), FIELD(HullRecord, Cost, 58)});
}

TEST(RecordFields, EngineBeamAndTorpedoFieldsSitAtTheirBytes) {
    ExpectFieldsAt<EngineRecord>({FIELD(EngineRecord, Cost, 20), FIELD(EngineRecord, Tritanium, 22),
                                  FIELD(EngineRecord, Duranium, 24), FIELD(EngineRecord, Molybdenum, 26),
                                  FIELD(EngineRecord, TechLevel, 28)});
    // Beams: mass and tech level between the minerals and the powers.
    ExpectFieldsAt<BeamRecord>({FIELD(BeamRecord, Cost, 20), FIELD(BeamRecord, Tritanium, 22),
                                FIELD(BeamRecord, Duranium, 24), FIELD(BeamRecord, Molybdenum, 26),
                                FIELD(BeamRecord, Mass, 28), FIELD(BeamRecord, TechLevel, 30),
                                FIELD(BeamRecord, KillPower, 32), FIELD(BeamRecord, DamagePower, 34)});
    // Torpedo launchers: two prices before the minerals.
    ExpectFieldsAt<TorpedoRecord>({FIELD(TorpedoRecord, TorpedoCost, 20),
                                   FIELD(TorpedoRecord, LauncherCost, 22),
                                   FIELD(TorpedoRecord, Tritanium, 24), FIELD(TorpedoRecord, Duranium, 26),
                                   FIELD(TorpedoRecord, Molybdenum, 28), FIELD(TorpedoRecord, Mass, 30),
                                   FIELD(TorpedoRecord, TechLevel, 32), FIELD(TorpedoRecord, KillPower, 34),
                                   FIELD(TorpedoRecord, DamagePower, 36)});
}

TEST(RecordFields, FuelUseIsSigned32BitPerWarp) {
    EngineRecord engine;
    engine.SetFuelUse(9, -2);
    EXPECT_EQ(engine.Bytes[62], 0xFE);
    for (std::size_t i = 63; i < 66; ++i) EXPECT_EQ(engine.Bytes[i], 0xFF);
    EXPECT_EQ(engine.Bytes[61], 0);
    engine.SetFuelUse(1, 0x01020304);
    EXPECT_EQ(engine.Bytes[30], 0x04);
    EXPECT_EQ(engine.Bytes[33], 0x01);
    EXPECT_EQ(engine.FuelUse(1), 0x01020304);
    EXPECT_EQ(engine.FuelUse(9), -2);
}

TEST(RecordFields, SixteenBitFieldsAreSigned) {
    struct Case {
        uint8_t Low, High;
        int16_t Value;
    };
    for (const Case c :
         {Case{0x00, 0x80, -32768}, Case{0xFF, 0xFF, -1}, Case{0xFF, 0x7F, 32767}, Case{0x2C, 0x01, 300}}) {
        HullRecord hull;
        hull.Bytes[50] = c.Low;
        hull.Bytes[51] = c.High;
        EXPECT_EQ(hull.Cargo(), c.Value);
    }
}

TEST(RecordNames, StoredPaddedOrCutToTheirWidth) {
    struct Case {
        std::string Given, Stored, Shown;
    };
    const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
    for (const Case& c :
         {Case{thirty, thirty, thirty}, Case{thirty + "56", thirty, thirty},
          Case{"Nova", "Nova" + std::string(26, ' '), "Nova"}, Case{"", std::string(30, ' '), ""}}) {
        HullRecord hull;
        hull.SetName(c.Given);
        EXPECT_EQ(hull.Name(), c.Stored) << c.Given;
        EXPECT_EQ(hull.DisplayName(), c.Shown) << c.Given;
    }
    EngineRecord engine;
    engine.SetName("Transwarp Drive of the Old Kings");
    EXPECT_EQ(engine.Name(), "Transwarp Drive of t");
    engine.SetName("Impulse");
    EXPECT_EQ(engine.Name(), "Impulse             ");
    EXPECT_EQ(engine.Bytes[20], 0) << "the name must not spill into Cost";
}

TEST(RecordNames, DisplayKeepsInnerAndLeadingSpaces) {
    BeamRecord beam;
    beam.SetName("  Blaster  Mk 2");
    EXPECT_EQ(beam.DisplayName(), "  Blaster  Mk 2");
}

TEST(ShipListState, ResetClearsHostConfigAndFolder) {
    ShipList.HostConfig[3] = 9;
    ShipList.Modified = true;
    Folder.DataFolder = "C:\\VGAP\\";
    ResetShipList();
    for (int16_t word : ShipList.HostConfig) EXPECT_EQ(word, 0);
    EXPECT_FALSE(ShipList.Modified);
    EXPECT_EQ(Folder.DataFolder, "");
    EXPECT_EQ(Folder.PictureSource, 0);
}

TEST(ShipListState, HostSwitchReadsTheWordAtAByteOffset) {
    ShipList.HostConfig[164] = 1;
    EXPECT_EQ(ShipList.HostSwitch(328), 1);
    EXPECT_EQ(ShipList.HostSwitch(326), 0);
}

TEST(HullAbilities, LinesAndSwitchesByHullNumber) {
    struct Case {
        int Hull;
        std::vector<std::pair<std::string, int>> Lines;
    };
    const std::string cloak = "Dispositivo di occultamento";
    const std::vector<Case> cases = {
        {3,
         {{"Riscalda i pianeti fino a 50°C", 210}}},
        {10, {}},
        {40, {}},
        {43, {{cloak, AbilityAlwaysOn}}},
        {44, {{cloak, AbilityAlwaysOn}, {"Acceleratore gravitonico", AbilityAlwaysOn}}},
        {46, {{cloak, AbilityAlwaysOn}, {"Acceleratore gravitonico", AbilityAlwaysOn}}},
        {42, {{"Nave casinò. Raccoglie soldi dai coloni imbarcati", 318}}},
        {96, {{"Bioscanner parziale sui pianeti", 332}, {"Produce carburante viaggiando nello spazio", 328}}},
        {87, {{"Dispositivo di salto iperspaziale", 290}}},
        {104, {{"Produce carburante da minerali e viveri", 6}}},
        {105, {{"Produce minerali dai viveri", 6}}},
    };
    for (const Case& c : cases) {
        const std::vector<HullAbility> abilities = HullAbilities(c.Hull);
        ASSERT_EQ(abilities.size(), c.Lines.size()) << "hull " << c.Hull;
        for (std::size_t i = 0; i < abilities.size(); ++i) {
            EXPECT_EQ(abilities[i].Text, c.Lines[i].first) << "hull " << c.Hull;
            EXPECT_EQ(abilities[i].HostWordOffset, c.Lines[i].second) << "hull " << c.Hull;
        }
    }
}

TEST(HullAbilities, CloakingHullsOfTheGame) {
    std::vector<int> cloakers;
    for (int hull = 1; hull <= HullCount; ++hull) {
        const auto abilities = HullAbilities(hull);
        if (!abilities.empty() && abilities[0].Text == "Dispositivo di occultamento")
            cloakers.push_back(hull);
    }
    EXPECT_EQ(cloakers, (std::vector<int>{21, 22, 25, 26, 27, 28, 29, 31, 32, 33, 36, 38, 43, 44, 45, 46}));
}

}  // namespace
