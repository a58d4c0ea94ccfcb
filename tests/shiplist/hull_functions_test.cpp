// The hull functions of PHost games: small hullfunc.txt and shiplist.txt texts against
// the functions they give each hull, per player, level and target.
#include "shiplist/hull_functions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "list_fixture.h"

namespace {

// A hull's functions as one line: PHost names in the panel's order, "[3 5]" for the
// players when not all ("[not 3]" when most), "@a-b" for levels, "ship:" for functions
// given to new ships.
std::string Describe(int hull) {
    std::string text;
    // The text follows the order ShownHullFunctions returns, so a changed order fails the cases
    // just as a wrong grant does.
    for (const HullFunctionGrant& grant : ShownHullFunctions(hull)) {
        if (!text.empty()) text += ", ";
        if (grant.ShipTarget) text += "ship:";
        // An id that is no basic function yields a null pointer here; its number is printed
        // instead, so the grant still shows up in the comparison.
        const BasicHullFunction* f = FindBasicHullFunction(grant.Function);
        text += f != nullptr ? std::string(f->Name) : std::to_string(grant.Function);
        if (grant.Levels != AllLevels) {
            // Bit n of Levels stands for level n. The loops walk inwards from both ends to the
            // lowest and highest set bit, so they need at least one bit set in the range. With
            // levels 2 to 10 set, first stops at 2 and last at 10, which prints "@2-10".
            int first = 0, last = MaxExperienceLevel;
            while (!(grant.Levels & (1 << first))) ++first;
            while (!(grant.Levels & (1 << last))) --last;
            text += "@" + std::to_string(first) + "-" + std::to_string(last);
        }
        // Player p is bit p of the mask, counted from 1. "RacesAllowed = -3" on a grant for all
        // leaves more than half the players, so the one missing is listed as "[not 3]"; "+5" and
        // "+3" on an empty one leave two, listed as "[3 5]".
        if (grant.Players != AllPlayers) {
            int count = 0;
            for (int p = 1; p <= RaceCount; ++p) count += (grant.Players >> p) & 1;
            const bool most = count > RaceCount / 2;
            std::string list;
            // When most players have the function the loop collects the clear bits, otherwise the
            // set ones; the blank goes in front of each number but the first.
            for (int p = 1; p <= RaceCount; ++p)
                if (((grant.Players >> p) & 1) == (most ? 0 : 1)) list += (list.empty() ? "" : " ") + std::to_string(p);
            text += most ? "[not " + list + "]" : "[" + list + "]";
        }
    }
    return text;
}

// One row of the table: the files put into the folder and what reading them must give. Only the
// hulls listed are checked, so a row that tests for an unwanted grant has to name that hull with
// an empty string.
struct Case {
    const char* Name;
    // The names are written with the case given here, so the rows also test that the lookup finds
    // "HULLFUNC.TXT" and "HullFunc.Txt" alike.
    std::vector<std::pair<std::string, std::string>> Files;  // host name, contents
    std::vector<std::pair<int, std::string>> Hulls;          // hull, Describe(hull)
    std::vector<int> ErrorLines;
    // Comes last with a default, so that only the rows for host games have to state it.
    bool PhostGame = true;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case; a
// failure then shows the row's name instead of raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.Name; }

// A text without an Initialize line starts from the standard set, which is why hull 22 still has
// Cloak in RacesAllowedMinusThree. Grants with different levels stay separate entries: in
// LevelRestrictsTheNextActionOnly hull 18 ends with two Cloak entries, and the closing "-" for
// hull 17, having no Level before it, leaves the 2-10 entry alone.
const std::vector<Case> Cases = {
    {"DefaultsAlone",
     {{"hullfunc.txt", "# The standard set and nothing else\n\n"}},
     {{1, ""}, {3, "HeatsTo50, ScansAllWormholes"}, {44, "Gravitonic, Cloak"}, {69, "ImperialAssault, PlanetImmunity"},
      {96, "Ramscoop, Bioscan"}, {105, "Alchemy"}},
     {}},
    {"InitializeClear",
     {{"HULLFUNC.TXT", "Initialize = Clear\nHull = 1\nFunction = Cloak   # a comment after the statement\n"
                       "RacesAllowed = +\n"}},
     {{1, "Cloak"}, {44, ""}, {105, ""}},
     {}},
    {"InitializeDefaultAfterChanges",
     {{"hullfunc.txt", "Hull = 44\nFunction = Cloak\nRacesAllowed = -\nInitialize = Default\n"}},
     {{44, "Gravitonic, Cloak"}},
     {}},
    {"RacesAllowedMinusThree",
     {{"hullfunc.txt", "Hull = 21\nFunction = Cloak\nRacesAllowed = -3\n"}},
     {{21, "Cloak[not 3]"}, {22, "Cloak"}},
     {}},
    {"PlayersAllowedPlusFiveAddsUp",
     {{"hullfunc.txt", "Initialize = Clear\nHull = 10\nFunction = Gambling\nPlayersAllowed = +5\nRacesAllowed = +3\n"}},
     {{10, "Gambling[3 5]"}, {42, ""}},
     {}},
    {"LaterTokensOverrideEarlierOnes",
     {{"hullfunc.txt", "Initialize = Clear\nHull = 1\nFunction = 9\nRacesAllowed = 3 + 4\n"
                       "Hull = 2\nRacesAllowed = + -6 +6 -7\nHull = 3\nRacesAllowed = - +3 +5\n"
                       "Hull = 4\nRacesAllowed = 12\n"}},
     {{1, "Gambling"}, {2, "Gambling[not 7]"}, {3, "Gambling[3 5]"}, {4, ""}},
     {}},
    {"NamesInsteadOfNumbers",
     {{"hullfunc.txt", "Initialize = Clear\nHull = nova\nFunction = chunnel\nRacesAllowed = +\n"
                       "Hull = golden, 57 (a note)\nFunction = 16 (Cloak)\nRacesAllowed = 2\n"}},
     {{12, "Chunneling"}, {14, ""}, {42, "Cloak[2]"}, {57, "Cloak[2]"}},
     {}},
    {"Ranges",
     {{"hullfunc.txt", "Initialize = Clear\nHull = 3 - 5, 100-\nFunction = Hyperdrive\nRacesAllowed = - +10\n"
                       "Hull = *\nFunction = Ungiveable\nPlayersAllowed = 1\n"}},
     {{2, "Ungiveable[1]"}, {3, "Hyperdrive[10], Ungiveable[1]"}, {5, "Hyperdrive[10], Ungiveable[1]"},
      {6, "Ungiveable[1]"}, {99, "Ungiveable[1]"}, {100, "Hyperdrive[10], Ungiveable[1]"},
      {105, "Hyperdrive[10], Ungiveable[1]"}},
     {}},
    {"LevelRestrictsTheNextActionOnly",
     {{"hullfunc.txt", "Initialize = Clear\nHull = 17\nFunction = Cloak\nLevel = 2\nRacesAllowed = +\n"
                       "Hull = 18\nLevel = 0-1\nRacesAllowed = +\nRacesAllowed = 5\n"
                       "Hull = 17\nRacesAllowed = -\n"}},
     {{17, "Cloak@2-10"}, {18, "Cloak[5], Cloak@0-1"}},
     {}},
    // A refused Level (or its range) never widens the action after it to every level:
    // that action is skipped and told; the one after it applies again.
    {"RefusedLevelSkipsTheNextAction",
     {{"hullfunc.txt", "Initialize = Clear\nHull = 17\nFunction = Cloak\n"
                       "Level = 2-\nRacesAllowed = +\nRacesAllowed = 3\n"     // 4, 5
                       "Level = x\nPlayersAllowed = 1\n"                       // 7, 8
                       "Level = 5-3\nRacesAllowed = -\n"                       // 9, 10
                       "Level = 11\nLevel = 4\nRacesAllowed = 6\n"}},         // 11, 13 applies at 4
     {{17, "Cloak[3], Cloak@4-10[6]"}},
     {4, 5, 7, 8, 9, 10, 11}},
    {"AssignToShip",
     {{"hullfunc.txt", "Initialize = Clear\nAssignTo = Ship\nHull = 15-17\nFunction = PlanetImmunity\n"
                       "PlayersAllowed = 4\nAssignTo = Hull\nFunction = Tow\nRacesAllowed = +\n"}},
     {{15, "Tow, ship:PlanetImmunity[4]"}, {17, "Tow, ship:PlanetImmunity[4]"}, {18, ""}},
     {}},
    {"ShiplistTxtWinsOverHullfuncTxt",
     {{"hullfunc.txt", "Initialize = Clear\n"},
      {"ShipList.txt", "% PHost\nAllowSomething = Yes\nHull = 1\n% HullFunc\nHull = 2\nFunction = Cloak\n"
                       "RacesAllowed = +\n%other\nno statement here\n"}},
     {{1, ""}, {2, "Cloak"}, {44, "Gravitonic, Cloak"}},
     {}},
    {"OwnExportIsNoShiplistTxt",
     {{"hullfunc.txt", "Initialize = Clear\n"},
      {"SHIPLIST.TXT", "Kyrel 98 ver. 2.00.008\r\n----\r\nScafo: ...\r\n"}},
     {{44, ""}},
     {}},
    {"CrLfCaseAndAbbreviations",
     {{"HullFunc.Txt", "init = c\r\nHULL = 1\r\nfunc = CLOAK\r\nr = +\r\nAss = s\r\np = 1\r\n"}},
     {{1, "Cloak, ship:Cloak[1]"}, {44, ""}},
     {}},
    {"SyntaxErrorsInTheMiddle",
     {{"hullfunc.txt", "Initialize = Clear\n"           // 1
                       "Hull = 5\n"                     // 2
                       "this line has no equals sign\n" // 3
                       "Function = Clok\n"              // 4 unknown: the next action changes nothing
                       "RacesAllowed = +\n"             // 5
                       "Function = Cloak\n"             // 6
                       "Bogus = 1\n"                    // 7
                       "RacesAllowed = +\n"             // 8
                       "Hull = 106\n"                   // 9 nothing selected
                       "RacesAllowed = +\n"             // 10
                       "Level = 11\n"                   // 11
                       "Hull = 6, 9-7, Nonexistent\n"   // 12 only 6 stays
                       "RacesAllowed = 2 x\n"           // 13 the whole list is refused
                       "RacesAllowed = 2\n"             // 14
                       "PlayersAllowed = 12\n"          // 15
                       "AssignTo = Planet\n"            // 16
                       "Initialize = Everything\n"}},   // 17
     {{5, "Cloak"}, {6, "Cloak[2]"}, {7, ""}, {9, ""}},
     {3, 4, 7, 9, 11, 12, 12, 13, 15, 16, 17}},
    {"ActionsWithoutSelection",
     {{"hullfunc.txt", "RacesAllowed = +\nHull = 1\nRacesAllowed = +\nFunction = Cloak\nRacesAllowed = 3\n"}},
     {{1, "Cloak[3]"}},
     {1, 3}},
    {"NoFileIsAHostGame", {{"HULLSPEC.TXT", "Hull = 1"}}, {{44, ""}}, {}, false},
    {"OwnExportAloneIsAHostGame", {{"shiplist.txt", "Kyrel 98 ver. 2.00.008\n"}}, {{44, ""}}, {}, false},
};

// ListTest is already a GoogleTest fixture, so the parameter comes in through WithParamInterface
// instead of TestWithParam, which would bring in a second Test base.
class HullFunctionsTest : public fixture::ListTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        // Must come first: the base resets the ship list, which would undo names set before it.
        fixture::ListTest::SetUp();
        // Hull numbers start at 1. These plain names match none of the words the cases look up, so
        // "Nonexistent" stays a fault.
        for (int hull = 1; hull <= HullCount; ++hull) ShipList.Hulls[hull].SetName("HULL " + std::to_string(hull));
        // Two names start with NOVA: "Hull = nova" must select hull 12 alone and leave hull 14
        // without the function.
        ShipList.Hulls[12].SetName("NOVA BREAKER");
        ShipList.Hulls[14].SetName("NOVA LANCE");
        // The leading blanks are deliberate test data: "golden" has to find this hull in spite of
        // them.
        ShipList.Hulls[42].SetName("  GOLDEN WHEEL");
    }
    // Written as raw bytes, so the CR LF and LF line ends of a case reach the reader unchanged.
    void WriteText(const std::string& name, const std::string& text) const {
        Data.Write(name, fixture::Bytes(text.begin(), text.end()));
    }
};

TEST_P(HullFunctionsTest, GivesEachHullItsFunctions) {
    const Case& c = GetParam();
    // All files have to be in the folder before the read, since some cases test which of two files
    // is chosen.
    for (const auto& [name, text] : c.Files) WriteText(name, text);
    // Fills the global HullFunctions, which the checks below look at.
    ReadHullFunctions();
    EXPECT_EQ(HullFunctions.PhostGame, c.PhostGame);
    for (const auto& [hull, expected] : c.Hulls) EXPECT_EQ(Describe(hull), expected) << "hull " << hull;
    std::vector<int> lines;
    // Only the line numbers are compared here; the file name and wording of a fault have their own
    // test, AFaultNamesFileLineAndWhat.
    for (const HullFunctionError& error : HullFunctions.Errors) lines.push_back(error.Line);
    EXPECT_EQ(lines, c.ErrorLines);
}

// The row's name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, HullFunctionsTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.Name); });

// For tests that need the temporary folder but neither a table row nor the hull names.
class HullFunctionsFileTest : public fixture::ListTest {};

TEST_F(HullFunctionsFileTest, AFaultNamesFileLineAndWhat) {
    Data.Write("hullfunc.txt", fixture::Bytes{'H', 'u', 'l', 'l', ' ', '=', ' ', '1', '\n', 'F', 'u', 'n', 'c', 't',
                                              'i', 'o', 'n', ' ', '=', ' ', 'W', 'a', 'r', 'p', '\n'});
    ReadHullFunctions();
    // Stops the test if the count is wrong, as the next line takes the first element.
    ASSERT_EQ(HullFunctions.Errors.size(), 1u);
    const HullFunctionError& error = HullFunctions.Errors[0];
    // The file was written in lower case, yet the fault gives its DOS path with the name in
    // capitals.
    EXPECT_EQ(error.File, Data.Dos() + "HULLFUNC.TXT");
    EXPECT_EQ(error.Line, 2);
    EXPECT_EQ(error.Fault, "Funzione sconosciuta: 'Warp'.");
}

// A failure of any file operation of the lookup or the reading is one error of the file;
// once the file is found the folder is a PHost game with the standard set.
TEST_F(HullFunctionsFileTest, AFailingFileIsOneErrorAndNeverAFailure) {
    Data.Write("hullfunc.txt", fixture::Bytes{'x'});
    // A first run without failures counts the file operations of one read; the loop then repeats
    // the read once for each of them and lets the n-th fail.
    const int before = platform::FileOperationCount();
    ReadHullFunctions();
    const int operations = platform::FileOperationCount() - before;
    ASSERT_GT(operations, 2);
    for (int n = 1; n <= operations; ++n) {
        SCOPED_TRACE("failure at file operation " + std::to_string(n));
        platform::InjectFileFailure(n, platform::DeviceIOError);
        // The failure has to end up as an entry in the results instead of an exception. Each read
        // must also drop the entries of the one before, or the counts of 1 below would not hold in
        // the second round.
        ASSERT_NO_THROW(ReadHullFunctions());
        // Switches the injection off, so that it cannot hit a later file operation.
        platform::InjectFileFailure(0, 0);
        // The lookup of pconfig.src fails as a fault of its own; the one line of the
        // file is then read (and is a fault of its line).
        if (!HullFunctions.Config.Faults.empty()) {
            ASSERT_EQ(HullFunctions.Config.Faults.size(), 1u);
            EXPECT_EQ(HullFunctions.Config.Faults[0].Line, 0);
        } else {
            ASSERT_EQ(HullFunctions.Errors.size(), 1u);
            EXPECT_EQ(HullFunctions.Errors[0].Line, 0);
        }
        // A failure before the file is found leaves a host game without functions; after that, the
        // standard set applies.
        EXPECT_EQ(Describe(44), HullFunctions.PhostGame ? "Gravitonic, Cloak" : "");
    }
    // HullFunctions still holds the round in which the last operation failed.
    EXPECT_TRUE(HullFunctions.PhostGame) << "the last operations read the file that was found";
}

// Every line is kept as it was, with what it was read as: a writer can put the file back.
TEST(HullFunctionSource, KeepsEveryLineForAWriter) {
    // Between them the two texts cover CR LF without a final line end and LF with one, besides
    // comments, an empty line and leading blanks.
    for (const std::string text : {"# head\r\nHull = 1 # one\r\n\r\nFunction = Cloak\r\nRacesAllowed = +",
                                   "% hullfunc\n  Hull=2\n%  PHost\nX = 1\n"}) {
        const HullFunctionSource source = ParseHullFunctionText(text, "F", false);
        std::string back;
        for (std::size_t i = 0; i < source.Statements().size(); ++i) {
            // The line end goes between statements only; whether one follows the last is told by
            // FinalLineEnd.
            if (i > 0) back += source.CrLf ? "\r\n" : "\n";
            back += source.Statements()[i].Text;
            // Empty and comment lines are statements too, so the numbering has no gaps.
            EXPECT_EQ(source.Statements()[i].Line, static_cast<int>(i) + 1);
        }
        if (source.FinalLineEnd) back += source.CrLf ? "\r\n" : "\n";
        EXPECT_EQ(back, text);
    }
    const HullFunctionSource source = ParseHullFunctionText("% hullfunc\n  Hull=2 # x\n%  PHost\nX = 1\n", "F", false);
    ASSERT_EQ(source.Statements().size(), 4u);
    EXPECT_EQ(source.Statements()[1].Keyword, HullFunctionKeyword::Hull);
    // The value comes without the blanks and the comment, which remain in Text.
    EXPECT_EQ(source.Statements()[1].Value, "2");
    EXPECT_TRUE(source.Statements()[1].Counts);
    EXPECT_EQ(source.Statements()[2].Keyword, HullFunctionKeyword::Section);
    EXPECT_EQ(source.Statements()[2].Word, "PHost");
    // "X = 1" follows the PHost section line, so it is kept but does not count as a hull function
    // statement.
    EXPECT_FALSE(source.Statements()[3].Counts);
}

TEST(HullFunctionNames, EveryBasicFunctionHasItsIdAndANameForTheScreen) {
    // The ids run from 0 without gaps, so each index must find the function with that same id.
    for (int id = 0; id < BasicHullFunctionCount; ++id) {
        const BasicHullFunction* f = FindBasicHullFunction(id);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Id, id);
        EXPECT_FALSE(HullFunctionDisplayName(id).empty());
    }
    EXPECT_EQ(FindBasicHullFunction(41), nullptr);
    // An id without a basic function still gets a name, made from its number.
    EXPECT_EQ(HullFunctionDisplayName(57), "Funzione 57");
    // The literal is split because a hex escape takes in every hex digit after it, and "F" is one.
    // 0xF8 is the degree sign in DOS code page 437.
    EXPECT_EQ(HullFunctionDisplayName(3), "Riscalda i pianeti fino a 50\xF8" "F");
}

}  // namespace
