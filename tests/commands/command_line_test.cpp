// The command line: one parser for the commands, the language and the host options of
// the editor, with the forms and statuses of before.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "command_support.h"
#include "commands/dump_format.h"
#include "i18n/translate.h"

namespace {

using namespace support;

TEST(CommandLine, HelpListsTheCommandsAndTheHostOptions) {
    for (const char* help : {"--help", "-h"}) {
        const RunResult run = RunKyrel({help});
        EXPECT_EQ(run.Status, 0);
        // Only the presence of each word is checked, so the wording and order of the help can
        // change freely, but dropping an option from it fails here.
        for (const char* word : {"--check", "--dump", "--build", "--diff", "--csv", "--json", "--export", "--pictures",
                                 "--lang", "--version", "--headless", "--script", "--scale", "--fullscreen",
                                 "--no-mouse", "/?"})
            EXPECT_NE(run.Out.find(word), std::string::npos) << help << " " << word;
    }
}

TEST(CommandLine, VersionPrintsTheVersion) {
    const RunResult run = RunKyrel({"--version"});
    EXPECT_EQ(run.Status, 0);
    // The whole output is compared, newline included, so this string has to change together with
    // the program's version.
    EXPECT_EQ(run.Out, "kyrel98 2.0.8\n");
}

// These runs pass no entry, so RunKyrel also checks for each of them that the editor did not
// start.
TEST(CommandLine, WrongUsageEndsWithStatusTwoAndOneLine) {
    // The rows include an unknown option, missing and surplus arguments, two commands at once and
    // scales that are zero or no number. Repeating a command is wrong even with the same folder.
    const std::vector<std::vector<std::string>> wrong = {
        {"--frobnicate"},
        {"--check"},
        {"--check", SampleFolder(), "extra"},
        {"--diff", SampleFolder()},
        {"--check", SampleFolder(), "--dump", SampleFolder()},
        {"--check", SampleFolder(), "--check", SampleFolder()},
        {"--scale", "0"},
        {"--scale=two"},
        {"--script", "s.txt"},
        {"--lang"},
    };
    for (const auto& arguments : wrong) {
        const RunResult run = RunKyrel(arguments);
        EXPECT_EQ(run.Status, 2) << arguments.front();
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
        // Empty output also shows that the line is judged before a command runs: in the row with
        // --check and then --dump, the valid first half must print nothing.
        EXPECT_EQ(run.Out, "");
    }
}

// The command line as other Unix tools behave: "--" ends the options (also before a
// command's values), only the languages the program has, files named as given with the
// reason in words, counts in the right number.
TEST(CommandLine, BehavesAsUnixToolsDo) {
    TempFolder temp;
    fs::copy(SampleFolder(), temp.Path("--odd"));
    const std::string missing = temp.Path("nodump.txt");
    struct Case {
        std::vector<std::string> Arguments;
        int Status;
        std::string Out, Err;  // a text each must hold ("" holds in any)
    };
    const std::vector<Case> cases = {
        {{"--check", "--", temp.Path("--odd")}, 0, "0 errori, 0 avvisi, 0 note.", ""},
        {{"--check", "--", "--odd"}, 2, "", "La cartella --odd non esiste."},
        {{"--diff", "--", temp.Path("--odd"), SampleFolder()}, 0, "", ""},
        {{"--lang", "english", "--check", SampleFolder()}, 2, "", "--lang english: le lingue sono it, de, en."},
        {{"--lang", "xx"}, 2, "", "le lingue sono it, de, en"},
        {{"--diff", missing, SampleFolder()}, 2, "", "Impossibile leggere " + missing + ": file non trovato."},
        {{"--check", SampleFolder() + "/HULLSPEC.DAT"}, 2, "", "HULLSPEC.DAT è un file, non una cartella."},
        {{"--lang", "en", "--check", SampleFolder() + "/HULLSPEC.DAT"}, 2, "", "HULLSPEC.DAT is a file, not a folder."},
        // A file where a command's output folder should go.
        {{"--lang", "it", "--csv", SampleFolder(), missing + "-file"}, 2, "", missing + "-file è un file, non una cartella."},
        {{"--lang", "en", "--pictures", SampleFolder(), missing + "-file"}, 2, "", "-file is a file, not a folder."},
        {{"--lang", "it", "--build", missing + "-dump", missing + "-file"}, 2, "", "-file è un file, non una cartella."},
        // A folder where a command's output file should go.
        {{"--lang", "it", "--html", SampleFolder(), temp.Path("--odd")}, 2, "", "--odd è una cartella, non un file."},
        {{"--lang", "en", "--dump", SampleFolder(), temp.Path("--odd")}, 2, "", "--odd is a folder, not a file."},
    };
    std::ofstream(missing + "-file") << "x";
    std::ofstream(missing + "-dump") << commands::DumpText(SampleImage());
    for (const Case& c : cases) {
        const RunResult run = RunKyrel(c.Arguments);
        std::string name;
        for (const std::string& a : c.Arguments) name += a + " ";
        EXPECT_EQ(run.Status, c.Status) << name << run.Err;
        EXPECT_NE(run.Out.find(c.Out), std::string::npos) << name << ":\n" << run.Out;
        EXPECT_NE(run.Err.find(c.Err), std::string::npos) << name << ":\n" << run.Err;
        EXPECT_EQ(run.Err.find("C:\\"), std::string::npos) << name << run.Err;
        EXPECT_EQ(run.Err.find("errore 5"), std::string::npos) << name << run.Err;
    }
    i18n::SetInterfaceLanguage("it");
    // One of each: the singular.
    commands::ListImage image = SampleImage();
    image.List.Hulls[12].SetPictureNumber(152);
    CorrectFiller(image.List);
    WriteHostListFiles(temp.Path("one"), EncodeShipList(image.List));
    EXPECT_NE(RunKyrel({"--check", temp.Path("one")}).Out.find("0 errori, 1 avviso, 0 note."), std::string::npos);
}

TEST(CommandLine, WithoutACommandTheEditorRunsWithTheHostOptionsAndItsFolder) {
    bool ran = false;
    std::string tail;
    // After "--" an argument is a folder even when it is spelled like a command, so "--check" runs
    // no check here. The tail is read inside the entry, where the editor would read it.
    const RunResult run = RunKyrel({"--headless", "--no-mouse", "-odd-folder", "/?", "--", "--check"}, [&] {
        ran = true;
        tail = platform::CommandTail();
    });
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_TRUE(ran);
    // Folders of any name reach the program as DOS paths; the switch stays as it is.
    EXPECT_NE(tail.find("\\-odd-folder /? "), std::string::npos) << tail;
    EXPECT_NE(tail.find("\\--check"), std::string::npos) << tail;
}

TEST(CommandLine, LangSetsTheInterfaceLanguageBeforeTheCommandRuns) {
    const RunResult run = RunKyrel({"--lang", "it", "--check", SampleFolder()});
    EXPECT_EQ(run.Status, 0);
    // The language is state of the process and outlasts the run, which is why it can be asked for
    // after RunKyrel has returned.
    EXPECT_EQ(i18n::InterfaceLanguage(), "it");
    EXPECT_NE(run.Out.find("errori"), std::string::npos);
}

}  // namespace

namespace {

using namespace support;

// The real program, without a display: a command opens no window.
TEST(CommandLine, TheProgramRunsACommandWithoutADisplay) {
    TempFolder temp;
    // The env command removes both display variables for the child alone. Output and errors go to
    // separate files so that each can be compared by itself.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(KYREL_EXECUTABLE) + " --dump " +
                                SampleFolder() + " > " + temp.Path("out.txt") + " 2> " + temp.Path("err.txt");
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code. WEXITSTATUS has a meaning only when
    // WIFEXITED is true, so this check has to stop the test.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadText(temp.Path("err.txt"));
    // The text must equal what DumpText gives within this process, byte for byte, so a stray
    // message on standard output would fail the test.
    EXPECT_EQ(ReadText(temp.Path("out.txt")), commands::DumpText(SampleImage()));
    EXPECT_EQ(ReadText(temp.Path("err.txt")), "");
}

}  // namespace
