// The text export: its exact lines. (The file as the export box writes it is the
// editor's: tests/editor/export_box_test.cpp.)
#include "shiplist/text_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "list_fixture.h"
#include "shiplist/hull_functions.h"

namespace {

using fixture::Bytes;

// Compares the text export, line by line, with what the program should print. The setup puts a
// known hull into the global list, ExportLines turns the whole list into lines, and Block cuts out
// the lines of one hull. The last test also changes the global HullFunctions, which decides
// whether abilities or PHost functions are listed, and puts it back before it ends.
class TextExportTest : public fixture::ListTest {
protected:
    void SetUp() override {
        // The base setup comes first, so that the sample hull goes into the state it leaves
        // behind.
        fixture::ListTest::SetUp();
        fixture::PutExportedHull();
    }

    // The block of hull n: from its "Scafo:" line to its separator.
    static std::vector<std::string> Block(const std::vector<std::string>& lines, int hull) {
        // Hulls are counted by their place in the export, not by the number printed, so Block
        // relies on one "Scafo:" line per hull, in order.
        int seen = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind("Scafo:", 0) == 0 && ++seen == hull) {
                const auto end =
                    std::find(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end(), Separator);
                // One past the separator, so the block includes it: a hull without abilities gives
                // 15 + 1 = 16 lines.
                return {lines.begin() + static_cast<std::ptrdiff_t>(i), end + 1};
            }
        }
        // A hull that is not there gives an empty block, which fails the size checks of the
        // callers that make one.
        return {};
    }

    inline static const std::string Separator = std::string(62, '-');
};

TEST_F(TextExportTest, AHullBlockLineByLine) {
    // Values start at column 24: "Scafo:" has 6 characters and 18 blanks follow. The 20-letter
    // name is padded to its stored 30.
    const std::vector<std::string> expected = {
        "Scafo:" + std::string(18, ' ') + "Medium Deep Space Fr" + std::string(10, ' ') + "  n\xF8 5",
        "Tecnologia:             3",
        "Immagine associata:     12",
        "Numero di motori:       2",
        "Massa dello scafo:      150 KTs",
        "Capacit\x85"
        " di carico:    -1 KTs",  // the minus sign takes the blank's place
        "Riserva di carburante:  260 KTs",
        "Equipaggio:             180",
        "Armi a raggi:           4 Max",
        "Rampe di lancio:        0 Max",
        "Tubi lancia-siluri:     2 Max",
        "Tritanio:               60 KTs",
        "Duranio:                30 KTs",
        "Molibdeno:              25 KTs",
        "Costo:                  140 MCs",
        Separator,
    };
    EXPECT_EQ(Block(ExportLines(), 5), expected);
}

TEST_F(TextExportTest, HeaderThenOneBlockPerHull) {
    const std::vector<std::string> lines = ExportLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Kyrel 98 ver. 2.00.008");
    EXPECT_EQ(lines[1], Separator);
    // One separator under the header and one after each of the 105 hulls.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), Separator), 106);
    // 15 lines and a separator per hull, and the 38 ability lines of the game's hulls.
    EXPECT_EQ(lines.size(), 2u + 105u * 16u + 38u);
    // Hull 105 was never given a name, so its 30 stored zero bytes are exported as they are, not
    // as blanks.
    EXPECT_EQ(Block(lines, 105).front(),
              "Scafo:" + std::string(18, ' ') + std::string(30, '\0') + "  n\xF8 105");
}

TEST_F(TextExportTest, AbilityLinesFollowTheFigures) {
    const std::string label = "Abilit\x85 speciale:" + std::string(7, ' ');
    struct Case {
        int Hull;
        std::vector<std::string> Abilities;
    };
    // The text of hull 64 is split before the C because C is a hex digit and would otherwise be
    // taken into the \xF8 escape.
    for (const Case& c :
         {Case{44, {"Dispositivo di occultamento", "Acceleratore gravitonico"}},
          Case{96, {"Bioscanner parziale sui pianeti", "Produce carburante viaggiando nello spazio"}},
          Case{64,
               {"Riscalda i pianeti fino a 100\xF8"
                "C"}},
          Case{10, {}}}) {
        const std::vector<std::string> block = Block(ExportLines(), c.Hull);
        ASSERT_EQ(block.size(), 16 + c.Abilities.size()) << "hull " << c.Hull;
        for (std::size_t i = 0; i < c.Abilities.size(); ++i) EXPECT_EQ(block[15 + i], label + c.Abilities[i]);
        EXPECT_EQ(block.back(), Separator);
    }
}

// A PHost game lists the hull's functions, as PHost evaluates them, where a HOST game
// lists the host 3.22 abilities; a HOST game's export stays as it was.
TEST_F(TextExportTest, APhostGameListsItsFunctions) {
    // Kept from before the switch to PHost, to compare with the export once the state is put back.
    const std::vector<std::string> host = ExportLines();
    HullFunctions.PhostGame = true;
    HullFunctions.Source = ParseHullFunctionText("Hull = 44\nFunction = Cloak\nRacesAllowed = - +3\nFunction = Tow\n"
                                                 "RacesAllowed = +8 -2\nLevel = 2-4\nFunction = Commander\n"
                                                 "RacesAllowed = +\nAssignTo = Ship\nFunction = Academy\nRacesAllowed = 4\n",
                                                 "HULLFUNC.TXT", true);
    // The defaults must be in place before the text is evaluated on top of them. The gravitonic
    // line expected below comes from them, as the text does not mention it.
    LoadDefaultHullFunctions(HullFunctions.Hulls);
    std::vector<HullFunctionError> errors;
    EvaluateHullFunctions(HullFunctions.Source, HullFunctions.Hulls, errors);
    const std::string label = "Funzione PHost:" + std::string(9, ' ');
    std::vector<std::string> block = Block(ExportLines(), 44);
    // 15 figures, 5 functions and the separator.
    ASSERT_EQ(block.size(), 21u);
    EXPECT_EQ(std::vector<std::string>(block.begin() + 15, block.end() - 1),
              (std::vector<std::string>{
                  label + "Acceleratore gravitonico (tutte le razze)",
                  label + "Dispositivo di occultamento (razze 3)",
                  label + "Raggio traente (dipende dalla configurazione; aggiunta a: razze 8; tolta a: razze 2)",
                  label + "Nave comando, livelli da 2 a 4 (tutte le razze)",
                  label + "Accademia: esperienza quadrupla (alle navi nuove di: razze 4)",
              }));
    EXPECT_EQ(std::count_if(host.begin(), host.end(), [](const std::string& l) { return l.rfind("Funzione", 0) == 0; }), 0);

    // With pconfig.src, who has it.
    HullFunctions.Config = ParsePhostConfig("AllowOneEngineTowing = Yes\n", "PCONFIG.SRC");
    // Only the configuration has changed and nothing is evaluated again, so ExportLines applies it
    // while writing. Towing is now settled for everyone; adding race 8 changes nothing and
    // removing race 2 leaves the other ten.
    block = Block(ExportLines(), 44);
    EXPECT_EQ(block[17], label + "Raggio traente (razze 1, 3, 4, 5, 6, 7, 8, 9, 10, 11)");
    HullFunctions.Config = PhostConfig{};

    // Resets the whole state, so that later tests find a HOST game again.
    HullFunctions = HullFunctionState{};
    EXPECT_EQ(ExportLines(), host);
}

}  // namespace
