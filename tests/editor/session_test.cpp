// A session as a host expects it today, through headless scripts on a copy of the sample:
// "Salva in..." moves to the folder saved into, a wrong folder in "Apri..." goes back to
// the list, and the status line tells what just happened.
#include <gtest/gtest.h>

#include <string>

#include "editor/editor_state.h"
#include "editor/status_message.h"
#include "editor/undo.h"
#include "editor_test_support.h"
#include "shiplist/checksum.h"
#include "shiplist/ship_list.h"
#include "window_library/font.h"

namespace {

using namespace editor_test;

// The hull editor: row 1 (the name) replaced by name, Ok.
std::string RenameHull(const std::string& name) { return "key Alt+O\nkey M\nkey Enter\ntype " + name + "\nkey Enter\nkey O\n"; }
// A folder typed into the one-line folder question of "Apri..." or "Salva in...".
std::string TypeFolder(const std::string& dos) { return Click(300, 178) + "type " + dos + "\nkey Enter\n"; }

std::string HullName(const fs::path& folder, int hull) {
    const std::vector<uint8_t> bytes = ReadBytes(folder / "HULLSPEC.DAT");
    const auto at = bytes.begin() + (hull - 1) * static_cast<std::ptrdiff_t>(HullRecord::Size);
    return TrimTrailingSpaces(std::string(at, at + HullRecord::NameLength));
}

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        CopySample(Data.Path);
    }
    ScratchFolder Data;
};

TEST_F(SessionTest, SaveAsThenSaveWriteTheNewFolderAndLeaveTheFirst) {
    ScratchFolder target;
    const std::vector<uint8_t> first = ReadBytes(Data / "HULLSPEC.DAT");
    ASSERT_EQ(RunEditor(Data.Dos(), "idle 2\n" + RenameHull("PRIMA") + "key Alt+F\nkey V\n" + TypeFolder(target.Dos()) +
                                         RenameHull("SECONDA") + "key Alt+F\nkey S\nidle 2\n"),
              3);
    EXPECT_EQ(Folder.DataFolder, target.Dos() + "\\");
    EXPECT_EQ(HullName(target.Path, 1), "SECONDA") << "the second save went to the new folder";
    EXPECT_EQ(ReadBytes(Data / "HULLSPEC.DAT"), first) << "the first folder keeps its files";
    EXPECT_FALSE(ShipList.Modified);
    EXPECT_EQ(platform::WindowTitle(), std::string("Kyrel 98 \u2013 ") + target.Path.string());
    EXPECT_TRUE(platform::LockedByAnother(Data.Dos()) == false && platform::LockedByAnother(target.Dos()) == false);
    // Nothing unsaved: Alt+X leaves without a question.
    EXPECT_EQ(ResumeMainLoop("key Alt+X\n"), 0);
}

TEST_F(SessionTest, AWrongFolderThenEscGoesBackToTheList) {
    ScratchFolder empty;
    ASSERT_EQ(RunEditor(Data.Dos(), "idle 2\nkey Alt+M\nkey Right\n" + RenameHull("TENUTO")), 3);
    ASSERT_TRUE(ShipList.Modified);
    // "Apri...": "No" to saving the edits, a folder without a ship list, then Esc at
    // "File non trovato".
    ASSERT_EQ(ResumeMainLoop("key Alt+F\nkey A\nidle 2\nkey N\n" + TypeFolder(empty.Dos()) + "idle 2\nkey Esc\nidle 2\n"), 3)
        << "the program goes on";
    EXPECT_EQ(Folder.DataFolder, Data.Dos() + "\\");
    EXPECT_EQ(Editor.CurrentTab, 2) << "where the list was left";
    EXPECT_EQ(Editor.CurrentEngine, 2);
    EXPECT_EQ(ShipList.Engines[2].DisplayName(), "TENUTO") << "the list in memory is the one that was open";
    EXPECT_TRUE(ShipList.Modified) << "its edits still differ from its files";
    EXPECT_FALSE(platform::LockedByAnother(Data.Dos()));
    // And it still saves into its own folder.
    ASSERT_EQ(ResumeMainLoop("key Alt+F\nkey S\nidle 2\n"), 3);
    EXPECT_EQ(ReadBytes(Data / "ENGSPEC.DAT")[EngineRecord::Size], 'T');
}

TEST_F(SessionTest, TheStatusLineTellsTheSaveTheBackupAndTheChecksum) {
    ASSERT_EQ(RunEditor(Data.Dos(), "idle 2\nkey Alt+F\nkey C\n"), 3);
    EXPECT_EQ(Editor.StatusMessage, "Checksum: 338817, giusto") << "an unchanged total is answered too";
    // Names of 0xFF bytes: a record sum no filler can bring down to the total.
    const ShipListData before = ShipList;
    for (int hull = 1; hull <= 20; ++hull) ShipList.Hulls[hull].SetName(std::string(12, '\xFF'));
    ASSERT_EQ(ResumeMainLoop("key Alt+F\nkey C\n"), 3);
    const int32_t high = ShipList.Checksum;
    ASSERT_GT(high, ExpectedChecksum);
    EXPECT_EQ(Editor.StatusMessage, "Checksum: " + std::to_string(high) + ", troppo alto di " +
                                        std::to_string(high - ExpectedChecksum) + " (deve essere 338817)");
    ShipList = before;

    // The first save of the run makes a backup set and says where it went.
    ASSERT_EQ(ResumeMainLoop(RenameHull("SALVATA") + "key Alt+F\nkey S\nidle 2\n"), 3);
    ASSERT_TRUE(fs::is_directory(Data / "kyrel98-backups"));
    std::string set;
    for (const auto& entry : fs::directory_iterator(Data / "kyrel98-backups")) set = entry.path().filename().string();
    EXPECT_EQ(Editor.StatusMessage, "Salvata; copia di riserva in kyrel98-backups/" + set);
    EXPECT_GT(CountColour(219, 413, 600, 424, 0), 50) << "drawn in the status line";
    // The next save makes none and names the folder.
    ASSERT_EQ(ResumeMainLoop(RenameHull("ANCORA") + "key Alt+F\nkey S\nidle 2\n"), 3);
    EXPECT_EQ(Editor.StatusMessage, FittedStatusText("Salvata in " + Data.Path.string()));
    EXPECT_LE(TextWidth(Editor.StatusMessage, 0), StatusTextWidthLimit) << "inside its field";
    // A step to another item makes the message old news.
    ASSERT_EQ(ResumeMainLoop("key Right\n"), 3);
    EXPECT_EQ(Editor.StatusMessage, "");
}

}  // namespace
