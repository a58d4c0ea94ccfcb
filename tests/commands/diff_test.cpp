// --diff: a list against itself, against its own dump, and after edits.
#include <gtest/gtest.h>

#include "command_support.h"
#include "commands/dump_format.h"

namespace {

using namespace support;

TEST(Diff, AListEqualsItselfAndItsDump) {
    TempFolder temp;
    WriteText(temp.Path("sample.txt"), commands::DumpText(SampleImage()));
    // The three pairs are folder with folder, folder with dump and dump with dump, so both kinds
    // of source are read on either side of the comparison.
    for (const auto& [a, b] : {std::pair{SampleFolder(), SampleFolder()}, std::pair{SampleFolder(), temp.Path("sample.txt")},
                               std::pair{temp.Path("sample.txt"), temp.Path("sample.txt")}}) {
        const RunResult diff = RunKyrel({"--diff", a, b});
        EXPECT_EQ(diff.Status, 0) << diff.Out << diff.Err;
        EXPECT_EQ(diff.Out, "");
    }
}

TEST(Diff, ShowsEachChangedFieldWithBothValuesAndTheRacesGainsAndLosses) {
    TempFolder temp;
    commands::ListImage image = SampleImage();
    // The old cargo and the old slot are kept before the edits because the expected lines show
    // them to the left of the arrow.
    const int cargo = image.List.Hulls[5].Cargo();
    const int lost = image.List.Assignment(2, 1);
    // Slot 1 must hold a hull at the start. With 0 there the race would lose nothing and the line
    // about the lost hull could not appear.
    ASSERT_NE(lost, 0);
    image.List.Hulls[5].SetCargo(static_cast<int16_t>(cargo + 10));
    image.List.Engines[9].SetName("Nuovo motore \x85");
    image.List.Assignment(2, 1) = 105;
    // The tail and the length are set together: one more byte makes 470 into 471.
    image.Files[TorpSpecFile].Tail = {0xAB};
    image.Files[TorpSpecFile].Length = TorpedoFileSize + 1;
    // CorrectFiller is not called, so the filler is equal on both sides and adds no line to the
    // count at the end.
    WriteText(temp.Path("edited.txt"), commands::DumpText(image));

    const RunResult diff = RunKyrel({"--diff", SampleFolder(), temp.Path("edited.txt")});
    EXPECT_EQ(diff.Status, 1);
    EXPECT_NE(diff.Out.find("[hull 5] cargo: " + std::to_string(cargo) + " -> " + std::to_string(cargo + 10) + "\n"),
              std::string::npos)
        << diff.Out;
    EXPECT_NE(diff.Out.find("[engine 9] name: \""), std::string::npos);
    // The byte 0x85 is "à" in code page 437 and must be printed as its UTF-8 form, C3 A0.
    EXPECT_NE(diff.Out.find(" -> \"Nuovo motore \xC3\xA0\"\n"), std::string::npos) << diff.Out;
    EXPECT_NE(diff.Out.find("[race 2] slot_1: " + std::to_string(lost) + " -> 105\n"), std::string::npos);
    EXPECT_NE(diff.Out.find("[race 2] ora può costruire lo scafo 105 "), std::string::npos) << diff.Out;
    EXPECT_NE(diff.Out.find("[race 2] non può più costruire lo scafo " + std::to_string(lost) + " "), std::string::npos);
    EXPECT_NE(diff.Out.find("[file TORPSPEC.DAT] length: 470 -> 471\n"), std::string::npos) << diff.Out;
    // Nothing else: the lines above and the two race lines.
    EXPECT_EQ(std::count(diff.Out.begin(), diff.Out.end(), '\n'), 6) << diff.Out;
}

TEST(Diff, ABrokenDumpIsNotRightAndAMissingFileIsWrongUsage) {
    TempFolder temp;
    WriteText(temp.Path("broken.txt"), "kyrel98_dump = 1\n");
    // A dump with nothing but its format line can be opened but is incomplete. That gives 1, the
    // status of a difference too, while a file that is not there gives 2.
    EXPECT_EQ(RunKyrel({"--diff", SampleFolder(), temp.Path("broken.txt")}).Status, 1);
    EXPECT_EQ(RunKyrel({"--diff", SampleFolder(), temp.Path("missing.txt")}).Status, 2);
    EXPECT_EQ(RunKyrel({"--diff", SampleFolder()}).Status, 2);
}

}  // namespace
