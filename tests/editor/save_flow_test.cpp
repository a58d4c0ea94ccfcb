// Saving the ShipList back: bytes that come back as they were, the empty-slot pass, the
// questions, the backups, and saves that fail half way.
#include "editor/save_flow.h"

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

#include "editor/failure_message.h"
#include "editor/list_screen_fixture.h"
#include "platform/host.h"
#include "platform/transaction.h"
#include "shiplist/checksum.h"
#include "shiplist/ship_list_files.h"

namespace {

using fixture::Bytes;
using fixture::ReadScratch;
using fixture::WriteScratch;
using fixture::ListFiles;
using fixture::TempFolder;

// --- saving ---------------------------------------------------------------------------

class SaveShipListTest : public fixture::ScreenListTest {
protected:
    // Runs a save whose dialogs answer by the script; a dialog that waits for more than
    // the script gives is a failure of the test, not a hang.
    SaveResult Save(bool askFolder, const std::string& script = "") {
        // The script is replaced on each call, so keys left over from an earlier save in the same
        // test cannot answer a dialog of this one.
        platform::LoadScript(script);
        try {
            return SaveShipList(askFolder);
        } catch (const platform::ProgramEnd& end) {
            // A script that runs out surfaces as ProgramEnd. Control then falls to the NotSaved
            // return, but the recorded failure still fails a test that expected NotSaved.
            ADD_FAILURE() << "the save waited for input; status " << end.Status;
        } catch (const platform::Failure& failure) {
            // SaveShipList has to report its own file failures in a message box and return Failed,
            // so a Failure arriving here breaks its contract with the callers.
            ADD_FAILURE() << "a failure reached the caller: " << failure.what() << " code " << failure.Code;
        }
        return SaveResult::NotSaved;
    }

    // A script line that answers a message box. The box throws away keys typed before
    // it appeared, so the answer comes a few polls after it has been drawn.
    static std::string Answer(const std::string& line) { return "idle 3\n" + line + "\n"; }

    // The five files in the order of a save.
    static std::array<const Bytes*, 5> Files(const ListFiles& files) {
        // The array holds pointers into the argument and no copies, so that ListFiles must outlive
        // every use of the result. The order has to match ShipListFileNames, because
        // SaveRefusalTest pairs the two by index.
        return {&files.TrueHull, &files.HullSpec, &files.EngSpec, &files.TorpSpec, &files.BeamSpec};
    }

    // The row of race as its 20 slots.
    static std::vector<int16_t> Row(const Bytes& trueHull, int race) {
        std::vector<int16_t> row;
        // Race and slot both count from 1, with 40 bytes to a race and 2 to a slot. Race 2, slot 3
        // is therefore the word at 40 * 1 + 2 * 2 = 44.
        for (int slot = 1; slot <= 20; ++slot)
            row.push_back(GetInt16(trueHull.data() + 40 * (race - 1) + 2 * (slot - 1)));
        return row;
    }
};

// Saves a list without edits and compares the files. Three must be identical; in the engine and
// torpedo files only the part before the filler must be, since the filler is where the save makes
// the checksum come out right.
TEST_F(SaveShipListTest, AnUnchangedListComesBackByteForByteButTheFiller) {
    const ListFiles old = fixture::MakeList(7, 9);
    fixture::WriteList(Data, old);
    ReadShipList();
    ShipList.Modified = true;
    ASSERT_EQ(Save(false), SaveResult::Saved);
    EXPECT_FALSE(ShipList.Modified);

    const ListFiles saved = fixture::ReadList(Data);
    EXPECT_EQ(saved.TrueHull, old.TrueHull);
    EXPECT_EQ(saved.HullSpec, old.HullSpec);
    EXPECT_EQ(saved.BeamSpec, old.BeamSpec);
    ASSERT_EQ(saved.EngSpec.size(), old.EngSpec.size());
    ASSERT_EQ(saved.TorpSpec.size(), old.TorpSpec.size());
    // The first 594 bytes are the engine records and the 380 compared in the next line are the
    // torpedo records. Bytes after those may differ, so only the sizes are compared for the whole
    // files.
    EXPECT_TRUE(std::equal(old.EngSpec.begin(), old.EngSpec.begin() + 594, saved.EngSpec.begin()));
    EXPECT_TRUE(std::equal(old.TorpSpec.begin(), old.TorpSpec.begin() + 380, saved.TorpSpec.begin()));
    EXPECT_EQ(fixture::ChecksumFilesSum(saved), ExpectedChecksum);
    // Guards the test itself: if the old files already had the expected sum, the check above would
    // pass without the save having corrected anything.
    EXPECT_NE(fixture::ChecksumFilesSum(old), ExpectedChecksum) << "the fixture should need a correction";
    // The reading's Checksum stays until the next reading or "Calcola checksum".
    EXPECT_EQ(ShipList.Checksum, fixture::ChecksumFilesSum(old));

    // Once corrected, reading and saving again changes nothing at all.
    ReadShipList();
    // The sum is already right after the first save, so this one has nothing to adjust and the
    // filler must settle instead of drifting with every save.
    ASSERT_EQ(Save(false), SaveResult::Saved);
    const ListFiles again = fixture::ReadList(Data);
    EXPECT_EQ(again.EngSpec, saved.EngSpec);
    EXPECT_EQ(again.TorpSpec, saved.TorpSpec);
    EXPECT_EQ(again.HullSpec, saved.HullSpec);
}

TEST_F(SaveShipListTest, TheReservedHullWordSurvives) {
    ListFiles old = fixture::MakeList();
    // Records lie one after another without a header, so hull 5 starts after four whole records.
    const std::size_t hull5 = HullRecord::Size * 4;
    // The value is negative and has two different non-zero bytes, so a lost sign, a cleared word
    // or swapped bytes would all show in the comparison at the end.
    fixture::PutField(old.HullSpec, hull5, RecordKind::Hull, "reserved", -12345);
    fixture::WriteList(Data, old);
    ReadShipList();
    ASSERT_EQ(Save(false), SaveResult::Saved);
    EXPECT_EQ(FieldValue(FieldByKey(RecordKind::Hull, "reserved"), Data.Read("HULLSPEC.DAT").data() + hull5), -12345);
}

// Pins down how far one save closes gaps. The pass goes from left to right and swaps an empty slot
// with the assignment after it, so an assignment moves at most one slot per save. In 5 0 0 9 the 9
// goes from slot 4 to slot 3 in the first save and to slot 2 in the second, while 0 5 6 becomes 5
// 6 at once, because moving the 5 opens the slot that the 6 then takes.
TEST_F(SaveShipListTest, OneEmptySlotPassPerSave) {
    struct Case {
        std::vector<int16_t> Row, AfterOne, AfterTwo;
    };
    // Fills the given head up to the 20 slots with zeros, the value of an empty slot.
    auto row = [](std::initializer_list<int16_t> head) {
        std::vector<int16_t> r(head);
        r.resize(20, 0);
        return r;
    };
    std::vector<int16_t> full(20);
    for (int i = 0; i < 20; ++i) full[i] = static_cast<int16_t>(i + 1);
    // An empty slot at the very end has nothing after it to pull forward, so this row must stay
    // the same and the pass must not look beyond slot 20 into the next race.
    std::vector<int16_t> endsEmpty = full;
    endsEmpty[19] = 0;
    // The other edge: a single assignment in slot 20 moves to slot 19 after one save and to slot
    // 18 after two. The swaps below use indices from 0, hence 18 and 19, then 17 and 18.
    std::vector<int16_t> lastOnly(20, 0);
    lastOnly[19] = 42;
    std::vector<int16_t> lastOnlyOnce = lastOnly;
    std::swap(lastOnlyOnce[18], lastOnlyOnce[19]);
    std::vector<int16_t> lastOnlyTwice = lastOnlyOnce;
    std::swap(lastOnlyTwice[17], lastOnlyTwice[18]);
    // Each case becomes the row of one race, the first case being race 1. A negative assignment
    // counts as filled, as the last row shows: -3 stays and only the zero is closed.
    const std::vector<Case> cases = {
        {row({5, 0, 0, 9}), row({5, 0, 9}), row({5, 9})},
        {row({0, 0, 7}), row({0, 7}), row({7})},
        {row({0, 5, 6}), row({5, 6}), row({5, 6})},
        {full, full, full},
        {row({}), row({}), row({})},
        {endsEmpty, endsEmpty, endsEmpty},
        {lastOnly, lastOnlyOnce, lastOnlyTwice},
        {row({-3, 0, 4}), row({-3, 4}), row({-3, 4})},
    };
    ListFiles files = fixture::MakeList();
    for (std::size_t race = 0; race < cases.size(); ++race)
        for (int slot = 0; slot < 20; ++slot)
            fixture::PutWord(files.TrueHull, 40 * race + 2 * slot, cases[race].Row[slot]);
    fixture::WriteList(Data, files);
    ReadShipList();
    // Taken after the reading and compared after the save: the pass moves assignments in the table
    // but must leave EmptySlots as the reading set it.
    const auto emptySlots = ShipList.EmptySlots;

    ASSERT_EQ(Save(false), SaveResult::Saved);
    const Bytes once = Data.Read("TRUEHULL.DAT");
    for (std::size_t race = 0; race < cases.size(); ++race)
        EXPECT_EQ(Row(once, static_cast<int>(race + 1)), cases[race].AfterOne) << "race " << race + 1;
    // Race 1 began as 5 0 0 9, so after one pass the 9 stands in slot 3.
    EXPECT_EQ(ShipList.Assignment(1, 3), 9) << "the pass changes the table in memory too";
    EXPECT_EQ(ShipList.EmptySlots, emptySlots);

    // There is no new reading in between, so this save starts from the table the first one left in
    // memory, and its pass continues from there.
    ASSERT_EQ(Save(false), SaveResult::Saved);
    const Bytes twice = Data.Read("TRUEHULL.DAT");
    for (std::size_t race = 0; race < cases.size(); ++race)
        EXPECT_EQ(Row(twice, static_cast<int>(race + 1)), cases[race].AfterTwo) << "race " << race + 1;
}

TEST_F(SaveShipListTest, BytesBeyondTheListInLongerFilesSurvive) {
    ListFiles old = fixture::MakeList();
    // Makes the torpedo file 470 + 130 = 600 bytes long. The step of 7 gives 130 different byte
    // values, so a tail that was shifted or cut would not compare equal.
    for (int i = 0; i < 130; ++i) old.TorpSpec.push_back(static_cast<uint8_t>(i * 7 + 3));
    old.TrueHull.insert(old.TrueHull.end(), {1, 2, 3});
    fixture::WriteList(Data, old);
    ReadShipList();
    ASSERT_EQ(Save(false), SaveResult::Saved);

    const Bytes torpedoes = Data.Read("TORPSPEC.DAT");
    ASSERT_EQ(torpedoes.size(), 600u);
    // Only the bytes from 470 on are compared, because those between the records and the tail are
    // filler that the save may rewrite.
    EXPECT_TRUE(std::equal(old.TorpSpec.begin() + 470, old.TorpSpec.end(), torpedoes.begin() + 470));
    const Bytes trueHull = Data.Read("TRUEHULL.DAT");
    // The table takes 11 races of 40 bytes, so the three added bytes start at 440.
    EXPECT_EQ(Bytes(trueHull.begin() + 440, trueHull.end()), (Bytes{1, 2, 3}));
}

// "Salva in..." moves: the folder saved into is the one the editor works on, so the next
// "Salva" writes there and the folder read at first is left as it was.
TEST_F(SaveShipListTest, SaveInMovesToTheTypedFolderAndTheNextSaveGoesThere) {
    fixture::WriteList(Data, fixture::MakeList());
    ReadShipList();
    const ListFiles original = fixture::ReadList(Data);
    ShipList.Modified = true;
    TempFolder target;
    // Typed without the final backslash on purpose; the DataFolder check below shows that the save
    // adds it again.
    const std::string typed = target.Dos().substr(0, target.Dos().size() - 1);  // without the "\"
    // A click on the field selects the default text; typing replaces it.
    ASSERT_EQ(Save(true, "click 300 178\ntype " + typed + "\nkey Enter\n"), SaveResult::Saved);
    // All five files must arrive, since the target folder starts without any of them.
    for (const char* name : {"TRUEHULL.DAT", "HULLSPEC.DAT", "ENGSPEC.DAT", "TORPSPEC.DAT", "BEAMSPEC.DAT"})
        EXPECT_TRUE(target.Has(name)) << name;
    EXPECT_FALSE(target.Has("HULLSPEC.TMP")) << "the scratch files are the run's own";
    EXPECT_EQ(Folder.DataFolder, target.Dos());
    EXPECT_FALSE(ShipList.Modified);
    EXPECT_TRUE(platform::LockedByAnother(target.Dos()) == false) << "the lock is this run's";

    // Engines count from 1, so this name starts at byte EngineRecord::Size of the file, which is
    // the byte checked after the save.
    ShipList.Engines[2].SetName("DOPO");
    ShipList.Modified = true;
    ASSERT_EQ(Save(false, ""), SaveResult::Saved);
    EXPECT_EQ(fixture::ReadList(target).EngSpec[EngineRecord::Size], 'D') << "the next Salva writes the new folder";
    EXPECT_EQ(fixture::ReadList(Data).EngSpec, original.EngSpec) << "the first folder is left alone";
    EXPECT_EQ(fixture::ReadList(Data).HullSpec, original.HullSpec);
}

TEST_F(SaveShipListTest, NoFolderAnswerSavesNothing) {
    fixture::WriteList(Data, fixture::MakeList());
    ReadShipList();
    ShipList.Modified = true;
    const ListFiles before = fixture::ReadList(Data);
    // Esc leaves the folder question, so the save ends before it writes, and Modified must stay
    // set or the edits would look saved.
    EXPECT_EQ(Save(true, "key Esc\n"), SaveResult::NotSaved);
    EXPECT_TRUE(ShipList.Modified);
    EXPECT_EQ(fixture::ReadList(Data).EngSpec, before.EngSpec);
}

// With a sum that the filler cannot bring down to the expected one, the save has to ask. S writes
// the files anyway, while N and Esc both leave them and the Modified flag alone.
TEST_F(SaveShipListTest, AnUncorrectableChecksumAsksFirst) {
    struct Case {
        const char* Key;
        SaveResult Result;
    };
    for (const Case c : {Case{"key S", SaveResult::Saved}, Case{"key N", SaveResult::NotSaved},
                         Case{"key Esc", SaveResult::NotSaved}}) {
        // googletest runs SetUp once per test, not once per round of this loop, so it is called by
        // hand to start each answer from a fresh state.
        SetUp();
        ListFiles old = fixture::MakeList(7, 9);
        // The first 30 bytes are spared. The bytes from there on add so much to the sum that no
        // choice of filler could make up for it.
        std::fill(old.HullSpec.begin() + 30, old.HullSpec.end(), 0xEE);  // far above the total
        fixture::WriteList(Data, old);
        ReadShipList();
        ShipList.Hulls[1].SetName("Changed");
        ShipList.Modified = true;
        EXPECT_EQ(Save(false, Answer(c.Key)), c.Result) << c.Key;
        const ListFiles now = fixture::ReadList(Data);
        if (c.Result == SaveResult::Saved) {
            EXPECT_FALSE(ShipList.Modified);
            EXPECT_EQ(now.EngSpec, old.EngSpec) << "written with the old filler";
            EXPECT_EQ(now.TorpSpec, old.TorpSpec);
            // Byte 0 is the first letter of hull 1's name, so the C of "Changed" proves that the
            // edit reached the file.
            EXPECT_EQ(now.HullSpec[0], 'C');
        } else {
            EXPECT_TRUE(ShipList.Modified) << c.Key;
            EXPECT_EQ(now.HullSpec, old.HullSpec) << c.Key;
        }
    }
}

// A failure at any one file operation of a save (before its commit) must leave all five
// files as they were, no temporary file behind, the list in memory and Modified as they
// were, and the program running (told in a message box).
TEST_F(SaveShipListTest, AFailureAtAnyFileOperationLeavesNoFileHalfWritten) {
    const ListFiles old = fixture::MakeList(7, 9);
    std::vector<std::string> names = {"TRUEHULL.DAT", "HULLSPEC.DAT", "ENGSPEC.DAT", "TORPSPEC.DAT",
                                      "BEAMSPEC.DAT"};
    // Brings files, memory and edits back to the same starting point before every round, so a
    // failure in one round cannot influence the next and the count of file operations stays the
    // same.
    auto prepare = [&] {
        fixture::WriteList(Data, old);
        ResetShipList();
        Folder.DataFolder = Data.Dos();
        // The backup of a first save is tried on its own (BackupTest).
        Folder.BackedUpFolders.insert(platform::HostPath(Data.Dos() + "."));
        ReadShipList();
        // Something to save in every file.
        ShipList.Assignment(1, 2) = 0;
        ShipList.Hulls[3].SetName("Refitted");
        ShipList.Beams[2].SetCost(999);
        ShipList.Modified = true;
    };
    // Collects names only; the contents are compared separately. Being a set, it does not depend
    // on the order in which the folder is listed.
    auto fileSet = [&] {
        std::set<std::string> entries;
        for (const auto& entry : std::filesystem::directory_iterator(Data.HostPath))
            entries.insert(entry.path().filename().string());
        return entries;
    };

    // The first round runs without a failure. It counts the file operations of a save and records
    // which names a finished save leaves in the folder.
    prepare();
    // Taken after prepare, so that the writing and reading done there are not counted as part of
    // the save.
    const int start = platform::FileOperationCount();
    ASSERT_EQ(Save(false), SaveResult::Saved);
    const int operations = platform::FileOperationCount() - start;
    const ListFiles saved = fixture::ReadList(Data);
    const std::set<std::string> entries = fileSet();
    // A file that a good save leaves unchanged could never reveal a half-done one. The engine and
    // torpedo files have no edit of their own in prepare and differ through their filler.
    for (std::size_t i = 0; i < names.size(); ++i)
        ASSERT_NE(*Files(old)[i], *Files(saved)[i]) << names[i] << ": the fixture must change every file";
    // If the counter stood still the loops below would run zero times and the test would pass
    // without trying anything.
    ASSERT_GT(operations, 10);

    for (const int code : {platform::DiskFull, platform::DeviceIOError}) {
        // Operations count from 1, and the last round fails the last operation that the good save
        // made.
        for (int n = 1; n <= operations; ++n) {
            SCOPED_TRACE("failure " + std::to_string(code) + " at file operation " + std::to_string(n));
            prepare();
            // Copied after the edits and before the save, so it holds the state that a failed save
            // has to restore.
            const ShipListData before = ShipList;
            // Armed after prepare, so that n counts from the first file operation of the save
            // itself.
            platform::InjectFileFailure(n, code);
            EXPECT_EQ(Save(false, Answer("key Enter")), SaveResult::Failed);
            // Cleared before the files are read for the checks, so that the setting does not
            // outlast the save under test.
            platform::InjectFileFailure(0, 0);
            EXPECT_TRUE(ShipList.Modified);
            // Slot 2 was emptied in prepare. The pass would have moved a later assignment into it,
            // so a zero here shows that the table was put back.
            EXPECT_EQ(ShipList.Assignment(1, 2), 0) << "the empty-slot pass is undone";
            EXPECT_EQ(ShipList.EngineFiller, before.EngineFiller);
            EXPECT_EQ(ShipList.TorpedoFiller, before.TorpedoFiller);
            EXPECT_EQ(ShipList.Hulls[3].Bytes, before.Hulls[3].Bytes);

            const ListFiles now = fixture::ReadList(Data);
            for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(*Files(now)[i], *Files(old)[i]) << names[i];
            EXPECT_EQ(fileSet(), entries) << "a stray file was left behind";
        }
    }
}

TEST_F(SaveShipListTest, AFolderThatDoesNotExistIsToldAndNothingChanges) {
    fixture::WriteList(Data, fixture::MakeList());
    ReadShipList();
    ShipList.Modified = true;
    const std::string missing = Data.Dos() + "NEW";
    EXPECT_EQ(Save(true, "click 300 178\ntype " + missing + "\nkey Enter\n" + Answer("key Enter")),
              SaveResult::Failed);
    EXPECT_TRUE(ShipList.Modified);
    // The save must not create the folder it was pointed to, only report that it is missing.
    EXPECT_FALSE(std::filesystem::exists(Data.Host("NEW")));
}

TEST_F(SaveShipListTest, AVanishedDataFolderIsToldNotFatal) {
    fixture::WriteList(Data, fixture::MakeList());
    ReadShipList();
    ShipList.Modified = true;
    // Changes the folder behind the editor's back after the reading, so the save meets a path that
    // no longer leads anywhere without asking any folder question.
    Folder.DataFolder = Data.Dos() + "GONE\\";
    EXPECT_EQ(Save(false, Answer("key Enter")), SaveResult::Failed);
    EXPECT_TRUE(ShipList.Modified);
}

TEST_F(SaveShipListTest, AWriteProtectedFileIsToldAndKept) {
    // Root is not held back by the permission bits, so the save would succeed and the test would
    // prove nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    const ListFiles old = fixture::MakeList();
    fixture::WriteList(Data, old);
    ReadShipList();
    ShipList.Hulls[1].SetName("Changed");
    ShipList.Modified = true;
    std::filesystem::permissions(Data.Host("HULLSPEC.DAT"), std::filesystem::perms::owner_read);
    EXPECT_EQ(Save(false, Answer("key Enter")), SaveResult::Failed);
    // The file is still readable by its owner, so its content can be compared without restoring
    // the permissions first.
    EXPECT_EQ(Data.Read("HULLSPEC.DAT"), old.HullSpec);
    EXPECT_TRUE(ShipList.Modified);
}

TEST(FailureMessage, ReasonsInWords) {
    struct Case {
        int Code;
        const char* Reason;
    };
    // Two codes share "accesso negato" and two share the read/write text. A code without words of
    // its own, here 99, is shown by number. In that last string the space after F8 also ends the
    // hex escape, which would otherwise swallow the digits.
    for (const Case c :
         {Case{platform::PathNotFound, "cartella inesistente"},
          Case{platform::PermissionDenied, "accesso negato"},
          Case{platform::PathFileAccessError, "accesso negato"}, Case{platform::DiskFull, "disco pieno"},
          Case{platform::BadFileName, "nome non valido"},
          Case{platform::DeviceIOError, "errore di lettura/scrittura"},
          Case{platform::DiskMediaError, "errore di lettura/scrittura"},
          Case{platform::DiskNotReady, "disco non pronto"}, Case{99, "errore n\xF8 99"}})
        EXPECT_EQ(FailureReason(c.Code), c.Reason) << c.Code;
}

TEST(FailureMessage, NamesTheFileAndTheReason) {
    const platform::Failure failure(platform::PathNotFound, "path not found", "C:\\NEW\\TRUEHULL.DAT");
    EXPECT_EQ(FailureMessageText("Impossibile salvare la lista delle navi.", failure, "C:\\NEW\\"),
              "Impossibile salvare la lista delle navi.|File: C:\\NEW\\TRUEHULL.DAT|^Motivo: cartella "
              "inesistente.");
    // A Failure without a path falls back on the folder passed as the last argument, so the File
    // line is never blank.
    const platform::Failure pathless(platform::DiskFull, "disk full");
    EXPECT_EQ(FailureMessageText("X", pathless, "C:\\NEW\\"), "X|File: C:\\NEW\\|^Motivo: disco pieno.");
}

}  // namespace

// --- saves that cannot be made: the table --------------------------------------------

// Where a save is refused. Permission: the file may not be written by the user who saves
// (a user without rights, in a child process). Disk full: a small file system of its own
// has room for the files before this one only. Folder gone: the DataFolder was removed.
enum class Refusal { Permission, DiskFull, FolderGone };

// One row of the table: Name becomes the name of the test, and File picks the one file that has to
// refuse the write.
struct RefusalCase {
    const char* Name;
    Refusal Kind;
    int File;  // index into ShipListFileNames
};

// Repeats one edited save for each row of the table and checks that the files and edits survive
// the refusal. Inheriting from SaveShipListTest gives it Save, Answer and Files.
class SaveRefusalTest : public SaveShipListTest, public ::testing::WithParamInterface<RefusalCase> {
protected:
    // Runs after a skip or a failed assertion too. The disk has to be unmounted before its
    // directory can be removed, and the lazy detach works even if something in it is still open.
    void TearDown() override {
        if (!Mount.empty()) {
            ::umount2(Mount.c_str(), MNT_DETACH);
            std::filesystem::remove(Mount);
        }
    }
    // A small tmpfs mounted over a fresh folder; "" when the machine does not allow it.
    std::string MountSmallDisk() {
        Mount = Data.Host("disk");
        std::filesystem::create_directory(Mount);
        // Mounting needs rights that an ordinary user lacks. On failure the directory goes and
        // Mount is cleared, so that TearDown does not unmount something that was never mounted and
        // the test can skip.
        if (::mount("tmpfs", Mount.c_str(), "tmpfs", 0, "size=256k") != 0) {
            std::filesystem::remove(Mount);
            Mount.clear();
        }
        return Mount;
    }
    // Empty means that nothing is mounted; TearDown relies on this.
    std::string Mount;
};

TEST_P(SaveRefusalTest, FilesUnchangedEditsKept) {
    const RefusalCase& c = GetParam();
    const ListFiles old = fixture::MakeList(7, 9);
    std::string folder = Data.HostPath;
    if (c.Kind == Refusal::DiskFull) {
        folder = MountSmallDisk();
        if (folder.empty()) GTEST_SKIP() << "this machine does not let the test mount a tmpfs";
    }
    auto write = [&](const std::string& name, const Bytes& bytes) {
        std::ofstream(folder + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    // The pointers lead into old, which lives until the end of the test, so they still serve for
    // the comparison after the save.
    const std::array<const Bytes*, 5> oldFiles = Files(old);
    for (std::size_t i = 0; i < ShipListFileNames.size(); ++i) write(ShipListFileNames[i], *oldFiles[i]);
    Folder.DataFolder = platform::DosPath(folder) + "\\";
    // Marks the folder as already backed up in this run. Otherwise the backup would come first and
    // could fail before the file under test is reached.
    Folder.BackedUpFolders.insert(folder);  // the backup is tried on its own
    ReadShipList();
    ShipList.Assignment(1, 2) = 0;
    ShipList.Hulls[3].SetName("Refitted");
    ShipList.Beams[2].SetCost(999);
    ShipList.Modified = true;
    // Taken after the edits: a refused save must return to the edited list, not to the list as it
    // was read.
    const ShipListData before = ShipList;
    const std::string target = folder + "/" + ShipListFileNames[static_cast<std::size_t>(c.File)];

    SaveResult result = SaveResult::Saved;
    if (c.Kind == Refusal::Permission) {
        // The folder and the other files are the user's to write; this file is not.
        constexpr uid_t User = 47113;  // no account: a user without any rights here
        // The files get their new owner here and the folder in the next line. Without the folder
        // the child could not create the save's temporary files, and every case would fail for
        // that reason instead of for its own file.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) ::chown(entry.path().c_str(), User, User);
        ::chown(folder.c_str(), User, User);
        ::chmod(target.c_str(), 0444);
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        // Giving up root cannot be undone within a process, so the save runs in a child, which
        // works on its own copy of the list and reports back with one byte.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            // Stays x if any of the identity changes below fails, which the parent tells apart
            // from a result of the save.
            char answer = 'x';
            // The user id has to go last, because once it is dropped the process no longer has the
            // right to change its groups.
            if (::setgroups(0, nullptr) == 0 && ::setresgid(User, User, User) == 0 && ::setresuid(User, User, User) == 0) {
                platform::LoadScript(Answer("key Enter"));
                try {
                    // SaveShipList is called directly instead of through Save, since a test
                    // failure recorded in the child would not reach the parent. The result travels
                    // as a digit, '0' plus its enum value.
                    answer = static_cast<char>('0' + static_cast<int>(SaveShipList(false)));
                    // The list in memory has to be checked here, as the parent never sees the
                    // child's copy of it.
                    if (!ShipList.Modified || ShipList.Assignment(1, 2) != 0 ||
                        ShipList.EngineFiller != before.EngineFiller)
                        answer = 'm';
                } catch (...) {
                    // Catches everything, so that no exception carries the child back into the
                    // test framework. The parent turns e into 'e' - '0' = 53, which is not Failed,
                    // so the test fails.
                    answer = 'e';
                }
            }
            ::write(channel[1], &answer, 1);
            ::_exit(0);
        }
        ::close(channel[1]);
        char answer = '?';
        // The parent has closed its own writing end, so a child that dies without answering makes
        // this read return 0 instead of waiting forever.
        ASSERT_EQ(::read(channel[0], &answer, 1), 1);
        ::close(channel[0]);
        ::waitpid(child, nullptr, 0);
        ASSERT_NE(answer, 'x') << "the child could not become the user without rights";
        ASSERT_NE(answer, 'm') << "the list in memory changed";
        result = static_cast<SaveResult>(answer - '0');
    } else {
        if (c.Kind == Refusal::DiskFull) {
            // Room for the journal and the files before this one, not for this one.
            std::size_t room = 2 * 4096;
            // Each earlier file is rounded up to whole blocks of 4096 bytes. A file of 440 bytes
            // counts as 4096, so with File 1 and such a first file the room is 8192 + 4096 =
            // 12288.
            for (int i = 0; i < c.File; ++i) room += (oldFiles[static_cast<std::size_t>(i)]->size() + 4095) / 4096 * 4096;
            struct statvfs space {};
            ASSERT_EQ(::statvfs(folder.c_str(), &space), 0);
            const std::size_t free = space.f_bfree * space.f_frsize;
            // Also protects the subtraction below: the sizes are unsigned, and a room larger than
            // the free space would wrap to a huge block.
            ASSERT_GT(free, room);
            // The stream closes at the end of this branch, so the filler is fully written and
            // takes up its space before the save starts.
            std::ofstream filler(folder + "/filler", std::ios::binary);
            const std::vector<char> block(free - room, 'x');
            filler.write(block.data(), static_cast<std::streamsize>(block.size()));
        } else {
            // Removes the whole scratch folder after the reading, so the list is in memory but has
            // nowhere to go.
            std::filesystem::remove_all(folder);
        }
        result = Save(false, Answer("key Enter"));
        EXPECT_TRUE(ShipList.Modified);
        EXPECT_EQ(ShipList.Assignment(1, 2), 0) << "the empty-slot pass is undone";
        EXPECT_EQ(ShipList.EngineFiller, before.EngineFiller);
        EXPECT_EQ(ShipList.Hulls[3].Bytes, before.Hulls[3].Bytes);
    }
    EXPECT_EQ(result, SaveResult::Failed);
    // With the folder gone there are no files left to compare.
    if (c.Kind == Refusal::FolderGone) return;
    for (std::size_t i = 0; i < ShipListFileNames.size(); ++i) {
        std::ifstream in(folder + "/" + ShipListFileNames[i], std::ios::binary);
        EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), *oldFiles[i])
            << ShipListFileNames[i] << " is as it was";
    }
    // rfind from position 0 gives 0 only for a name that starts with the prefix, so this finds
    // leftovers of the transaction whatever follows the prefix.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_NE(entry.path().filename().string().rfind(platform::TransactionFilePrefix, 0), 0u)
            << entry.path() << " left behind";
}

// Each refusal is tried at each of the five files, because a failure at a later file means that
// earlier ones were already dealt with and must be undone. A missing folder does not depend on the
// file, so one row is enough.
INSTANTIATE_TEST_SUITE_P(AtEachFile, SaveRefusalTest,
                         ::testing::Values(RefusalCase{"PermissionTrueHull", Refusal::Permission, 0},
                                           RefusalCase{"PermissionHullSpec", Refusal::Permission, 1},
                                           RefusalCase{"PermissionEngSpec", Refusal::Permission, 2},
                                           RefusalCase{"PermissionTorpSpec", Refusal::Permission, 3},
                                           RefusalCase{"PermissionBeamSpec", Refusal::Permission, 4},
                                           RefusalCase{"DiskFullTrueHull", Refusal::DiskFull, 0},
                                           RefusalCase{"DiskFullHullSpec", Refusal::DiskFull, 1},
                                           RefusalCase{"DiskFullEngSpec", Refusal::DiskFull, 2},
                                           RefusalCase{"DiskFullTorpSpec", Refusal::DiskFull, 3},
                                           RefusalCase{"DiskFullBeamSpec", Refusal::DiskFull, 4},
                                           RefusalCase{"FolderGone", Refusal::FolderGone, 0}),
                         [](const auto& test) { return std::string(test.param.Name); });

// --- backups --------------------------------------------------------------------------

class BackupTest : public SaveShipListTest {
protected:
    // Lists the names in the backup folder, sorted because a directory is read in no fixed order.
    // Names that start with a date sort from oldest to newest, which lets the tests use front and
    // back. Without a backup folder the list is empty.
    std::vector<std::string> Sets() const {
        std::vector<std::string> sets;
        const std::string root = Data.Host(platform::BackupFolderName);
        if (!std::filesystem::is_directory(root)) return sets;
        for (const auto& entry : std::filesystem::directory_iterator(root)) sets.push_back(entry.path().filename());
        std::sort(sets.begin(), sets.end());
        return sets;
    }
};

// The first save of a run keeps the files as they were; later saves of the same run
// into the same folder do not make another set.
TEST_F(BackupTest, FirstSaveKeepsTheOldFiles) {
    const ListFiles old = fixture::MakeList();
    fixture::WriteList(Data, old);
    ReadShipList();
    ShipList.Hulls[1].SetName("Changed");
    ShipList.Modified = true;
    ASSERT_EQ(Save(false), SaveResult::Saved);
    // A second, different edit: if this save made or overwrote a set, the count or the contents
    // checked below would differ.
    ShipList.Hulls[1].SetName("Changed again");
    ShipList.Modified = true;
    ASSERT_EQ(Save(false), SaveResult::Saved);

    const std::vector<std::string> sets = Sets();
    ASSERT_EQ(sets.size(), 1u);
    // Compares only the length, 17 characters, since the name carries the time of the run.
    EXPECT_EQ(sets[0].size(), std::string("2026-12-25_061500").size()) << sets[0];
    const std::string set = std::string(platform::BackupFolderName) + "/" + sets[0] + "/";
    EXPECT_EQ(Data.Read(set + "TRUEHULL.DAT"), old.TrueHull);
    EXPECT_EQ(Data.Read(set + "HULLSPEC.DAT"), old.HullSpec);
    EXPECT_EQ(Data.Read(set + "ENGSPEC.DAT"), old.EngSpec);
    EXPECT_EQ(Data.Read(set + "TORPSPEC.DAT"), old.TorpSpec);
    EXPECT_EQ(Data.Read(set + "BEAMSPEC.DAT"), old.BeamSpec);
    EXPECT_NE(Data.Read("HULLSPEC.DAT"), old.HullSpec);
}

TEST_F(BackupTest, TheNewestTenSetsStay) {
    fixture::WriteList(Data, fixture::MakeList());
    const std::string root = Data.Host(platform::BackupFolderName);
    std::vector<std::string> older;
    // Days 10 to 20 give 11 older sets without needing a leading zero. The save adds one, which
    // makes 12, so keeping ten removes days 10 and 11 and leaves day 12 as the oldest.
    for (int day = 10; day < 21; ++day) older.push_back("2025-01-" + std::to_string(day) + "_1200");
    for (const std::string& name : older) std::filesystem::create_directories(root + "/" + name);
    std::filesystem::create_directories(root + "/mine");  // not a set: the user's own
    ReadShipList();
    ShipList.Modified = true;
    ASSERT_EQ(Save(false), SaveResult::Saved);
    const std::vector<std::string> sets = Sets();
    ASSERT_EQ(sets.size(), 11u);  // ten sets and "mine"
    EXPECT_EQ(sets.front(), "2025-01-12_1200") << "the two oldest went";
    // Letters sort after digits, so "mine" comes last. It is neither counted among the ten nor
    // removed.
    EXPECT_EQ(sets.back(), "mine");
}

// A backup that cannot be made is never skipped silently: the user is asked.
TEST_F(BackupTest, AFailedBackupAsksFirst) {
    const ListFiles old = fixture::MakeList();
    // The round answered with No comes first and leaves the files alone; both rounds still write
    // the old list again before they start.
    for (const bool saveAnyway : {false, true}) {
        SCOPED_TRACE(saveAnyway ? "Si" : "No");
        fixture::WriteList(Data, old);
        ResetShipList();
        Folder.DataFolder = Data.Dos();
        std::filesystem::remove_all(Data.Host(platform::BackupFolderName));
        // A plain file under the backup folder's name keeps the folder from being created, which
        // makes the backup fail without touching any permissions, so it works for root as well.
        Data.Write(platform::BackupFolderName, {1, 2, 3});  // a file in the way of the folder
        ReadShipList();
        ShipList.Hulls[1].SetName("Changed");
        ShipList.Modified = true;
        EXPECT_EQ(Save(false, Answer(saveAnyway ? "key S" : "key N")),
                  saveAnyway ? SaveResult::Saved : SaveResult::NotSaved);
        // Both sides are truth values: the hull file still equals the old one exactly when the
        // answer was No.
        EXPECT_EQ(Data.Read("HULLSPEC.DAT") == old.HullSpec, !saveAnyway);
        EXPECT_EQ(ShipList.Modified, !saveAnyway);
        std::filesystem::remove(Data.Host(platform::BackupFolderName));
    }
}
