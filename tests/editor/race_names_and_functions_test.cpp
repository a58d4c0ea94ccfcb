// The race names dialog and the hull functions editor on the real program: each edit made
// with the keys, saved, and found in RACE.NM and hullfunc.txt as the editor holds it, every
// other byte of those files kept; each change one step of the history.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/undo.h"
#include "dialog_test_support.h"
#include "editor_test_support.h"
#include "platform/transaction.h"
#include "shiplist/hull_function_writer.h"
#include "shiplist/hull_functions.h"
#include "shiplist/race_names.h"
#include "shiplist/ship_list.h"
#include "shiplist/ship_list_files.h"

namespace {

using namespace editor_test;

std::string Repeat(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line;
    return out;
}

void CopyFolder(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), to / entry.path().filename());
}

const std::string Save = "key Alt+F\nkey S\n";

// --- Race names ----------------------------------------------------------------------

struct RaceNameEdit {
    const char* Name;
    std::string Keys;      // in the dialog, from the short name of race 1
    std::size_t Offset;    // where the changed name is in RACE.NM
    std::string Bytes;     // its bytes there ("" when nothing may change)
};

void PrintTo(const RaceNameEdit& c, std::ostream* out) { *out << c.Name; }

const std::vector<RaceNameEdit> RaceNameEdits = {
    {"ShortNameAppended", "key Enter\nkey End\ntype  Prime\nkey Enter\n", 330, "The Accord Prime    "},
    {"FullNameOfTheLastRaceReplaced", "key Up\nkey Left\nkey Enter\ntype New Frontier\nkey Enter\n", 300,
     "New Frontier                  "},
    {"AdjectiveOfRaceTwo", "key Down\nkey Right\nkey Enter\ntype Lizard\nkey Enter\n", 562, "Lizard      "},
    {"AClickOnAName", "click 60 148\ntype Aviari\nkey Enter\n", 60, "Aviari                        "},
    // 13 characters where 12 fit: told, and the name stays.
    {"AdjectiveTooLong", "key Right\nkey Enter\ntype Accordionists\nkey Enter\nkey Enter\n", 0, ""},
};

class RaceNamesDialog : public testing::TestWithParam<RaceNameEdit> {
protected:
    void SetUp() override {
        ResetAll();
        CopySample(Data.Path);
        // Bytes beyond the names, kept by every save.
        std::vector<uint8_t> race = ReadBytes(Data / "RACE.NM");
        race.insert(race.end(), {0x01, 0x02, 0xFF});
        WriteBytes(Data / "RACE.NM", std::string(race.begin(), race.end()));
    }
    ScratchFolder Data;
};

TEST_P(RaceNamesDialog, EditsSavedIntoRaceNmWithEveryOtherByteKept) {
    const std::vector<uint8_t> before = ReadBytes(Data / "RACE.NM");
    ASSERT_EQ(RunEditor(Data.Dos(), "idle 2\n"), 3);
    ASSERT_EQ(ResumeMainLoop("key Alt+O\nkey z\n" + GetParam().Keys + "key Esc\n" + Save), 3);
    std::vector<uint8_t> expected = before;
    std::copy(GetParam().Bytes.begin(), GetParam().Bytes.end(),
              expected.begin() + static_cast<std::ptrdiff_t>(GetParam().Offset));
    EXPECT_EQ(ReadBytes(Data / "RACE.NM"), expected);
    // The lists show the new names at once, and the list is saved.
    EXPECT_EQ(RaceNamesOf(ShipList), DecodeRaceNames(expected));
    EXPECT_FALSE(ShipList.Modified);
}

INSTANTIATE_TEST_SUITE_P(Edits, RaceNamesDialog, testing::ValuesIn(RaceNameEdits),
                         [](const testing::TestParamInfo<RaceNameEdit>& param) { return std::string(param.param.Name); });

TEST(RaceNames, EachChangeIsOneStepAndAFolderWithoutRaceNmGetsOneOnlyWhenANameChanged) {
    ResetAll();
    ScratchFolder data;
    CopySample(data.Path);
    fs::remove(data / "RACE.NM");
    ASSERT_EQ(RunEditor(data.Dos(), "idle 2\n"), 3);
    EXPECT_EQ(ShipList.RaceNames[1], "The Feds");
    // From the foot of a race's hull list: two names changed, each one step.
    ASSERT_EQ(ResumeMainLoop("rclick 450 100\nkey z\nkey Enter\ntype Terrans\nkey Enter\nkey Down\nkey Enter\n"
                             "type Lizards Two\nkey Enter\nkey Esc\n"),
              3);
    EXPECT_EQ(ShipList.RaceNames[1], "Terrans");
    EXPECT_EQ(ShipList.RaceNames[2], "Lizards Two");
    EXPECT_EQ(UndoLabel(), "nome della razza 2");
    ASSERT_EQ(ResumeMainLoop("key Ctrl+Z\n"), 3);
    EXPECT_EQ(ShipList.RaceNames[2], "The Lizards");
    ASSERT_EQ(ResumeMainLoop("key Ctrl+Z\n"), 3);
    EXPECT_EQ(ShipList.RaceNames[1], "The Feds");
    EXPECT_FALSE(ShipList.Modified) << "back to the names as read";
    // Saved with the standard names: no RACE.NM.
    ASSERT_EQ(ResumeMainLoop("key Ctrl+Y\nkey Ctrl+Z\n" + Save), 3);
    EXPECT_FALSE(fs::exists(data / "RACE.NM"));
    ASSERT_EQ(ResumeMainLoop("key Ctrl+Y\n" + Save), 3);
    const std::vector<uint8_t> race = ReadBytes(data / "RACE.NM");
    ASSERT_EQ(race.size(), RaceNamesFileSize);
    EXPECT_EQ(DecodeRaceNames(race).Short[1], "Terrans");
    EXPECT_EQ(DecodeRaceNames(race).Full[1], "The Solar Federation");
}

// --- Hull functions ------------------------------------------------------------------

fs::path PhostSample() { return fs::path(KYREL_BINARY_DIR) / "sample-phost"; }

// A short name of 20 wide letters is wider than the panels that list the races: each
// shows it cut short, and nothing is drawn beyond their edges.
TEST(RaceNames, AWideNameStaysInsideThePanelsThatListIt) {
    ResetAll();
    ScratchFolder data;
    CopyFolder(PhostSample(), data.Path);
    const std::string wide = "key Alt+O\nkey z\nkey Enter\n" + Repeat("key Backspace\n", 20) +
                             "type WWWWWWWWWWWWWWWWWWWW\nkey Enter\nkey Esc\n";
    // The pixels right of a panel, over the rows of its first races.
    const auto beside = [](int left, int right, int top, int bottom) {
        std::vector<int> pixels;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) pixels.push_back(Pixel(x, y));
        return pixels;
    };
    struct Place {
        const char* Name;
        std::string Keys;  // from the main screen of hull 33
        int Left, Right, Top, Bottom;
    };
    const std::vector<Place> places = {
        {"availability panel", "", 599, 639, 90, 130},
        {"availability list", "key Alt+P\n", 566, 606, 90, 130},
        {"races of a function", "key Enter\nkey Down\nkey Enter\n", 556, 639, 96, 130},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.Name);
        ResetAll();
        ASSERT_EQ(RunEditor(data.Dos(), "idle 2\n" + Repeat("key Right\n", 32) + place.Keys), 3);
        const std::vector<int> before = beside(place.Left, place.Right, place.Top, place.Bottom);
        ResetAll();
        ASSERT_EQ(RunEditor(data.Dos(), "idle 2\n" + wide + Repeat("key Right\n", 32) + place.Keys), 3);
        ASSERT_EQ(ShipList.RaceNames[1], std::string(20, 'W'));
        EXPECT_EQ(beside(place.Left, place.Right, place.Top, place.Bottom), before);
    }
}

struct FunctionEdit {
    const char* Name;
    std::string Keys;  // on the main screen of the sample's hull 33, the Phoenix
};

void PrintTo(const FunctionEdit& c, std::ostream* out) { *out << c.Name; }

// The Phoenix's lines: advanced cloak (3-10), cloak, commander, ion shield, hardened
// cloak, academy (new ships).
const std::vector<FunctionEdit> FunctionEdits = {
    {"Add", "key Enter\nkey Ins\n" + Repeat("key Down\n", 6) + "key Enter\n"},
    {"Remove", "key Enter\nkey Down\nkey Del\n"},
    {"Races", "key Enter\nkey Down\nkey Enter\nkey Space\nkey Enter\n"},
    {"Levels", "key Enter\nkey Down\nkey L\nkey End\n" + Repeat("key Backspace\n", 5) + "type 2-4\nkey Enter\n"},
    {"ToNewShips", "key Enter\nkey Down\nkey Down\nkey N\n"},
    {"FromTheOptionsMenu", "key Alt+O\nkey f\nkey Down\nkey Down\nkey Down\nkey Del\n"},
    {"AClickOnTheFrame", "click 300 360\nkey Del\n"},
    // The third line (commander) chosen by a click, then removed.
    {"AClickOnALine", "key Enter\nclick 100 144\nidle 3\nkey Del\n"},
};

class HullFunctionsEditor : public testing::TestWithParam<FunctionEdit> {
protected:
    void SetUp() override {
        ResetAll();
        CopyFolder(PhostSample(), Data.Path);
    }
    ScratchFolder Data;
};

TEST_P(HullFunctionsEditor, EditsSavedMinimallyAndReadBackAsTheEditorHoldsThem) {
    const std::vector<uint8_t> before = ReadBytes(Data / "hullfunc.txt");
    ASSERT_EQ(RunEditor(Data.Dos(), "idle 2\n" + Repeat("key Right\n", 32)), 3);
    ASSERT_EQ(Editor.CurrentHull, 33);
    const HullFunctionTable read = HullFunctions.Hulls;
    ASSERT_EQ(ResumeMainLoop(GetParam().Keys + "key Esc\n"), 3);
    ASSERT_NE(CanonicalGrants(HullFunctions.Hulls[33]), CanonicalGrants(read[33])) << "the keys changed the hull";
    EXPECT_EQ(UndoLabel(), "funzioni di PHOENIX BATTLECRUISER");
    // Undone: the functions as read and the list clean again; redone: the edit back.
    const HullFunctionTable edited = HullFunctions.Hulls;
    ASSERT_EQ(ResumeMainLoop("key Ctrl+Z\n"), 3);
    EXPECT_EQ(CanonicalGrants(HullFunctions.Hulls[33]), CanonicalGrants(read[33]));
    EXPECT_FALSE(ShipList.Modified);
    ASSERT_EQ(ResumeMainLoop("key Ctrl+Y\n"), 3);
    EXPECT_EQ(CanonicalGrants(HullFunctions.Hulls[33]), CanonicalGrants(edited[33]));
    EXPECT_TRUE(ShipList.Modified);
    ASSERT_EQ(ResumeMainLoop(Save), 3);
    EXPECT_FALSE(ShipList.Modified);

    // Every line of the file is still there as it was, the new ones after them.
    const std::vector<uint8_t> after = ReadBytes(Data / "hullfunc.txt");
    ASSERT_GT(after.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    // Read again, the file gives every hull what the editor holds.
    const HullFunctionState again = ReadHullFunctionsOf(Data.Dos() + "\\", ShipList.Hulls);
    EXPECT_TRUE(again.Errors.empty());
    for (int hull = 1; hull <= HullCount; ++hull)
        EXPECT_EQ(CanonicalGrants(again.Hulls[hull]), CanonicalGrants(HullFunctions.Hulls[hull])) << "hull " << hull;

    // Undone and saved again: the file is as it was.
    ASSERT_EQ(ResumeMainLoop("key Ctrl+Z\n" + Save), 3);
    EXPECT_EQ(ReadBytes(Data / "hullfunc.txt"), before);
}

INSTANTIATE_TEST_SUITE_P(Edits, HullFunctionsEditor, testing::ValuesIn(FunctionEdits),
                         [](const testing::TestParamInfo<FunctionEdit>& param) { return std::string(param.param.Name); });

TEST(HullFunctions, ASaveThatChangesNoFunctionLeavesTheFileAlone) {
    ResetAll();
    ScratchFolder data;
    CopyFolder(PhostSample(), data.Path);
    const auto stamp = fs::last_write_time(data / "hullfunc.txt");
    const std::vector<uint8_t> before = ReadBytes(data / "hullfunc.txt");
    // A hull's name changed and saved; the functions opened and closed without a change.
    ASSERT_EQ(RunEditor(data.Dos(), "idle 2\nkey Enter\nkey Esc\nkey Alt+O\nkey M\nkey Enter\ntype NUOVO\nkey Enter\nkey O\n" +
                                        Save),
              3);
    EXPECT_EQ(ReadBytes(data / "hullfunc.txt"), before);
    EXPECT_EQ(fs::last_write_time(data / "hullfunc.txt"), stamp);
}

// The Phoenix is named in the file ("Hull = PHOENIX"). Renamed in the editor and saved, the
// file names it by number on that line, so that PHost finds no name without a hull and
// reads the functions the editor shows; every other line stays.
TEST(HullFunctions, AHullRenamedAwayFromItsNameInTheFileKeepsItsFunctions) {
    ResetAll();
    ScratchFolder data;
    CopyFolder(PhostSample(), data.Path);
    const std::vector<uint8_t> before = ReadBytes(data / "hullfunc.txt");
    ASSERT_EQ(RunEditor(data.Dos(), "idle 2\n" + Repeat("key Right\n", 32) + "key Alt+O\nkey M\nkey Enter\n" +
                                        Repeat("key Backspace\n", 30) + "type FENICE\nkey Enter\nkey O\n" + Save),
              3);
    ASSERT_EQ(ShipList.Hulls[33].DisplayName().substr(0, 6), "FENICE");
    const std::vector<uint8_t> after = ReadBytes(data / "hullfunc.txt");
    std::string expected(before.begin(), before.end());
    const std::size_t at = expected.find("Hull = PHOENIX\r\n");
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, 14, "Hull = 33");
    EXPECT_EQ(std::string(after.begin(), after.end()), expected);
    const HullFunctionState again = ReadHullFunctionsOf(data.Dos() + "\\", ShipList.Hulls);
    EXPECT_TRUE(again.Errors.empty()) << again.Errors.front().Fault;
    for (int hull = 1; hull <= HullCount; ++hull)
        EXPECT_EQ(CanonicalGrants(again.Hulls[hull]), CanonicalGrants(HullFunctions.Hulls[hull])) << "hull " << hull;
}

// In the functions editor a function PHost also gives by its configuration reads as the
// panel reads it: what the file adds and takes away, not "razze: nessuna" for a function
// the configuration gives to nearly everyone.
TEST(HullFunctions, TheEditorTellsWhatTheFileAddsToAConfigurationFunction) {
    ResetAll();
    ScratchFolder data;
    CopyFolder(PhostSample(), data.Path);
    {
        std::ofstream file(data / "hullfunc.txt", std::ios::app | std::ios::binary);
        file << "Hull = 3\r\nFunction = Tow\r\nRacesAllowed = -3\r\nFunction = Boarding\r\nRacesAllowed = +4 -5\r\n";
    }
    ASSERT_EQ(RunEditor(data.Dos(), "idle 2\nkey Right\nkey Right\nkey Enter\n"), 3);
    ASSERT_EQ(Editor.CurrentHull, 3);
    // Heats (chosen), wormholes, then Tow and Boarding, 18 pixels a line.
    EXPECT_TRUE(dialog_test::ShowsText("tolta a: 3", 400, 136, 0, 0, 7));
    EXPECT_TRUE(dialog_test::ShowsText("aggiunta a: 4; tolta a: 5", 400, 154, 0, 0, 7));
}

TEST(HullFunctions, AHostGameBecomesAPhostGameAtItsFirstFunctionEdit) {
    ResetAll();
    ScratchFolder data;
    CopySample(data.Path);
    ASSERT_EQ(RunEditor(data.Dos(), "idle 2\n"), 3);
    ASSERT_FALSE(HullFunctions.PhostGame);
    // No: nothing changes.
    ASSERT_EQ(ResumeMainLoop("key Alt+O\nkey f\nkey Ins\nkey N\nkey Esc\n"), 3);
    EXPECT_FALSE(HullFunctions.PhostGame);
    // Yes: the standard set and the new function, saved as a new hullfunc.txt.
    ASSERT_EQ(ResumeMainLoop("key Alt+O\nkey f\nkey Ins\nkey S\nkey Enter\nkey Esc\n" + Save), 3);
    EXPECT_TRUE(HullFunctions.PhostGame);
    ASSERT_TRUE(fs::exists(data / "HULLFUNC.TXT"));
    const std::string text = [&] {
        const std::vector<uint8_t> bytes = ReadBytes(data / "HULLFUNC.TXT");
        return std::string(bytes.begin(), bytes.end());
    }();
    EXPECT_NE(text.find("Initialize = Default\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Hull = 1\r\nFunction = Alchemy\r\nRacesAllowed = +\r\n"), std::string::npos) << text;
    // The next start reads it as a PHost game with that function.
    ResetAll();
    ASSERT_EQ(RunEditor(data.Dos(), "idle 2\n"), 3);
    EXPECT_TRUE(HullFunctions.PhostGame);
    ASSERT_FALSE(HullFunctions.Hulls[1].empty());
    EXPECT_EQ(HullFunctions.Hulls[1][0].Function, 0);
}

// Edits kept when the program ends unexpectedly hold the race names and the hull
// functions too, and come back with them.
TEST(UnsavedEdits, KeepRaceNamesAndHullFunctions) {
    ResetAll();
    ScratchFolder data;
    CopyFolder(PhostSample(), data.Path);
    const std::vector<uint8_t> hullfunc = ReadBytes(data / "hullfunc.txt");
    ASSERT_EQ(RunEditor(data.Dos(), "idle 2\nkey Alt+O\nkey z\nkey Enter\ntype Terrans\nkey Enter\nkey Esc\n" +
                                        Repeat("key Right\n", 32) + "key Enter\nkey Down\nkey Del\nkey Esc\n"),
              3);
    const HullFunctionTable edited = HullFunctions.Hulls;
    ASSERT_FALSE(KeepUnsavedEdits().empty());
    EXPECT_EQ(ReadBytes(data / "hullfunc.txt"), hullfunc) << "nothing was saved into the game";

    ResetAll();
    ASSERT_EQ(RunEditor(data.Dos(), "idle 2\nkey S\n"), 3);
    EXPECT_TRUE(ShipList.Modified);
    EXPECT_EQ(ShipList.RaceNames[1], "Terrans");
    for (int hull = 1; hull <= HullCount; ++hull)
        EXPECT_EQ(CanonicalGrants(HullFunctions.Hulls[hull]), CanonicalGrants(edited[hull])) << "hull " << hull;
    // Saved, the folder's file gets the change as any save would.
    ASSERT_EQ(ResumeMainLoop(Save), 3);
    const std::vector<uint8_t> after = ReadBytes(data / "hullfunc.txt");
    ASSERT_GT(after.size(), hullfunc.size());
    EXPECT_TRUE(std::equal(hullfunc.begin(), hullfunc.end(), after.begin()));
    platform::ForgetUnsavedFiles(Folder.DataFolder);
}

}  // namespace
