// The abilities frame of a PHost game: the text of each line (names, levels, races in
// the form that fits), the pages turned by keys and plates, and the one message about
// the faults of the file.
#include "editor/hull_functions_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/item_lists.h"
#include "editor/main_loop.h"
#include "editor_test_support.h"
#include "shiplist/hull_functions.h"
#include "window_library/font.h"
#include "window_library/message_box.h"
#include "window_library/screen.h"

namespace {

using namespace editor_test;

uint16_t Players(std::initializer_list<int> players) {
    uint16_t mask = 0;
    for (const int p : players) mask = static_cast<uint16_t>(mask | (1u << p));
    return mask;
}

struct LineCase {
    const char* Name;
    HullFunctionGrant Grant;
    std::string Label, Races;
    int RacesX;
};

const std::vector<LineCase> LineCases = {
    {"EveryRace", {16, AllLevels, false, AllPlayers, 0}, "Dispositivo di occultamento", "", 340},
    {"OneRace", {16, AllLevels, false, Players({3}), 0}, "Dispositivo di occultamento", "The Aviari", 340},
    {"MostRacesByThoseLeftOut", {6, AllLevels, false, static_cast<uint16_t>(AllPlayers & ~Players({8})), 0},
     "Salto iperspaziale", "tutte tranne The Imperium", 340},
    // 0: the races start closer to the name than the column.
    {"FullNamesCloserToTheName", {36, AllLevels, false, Players({1, 2, 6, 9, 11}), 0}, "Motori rinforzati",
     "The Accord, The Saurians, The Collective, The Automata, The Frontier", 0},
    // Without pconfig.src a function the configuration also gives says what the file
    // adds and takes away.
    {"ConfigurationAddsToIt", {25, AllLevels, false, Players({8}), 0}, "Raggio traente (dipende dalla configurazione)",
     "aggiunta a: The Imperium", 340},
    {"ConfigurationFunctionTakenAway", {25, AllLevels, false, 0, Players({3})},
     "Raggio traente (dipende dalla configurazione)", "tolta a: The Aviari", 340},
    {"ConfigurationFunctionAddedAndTakenAway", {31, AllLevels, false, Players({1}), Players({5, 7})},
     "Abbordaggio (dipende dalla configurazione)", "aggiunta a: Accord; tolta a: Corsairs, Silica Choir", 0},
    // A file that names every player leaves the configuration nothing to decide.
    {"ConfigurationFunctionForEveryone", {35, AllLevels, false, AllPlayers, 0}, "Tutte le armi anche se danneggiata", "",
     340},
    {"ConfigurationFunctionTakenFromEveryone", {25, AllLevels, false, 0, AllPlayers}, "Raggio traente",
     "tolta a: tutte le razze", 340},
    {"ConfigurationFunctionByAWholeList", {25, AllLevels, false, Players({1, 2}), static_cast<uint16_t>(AllPlayers & ~Players({1, 2}))},
     "Raggio traente", "The Accord, The Saurians", 340},
    {"ShortNamesWhereFullOnesDoNotFit",
     {9, AllLevels, false, Players({1, 2, 3, 4, 6}), 0},
     "Nave casin\x95: soldi dai coloni a bordo", "Accord, Saurians, Aviari, Korvath, Collective", 340},
    {"LevelFromUp", {15, 0x07F8, false, Players({3}), 0}, "Occultamento senza carburante, dal livello 3",
     "The Aviari", 340},
    {"LevelRange", {15, 0x0003, false, AllPlayers, 0}, "Occultamento senza carburante, livelli da 0 a 1", "", 340},
    {"OneLevel", {15, 0x0004, false, AllPlayers, 0}, "Occultamento senza carburante, solo al livello 2", "", 340},
    {"ShipTarget", {33, AllLevels, true, Players({3}), 0}, "Accademia: esperienza quadrupla",
     "alle navi nuove di: The Aviari", 340},
    {"ShipTargetEveryRace", {33, AllLevels, true, AllPlayers, 0}, "Accademia: esperienza quadrupla",
     "alle navi nuove di ogni razza", 340},
    {"UnknownFunction", {57, AllLevels, false, Players({1, 2}), 0}, "Funzione 57", "The Accord, The Saurians", 340},
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.Name; }

class HullFunctionLines : public ::testing::TestWithParam<LineCase> {
protected:
    void SetUp() override {
        ResetAll();
        const char* names[] = {"The Accord", "The Saurians", "The Aviari", "The Korvath", "The Corsairs",
                               "The Collective", "The Silica Choir", "The Imperium", "The Automata",
                               "The Insurgents", "The Frontier"};
        for (int race = 1; race <= RaceCount; ++race) ShipList.RaceNames[static_cast<size_t>(race)] = names[race - 1];
    }
};

TEST_P(HullFunctionLines, NameLevelsAndRaces) {
    const LineCase& c = GetParam();
    HullFunctions.PhostGame = true;
    HullFunctions.Hulls[5] = {c.Grant};
    const HullFunctionLine line = HullFunctionLineText(5, 0);
    EXPECT_EQ(line.Label, c.Label);
    EXPECT_EQ(line.Races, c.Races);
    if (!c.Races.empty()) {
        if (c.RacesX == 0)
            EXPECT_EQ(line.RacesX, 18 + 30 + TextWidth(c.Label, 0) + 12);
        else
            EXPECT_EQ(line.RacesX, c.RacesX);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HullFunctionLines, ::testing::ValuesIn(LineCases),
                         [](const ::testing::TestParamInfo<LineCase>& param) { return std::string(param.param.Name); });

// The editor on a copy of the PHost sample, left in its main loop.
class PhostPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        for (const auto& entry : fs::directory_iterator(fs::path(KYREL_BINARY_DIR) / "sample-phost"))
            fs::copy_file(entry.path(), Data / entry.path().filename().string());
    }
    ScratchFolder Data;
};

// Hull 33 of the sample has six functions: two pages. Keys and plates turn them; a
// plate that cannot turn further does nothing; another hull starts on its first page.
TEST_F(PhostPanelTest, PagesTurnByKeysAndPlates) {
    std::string toHull33;
    for (int i = 0; i < 32; ++i) toHull33 += "key Right\n";
    ASSERT_EQ(RunEditor(Data.Dos(), toHull33), 3);
    ASSERT_TRUE(HullFunctions.PhostGame);
    ASSERT_EQ(Editor.CurrentHull, 33);
    EXPECT_EQ(HullFunctionPageCount(), 2);
    EXPECT_EQ(Editor.HullFunctionPage, 0);

    const std::string upPlate = Click(HullFunctionPageUpX + 7, HullFunctionPlateY + 7);
    const std::string downPlate = Click(HullFunctionPageDownX + 7, HullFunctionPlateY + 7);
    struct Step {
        std::string Script;
        int Page;
    };
    for (const Step& step : std::vector<Step>{{"key PgUp\n", 0},
                                              {upPlate, 0},
                                              {"key PgDn\n", 1},
                                              {"key PgDn\n", 1},
                                              {downPlate, 1},
                                              {upPlate, 0},
                                              {downPlate, 1},
                                              {"key PgUp\n", 0},
                                              {"key PgDn\nkey Right\nkey Left\n", 0}}) {
        SCOPED_TRACE(step.Script);
        ASSERT_EQ(ResumeMainLoop(step.Script + "idle 3\n"), 3);
        EXPECT_EQ(CountColour(20, 300, 600, 385, 0) > 0, true) << "the frame has its lines";
        EXPECT_EQ(Editor.HullFunctionPage, step.Page);
        EXPECT_EQ(Editor.PressedZone, 0);
    }
}

// The frame of a hull with one page has no page plates: a click there does nothing.
TEST_F(PhostPanelTest, OnePageHasNoPlates) {
    ASSERT_EQ(RunEditor(Data.Dos(), "key Right\n"), 3);
    ASSERT_EQ(HullFunctionPageCount(), 1);
    const auto before = platform::TheScreen().Pixels;
    ASSERT_EQ(ResumeMainLoop(Click(HullFunctionPageDownX + 7, HullFunctionPlateY + 7) + "key PgDn\nidle 3\n"), 3);
    EXPECT_EQ(platform::TheScreen().Pixels, before);
    EXPECT_EQ(Editor.HullFunctionPage, 0);
}

// A file with faults: the first showing of the folder tells them in one message that
// names the file as it is called in the folder, each line and its fault; the list is
// shown with everything the file says besides.
TEST_F(PhostPanelTest, FaultsAreToldOnceWithFileAndLines) {
    fs::remove(Data / "hullfunc.txt");
    WriteBytes(Data / "HullFunc.txt", "Initialize = Clear\r\nHull = 1\r\nFunction = Warp\r\nHull = 200\r\n"
                                      "Function = Cloak\r\nHull = 2\r\nRacesAllowed = +\r\n"
                                      "Hull = Nonexistent spaceship name of some length\r\n");
    ASSERT_EQ(RunEditor(Data.Dos(), ""), 3) << "the message waits for an answer";
    EXPECT_TRUE(HullFunctions.ErrorsTold);
    const std::string text = HullFunctionErrorText();
    // The long fault is cut so that the box (widest line + 180) stays inside the window.
    const std::string cut = "riga 8: Nessuno scafo ha un nome che comincia con 'Nonexistent spa...";
    EXPECT_EQ(text,
              "^Errori nel file HullFunc.txt|riga 3: Funzione sconosciuta: 'Warp'.|"
              "riga 4: Lo scafo 200 non esiste: gli scafi vanno da 1 a 105.|" +
                  cut + "|Le righe con errori non contano; il resto del file vale.");
    EXPECT_LE(TextWidth(cut, 0), 400);
    const auto shown = platform::TheScreen().Pixels;

    // The box on the screen is the message box of that text.
    const std::string title = "Funzioni degli scafi";
    const MessageBoxLayout layout = LayOutMessageBox(title, text, 0);
    platform::LoadScript("");
    try {
        MessageBox(title, text, 0, 8, 20);
    } catch (const platform::ProgramEnd&) {
    }
    for (int y = layout.Y; y <= layout.Y + layout.H; ++y)
        for (int x = layout.X; x <= layout.X + layout.W; ++x)
            ASSERT_EQ(shown[static_cast<size_t>(y * platform::ScreenWidth + x)],
                      platform::TheScreen().Pixels[static_cast<size_t>(y * platform::ScreenWidth + x)])
                << "at " << x << ", " << y;

    // Answered, the list shows as it would from a file without the faulty lines (every
    // trace of the box gone); the message does not come again while the folder stays.
    ResetAll();
    ASSERT_EQ(RunEditor(Data.Dos(), "idle 2\nkey Enter\nkey Right\nkey Left\nidle 3\n"), 3);
    EXPECT_EQ(Editor.CurrentHull, 1);
    EXPECT_EQ(ShownHullFunctions(2).size(), 1u);
    EXPECT_TRUE(ShownHullFunctions(1).empty());
    const auto answered = platform::TheScreen().Pixels;
    WriteBytes(Data / "HullFunc.txt", "Initialize = Clear\r\nFunction = Cloak\r\nHull = 2\r\nRacesAllowed = +\r\n");
    ResetAll();
    ASSERT_EQ(RunEditor(Data.Dos(), "key Right\nkey Left\nidle 3\n"), 3);
    ASSERT_TRUE(HullFunctions.Errors.empty());
    // As a dialog leaves it: the title bar drawn again by ShowList.
    DrawMainScreen();
    ShowList(2);
    int differ = 0, firstX = -1, firstY = -1;
    for (int i = 0; i < platform::ScreenWidth * platform::ScreenHeight; ++i)
        if (platform::TheScreen().Pixels[static_cast<size_t>(i)] != answered[static_cast<size_t>(i)] && differ++ == 0) {
            firstX = i % platform::ScreenWidth;
            firstY = i / platform::ScreenWidth;
        }
    EXPECT_EQ(differ, 0) << "the first at " << firstX << ", " << firstY;
}

// More faults than the message lists are counted.
TEST(HullFunctionErrorMessage, CountsTheFaultsItDoesNotList) {
    ResetAll();
    std::string file;
    for (int i = 0; i < 12; ++i) file += "Bogus = 1\n";
    HullFunctions.Source = ParseHullFunctionText(file, "C:\\NOWHERE\\HULLFUNC.TXT", true);
    EvaluateHullFunctions(HullFunctions.Source, HullFunctions.Hulls, HullFunctions.Errors);
    ASSERT_EQ(HullFunctions.Errors.size(), 12u);
    const std::string text = HullFunctionErrorText();
    EXPECT_NE(text.find("riga 8: Parola chiave sconosciuta: 'Bogus'.|e altri 4 errori.|"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("riga 9:"), std::string::npos);
}

}  // namespace
