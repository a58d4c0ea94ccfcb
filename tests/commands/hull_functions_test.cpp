// A PHost game on the command line: --check reports the faults of its hullfunc.txt with
// their lines, --json holds the functions of every hull; a HOST game has neither.
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "command_support.h"

namespace {

using namespace support;
using Json = nlohmann::ordered_json;

std::string PhostSample() { return std::string(KYREL_BINARY_DIR) + "/sample-phost"; }

// The PHost sample with faults at the end of its hullfunc.txt (lines 64 and 65).
std::string FaultyPhostFolder(const TempFolder& temp) {
    const std::string folder = temp.Path("game");
    fs::copy(PhostSample(), folder);
    std::string text = ReadText(folder + "/hullfunc.txt");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 63) << "the faults below are on lines 64 and 65";
    WriteText(folder + "/hullfunc.txt", text + "Function = Warp\r\nHull = 300\r\n");
    return folder;
}

TEST(PhostCheck, TheFaultsOfTheFileAreErrorsWithTheirLines) {
    EXPECT_EQ(RunKyrel({"--check", PhostSample()}).Status, 0);

    TempFolder temp;
    const RunResult check = RunKyrel({"--check", FaultyPhostFolder(temp)});
    EXPECT_EQ(check.Status, 1) << check.Out;
    EXPECT_NE(check.Out.find("errore: hullfunc.txt: line_64: Funzione sconosciuta: 'Warp'.\n"), std::string::npos)
        << check.Out;
    EXPECT_NE(check.Out.find("errore: hullfunc.txt: line_65: Lo scafo 300 non esiste"), std::string::npos)
        << check.Out;
    EXPECT_NE(check.Out.find("2 errori"), std::string::npos) << check.Out;
}

TEST(PhostJson, TheFunctionsOfEveryHull) {
    TempFolder temp;
    const RunResult json = RunKyrel({"--json", FaultyPhostFolder(temp)});
    ASSERT_EQ(json.Status, 0) << json.Err;
    const Json section = Json::parse(json.Out)["hull_functions"];
    EXPECT_EQ(section["file"], "hullfunc.txt");
    ASSERT_EQ(section["hulls"].size(), 105u);
    // The Phoenix: a level-restricted cloak for the Aviari, the standard cloak now theirs
    // alone, and an academy given to the ships they build.
    const Json& phoenix = section["hulls"][32];
    EXPECT_EQ(phoenix["number"], 33);
    ASSERT_EQ(phoenix["functions"].size(), 6u);
    EXPECT_EQ(phoenix["functions"][0],
              Json::parse(R"({"id": 15, "name": "AdvancedCloak", "target": "hull", "players": [3], "added": [3],
                              "removed": [], "config_dependent": false, "levels": [3, 4, 5, 6, 7, 8, 9, 10]})"));
    EXPECT_EQ(phoenix["functions"][1]["name"], "Cloak");
    EXPECT_EQ(phoenix["functions"][1]["players"], Json::parse("[3]"));
    EXPECT_EQ(phoenix["functions"][5]["name"], "Academy");
    EXPECT_EQ(phoenix["functions"][5]["target"], "ship");
    EXPECT_EQ(section["hulls"][0]["functions"].size(), 0u);
    ASSERT_EQ(section["errors"].size(), 2u);
    EXPECT_EQ(section["errors"][0]["line"], 64);

    const RunResult host = RunKyrel({"--json", SampleFolder()});
    ASSERT_EQ(host.Status, 0);
    EXPECT_FALSE(Json::parse(host.Out).contains("hull_functions"));
}

// The hull-function file through the dump into an empty folder: the same bytes, under the
// same name, whatever its lines hold.
struct FunctionFile {
    const char* Name;
    const char* FileName;
    std::string Text;
};

void PrintTo(const FunctionFile& c, std::ostream* out) { *out << c.Name; }

const FunctionFile FunctionFiles[] = {
    {"TheSample", "hullfunc.txt", ""},
    {"MixedLineEndsTabsNoFinalLineEnd", "HullFunc.TXT",
     "# tabs\there\r\nHull = 3\nFunction = Cloak\r\r\nRacesAllowed = \"+3\" \\ \x01\x8A\r\n\r\nLevel = 2"},
    {"LfOnly", "hullfunc.txt", "Hull = 3\nFunction = Cloak\nRacesAllowed = +3\n\n"},
    {"EmptyFile", "hullfunc.txt", ""},
    {"ShiplistWithOtherSections", "shiplist.txt", "% PHost\r\nAllowOneEngineTowing = Yes\r\n% hullfunc\r\nHull = 2\r\n"
                                                  "Function = Gambling\r\nRacesAllowed = 1\r\n"},
};

class FunctionFileRoundTrip : public testing::TestWithParam<FunctionFile> {};

TEST_P(FunctionFileRoundTrip, ThroughTheDumpIntoAnEmptyFolder) {
    TempFolder temp;
    const std::string game = temp.Path("game");
    fs::copy(PhostSample(), game);
    const FunctionFile& c = GetParam();
    if (std::string(c.Name) != "TheSample") {
        fs::remove(game + "/hullfunc.txt");
        WriteText(game + "/" + c.FileName, c.Text);
    }
    const Bytes original = ReadFile(game + "/" + c.FileName);
    const RunResult dump = RunKyrel({"--dump", game, temp.Path("list.txt")});
    ASSERT_EQ(dump.Status, 0) << dump.Err;
    const RunResult build = RunKyrel({"--build", temp.Path("list.txt"), temp.Path("empty")});
    ASSERT_EQ(build.Status, 0) << build.Err;
    EXPECT_EQ(ReadFile(temp.Path("empty") + "/" + c.FileName), original);
    EXPECT_EQ(ReadHostListFiles(temp.Path("empty")), ReadHostListFiles(game));
    // The rebuilt folder dumps to the same text and has the same functions.
    EXPECT_EQ(RunKyrel({"--dump", temp.Path("empty")}).Out, ReadText(temp.Path("list.txt")));
    EXPECT_EQ(RunKyrel({"--diff", game, temp.Path("list.txt")}).Status, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, FunctionFileRoundTrip, testing::ValuesIn(FunctionFiles),
                         [](const testing::TestParamInfo<FunctionFile>& param) { return std::string(param.param.Name); });

TEST(PhostDiff, ReportsTheFunctionsOfEachHullThatChanged) {
    TempFolder temp;
    const std::string game = temp.Path("game");
    fs::copy(PhostSample(), game);
    const RunResult dump = RunKyrel({"--dump", game});
    ASSERT_EQ(dump.Status, 0);
    // Two more lines of the file: the Loki's anti-cloak for the Korvath alone, hull 1 tows for nobody.
    std::string text = dump.Out;
    const std::size_t files = text.find("\n[file TRUEHULL.DAT]");
    ASSERT_NE(files, std::string::npos);
    text.insert(files, "line = \"Hull = 7\"\nline = \"Function = AntiCloak\"\nline = \"RacesAllowed = - +4\"\n"
                       "line = \"Hull = 1\"\nline = \"Function = Tow\"\nline = \"RacesAllowed = -\"\n");
    WriteText(temp.Path("changed.txt"), text);
    const RunResult diff = RunKyrel({"--diff", game, temp.Path("changed.txt")});
    EXPECT_EQ(diff.Status, 1);
    EXPECT_NE(diff.Out.find("[hull 7] function AntiCloak: players [1 2 3 4 5 6 7 8 9 10 11] -> players [4]\n"),
              std::string::npos) << diff.Out;
    EXPECT_NE(diff.Out.find("[hull 1] function Tow: - -> players [] removed [1 2 3 4 5 6 7 8 9 10 11]\n"),
              std::string::npos) << diff.Out;
}

// The five functions PHost also gives by its configuration, with and without pconfig.src.
TEST(PhostJson, ConfigurationFunctionsWithAndWithoutPconfig) {
    TempFolder temp;
    const std::string game = temp.Path("game");
    fs::copy(PhostSample(), game);
    WriteText(game + "/hullfunc.txt", "Initialize = Default\r\nHull = 3\r\nFunction = Tow\r\nRacesAllowed = -3\r\n"
                                      "Hull = 69\r\nFunction = Tow\r\nRacesAllowed = +8\r\n");
    const auto functionsOf = [&](int hull) {
        const RunResult json = RunKyrel({"--json", game});
        EXPECT_EQ(json.Status, 0) << json.Err;
        return Json::parse(json.Out)["hull_functions"]["hulls"][hull - 1]["functions"];
    };
    const auto engines = [&](int hull) { return commands::LoadFolder(game).List.Hulls[hull].EngineCount(); };
    const auto named = [](const Json& list, const char* name) {
        for (const Json& f : list)
            if (f["name"] == name) return f;
        return Json();
    };

    // Without pconfig.src: PHost's defaults; the removal is kept.
    Json tow = named(functionsOf(3), "Tow");
    EXPECT_EQ(tow["name"], "Tow");
    EXPECT_EQ(tow["config_dependent"], true);
    EXPECT_EQ(tow["added"], Json::array());
    EXPECT_EQ(tow["removed"], Json::parse("[3]"));
    EXPECT_EQ(tow["players"], engines(3) >= 2 ? Json::parse("[1, 2, 4, 5, 6, 7, 8, 9, 10, 11]") : Json::array());
    Json ssd = functionsOf(69);
    ASSERT_FALSE(ssd.empty());
    const Json::const_iterator found = std::find_if(ssd.begin(), ssd.end(), [](const Json& f) { return f["name"] == "Tow"; });
    ASSERT_NE(found, ssd.end());
    EXPECT_EQ((*found)["added"], Json::parse("[8]"));

    // With pconfig.src: one-engine towing for every hull, and Klingon planets attacking.
    WriteText(game + "/pconfig.src", "% PHost\r\nAllowOneEngineTowing = Yes # every hull\r\nPlanetsAttackKlingons = Yes\r\n"
                                     "% PCONTROL\r\nAllowOneEngineTowing = No\r\n");
    tow = named(functionsOf(3), "Tow");
    EXPECT_EQ(tow["players"], Json::parse("[1, 2, 4, 5, 6, 7, 8, 9, 10, 11]"));
    const Json hull1 = functionsOf(1);
    EXPECT_EQ(named(hull1, "Tow")["players"], Json::parse("[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11]"));
    EXPECT_EQ(named(hull1, "PlanetImmunity")["players"], Json::parse("[10]"));
    EXPECT_EQ(named(hull1, "Boarding")["players"], Json::parse("[5, 7]"));
    EXPECT_EQ(named(hull1, "FullWeaponry")["players"], Json::parse("[1]"));
    EXPECT_EQ(named(hull1, "AntiCloakImmunity")["players"], Json::parse("[1, 2, 3]"));
    const RunResult json = RunKyrel({"--json", game});
    EXPECT_EQ(Json::parse(json.Out)["hull_functions"]["configuration"], "pconfig.src");

    // A setting it cannot read is a fault of its line for --check.
    WriteText(game + "/pconfig.src", "AllowFedCombatBonus = Perhaps\n");
    const RunResult check = RunKyrel({"--check", game});
    EXPECT_EQ(check.Status, 1);
    EXPECT_NE(check.Out.find("pconfig.src: line_1: AllowFedCombatBonus vuole Yes o No, non 'Perhaps'."), std::string::npos)
        << check.Out;
}

// A shiplist.txt's "% PHost" sections are the ship list's own settings: PHost reads them
// after pconfig.src, over it (and the lines before any section are not settings there).
TEST(PhostJson, TheShipListsSettingsCountOverPconfig) {
    TempFolder temp;
    const std::string game = temp.Path("game");
    fs::copy(PhostSample(), game);
    fs::remove(game + "/hullfunc.txt");
    WriteText(game + "/shiplist.txt", "PlanetsAttackKlingons = Yes\r\n% PHost\r\nAllowOneEngineTowing = Yes\r\n"
                                      "AllowBoardingParties = No\r\n\r\n% hullfunc\r\nHull = 3\r\nFunction = Tow\r\n"
                                      "RacesAllowed = -3\r\n% PHost\r\nAllowFedCombatBonus = Perhaps\r\n");
    WriteText(game + "/pconfig.src", "AllowOneEngineTowing = No\r\nPlanetsAttackRebels = Yes\r\n");
    const RunResult json = RunKyrel({"--json", game});
    ASSERT_EQ(json.Status, 0) << json.Err;
    const Json hulls = Json::parse(json.Out)["hull_functions"]["hulls"];
    ASSERT_EQ(commands::LoadFolder(game).List.Hulls[1].EngineCount(), 1);
    std::map<std::string, Json> hull1;
    for (const Json& f : hulls[0]["functions"]) hull1[f["name"].get<std::string>()] = f["players"];
    EXPECT_EQ(hull1["Tow"], Json::parse("[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11]")) << "one-engine towing from shiplist.txt";
    EXPECT_EQ(hull1.count("Boarding"), 0u) << "no boarding parties: shiplist.txt";
    EXPECT_EQ(hull1["PlanetImmunity"], Json::parse("[4]")) << "Rebels from pconfig.src; Klingons not from before a section";
    EXPECT_EQ(hull1["FullWeaponry"], Json::parse("[1]")) << "the refused value keeps what was before";
    const RunResult check = RunKyrel({"--check", game});
    EXPECT_NE(check.Out.find("shiplist.txt: line_11: AllowFedCombatBonus vuole Yes o No, non 'Perhaps'."), std::string::npos)
        << check.Out;
}

// A hull renamed in a dump whose hull-function file names it: --build writes the file as
// the dump holds it (its functions are what the dump says) and tells the line PHost would
// refuse, as --check does.
TEST(PhostBuild, TellsAHullLineThatNamesNoHull) {
    TempFolder temp;
    ASSERT_EQ(RunKyrel({"--dump", PhostSample(), temp.Path("list.txt")}).Status, 0);
    std::string dump = ReadText(temp.Path("list.txt"));
    const std::size_t at = dump.find("name = \"PHOENIX BATTLECRUISER\"");
    ASSERT_NE(at, std::string::npos);
    dump.replace(at, 30, "name = \"FENICE\"");
    WriteText(temp.Path("renamed.txt"), dump);
    const RunResult build = RunKyrel({"--build", temp.Path("renamed.txt"), temp.Path("game")});
    EXPECT_EQ(build.Status, 0) << build.Err;
    EXPECT_NE(build.Err.find("avviso: hullfunc.txt: line_13: Nessuno scafo ha un nome che comincia con 'PHOENIX'."),
              std::string::npos)
        << build.Err;
    EXPECT_EQ(ReadText(temp.Path("game/hullfunc.txt")), ReadText(PhostSample() + "/hullfunc.txt"));
    // The dump as it came needs no word.
    EXPECT_EQ(RunKyrel({"--build", temp.Path("list.txt"), temp.Path("same")}).Err, "");
}

}  // namespace
