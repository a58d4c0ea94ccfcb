// Nothing unsaved is lost: edits in memory survive SIGTERM, SIGHUP and SIGINT and the
// fatal-error report, and the next start of the same folder offers them back; a side
// file that cannot be read is a message, not the end.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "dialog_test_support.h"
#include "editor/misc_dialogs.h"
#include "shiplist/ship_list_files.h"
#include "platform/transaction.h"
#include "shiplist/ship_list.h"

namespace {

using namespace dialog_test;

struct SignalCase {
    const char* Name;
    int Signal;
    bool Restore;  // the answer at the next start: "Si" restores, "No" throws away
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.Name; }

class UnsavedAfterSignal : public ::testing::TestWithParam<SignalCase> {};

// The real program edits hull 1's name, then waits; the signal ends it. The five files
// are untouched, the edits are kept in the state folder, and the next start asks.
TEST_P(UnsavedAfterSignal, KeptAndOfferedAtTheNextStart) {
    const SignalCase& c = GetParam();
    ResetAll();  // also gives this process (and the program it starts) a state folder of its own
    ScratchFolder data;
    CopySample(data.Path / "game");
    const fs::path game = data.Path / "game";
    const std::vector<uint8_t> hulls = ReadBytes(game / "HULLSPEC.DAT");
    const fs::path marker = data.Path / "edited.png", script = data.Path / "script.txt";
    std::ofstream(script) << "key Alt+O\nkey M\nkey Enter\ntype SEGNALE\nkey Enter\nkey O\n"
                             "shot " << marker.string() << "\nidle 100000000\nidle 100000000\nidle 100000000\n";

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(120);
        if (std::freopen((data.Path / "stderr.txt").c_str(), "w", stderr) == nullptr) ::_exit(122);
        ::execl(KYREL_EXECUTABLE, KYREL_EXECUTABLE, "--headless", "--script", script.c_str(), game.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(121);
    }
    // The picture written whole (it ends with its IEND chunk): the edit is made, the
    // script goes on to its idling.
    const auto pictureWritten = [&] {
        static const std::vector<uint8_t> End = {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
        if (!fs::exists(marker)) return false;
        const std::vector<uint8_t> bytes = ReadBytes(marker);
        return bytes.size() >= End.size() && std::equal(End.begin(), End.end(), bytes.end() - 8);
    };
    for (int wait = 0; wait < 1000 && !pictureWritten(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(pictureWritten()) << "the program reached its idling";
    ::kill(child, c.Signal);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the program unwinds and ends by itself";
    EXPECT_EQ(WEXITSTATUS(status), 128 + c.Signal);
    EXPECT_EQ(ReadBytes(game / "HULLSPEC.DAT"), hulls) << "nothing was saved into the game";
    const std::vector<uint8_t> note = ReadBytes(data.Path / "stderr.txt");
    EXPECT_NE(std::string(note.begin(), note.end()).find("Le modifiche non salvate sono conservate in "), std::string::npos)
        << "the note goes to standard error";

    ResetAll();
    const std::string answer = c.Restore ? "key S\n" : "key N\n";
    ASSERT_EQ(RunEditor(platform::DosPath(game.string()), "idle 2\n" + answer), 3);
    EXPECT_EQ(ShipList.Modified, c.Restore);
    EXPECT_EQ(ShipList.Hulls[1].DisplayName() == "SEGNALE", c.Restore);
    EXPECT_FALSE(platform::FindUnsavedFiles(Folder.DataFolder).has_value()) << "offered once";
}

INSTANTIATE_TEST_SUITE_P(Signals, UnsavedAfterSignal,
                         ::testing::Values(SignalCase{"TermRestored", SIGTERM, true},
                                           SignalCase{"HangUpThrownAway", SIGHUP, false},
                                           SignalCase{"InterruptRestored", SIGINT, true}),
                         [](const auto& test) { return std::string(test.param.Name); });

class UnsavedEditsTest : public DialogTest {};

// The fatal-error report keeps the list in memory and says where.
TEST_F(UnsavedEditsTest, TheFatalErrorReportKeepsTheEdits) {
    ShipList.Hulls[2].SetName("IN MEMORIA");
    ShipList.Modified = true;
    EXPECT_THROW(FatalErrorReport(platform::DiskMediaError, Folder.DataFolder + "HULLSPEC.DAT"), platform::ProgramEnd);
    const auto& lines = platform::PrintedLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "BASIC Error Code 72");
    EXPECT_EQ(lines[2], "File: " + Folder.DataFolder + "HULLSPEC.DAT");
    EXPECT_EQ(lines[3], "Motivo: errore di lettura/scrittura.");
    const std::string kept = platform::UnsavedFilesFolder(Folder.DataFolder);
    EXPECT_EQ(lines[4], "Le modifiche non salvate sono conservate in " + platform::Utf8ToCp437(kept));
    const auto unsaved = platform::FindUnsavedFiles(Folder.DataFolder);
    ASSERT_TRUE(unsaved.has_value());
    EXPECT_EQ(unsaved->Files.size(), 6u);  // the five and RACE.NM
    platform::ForgetUnsavedFiles(Folder.DataFolder);
}

// KYREL98.DAT there but unreadable: "Abilità extra..." says so and the program goes on.
TEST_F(UnsavedEditsTest, AnUnreadableSettingsFileIsAMessage) {
    ShipList.Modified = true;
    platform::InjectFileFailure(1, platform::PathFileAccessError);
    const std::string shot = (Data / "shown.png").string();
    ASSERT_TRUE(RunDialog(ShowExtraAbilities, "idle 3\nshot " + shot + "\nkey Enter\n"))
        << "the dialog returns after its message";
    platform::InjectFileFailure(0, 0);
    EXPECT_TRUE(ShipList.Modified);
}

// Only "No" throws kept edits away: Esc (and the close box, which sends it) leaves them
// for the next open; a damaged set is told, never restored, and kept until the user
// deletes it.
TEST(UnsavedEditsQuestion, OnlyNoThrowsTheEditsAwayAndADamagedSetIsTold) {
    ResetAll();
    ScratchFolder data;
    CopySample(data.Path / "game");
    const std::string game = platform::DosPath((data.Path / "game").string());
    const auto keep = [&] {
        ResetAll();
        ASSERT_EQ(RunEditor(game, ""), 3);
        ShipList.Hulls[1].SetName("CONSERVATA");
        ShipList.Modified = true;
        ASSERT_FALSE(KeepUnsavedEdits().empty());
    };
    keep();
    for (const char* answer : {"key Esc\n", "close\n"}) {
        ResetAll();
        RunEditor(game, std::string("idle 2\n") + answer);  // the close box also ends the run after the question
        EXPECT_FALSE(ShipList.Hulls[1].DisplayName() == "CONSERVATA") << answer;
        EXPECT_TRUE(platform::FindUnsavedFiles(Folder.DataFolder).has_value()) << answer << ": kept for the next open";
    }
    ResetAll();
    ASSERT_EQ(RunEditor(game, "idle 2\nkey N\n"), 3);
    EXPECT_FALSE(platform::FindUnsavedFiles(Folder.DataFolder).has_value()) << "No throws them away";

    // A kept file cut short: told; "No" keeps the set, "Si" deletes it; nothing restored.
    keep();
    const auto unsaved = platform::FindUnsavedFiles(Folder.DataFolder);
    ASSERT_TRUE(unsaved.has_value());
    fs::resize_file(fs::path(unsaved->Folder) / "HULLSPEC.DAT", 100);
    ResetAll();
    const std::string shot = (data.Path / "damaged.png").string();
    ASSERT_EQ(RunEditor(game, "idle 2\nshot " + shot + "\nkey N\n"), 3);
    EXPECT_FALSE(ShipList.Modified);
    const auto damaged = platform::FindUnsavedFiles(Folder.DataFolder);
    ASSERT_TRUE(damaged.has_value());
    EXPECT_FALSE(damaged->Problem.empty());
    ResetAll();
    ASSERT_EQ(RunEditor(game, "idle 2\nkey S\n"), 3);
    EXPECT_FALSE(ShipList.Modified);
    EXPECT_FALSE(platform::FindUnsavedFiles(Folder.DataFolder).has_value());
}

}  // namespace
