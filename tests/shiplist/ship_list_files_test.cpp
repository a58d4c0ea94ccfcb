// Reading a folder into the ShipList: what comes from which bytes, short and long files,
// side files that cannot be read, and unsaved edits kept and brought back. (Saving, with
// its questions, is the editor's: tests/editor/save_flow_test.cpp.)
#include "shiplist/ship_list_files.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "list_fixture.h"
#include "platform/host.h"
#include "platform/transaction.h"
#include "shiplist/checksum.h"

namespace {

using fixture::Bytes;
using fixture::ReadScratch;
using fixture::WriteScratch;
using fixture::ListFiles;
using fixture::TempFolder;

// Builds ship-list files byte by byte in a temporary folder, loads them and compares the loaded
// list with the bytes that went in. A test first writes its files through Data, then calls
// LoadShipList, which reads from Folder.DataFolder and fills the global ShipList. ShipList and
// Folder outlast a single load, so a test can load again to see what the earlier load left behind.
// The last test also sends edits out of memory and back, through KeepUnsavedEdits and
// RestoreUnsavedEdits.
class ReadShipListTest : public fixture::ListTest {};

TEST_F(ReadShipListTest, FillsTheListFromTheFiles) {
    // The arguments 7 and 9 come back below as the engine and torpedo filler bytes; two different
    // values show a mix-up of the two blocks.
    const ListFiles files = fixture::MakeList(7, 9);
    fixture::WriteList(Data, files);
    LoadShipList();

    EXPECT_EQ(ShipList.Hulls[1].DisplayName(), "Hull 1");
    // Lists count from 1 and files from 0, so the last hull, 105, starts at byte 104 * 60 = 6240.
    EXPECT_TRUE(std::equal(ShipList.Hulls[105].Bytes.begin(), ShipList.Hulls[105].Bytes.end(),
                           files.HullSpec.begin() + 104 * 60));
    EXPECT_TRUE(std::equal(ShipList.Engines[9].Bytes.begin(), ShipList.Engines[9].Bytes.end(),
                           files.EngSpec.begin() + 8 * 66));
    EXPECT_TRUE(std::equal(ShipList.Torpedoes[10].Bytes.begin(), ShipList.Torpedoes[10].Bytes.end(),
                           files.TorpSpec.begin() + 9 * 38));
    EXPECT_TRUE(std::equal(ShipList.Beams[10].Bytes.begin(), ShipList.Beams[10].Bytes.end(),
                           files.BeamSpec.begin() + 9 * 36));
    EXPECT_EQ(ShipList.EngineFiller, (EngineFillerBlock{7, 7, 7, 7}));
    for (uint8_t byte : ShipList.TorpedoFiller) EXPECT_EQ(byte, 9);
    // Race r, slot s is the word at 40 (r - 1) + 2 (s - 1).
    EXPECT_EQ(ShipList.Assignment(4, 2), GetInt16(files.TrueHull.data() + 40 * 3 + 2));
    // The expected sum is worked out from the raw file bytes, not from the loaded records, so a
    // wrong read cannot hide itself.
    EXPECT_EQ(ShipList.Checksum, fixture::ChecksumFilesSum(files));
    EXPECT_EQ(ShipList.RaceNames[1], "The Feds");
    EXPECT_EQ(ShipList.RaceNames[7], "The Crystal People");
    EXPECT_EQ(ShipList.RaceNames[11], "The Colonies");

    // The scratch files hold the records without the filler, in the run's own folder.
    EXPECT_EQ(ReadScratch("HULLSPEC.TMP"), files.HullSpec);
    // 594 is 9 engines of 66 bytes; the filler that follows them in ENGSPEC.DAT must not reach the
    // scratch file.
    EXPECT_EQ(ReadScratch("ENGSPEC.TMP"), Bytes(files.EngSpec.begin(), files.EngSpec.begin() + 594));
    EXPECT_EQ(ReadScratch("TORPSPEC.TMP"), Bytes(files.TorpSpec.begin(), files.TorpSpec.begin() + 380));
    EXPECT_EQ(ReadScratch("BEAMSPEC.TMP"), files.BeamSpec);
    EXPECT_FALSE(Data.Has("HULLSPEC.TMP"));
}

TEST_F(ReadShipListTest, LeavesModifiedAlone) {
    fixture::WriteList(Data, fixture::MakeList());
    ShipList.Modified = true;
    LoadShipList();
    EXPECT_TRUE(ShipList.Modified);
}

TEST_F(ReadShipListTest, ShortRaceNamesFromRaceNm) {
    fixture::WriteList(Data, fixture::MakeList());
    // The first 330 bytes hold 11 long names of 30; the short name of race r starts at 330 + 20 (r
    // - 1), so race 11 ends at byte 550.
    Bytes names(682, ' ');
    fixture::PutText(names, 0, 30, "The Solar Federation");  // a long name: not used
    fixture::PutText(names, 330, 20, "  Orion Pact  ");
    fixture::PutText(names, 330 + 20, 20, "Tholian Web");
    // race 3 keeps 20 blanks
    fixture::PutText(names, 330 + 200, 20, "12345678901234567890");
    Data.Write("RACE.NM", names);
    LoadShipList();
    // Blanks are cut on both sides here, unlike a record's DisplayName, which keeps the leading
    // ones.
    EXPECT_EQ(ShipList.RaceNames[1], "Orion Pact");
    EXPECT_EQ(ShipList.RaceNames[2], "Tholian Web");
    // A blank name stays empty; it does not fall back to the built-in race name.
    EXPECT_EQ(ShipList.RaceNames[3], "");
    EXPECT_EQ(ShipList.RaceNames[11], "12345678901234567890");
}

TEST_F(ReadShipListTest, ARaceNmCutShortGivesEmptyNamesWhereItEnds) {
    fixture::WriteList(Data, fixture::MakeList());
    // The file ends 5 bytes into the name of race 11. Race 10 still lies wholly inside it, as
    // blanks.
    Bytes names(330 + 20 * 10 + 5, ' ');
    fixture::PutText(names, 330, 20, "Orion Pact");
    fixture::PutText(names, 330 + 200, 5, "Gorns");
    Data.Write("RACE.NM", names);
    LoadShipList();
    EXPECT_EQ(ShipList.RaceNames[1], "Orion Pact");
    EXPECT_EQ(ShipList.RaceNames[10], "");
    EXPECT_EQ(ShipList.RaceNames[11], "Gorns");
}

TEST_F(ReadShipListTest, CountsEmptySlotsPerRace) {
    ListFiles files = fixture::MakeList();
    // 440 bytes are 11 races of 20 two-byte slots. Starting from zeros leaves race 3 empty without
    // further writes.
    files.TrueHull.assign(440, 0);
    for (int slot = 1; slot <= 20; ++slot) {
        fixture::PutWord(files.TrueHull, 2 * (slot - 1), static_cast<int16_t>(slot));  // race 1: full
        // race 2: negative numbers are no empty slots; slots 5 and 9 are
        fixture::PutWord(files.TrueHull, 40 + 2 * (slot - 1),
                         static_cast<int16_t>(slot == 5 || slot == 9 ? 0 : -slot));
    }
    // race 3: all 20 empty
    fixture::WriteList(Data, files);
    LoadShipList();
    EXPECT_EQ(ShipList.EmptySlots[1], 0);
    EXPECT_EQ(ShipList.EmptySlots[2], 2);
    EXPECT_EQ(ShipList.EmptySlots[3], 20);
    // Counting the empty slots must not alter a negative entry: slot 4 still reads -4.
    EXPECT_EQ(ShipList.Assignment(2, 4), -4);
}

TEST_F(ReadShipListTest, HostConfigWord328IsReducedToOnOrOff) {
    struct Case {
        int16_t Stored, Read;
    };
    // Only values above 1 change: 5 and 32767 become 1, while 0 and -2 are read as stored.
    for (const Case c : {Case{5, 1}, Case{1, 1}, Case{0, 0}, Case{-2, -2}, Case{32767, 1}}) {
        // The body runs five times in one test, so the fixture is set up again to keep one round's
        // state out of the next.
        SetUp();
        fixture::WriteList(Data, fixture::MakeList());
        Bytes config(400, 0);
        fixture::PutWord(config, 328, c.Stored);
        fixture::PutWord(config, 6, 3);
        fixture::PutWord(config, 334, 8);
        Data.Write("HCONFIG.HST", config);
        LoadShipList();
        EXPECT_EQ(ShipList.HostSwitch(328), c.Read) << c.Stored;
        EXPECT_EQ(ShipList.HostSwitch(6), 3) << "other words as they are";
        EXPECT_EQ(ShipList.HostSwitch(334), 8);
    }
}

TEST_F(ReadShipListTest, AFolderWithoutHconfigKeepsThePreviousSwitches) {
    fixture::WriteList(Data, fixture::MakeList());
    Bytes config(500, 0);
    fixture::PutWord(config, 210, 1);
    Data.Write("HCONFIG.HST", config);
    LoadShipList();
    // Without this the check after the folder change would prove nothing, as it expects the same
    // 1.
    ASSERT_EQ(ShipList.HostSwitch(210), 1);

    TempFolder other;
    fixture::WriteList(other, fixture::MakeList());
    // Only the folder name changes; ShipList is not reset, so the switches of the first load are
    // still in memory.
    Folder.DataFolder = other.Dos();
    LoadShipList();
    EXPECT_EQ(ShipList.HostSwitch(210), 1);

    // A short HCONFIG.HST replaces them all, the missing words as 0.
    Bytes shortConfig(10, 0);
    // Ten bytes hold the words at offsets 0 to 8: the one at 6 is in the file, the one at 210 is
    // past its end.
    fixture::PutWord(shortConfig, 6, 1);
    other.Write("HCONFIG.HST", shortConfig);
    LoadShipList();
    EXPECT_EQ(ShipList.HostSwitch(6), 1);
    EXPECT_EQ(ShipList.HostSwitch(210), 0);
}

TEST_F(ReadShipListTest, BytesBeyondTheListAreNeitherReadNorCounted) {
    ListFiles files = fixture::MakeList();
    // Taken before the files grow, so the sum covers just the bytes that belong to the list.
    const int64_t sum = fixture::ChecksumFilesSum(files);
    for (Bytes* file : {&files.HullSpec, &files.EngSpec, &files.TorpSpec, &files.BeamSpec})
        file->insert(file->end(), 100, 0xFF);
    fixture::WriteList(Data, files);
    LoadShipList();
    EXPECT_EQ(ShipList.Checksum, sum);
}

TEST_F(ReadShipListTest, ShortFilesReadAsZerosAndCountOnlyTheirBytes) {
    ListFiles files = fixture::MakeList(7, 9);
    files.TrueHull.resize(10);   // race 1, slots 1..5 only
    files.HullSpec.resize(100);  // hull 1 whole, 40 bytes of hull 2
    // The nine engines end at 594, so two of the four filler bytes remain and the block reads 7,
    // 7, 0, 0.
    files.EngSpec.resize(596);   // half the filler
    // An empty file loads as zeros, whereas a missing one is a failure, as
    // AMissingListFileIsAFailure shows.
    files.TorpSpec.clear();
    files.BeamSpec.resize(1);
    fixture::WriteList(Data, files);
    LoadShipList();

    EXPECT_EQ(ShipList.Checksum, fixture::ChecksumFilesSum(files));
    EXPECT_EQ(ShipList.Hulls[1].DisplayName(), "Hull 1");
    // The name fills the first 30 bytes of a hull, so it survives whole in the 40 that are left.
    EXPECT_EQ(ShipList.Hulls[2].DisplayName(), "Hull 2");
    // Hull 2 starts at byte 60, so its byte 39 is byte 99, the last one in the file.
    EXPECT_EQ(ShipList.Hulls[2].Bytes[39], files.HullSpec[99]);
    for (std::size_t i = 40; i < 60; ++i) EXPECT_EQ(ShipList.Hulls[2].Bytes[i], 0);
    EXPECT_EQ(ShipList.Hulls[105].Bytes, HullRecord{}.Bytes);
    EXPECT_EQ(ShipList.EngineFiller, (EngineFillerBlock{7, 7, 0, 0}));
    EXPECT_EQ(ShipList.TorpedoFiller, TorpedoFillerBlock{});
    EXPECT_EQ(ShipList.Beams[1].Bytes[0], 'B');
    EXPECT_EQ(ShipList.Beams[1].Bytes[1], 0);
    EXPECT_EQ(ShipList.Assignment(1, 5), GetInt16(files.TrueHull.data() + 8));
    // One of the five stored slots is empty and the 15 missing ones read as 0, which makes 16.
    EXPECT_EQ(ShipList.EmptySlots[1], 16) << "four hulls in the five slots there, none after";
    EXPECT_EQ(ShipList.EmptySlots[2], 20);
    EXPECT_EQ(ReadScratch("HULLSPEC.TMP").size(), HullFileSize) << "the scratch file holds whole records";
}

TEST_F(ReadShipListTest, AMissingListFileIsAFailure) {
    fixture::WriteList(Data, fixture::MakeList());
    std::filesystem::remove(Data.Host("BEAMSPEC.DAT"));
    // Only platform::Failure is caught; an exception of another type leaves the body and fails the
    // test too.
    try {
        LoadShipList();
        FAIL() << "no failure";
    } catch (const platform::Failure& failure) {
        EXPECT_EQ(failure.Code, platform::FileNotFound);
    }
}

}  // namespace

// --- side files that cannot be read --------------------------------------------------

TEST_F(ReadShipListTest, AnUnreadableRaceNmIsTreatedAsAbsent) {
    fixture::WriteList(Data, fixture::MakeList());
    // Had the file been read after all, the names would be rows of x.
    Data.Write("RACE.NM", Bytes(682, 'x'));
    // Set up after the files are written, so that the writes do not use up the count. The 2 is
    // tied to the order of file steps in LoadShipList: an extra step before this open would move
    // the failure elsewhere.
    platform::InjectFileFailure(2, platform::PathFileAccessError);  // the open after the search
    LoadShipList();
    EXPECT_EQ(ShipList.RaceNames[1], "The Feds");
    ASSERT_EQ(Folder.UnreadableFiles.size(), 1u);
    EXPECT_EQ(Folder.UnreadableFiles[0].first, Data.Dos() + "RACE.NM");
    EXPECT_EQ(Folder.UnreadableFiles[0].second, platform::PathFileAccessError);
}

// --- unsaved edits -------------------------------------------------------------------

TEST_F(ReadShipListTest, UnsavedEditsComeBackAsTheyWere) {
    fixture::WriteList(Data, fixture::MakeList());
    LoadShipList();
    EXPECT_EQ(KeepUnsavedEdits(), "") << "nothing to keep while the list is unchanged";
    ShipList.Hulls[4].SetName("Kept");
    ShipList.Assignment(2, 1) = 0;
    ShipList.Modified = true;
    // A copy, because the reset below wipes the global list that the restored one is compared
    // with.
    const ShipListData edited = ShipList;
    const std::string kept = KeepUnsavedEdits();
    ASSERT_FALSE(kept.empty());
    // rfind with position 0 tests for a prefix: the copy must lie under the state folder, not
    // beside the list files.
    EXPECT_EQ(kept.rfind(std::getenv("XDG_STATE_HOME"), 0), 0u) << kept;

    // The reset also empties Folder.DataFolder, so it has to be set again before the load.
    ResetShipList();
    Folder.DataFolder = Data.Dos();
    // This brings back the unedited files, so the edits seen further down can come only from the
    // kept copy.
    LoadShipList();
    const auto unsaved = platform::FindUnsavedFiles(Folder.DataFolder);
    ASSERT_TRUE(unsaved.has_value());
    ASSERT_TRUE(RestoreUnsavedEdits(*unsaved));
    // The edits are still not in the data folder, so the restored list has to count as modified.
    EXPECT_TRUE(ShipList.Modified);
    EXPECT_EQ(ShipList.Hulls[4].Bytes, edited.Hulls[4].Bytes);
    EXPECT_EQ(ShipList.Assignment(2, 1), 0) << "no empty-slot pass: the list as it was in memory";
    // Kept copies are found by data folder, and forgetting one is a step of its own after the
    // restore.
    platform::ForgetUnsavedFiles(Folder.DataFolder);
    EXPECT_FALSE(platform::FindUnsavedFiles(Folder.DataFolder).has_value());
}
