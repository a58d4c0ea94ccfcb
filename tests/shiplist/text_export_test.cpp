// The text export: its exact lines, and the file as the export dialog writes it.
#include "shiplist/text_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "list_fixture.h"

namespace {

using fixture::Bytes;

class TextExportTest : public fixture::ListTest {
protected:
    void SetUp() override {
        fixture::ListTest::SetUp();
        HullRecord& hull = ShipList.Hulls[5];
        hull.SetName("Medium Deep Space Fr");  // 20 characters
        hull.SetPictureNumber(12);
        hull.SetTechLevel(3);
        hull.SetEngineCount(2);
        hull.SetMass(150);
        hull.SetCargo(-1);
        hull.SetFuelTank(260);
        hull.SetCrew(180);
        hull.SetMaxBeams(4);
        hull.SetFighterBays(0);
        hull.SetMaxLaunchers(2);
        hull.SetTritanium(60);
        hull.SetDuranium(30);
        hull.SetMolybdenum(25);
        hull.SetCost(140);
    }

    // The block of hull n: from its "Scafo:" line to its separator.
    static std::vector<std::string> Block(const std::vector<std::string>& lines, int hull) {
        int seen = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind("Scafo:", 0) == 0 && ++seen == hull) {
                const auto end =
                    std::find(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end(), Separator);
                return {lines.begin() + static_cast<std::ptrdiff_t>(i), end + 1};
            }
        }
        return {};
    }

    // Exports through the dialog on a script; a dialog left waiting fails the test.
    void Export(const std::string& script) {
        platform::LoadScript(script);
        try {
            ExportText();
        } catch (const platform::ProgramEnd& end) {
            ADD_FAILURE() << "the export waited for input; status " << end.Status;
        } catch (const platform::Failure& failure) {
            ADD_FAILURE() << "a failure reached the caller: " << failure.what();
        }
    }

    static std::string Joined(const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& line : lines) text += line + "\r\n";
        return text;
    }

    inline static const std::string Separator = std::string(62, '-');
};

TEST_F(TextExportTest, AHullBlockLineByLine) {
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
    EXPECT_EQ(std::count(lines.begin(), lines.end(), Separator), 106);
    // 15 lines and a separator per hull, and the 38 ability lines of the game's hulls.
    EXPECT_EQ(lines.size(), 2u + 105u * 16u + 38u);
    EXPECT_EQ(Block(lines, 105).front(),
              "Scafo:" + std::string(18, ' ') + std::string(30, '\0') + "  n\xF8 105");
}

TEST_F(TextExportTest, AbilityLinesFollowTheFigures) {
    const std::string label = "Abilit\x85 speciale:" + std::string(7, ' ');
    struct Case {
        int Hull;
        std::vector<std::string> Abilities;
    };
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

TEST_F(TextExportTest, TheDialogWritesCp437WithCrLfAndReplacesTheFileWhenTold) {
    // An older, longer export of that name (PHost's own shiplist.txt is refused, below).
    const std::string header = "Kyrel 98 ver. 1.00\r\n";
    Bytes older(header.begin(), header.end());
    older.resize(200000, 'x');
    Data.Write("SHIPLIST.TXT", older);
    Export("key Enter\nidle 3\nkey N\n");  // the offered name; "No" to replacing it
    EXPECT_EQ(Data.Read("SHIPLIST.TXT"), older);
    Export("key Enter\nidle 3\nkey Enter\n");     // "Si": replace it
    Bytes file = Data.Read("SHIPLIST.TXT");
    EXPECT_EQ(std::string(file.begin(), file.end()), Joined(ExportLines()));
    EXPECT_NE(std::find(file.begin(), file.end(), 0x85), file.end()) << "the a grave as one byte";

    ShipList.Hulls[5].SetName("Short");
    ShipList.Hulls[5].SetMass(5);  // two digits fewer: the second file is shorter
    Export("key Enter\nidle 3\nkey Enter\n");
    file = Data.Read("SHIPLIST.TXT");
    EXPECT_EQ(std::string(file.begin(), file.end()), Joined(ExportLines()));
}

// A text never replaces a file of the game, whatever the case of the name typed; the
// refusal is told and the program goes on.
TEST_F(TextExportTest, RefusesTheNamesOfTheGamesFiles) {
    for (const char* name : {"HULLSPEC.DAT", "truehull.dat", "EngSpec.Dat", "TORPSPEC.DAT", "BEAMSPEC.DAT",
                             "RACE.NM", "hconfig.hst", "RESOURCE.PLN"}) {
        Data.Write(name, Bytes{1, 2, 3});
        Export("click 300 192\ntype " + Data.Dos() + name + "\nkey Enter\nidle 5\nkey Enter\n");
        EXPECT_EQ(Data.Read(name), (Bytes{1, 2, 3})) << name;
        for (int poll = 0; poll < 10; ++poll) EXPECT_NE(platform::ReadKey(), "\r") << "the refusal took its Enter";
    }
}

// Nor the files a PHost game takes its hull functions from: a hullfunc.txt, and a
// shiplist.txt that is not an earlier export (the offered name).
TEST_F(TextExportTest, RefusesThePhostHullFunctionFiles) {
    const Bytes phost = {'%', ' ', 'h', 'u', 'l', 'l', 'f', 'u', 'n', 'c', '\n'};
    for (const char* name : {"hullfunc.txt", "SHIPLIST.TXT"}) {
        Data.Write(name, phost);
        Export("click 300 192\ntype " + Data.Dos() + name + "\nkey Enter\nidle 5\nkey Enter\n");
        EXPECT_EQ(Data.Read(name), phost) << name;
    }
    Export("key Enter\nidle 5\nkey Enter\nidle 3\nkey Enter\n");  // the offered SHIPLIST.TXT
    EXPECT_EQ(Data.Read("SHIPLIST.TXT"), phost);
}

TEST_F(TextExportTest, NoNameWritesNothing) {
    Export("key Esc\n");
    EXPECT_FALSE(Data.Has("SHIPLIST.TXT"));
}

TEST_F(TextExportTest, AFileThatCannotBeWrittenIsToldAndTheProgramGoesOn) {
    const std::string name = Data.Dos() + "MISSING\\LIST.TXT";
    // Two prompt lines put the field at y 185; the second Enter answers the message.
    Export("click 300 192\ntype " + name + "\nkey Enter\nidle 5\nkey Enter\n");
    EXPECT_FALSE(std::filesystem::exists(Data.Host("MISSING")));
    for (int poll = 0; poll < 20; ++poll)
        EXPECT_NE(platform::ReadKey(), "\r") << "the message box did not take its Enter";
}

}  // namespace
