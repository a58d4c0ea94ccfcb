// A PHost game on the command line: --check reports the faults of its hullfunc.txt with
// their lines, --json holds the functions of every hull; a HOST game has neither.
#include <gtest/gtest.h>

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

}  // namespace
