// The export box: the file as it writes it (code page 437, CR LF, replaced only when the
// user says so), the names it refuses, and a file that cannot be written.
#include "editor/export_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "editor/dialog_test_support.h"
#include "editor/editor_state.h"
#include "editor/list_screen_fixture.h"
#include "editor/status_message.h"
#include "platform/platform.h"
#include "window_library/message_box.h"
#include "shiplist/text_export.h"

namespace {

using fixture::Bytes;

class ExportBoxTest : public fixture::ScreenListTest {
protected:
    void SetUp() override {
        fixture::ScreenListTest::SetUp();
        fixture::PutExportedHull();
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

};

TEST_F(ExportBoxTest, TheDialogWritesCp437WithCrLfAndReplacesTheFileWhenTold) {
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
TEST_F(ExportBoxTest, RefusesTheNamesOfTheGamesFiles) {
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
TEST_F(ExportBoxTest, RefusesThePhostHullFunctionFiles) {
    const Bytes phost = {'%', ' ', 'h', 'u', 'l', 'l', 'f', 'u', 'n', 'c', '\n'};
    for (const char* name : {"hullfunc.txt", "SHIPLIST.TXT"}) {
        Data.Write(name, phost);
        Export("click 300 192\ntype " + Data.Dos() + name + "\nkey Enter\nidle 5\nkey Enter\n");
        EXPECT_EQ(Data.Read(name), phost) << name;
    }
    Export("key Enter\nidle 5\nkey Enter\nidle 3\nkey Enter\n");  // the offered SHIPLIST.TXT
    EXPECT_EQ(Data.Read("SHIPLIST.TXT"), phost);
}

TEST_F(ExportBoxTest, NoNameWritesNothing) {
    Export("key Esc\n");
    EXPECT_FALSE(Data.Has("SHIPLIST.TXT"));
}

TEST_F(ExportBoxTest, AFileThatCannotBeWrittenIsToldAndTheProgramGoesOn) {
    const std::string name = Data.Dos() + "MISSING\\LIST.TXT";
    // Two prompt lines put the field at y 185; the second Enter answers the message.
    Export("click 300 192\ntype " + name + "\nkey Enter\nidle 5\nkey Enter\n");
    EXPECT_FALSE(std::filesystem::exists(Data.Host("MISSING")));
    for (int poll = 0; poll < 20; ++poll)
        EXPECT_NE(platform::ReadKey(), "\r") << "the message box did not take its Enter";
}

// In a PHost game the offered name is one no host reads (SHIPLIST.TXT would hide
// hullfunc.txt from PHost), and the box says why.
TEST_F(ExportBoxTest, InAPhostGameTheOfferedNameIsOneNoHostReads) {
    Data.Write("hullfunc.txt", Bytes{'H', 'u', 'l', 'l', ' ', '=', ' ', '1', '\n'});
    const std::string shot = Data.Host("box.png");
    Export("idle 3\nshot " + shot + "\nkey Enter\n");
    EXPECT_FALSE(Data.Has("SHIPLIST.TXT"));
    const Bytes file = Data.Read("HULLLIST.TXT");
    EXPECT_EQ(std::string(file.begin(), file.end()), Joined(ExportLines()));
}

// A name that leads to a list file, by a symbolic link or as a hard link, is refused as
// the file's own name is: "Sostituirlo ?" is never reached.
TEST_F(ExportBoxTest, LinksAndHardLinksOfTheListFilesAreRefused) {
    fixture::WriteList(Data, fixture::MakeList());
    const Bytes hulls = Data.Read("HULLSPEC.DAT"), engines = Data.Read("ENGSPEC.DAT");
    std::filesystem::create_symlink("HULLSPEC.DAT", Data.Host("link.txt"));
    std::filesystem::create_hard_link(Data.Host("ENGSPEC.DAT"), Data.Host("hard.txt"));
    for (const char* name : {"link.txt", "hard.txt"}) {
        Export("click 300 192\ntype " + Data.Dos() + name + "\nkey Enter\nidle 5\nkey Enter\nidle 3\nkey S\n");
        for (int poll = 0; poll < 10; ++poll) platform::ReadKey();
    }
    EXPECT_EQ(Data.Read("HULLSPEC.DAT"), hulls);
    EXPECT_EQ(Data.Read("ENGSPEC.DAT"), engines);
    EXPECT_TRUE(std::filesystem::is_symlink(Data.Host("link.txt")));
}

// A name that is a folder is said to be one (not the system's "access denied"), for both
// exports; a written export says where it went in the status line.
TEST_F(ExportBoxTest, AFolderIsToldAsOneAndAWrittenExportSaysWhereItWent) {
    struct Case {
        const char* What;
        void (*Run)();
        const char* OfferedName;
    };
    const Case cases[] = {
        {"text", &ExportText, "SHIPLIST.TXT"},
        {"web page", &ExportPage, "shiplist.html"},
    };
    std::filesystem::create_directory(Data.Host("SUB"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ForgetStatusMessage();
        const std::string folder = Data.Dos() + "SUB";
        // The script runs dry while the message waits: it stays on the screen.
        EXPECT_FALSE(dialog_test::RunDialog(c.Run, "click 300 192\ntype " + folder + "\nkey Enter\nidle 5\n"));
        const std::string text = "Impossibile esportare la lista delle navi.|^" + folder + " è una cartella, non un file.";
        const MessageBoxLayout box = LayOutMessageBox("Errore", platform::Utf8ToCp437(text), 0);
        const auto& colours = Library.ColourScheme;
        EXPECT_TRUE(dialog_test::ShowsText("Impossibile esportare la lista delle navi.", box.X + 80, box.Y + 45,
                                           colours.Text, 1, colours.Face));
        EXPECT_TRUE(std::filesystem::is_directory(Data.Host("SUB")));
        EXPECT_EQ(Editor.StatusMessage, "");

        EXPECT_TRUE(dialog_test::RunDialog(c.Run, "key Enter\n"));
        ASSERT_TRUE(Data.Has(c.OfferedName));
        EXPECT_EQ(Editor.StatusMessage, FittedStatusText("Esportata in " + std::string(Data.Host(c.OfferedName))));
    }
}

}  // namespace
