// The records as exact bytes: field places, signed values, names padded or cut.
#include "shiplist/ship_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shiplist/record_fields.h"

namespace {

// The accessors are made from the field table: each must write its own key's two bytes
// in the table, low byte first, and nothing else; and every number field of the table
// has its accessor. (Where the fields lie is the table's alone; that the table fills each
// record without a gap, and the records keep the game's sizes, is checked as it compiles.)
template <typename Record>
struct FieldCase {
    // Used only in failure messages, to tell which accessor went wrong.
    const char* Accessor;
    // The name of the field in the table, through which FieldByKey finds the offset. It is a view,
    // so it must point to text that outlives the case; the FIELD macro passes literals.
    std::string_view Key;
    std::function<void(Record&, int16_t)> Set;
    std::function<int16_t(const Record&)> Get;
};

// Takes the field table as the truth and tests each accessor pair against it, starting from a
// fresh record each time. Record and kind must name the same sort of record, since the offsets
// come from kind and the bytes from Record.
template <typename Record>
void ExpectFieldsAt(RecordKind kind, const std::vector<FieldCase<Record>>& cases) {
    std::size_t numbers = 0;
    // Adding the comparison counts 1 for a 16-bit field and 0 for others, so names and 32-bit fuel
    // fields need no case here.
    for (const RecordField& field : RecordFields(kind)) numbers += field.Kind == FieldKind::Int16;
    EXPECT_EQ(cases.size(), numbers) << "a 16-bit field of the table without its accessor";
    for (const auto& c : cases) {
        const auto offset = static_cast<std::size_t>(FieldByKey(kind, c.Key).Offset);
        // A new record for each case: the count of touched bytes works only if all of them start
        // at zero.
        Record record;
        // The two bytes differ and neither is zero, so a swapped order shows and both are counted
        // as touched.
        c.Set(record, 0x1234);
        EXPECT_EQ(record.Bytes[offset], 0x34) << c.Accessor;
        EXPECT_EQ(record.Bytes[offset + 1], 0x12) << c.Accessor;
        int touched = 0;
        for (uint8_t byte : record.Bytes) touched += byte != 0;
        EXPECT_EQ(touched, 2) << c.Accessor << " writes outside its two bytes";
        EXPECT_EQ(c.Get(record), 0x1234) << c.Accessor;
        // The generic reader of the table must give the same number as the named accessor.
        EXPECT_EQ(FieldValue(FieldByKey(kind, c.Key), record.Bytes.data()), 0x1234) << c.Accessor;
    }
}

// clang-format off
#define FIELD(Record, Name, Key)                                                     \
    FieldCase<Record> {                                                              \
        #Name, Key, [](Record& r, int16_t v) { r.Set##Name(v); },                    \
        [](const Record& r) { return r.Name(); }                                     \
    }
// clang-format on

TEST(RecordFields, HullFieldsSitAtTheirBytes) {
    // The hull name is no 16-bit field and is left out; RecordNames covers it.
    ExpectFieldsAt<HullRecord>(
        RecordKind::Hull,
        {FIELD(HullRecord, PictureNumber, "picture"), FIELD(HullRecord, Reserved, "reserved"),
         FIELD(HullRecord, Tritanium, "tritanium"), FIELD(HullRecord, Duranium, "duranium"),
         FIELD(HullRecord, Molybdenum, "molybdenum"), FIELD(HullRecord, FuelTank, "fuel_tank"),
         FIELD(HullRecord, Crew, "crew"), FIELD(HullRecord, EngineCount, "engines"), FIELD(HullRecord, Mass, "mass"),
         FIELD(HullRecord, TechLevel, "tech"), FIELD(HullRecord, Cargo, "cargo"),
         FIELD(HullRecord, FighterBays, "fighter_bays"), FIELD(HullRecord, MaxLaunchers, "torpedo_launchers"),
         FIELD(HullRecord, MaxBeams, "beams"), FIELD(HullRecord, Cost, "cost")});
}

TEST(RecordFields, EngineBeamAndTorpedoFieldsSitAtTheirBytes) {
    // The nine fuel fields are 32 bits wide, so they are missing here and have their own test
    // below.
    ExpectFieldsAt<EngineRecord>(
        RecordKind::Engine,
        {FIELD(EngineRecord, Cost, "cost"), FIELD(EngineRecord, Tritanium, "tritanium"),
         FIELD(EngineRecord, Duranium, "duranium"), FIELD(EngineRecord, Molybdenum, "molybdenum"),
         FIELD(EngineRecord, TechLevel, "tech")});
    ExpectFieldsAt<BeamRecord>(
        RecordKind::Beam,
        {FIELD(BeamRecord, Cost, "cost"), FIELD(BeamRecord, Tritanium, "tritanium"),
         FIELD(BeamRecord, Duranium, "duranium"), FIELD(BeamRecord, Molybdenum, "molybdenum"),
         FIELD(BeamRecord, Mass, "mass"), FIELD(BeamRecord, TechLevel, "tech"),
         FIELD(BeamRecord, KillPower, "kill_power"), FIELD(BeamRecord, DamagePower, "damage_power")});
    // Torpedoes carry two costs. Each is tied to its own key, so mixing them up would put the
    // bytes at the wrong offset.
    ExpectFieldsAt<TorpedoRecord>(
        RecordKind::Torpedo,
        {FIELD(TorpedoRecord, TorpedoCost, "torpedo_cost"), FIELD(TorpedoRecord, LauncherCost, "launcher_cost"),
         FIELD(TorpedoRecord, Tritanium, "tritanium"), FIELD(TorpedoRecord, Duranium, "duranium"),
         FIELD(TorpedoRecord, Molybdenum, "molybdenum"), FIELD(TorpedoRecord, Mass, "mass"),
         FIELD(TorpedoRecord, TechLevel, "tech"), FIELD(TorpedoRecord, KillPower, "kill_power"),
         FIELD(TorpedoRecord, DamagePower, "damage_power")});
}

// The fuel of warp w is the field fuel_warp_w, 32 bits, signed.
TEST(RecordFields, FuelUseIsSigned32BitPerWarp) {
    for (int warp = 1; warp <= 9; ++warp) {
        const RecordField& field = FieldByKey(RecordKind::Engine, "fuel_warp_" + std::to_string(warp));
        const auto at = static_cast<std::size_t>(field.Offset);
        EngineRecord engine;
        // -2 is 0xFFFFFFFE, stored low byte first as FE FF FF FF; a setter that wrote only 16 bits
        // would leave two zeros.
        engine.SetFuelUse(warp, -2);
        EXPECT_EQ(engine.Bytes[at], 0xFE) << warp;
        for (std::size_t i = at + 1; i < at + 4; ++i) EXPECT_EQ(engine.Bytes[i], 0xFF) << warp;
        EXPECT_EQ(engine.Bytes[at - 1], 0) << warp;
        // A field that ends the record has no byte after it, and reading one would run past the
        // array.
        if (at + 4 < EngineRecord::Size) {
            EXPECT_EQ(engine.Bytes[at + 4], 0) << warp;
        }
        EXPECT_EQ(engine.FuelUse(warp), -2);
        // Written over the -2, with four different bytes, so a byte left over or out of place
        // shows: 04 comes first and 01 last.
        engine.SetFuelUse(warp, 0x01020304);
        EXPECT_EQ(engine.Bytes[at], 0x04) << warp;
        EXPECT_EQ(engine.Bytes[at + 3], 0x01) << warp;
        EXPECT_EQ(engine.FuelUse(warp), 0x01020304);
        EXPECT_EQ(FieldValue(field, engine.Bytes.data()), 0x01020304);
    }
}

TEST(RecordFields, SixteenBitFieldsAreSigned) {
    struct Case {
        uint8_t Low, High;
        int16_t Value;
    };
    // Low byte first: 0x2C, 0x01 is 44 + 256 = 300, and a high byte of 0x80 sets the sign, giving
    // -32768.
    for (const Case c :
         {Case{0x00, 0x80, -32768}, Case{0xFF, 0xFF, -1}, Case{0xFF, 0x7F, 32767}, Case{0x2C, 0x01, 300}}) {
        HullRecord hull;
        const auto cargo = static_cast<std::size_t>(FieldByKey(RecordKind::Hull, "cargo").Offset);
        // The bytes are set directly, so the getter is tested without help from the setter.
        hull.Bytes[cargo] = c.Low;
        hull.Bytes[cargo + 1] = c.High;
        EXPECT_EQ(hull.Cargo(), c.Value);
    }
}

TEST(RecordNames, StoredPaddedOrCutToTheirWidth) {
    struct Case {
        std::string Given, Stored, Shown;
    };
    // 26 letters and 4 digits, exactly the width of a hull name: nothing to pad and nothing to
    // cut.
    const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
    for (const Case& c :
         {Case{thirty, thirty, thirty}, Case{thirty + "56", thirty, thirty},
          Case{"Nova", "Nova" + std::string(26, ' '), "Nova"}, Case{"", std::string(30, ' '), ""}}) {
        HullRecord hull;
        hull.SetName(c.Given);
        // Name gives the full stored width with its padding; DisplayName drops the blanks at the
        // end.
        EXPECT_EQ(hull.Name(), c.Stored) << c.Given;
        EXPECT_EQ(hull.DisplayName(), c.Shown) << c.Given;
    }
    EngineRecord engine;
    engine.SetName("Transwarp Drive of the Old Kings");
    // Engine names are 20 bytes wide, so the cut falls after the first letter of "the".
    EXPECT_EQ(engine.Name(), "Transwarp Drive of t");
    // A shorter name over a longer one: 13 blanks must replace what is left of the old text.
    engine.SetName("Impulse");
    EXPECT_EQ(engine.Name(), "Impulse             ");
    EXPECT_EQ(engine.Bytes[static_cast<std::size_t>(FieldByKey(RecordKind::Engine, "cost").Offset)], 0)
        << "the name must not spill into Cost";
}

TEST(RecordNames, DisplayKeepsInnerAndLeadingSpaces) {
    // Only the padding at the end is dropped. Blanks in front or in the middle belong to the name.
    BeamRecord beam;
    beam.SetName("  Blaster  Mk 2");
    EXPECT_EQ(beam.DisplayName(), "  Blaster  Mk 2");
}

TEST(ShipListState, ResetClearsHostConfigAndFolder) {
    // Loading a folder without HCONFIG.HST keeps the old switches, so the reset is what has to
    // clear them.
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
    // Offsets count bytes and the array holds 16-bit words, so offset 328 is index 164. The
    // neighbour at 326, index 163, must be 0 when the test starts.
    ShipList.HostConfig[164] = 1;
    EXPECT_EQ(ShipList.HostSwitch(328), 1);
    EXPECT_EQ(ShipList.HostSwitch(326), 0);
}

TEST(HullAbilities, LinesAndSwitchesByHullNumber) {
    struct Case {
        int Hull;
        // The text of each ability and the offset of the host switch that governs it, or
        // AbilityAlwaysOn where no switch does. The order counts, as the lists are compared entry
        // by entry.
        std::vector<std::pair<std::string, int>> Lines;
    };
    const std::string cloak = "Dispositivo di occultamento";
    // Hulls 10 and 40 have no abilities and must give an empty list. Hull 96 names offset 332
    // before 328, so the order is not that of the offsets.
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
        // Stops the test on a different length, since the loop indexes the expected lines by the
        // position in the result.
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
        // Looking at the first entry is enough as long as cloaking is listed ahead of a hull's
        // other abilities, as it is for hull 44.
        if (!abilities.empty() && abilities[0].Text == "Dispositivo di occultamento")
            cloakers.push_back(hull);
    }
    EXPECT_EQ(cloakers, (std::vector<int>{21, 22, 25, 26, 27, 28, 29, 31, 32, 33, 36, 38, 43, 44, 45, 46}));
}

}  // namespace
