// --check: the sample passes; each broken list gets its error, warning or note, with the
// file and the field, and the status that goes with it.
#include <gtest/gtest.h>

#include <functional>

#include "command_support.h"

namespace {

using namespace support;

// Warnings leave the status at 0 too, so the output is searched as well: no line may carry an
// error, and the summary must count none.
TEST(Check, TheSamplePassesWithoutErrors) {
    const RunResult check = RunKyrel({"--check", SampleFolder()});
    EXPECT_EQ(check.Status, 0) << check.Out;
    EXPECT_EQ(check.Out.find("errore:"), std::string::npos) << check.Out;
    EXPECT_NE(check.Out.find("0 errori"), std::string::npos) << check.Out;
}

// One row is one test case. Change edits the decoded records, Shape the encoded bytes, which is
// how a row makes a file too short or too long. A null Shape is skipped, but Change is called
// unconditionally, so a row without a record edit still needs an empty lambda.
struct BrokenList {
    const char* Name;
    std::function<void(ShipListData&)> Change;
    bool KeepFiller;  // leave the filler as it was instead of correcting it
    std::function<void(ListFileBytes&)> Shape;
    // 1 as soon as the row expects an error; warnings and notes leave it at 0.
    int Status;
    const char* Expected;  // the start of the finding's line: "kind: FILE: field"
    const char* Detail;    // and a part of its message
};

// Where a message holds a number, it follows from the row's edit: ShortFile cuts BEAMSPEC.DAT to
// 300 bytes and expects 60 missing, so the full file is 360.
const BrokenList BrokenLists[] = {
    {"ChecksumACorrectionWouldMend", [](ShipListData& l) { l.Hulls[1].SetCargo(static_cast<int16_t>(l.Hulls[1].Cargo() + 1)); },
     true, nullptr, 1, "errore: HULLSPEC.DAT ENGSPEC.DAT TORPSPEC.DAT BEAMSPEC.DAT: checksum", "correggerebbe"},
    {"ChecksumNoCorrectionReaches",
     [](ShipListData& l) {
         // The filler is corrected for this row, yet the checksum error must remain: twenty names
         // full of the highest byte value put the sum beyond what the filler can make up.
         for (int hull = 1; hull <= 20; ++hull) l.Hulls[hull].SetName("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF");
     },
     false, nullptr, 1, "errore: HULLSPEC.DAT ENGSPEC.DAT TORPSPEC.DAT BEAMSPEC.DAT: checksum", "nessuna correzione"},
    {"ShortFile", [](ShipListData&) {}, false, [](ListFileBytes& f) { f[BeamSpecFile].resize(300); }, 1,
     "errore: BEAMSPEC.DAT: length", "mancano 60 byte"},
    {"SlotNamingNoHull", [](ShipListData& l) { l.Assignment(2, 3) = 106; }, false, nullptr, 1,
     "errore: TRUEHULL.DAT: slot_3", "106"},
    {"NegativeSlot", [](ShipListData& l) { l.Assignment(11, 20) = -1; }, false, nullptr, 1,
     "errore: TRUEHULL.DAT: slot_20", "-1"},
    {"EmptyHullARaceMayBuild",
     [](ShipListData& l) {
         // Emptying the hull is not enough for the error; the assignment below makes it one that
         // race 5 may build.
         l.Hulls[104] = HullRecord{};
         l.Hulls[104].SetName("");
         l.Assignment(5, 1) = 104;
     },
     false, nullptr, 1, "errore: TRUEHULL.DAT: slot_1", "104"},
    // A cut HULLSPEC.DAT: hull 105 is read as zero bytes, no name of blanks.
    {"CutHullFileLeavesAHullOfZerosARaceMayBuild", [](ShipListData& l) { l.Assignment(5, 1) = 105; }, false,
     [](ListFileBytes& f) { f[HullSpecFile].resize(104 * HullRecord::Size); }, 1, "errore: TRUEHULL.DAT: slot_1",
     "105"},
    {"BaysAndLaunchers",
     [](ShipListData& l) {
         // Both counts are set, so the conflict does not depend on what the sample's hull 9
         // carries.
         l.Hulls[9].SetFighterBays(4);
         l.Hulls[9].SetMaxLaunchers(2);
     },
     false, nullptr, 1, "errore: HULLSPEC.DAT: fighter_bays", "hull 9"},
    {"TechOutOfTheEditorsRange", [](ShipListData& l) { l.Beams[2].SetTechLevel(11); }, false, nullptr, 0,
     "avviso: BEAMSPEC.DAT: tech", "11"},
    {"EnginesOutOfTheEditorsRange", [](ShipListData& l) { l.Hulls[3].SetEngineCount(0); }, false, nullptr, 0,
     "avviso: HULLSPEC.DAT: engines", "hull 3"},
    {"SameHullTwice",
     [](ShipListData& l) {
         // Both slots belong to race 1, and the finding is expected at the later one, slot 20.
         l.Assignment(1, 19) = 7;
         l.Assignment(1, 20) = 7;
     },
     false, nullptr, 0, "avviso: TRUEHULL.DAT: slot_20", "7"},
    {"PictureOutOfRange", [](ShipListData& l) { l.Hulls[12].SetPictureNumber(152); }, false, nullptr, 0,
     "avviso: HULLSPEC.DAT: picture", "152"},
    {"PictureBeyondResourcePln", [](ShipListData& l) { l.Hulls[12].SetPictureNumber(150); }, false, nullptr, 0,
     "avviso: HULLSPEC.DAT: picture", "l'immagine 150 non c'è, RESOURCE.PLN ne contiene 140"},
    {"FuelUseNotRising", [](ShipListData& l) { l.Engines[4].SetFuelUse(6, l.Engines[4].FuelUse(5)); }, false, nullptr,
     0, "avviso: ENGSPEC.DAT: fuel_warp_6", "engine 4"},
    {"BytesBeyondTheSizes", [](ShipListData&) {}, false, [](ListFileBytes& f) { f[TorpSpecFile].push_back(1); }, 0,
     "nota: TORPSPEC.DAT: tail", "1 byte"},
};

class CheckFinds : public testing::TestWithParam<BrokenList> {};

// The order matters: the filler is corrected after Change, so that a checksum error does not turn
// an expected status 0 into 1, and before encoding, so that the files contain it. Shape comes last
// because it needs the finished bytes.
TEST_P(CheckFinds, TheFaultWithItsFileFieldAndStatus) {
    TempFolder temp;
    commands::ListImage image = SampleImage();
    GetParam().Change(image.List);
    if (!GetParam().KeepFiller) CorrectFiller(image.List);
    ListFileBytes files = EncodeShipList(image.List);
    if (GetParam().Shape) GetParam().Shape(files);
    WriteHostListFiles(temp.Path(), files);
    // The game's picture file holds 151 pictures; this one 140.
    Bytes pictures = ReadFile(SampleFolder() + "/RESOURCE.PLN");
    // 140 * 5537 = 775180 bytes. Picture 150 is then within the game's range but beyond this file,
    // which its row relies on.
    pictures.resize(140 * 5537);
    WriteFile(temp.Path("RESOURCE.PLN"), pictures);

    const RunResult check = RunKyrel({"--check", temp.Path()});
    EXPECT_EQ(check.Status, GetParam().Status) << check.Out;
    // Expected must open the line and Detail must stand in that same line; a short detail such as
    // "7" could otherwise be met by an unrelated finding.
    bool found = false;
    std::istringstream lines(check.Out);
    for (std::string line; std::getline(lines, line);)
        found = found || (line.rfind(GetParam().Expected, 0) == 0 && line.find(GetParam().Detail) != std::string::npos);
    EXPECT_TRUE(found) << GetParam().Expected << " ... " << GetParam().Detail << "\n" << check.Out;
}

// The row's Name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Lists, CheckFinds, testing::ValuesIn(BrokenLists),
                         [](const testing::TestParamInfo<BrokenList>& param) { return std::string(param.param.Name); });

// The game's standard list holds 0 minerals for lasers and torpedoes: that is no fault.
TEST(Check, ZeroMineralsAreNoFault) {
    TempFolder temp;
    commands::ListImage image = SampleImage();
    image.List.Beams[1].SetTritanium(0);
    image.List.Beams[1].SetMolybdenum(0);
    image.List.Torpedoes[1].SetDuranium(0);
    image.List.Engines[1].SetDuranium(0);
    image.List.Hulls[1].SetMolybdenum(0);
    // The zeros change the checksummed data; without this the check would report a checksum error.
    CorrectFiller(image.List);
    WriteHostListFiles(temp.Path(), EncodeShipList(image.List));
    const RunResult check = RunKyrel({"--check", temp.Path()});
    EXPECT_EQ(check.Status, 0) << check.Out;
    EXPECT_EQ(check.Out.find("avviso:"), std::string::npos) << check.Out;
}

// Status 2 keeps a folder that cannot be checked apart from a list with errors, which gives 1.
TEST(Check, AFolderThatIsNotAListIsWrongUsage) {
    TempFolder temp;
    const RunResult missing = RunKyrel({"--check", temp.Path("nowhere")});
    EXPECT_EQ(missing.Status, 2);
    EXPECT_NE(missing.Err.find("nowhere"), std::string::npos);
    fs::copy_file(SampleFolder() + "/HULLSPEC.DAT", temp.Path("HULLSPEC.DAT"));
    const RunResult incomplete = RunKyrel({"--check", temp.Path()});
    EXPECT_EQ(incomplete.Status, 2);
    EXPECT_NE(incomplete.Err.find("TRUEHULL.DAT"), std::string::npos) << incomplete.Err;
    // Several files are missing, but the message stays a single line.
    EXPECT_EQ(std::count(incomplete.Err.begin(), incomplete.Err.end(), '\n'), 1);
}

}  // namespace
