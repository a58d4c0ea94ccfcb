// Writing hull functions back: each edit written, read again and compared with what the
// editor holds; every line the edit does not concern kept byte for byte.
#include "shiplist/hull_function_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Player p is bit p, so players 1 and 2 give 0x0006 and bit 0 stays clear in these tests. The cast
// is needed because the OR is done in int.
uint16_t Players(std::initializer_list<int> players) {
    uint16_t mask = 0;
    for (const int p : players) mask = static_cast<uint16_t>(mask | (1u << p));
    return mask;
}

// Hull numbers are used directly as indexes, so entry 0 keeps its empty record and the hulls start
// at 1.
HullRecords Records() {
    HullRecords records{};
    for (int hull = 1; hull <= HullCount; ++hull) {
        records[static_cast<std::size_t>(hull)].SetName("HULL " + std::to_string(hull));
        // Runs 1, 2, 0 with the hull number, so the table has hulls with none, one and two
        // engines.
        records[static_cast<std::size_t>(hull)].SetEngineCount(static_cast<int16_t>(hull % 3));
    }
    return records;
}

// The standard set is loaded first and the file's statements are applied over it, the same
// starting point for the text before and after a save. Errors are collected but not passed on; the
// rename test below evaluates by itself because it checks them.
HullFunctionTable Evaluated(const HullFunctionSource& source) {
    HullFunctionTable table;
    LoadDefaultHullFunctions(table);
    std::vector<HullFunctionError> errors;
    EvaluateHullFunctions(source, Records(), table, errors);
    return table;
}

// Sets the one instance (function, levels, target) of a hull as the editor does: the
// players ticked, every other one taken away.
void Set(HullFunctionTable& table, int hull, int function, uint16_t players, uint16_t levels = AllLevels,
         bool ship = false) {
    auto& grants = table[static_cast<std::size_t>(hull)];
    // Function, levels and target together identify an instance, so a grant of the same function
    // at other levels stays beside the new one.
    std::erase_if(grants, [&](const HullFunctionGrant& g) {
        return g.Function == function && g.Levels == levels && g.ShipTarget == ship;
    });
    // The two masks complement each other within AllPlayers: for player 4 the first is 0x0010 and
    // the second holds everyone else. No player is left unmentioned, which is why the expected
    // text starts with "-", taking the function from all, before it adds "+4".
    grants.push_back({function, levels, ship, players, static_cast<uint16_t>(AllPlayers & ~players)});
}

// Each line keeps its line end, so a lost "\r" or "\n" makes two lines differ.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        // Without a final "\n" find gives npos, which min turns into the text's size. For "a\nb"
        // the last line is "b", since substr stops at the end of the text, and at then passes the
        // size and ends the loop.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end + 1 - at));
        at = end + 1;
    }
    return lines;
}

// Whether every line of before (with its line end) is in after, in the same order.
bool KeepsLines(const std::string& before, const std::string& after) {
    // Taking the first match for each line is enough: if the lines fit in order at all, they also
    // fit with the earliest match.
    const std::vector<std::string> a = Lines(before), b = Lines(after);
    std::size_t j = 0;
    for (const std::string& line : a) {
        while (j < b.size() && b[j] != line) ++j;
        if (j == b.size()) return false;
        // Each line of the new text is used once, so a line that stood twice in the old text must
        // still stand there twice.
        ++j;
    }
    return true;
}

struct EditCase {
    const char* Name;
    const char* FileName;
    std::string Text;
    // Changes the table that the file's text evaluates to, so the difference the writer sees is
    // this edit alone.
    std::function<void(HullFunctionTable&)> Edit;
    std::string Added;  // text the new file holds that the old one did not ("" : not checked)
};

// GoogleTest finds this by argument type and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* out) { *out << c.Name; }

// Ends with a line end, so the blank line that opens an appended block is the block's own. This
// must stay above EditCases, which copies it during static initialisation, in order of definition.
const std::string Commented = "# My list\n\nInitialize = Default\n\n# The Loki keeps its device\nHull = 7\n"
                              "Function = AntiCloak\nRacesAllowed = +\n";

// Levels are a bit mask: 0x001C is bits 2 to 4 and is written "2-4", while 0x07F8 is bits 3 to 10
// and is written "3", meaning from 3 up. A block must not leak or inherit settings: the ShipTarget
// block ends by going back to "AssignTo = Hull", and after a file that ends in ship target and
// level 3 the new block sets "AssignTo = Hull" and "Level = 0" itself. A function is taken away
// with "RacesAllowed = -", because the standard set or an earlier statement has already granted
// it.
const std::vector<EditCase> EditCases = {
    {"AddFunction", "HULLFUNC.TXT", Commented, [](HullFunctionTable& t) { Set(t, 10, 16, Players({1, 2})); },
     "\n# Kyrel 98: hull 10\nHull = 10\nFunction = Cloak\nRacesAllowed = - +1 +2\n"},
    {"RemoveFunction", "HULLFUNC.TXT", Commented,
     [](HullFunctionTable& t) { std::erase_if(t[7], [](const HullFunctionGrant& g) { return g.Function == 10; }); },
     "\n# Kyrel 98: hull 7\nHull = 7\nFunction = AntiCloak\nRacesAllowed = -\n"},
    {"ChangeRaces", "HULLFUNC.TXT", Commented, [](HullFunctionTable& t) { Set(t, 7, 10, Players({4})); },
     "\n# Kyrel 98: hull 7\nHull = 7\nFunction = AntiCloak\nRacesAllowed = - +4\n"},
    {"Levels", "HULLFUNC.TXT", Commented, [](HullFunctionTable& t) { Set(t, 17, 16, Players({3}), 0x001C); },
     "\n# Kyrel 98: hull 17\nHull = 17\nFunction = Cloak\nLevel = 2-4\nRacesAllowed = - +3\n"},
    {"LevelsFromUp", "HULLFUNC.TXT", Commented, [](HullFunctionTable& t) { Set(t, 17, 16, AllPlayers, 0x07F8); },
     "\n# Kyrel 98: hull 17\nHull = 17\nFunction = Cloak\nLevel = 3\nRacesAllowed = +\n"},
    {"ShipTarget", "HULLFUNC.TXT", Commented, [](HullFunctionTable& t) { Set(t, 15, 33, Players({4}), AllLevels, true); },
     "\n# Kyrel 98: hull 15\nHull = 15\nAssignTo = Ship\nFunction = Academy\nRacesAllowed = - +4\nAssignTo = Hull\n"},
    {"AHullWithNone", "HULLFUNC.TXT", Commented, [](HullFunctionTable& t) { Set(t, 1, 25, AllPlayers); },
     "\n# Kyrel 98: hull 1\nHull = 1\nFunction = Tow\nRacesAllowed = +\n"},
    {"EveryFunctionOfAHullAway", "HULLFUNC.TXT", Commented, [](HullFunctionTable& t) { t[3].clear(); },
     "\n# Kyrel 98: hull 3\nHull = 3\nFunction = HeatsTo50\nRacesAllowed = -\nFunction = ScansAllWormholes\n"
     "RacesAllowed = -\n"},
    {"CommentsAndCrLf", "HULLFUNC.TXT",
     "# DOS file\r\nInitialize = Default\r\n\r\nHull = 5 # the fifth\r\nFunction = Cloak\r\nRacesAllowed = 3\r\n",
     [](HullFunctionTable& t) { Set(t, 9, 6, Players({9})); },
     "\r\n# Kyrel 98: hull 9\r\nHull = 9\r\nFunction = Hyperdrive\r\nRacesAllowed = - +9\r\n"},
    {"NoFinalLineEnd", "HULLFUNC.TXT", "Hull = 5\nFunction = Cloak\nRacesAllowed = 3",
     [](HullFunctionTable& t) { Set(t, 5, 16, Players({4})); }, ""},
    {"ShiplistSectionBetweenOthers", "SHIPLIST.TXT",
     "% PHost\nAllowOneEngineTowing = Yes\n\n% hullfunc\nHull = 2\nFunction = Gambling\nRacesAllowed = 1\n\n"
     "% Other\nHull = 99\n",
     [](HullFunctionTable& t) { Set(t, 4, 9, Players({2})); }, ""},
    {"ShiplistWithoutHullfuncSection", "SHIPLIST.TXT", "% PHost\nAllowOneEngineTowing = Yes\n",
     [](HullFunctionTable& t) { Set(t, 4, 9, Players({2})); },
     "% hullfunc\n\n# Kyrel 98: hull 4\nHull = 4\nFunction = Gambling\nRacesAllowed = - +2\n"},
    {"ConfigurationFunctionTakenAwayOnly", "HULLFUNC.TXT", "Hull = 3\nFunction = Tow\nRacesAllowed = -3\n",
     [](HullFunctionTable& t) { Set(t, 8, 31, Players({1})); }, ""},
    {"AFileEndingInShipTargetAndLevel", "HULLFUNC.TXT", "AssignTo = Ship\nHull = 2\nFunction = Academy\nLevel = 3\n",
     [](HullFunctionTable& t) { Set(t, 6, 16, Players({6})); },
     "\n# Kyrel 98: hull 6\nHull = 6\nAssignTo = Hull\nFunction = Cloak\nLevel = 0\nRacesAllowed = - +6\n"},
    {"UnknownFunctionNumberKept", "HULLFUNC.TXT", "Hull = 12\nFunction = 500\nRacesAllowed = +\n",
     [](HullFunctionTable& t) { Set(t, 12, 500, Players({1})); },
     "\n# Kyrel 98: hull 12\nHull = 12\nFunction = 500\nRacesAllowed = - +1\n"},
};

class HullFunctionEdits : public testing::TestWithParam<EditCase> {};

TEST_P(HullFunctionEdits, AreWrittenReadAgainAndKeepEveryOtherLine) {
    const EditCase& c = GetParam();
    // The last argument is true for HULLFUNC.TXT, whose cases have their statements without a
    // heading. The SHIPLIST.TXT cases keep theirs under "% hullfunc".
    const HullFunctionSource source = ParseHullFunctionText(c.Text, c.FileName, std::string(c.FileName) == "HULLFUNC.TXT");
    // Starts from what the file already means, so functions the edit leaves alone should need no
    // statement.
    HullFunctionTable wanted = Evaluated(source);
    c.Edit(wanted);
    const HullFunctionWriting writing = WriteHullFunctionText(source, wanted, Records());
    // A refused edit leaves the text empty, so the test stops here rather than go on to parse and
    // compare it.
    ASSERT_TRUE(writing.Fault.empty()) << writing.Fault;
    ASSERT_TRUE(writing.Changed);
    const HullFunctionSource written =
        ParseHullFunctionText(writing.Text, c.FileName, std::string(c.FileName) == "HULLFUNC.TXT");
    // The writer's own comparison is checked first, then each hull's grants are compared one by
    // one, so a mismatch also names the hull.
    EXPECT_TRUE(SameHullFunctions(written, wanted, Records())) << writing.Text;
    const HullFunctionTable again = Evaluated(written);
    // Set puts an edited grant at the end of its hull's list, a place that reading the text need
    // not give it, so canonical forms are compared instead of the lists themselves.
    for (int hull = 1; hull <= HullCount; ++hull)
        EXPECT_EQ(CanonicalGrants(again[hull]), CanonicalGrants(wanted[hull])) << "hull " << hull;
    // A line without its line end gets one; everything else is kept whole.
    const std::string before = c.Text.back() == '\n' ? c.Text : c.Text + "\n";
    EXPECT_TRUE(KeepsLines(before, writing.Text)) << writing.Text;
    // Cases without a fixed text still go through the read-back and the kept lines above.
    if (!c.Added.empty()) {
        EXPECT_NE(writing.Text.find(c.Added), std::string::npos) << writing.Text;
    }

    // Saved again with the same functions: nothing to write.
    EXPECT_FALSE(WriteHullFunctionText(written, wanted, Records()).Changed);
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, HullFunctionEdits, testing::ValuesIn(EditCases),
                         [](const testing::TestParamInfo<EditCase>& param) { return std::string(param.param.Name); });

TEST(HullFunctionWriter, AShiplistSectionGetsTheStatementsInsideIt) {
    const std::string text = "% hullfunc\nHull = 2\nFunction = Gambling\nRacesAllowed = 1\n\n% Other\nHull = 99\n";
    const HullFunctionSource source = ParseHullFunctionText(text, "SHIPLIST.TXT", false);
    HullFunctionTable wanted = Evaluated(source);
    Set(wanted, 4, 9, Players({2}));
    const std::string written = WriteHullFunctionText(source, wanted, Records()).Text;
    // The whole text is compared to fix the block's place: after the section's last statement and
    // before the blank line that leads to "% Other". At the end of the file it would fall under
    // the wrong heading.
    EXPECT_EQ(written, "% hullfunc\nHull = 2\nFunction = Gambling\nRacesAllowed = 1\n\n# Kyrel 98: hull 4\nHull = 4\n"
                       "Function = Gambling\nRacesAllowed = - +2\n\n% Other\nHull = 99\n");
}

TEST(HullFunctionWriter, ABlockOfAnEarlierSaveIsReplacedNotRepeated) {
    const HullFunctionSource source = ParseHullFunctionText(Commented, "HULLFUNC.TXT", true);
    HullFunctionTable wanted = Evaluated(source);
    Set(wanted, 10, 16, Players({1, 2}));
    const std::string first = WriteHullFunctionText(source, wanted, Records()).Text;
    // Same function, levels and target as before, so this replaces the grant to players 1 and 2
    // instead of adding a second one.
    Set(wanted, 10, 16, Players({5}));
    // The text of the first save is parsed again, as when the editor opens the file later, so the
    // writer has to recognise its earlier block from the text alone.
    const HullFunctionWriting second =
        WriteHullFunctionText(ParseHullFunctionText(first, "HULLFUNC.TXT", true), wanted, Records());
    ASSERT_TRUE(second.Fault.empty());
    EXPECT_EQ(second.Text, Commented + "\n# Kyrel 98: hull 10\nHull = 10\nFunction = Cloak\nRacesAllowed = - +5\n");
    // Back to the file's own functions: the block goes and the file is as it was.
    const HullFunctionWriting third =
        WriteHullFunctionText(ParseHullFunctionText(second.Text, "HULLFUNC.TXT", true), Evaluated(source), Records());
    // Not even the blank line before the block may stay behind, or the file would grow with every
    // edit that is undone.
    EXPECT_EQ(third.Text, Commented);
}

TEST(HullFunctionWriter, AHostGameGetsANewFileFromTheStandardSet) {
    HullFunctionTable wanted;
    LoadDefaultHullFunctions(wanted);
    Set(wanted, 20, 38, Players({7}));
    // An empty source stands for a game that has no file yet. The writer then supplies the heading
    // and "Initialize = Default" with DOS line ends, and lists only hull 20, the one that differs
    // from the standard set.
    const HullFunctionWriting writing = WriteHullFunctionText(HullFunctionSource{}, wanted, Records());
    ASSERT_TRUE(writing.Fault.empty());
    EXPECT_EQ(writing.Text, "# The hull functions of this ship list for PHost 4, written by Kyrel 98.\r\n"
                            "Initialize = Default\r\n\r\n# Kyrel 98: hull 20\r\nHull = 20\r\nFunction = IonShield\r\n"
                            "RacesAllowed = - +7\r\n");
}

TEST(HullFunctionWriter, WhatNoStatementCanSayIsRefused) {
    // Untouched by the file, then "taken from 3" alone: no list can make a player untouched again.
    const HullFunctionSource source = ParseHullFunctionText("Hull = 3\nFunction = Tow\nRacesAllowed = -3\n", "HULLFUNC.TXT", true);
    HullFunctionTable wanted = Evaluated(source);
    // An empty list asks for player 3 to be neither given the function nor denied it, but the
    // file's "-3" has already denied it, and a later list can only give or deny.
    wanted[3].clear();
    const HullFunctionWriting writing = WriteHullFunctionText(source, wanted, Records());
    // Changed is true although nothing can be written, so a caller has to look at Fault before it
    // uses Text.
    EXPECT_TRUE(writing.Changed);
    EXPECT_FALSE(writing.Fault.empty());
    EXPECT_TRUE(writing.Text.empty());
}

// A hull the file names by name, renamed in the editor (or another hull renamed so that
// the name now reaches it first): the Hull line is given the numbers it meant, its comment
// kept, so that PHost finds every name of the file and the file keeps meaning what the
// editor shows; every other line stays.
struct RenameCase {
    const char* Name;
    std::string Text;
    int Renamed;          // the hull whose name changes
    const char* NewName;
    // Empty when the rename calls for no change, and the test then expects Changed to be false.
    std::string Expected;  // the file after the save
};

void PrintTo(const RenameCase& c, std::ostream* out) { *out << c.Name; }

// Hull 5 is "ALPHA CRUISER" when the file is read, so "ALPHA" means 5. Once hull 3 is "ALPHA
// SCOUT" the name would reach 3 first, so the line gets the number 5. In "2, ALPHA, 6-7" the 5
// joins the range after it and gives "2, 5-7". "ALPHA II" is still reached by "ALPHA", so that
// file stays as it is.
const std::vector<RenameCase> RenameCases = {
    {"RenamedAway", "Hull = ALPHA\nFunction = Cloak\nRacesAllowed = - +2\n", 5, "BETA CRUISER",
     "Hull = 5\nFunction = Cloak\nRacesAllowed = - +2\n"},
    {"AnotherHullNowMatchesFirst", "# mine\r\nHull = ALPHA # the cruiser\r\nFunction = Cloak\r\nRacesAllowed = - +2\r\n",
     3, "ALPHA SCOUT", "# mine\r\nHull = 5 # the cruiser\r\nFunction = Cloak\r\nRacesAllowed = - +2\r\n"},
    {"NamesAndNumbersInOneLine", "Hull = 2, ALPHA, 6-7\nFunction = Cloak\nRacesAllowed = - +2\nHull = 9\n", 5, "GAMMA",
     "Hull = 2, 5-7\nFunction = Cloak\nRacesAllowed = - +2\nHull = 9\n"},
    {"RenamedButStillMatching", "Hull = ALPHA\nFunction = Cloak\nRacesAllowed = - +2\n", 5, "ALPHA II", ""},
};

class RenamedHulls : public testing::TestWithParam<RenameCase> {};

TEST_P(RenamedHulls, KeepTheirFunctionsAndNoLineNamesAMissingHull) {
    const RenameCase& c = GetParam();
    HullRecords records = Records();
    records[5].SetName("ALPHA CRUISER");
    // Copied before the rename, because the writer needs the names the file was read with to know
    // which hulls its lines meant.
    const HullRecords readWith = records;
    const HullFunctionSource source = ParseHullFunctionText(c.Text, "HULLFUNC.TXT", true);
    HullFunctionTable wanted;
    LoadDefaultHullFunctions(wanted);
    std::vector<HullFunctionError> errors;
    EvaluateHullFunctions(source, records, wanted, errors);
    // Shows that "ALPHA" was found. The list is also used for the second reading, so it has to be
    // empty here for the later check to speak of that reading alone.
    ASSERT_TRUE(errors.empty());
    records[static_cast<std::size_t>(c.Renamed)].SetName(c.NewName);
    // The functions in wanted are untouched, so the changed name is the only reason for the writer
    // to alter the text.
    const HullFunctionWriting writing = WriteHullFunctionText(source, wanted, records, &readWith);
    ASSERT_TRUE(writing.Fault.empty()) << writing.Fault;
    EXPECT_EQ(writing.Changed, !c.Expected.empty());
    if (c.Expected.empty()) return;
    EXPECT_EQ(writing.Text, c.Expected);
    // Read with the new names, the file gives the editor's functions and no fault.
    HullFunctionTable again;
    LoadDefaultHullFunctions(again);
    EvaluateHullFunctions(ParseHullFunctionText(writing.Text, "HULLFUNC.TXT", true), records, again, errors);
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front().Fault;
    for (int hull = 1; hull <= HullCount; ++hull)
        EXPECT_EQ(CanonicalGrants(again[hull]), CanonicalGrants(wanted[hull])) << "hull " << hull;
}

INSTANTIATE_TEST_SUITE_P(Cases, RenamedHulls, testing::ValuesIn(RenameCases),
                         [](const testing::TestParamInfo<RenameCase>& param) { return std::string(param.param.Name); });

}  // namespace
