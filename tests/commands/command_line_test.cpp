// The command line: one parser for the commands, the language and the host options of
// the editor, with the forms and statuses of before.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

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
