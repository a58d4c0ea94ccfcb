// One whole use of the program, from start to end, on the real executable: open the
// sample, edit a hull, let one more race build it, save, leave; then start again and find
// the change in the five files and on the screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor_test_support.h"
#include "shiplist/checksum.h"
#include "shiplist/ship_list.h"

namespace {

using namespace editor_test;

constexpr int TheHull = 7;

int16_t Word(const std::vector<uint8_t>& bytes, size_t offset) { return GetInt16(bytes.data() + offset); }
int16_t Slot(const std::vector<uint8_t>& truehull, int race, int slot) {
    return Word(truehull, static_cast<size_t>(((race - 1) * SlotCount + slot - 1) * 2));
}
bool RaceHolds(const std::vector<uint8_t>& truehull, int race, int hull) {
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (Slot(truehull, race, slot) == hull) return true;
    return false;
}
bool RaceHasRoom(const std::vector<uint8_t>& truehull, int race) {
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (Slot(truehull, race, slot) == 0) return true;
    return false;
}

std::string Repeat(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line;
    return out;
}

TEST(WholeProgram, EditAssignSaveLeaveAndStartAgain) {
    ScratchFolder data;
    CopySample(data.Path);
    const std::vector<uint8_t> sampleHulls = ReadBytes(data / "HULLSPEC.DAT");
    const std::vector<uint8_t> sampleTruehull = ReadBytes(data / "TRUEHULL.DAT");
    ASSERT_EQ(sampleTruehull.size(), AssignmentFileSize);

    // The first race that may not build the hull yet and has a free slot for it.
    int race = 0;
    for (int r = RaceCount; r >= 1; --r)
        if (!RaceHolds(sampleTruehull, r, TheHull) && RaceHasRoom(sampleTruehull, r)) race = r;
    ASSERT_NE(race, 0) << "the sample has a race without hull " << TheHull;

    const std::string script =
        "# to hull 7\n" + Repeat("key Right\n", TheHull - 1) +
        "# Opzioni, Modifica scafo: a new name in row 1, a new cost in row 14 (Up wraps to it), Ok\n"
        "key Alt+O\nkey M\n"
        "key Enter\ntype nave di prova\nkey Enter\n"
        "key Up\nkey Enter\ntype 1234\nkey Enter\n"
        "key O\n"
        "# Alt+P: tick one more race in the check list and confirm\n"
        "key Alt+P\n" +
        Repeat("key Down\n", race - 1) +
        "key Space\nkey Enter\n"
        "# File, Salva; then Alt+X, which leaves at once since the list is saved\n"
        "key Alt+F\nkey S\n"
        "key Alt+X\n";
    const fs::path scriptFile = data.Path.string() + "-script.txt";
    std::ofstream(scriptFile) << script;
    const std::string command = std::string("'") + KYREL_EXECUTABLE + "' --headless --script '" +
                                scriptFile.string() + "' '" + data.Path.string() + "' >/dev/null 2>&1";
    const int result = std::system(command.c_str());
    fs::remove(scriptFile);
    ASSERT_TRUE(WIFEXITED(result));
    ASSERT_EQ(WEXITSTATUS(result), 0) << "the program ended normally";

    // The five files: their sizes, the game's checksum, the hull and the race.
    const std::vector<uint8_t> hulls = ReadBytes(data / "HULLSPEC.DAT"), engines = ReadBytes(data / "ENGSPEC.DAT"),
                               torpedoes = ReadBytes(data / "TORPSPEC.DAT"), beams = ReadBytes(data / "BEAMSPEC.DAT"),
                               truehull = ReadBytes(data / "TRUEHULL.DAT");
    EXPECT_EQ(hulls.size(), HullFileSize);
    EXPECT_EQ(engines.size(), EngineFileSize);
    EXPECT_EQ(torpedoes.size(), TorpedoFileSize);
    EXPECT_EQ(beams.size(), BeamFileSize);
    EXPECT_EQ(truehull.size(), AssignmentFileSize);
    long long sum = 0;
    for (const auto* file : {&hulls, &engines, &torpedoes, &beams}) sum = std::accumulate(file->begin(), file->end(), sum);
    EXPECT_EQ(sum, ExpectedChecksum);

    const size_t record = (TheHull - 1) * HullRecord::Size;
    EXPECT_EQ(std::string(hulls.begin() + static_cast<long>(record), hulls.begin() + static_cast<long>(record + HullRecord::NameLength)),
              "NAVE DI PROVA" + std::string(17, ' '));
    EXPECT_EQ(FieldValue(FieldByKey(RecordKind::Hull, "cost"), hulls.data() + record), 1234);
    std::vector<uint8_t> otherHulls = hulls, otherSampleHulls = sampleHulls;
    otherHulls.erase(otherHulls.begin() + static_cast<long>(record), otherHulls.begin() + static_cast<long>(record + HullRecord::Size));
    otherSampleHulls.erase(otherSampleHulls.begin() + static_cast<long>(record),
                           otherSampleHulls.begin() + static_cast<long>(record + HullRecord::Size));
    EXPECT_EQ(otherHulls, otherSampleHulls) << "the other hulls are as they were";
    EXPECT_TRUE(RaceHolds(truehull, race, TheHull));
    for (int r = 1; r <= RaceCount; ++r) {
        if (r == race) continue;
        EXPECT_EQ(RaceHolds(truehull, r, TheHull), RaceHolds(sampleTruehull, r, TheHull)) << "race " << r;
    }

    // Start again: the list comes back with the change, and the panel of hull 7 shows the
    // race's name in black (a race that may build the hull) instead of grey.
    ResetAll();
    ASSERT_EQ(RunEditor(data.Dos(), Repeat("key Right\n", TheHull - 1)), 3);
    EXPECT_EQ(ShipList.Hulls[TheHull].DisplayName(), "NAVE DI PROVA");
    EXPECT_EQ(ShipList.Hulls[TheHull].Cost(), 1234);
    EXPECT_FALSE(ShipList.Modified);
    const auto labelPixels = [](int r, int colour) { return CountColour(438, 16 * r + 79, 560, 16 * r + 94, colour); };
    EXPECT_GT(labelPixels(race, 0), 0);
    EXPECT_EQ(labelPixels(race, 8), 0);
    for (int r = 1; r <= RaceCount; ++r) {
        if (RaceHolds(truehull, r, TheHull)) continue;
        EXPECT_GT(labelPixels(r, 8), 0) << "race " << r << " in grey";
    }
}

}  // namespace
