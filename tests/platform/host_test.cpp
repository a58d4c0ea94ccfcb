// The host: options, running the program to its exit status, external programs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// --- Options ---------------------------------------------------------------------------

TEST(ParseHostOptionsTest, TakesOutTheHostOptionsAndLeavesTheRestInOrder) {
    // The program's path and the words that are no host options stay in ProgramArguments in their
    // order. A value may follow as the next word ("--script s.txt") or after an equals sign
    // ("--scale=3").
    const HostOptions o = ParseHostOptions(
        {"/home/me/vgap", "--headless", "--script", "s.txt", "/?", "--scale=3", "--no-mouse", "x", "--fullscreen"});
    EXPECT_TRUE(o.Headless);
    EXPECT_EQ(o.ScriptFile, "s.txt");
    EXPECT_EQ(o.Scale, 3);
    EXPECT_TRUE(o.NoMouse);
    EXPECT_TRUE(o.Fullscreen);
    EXPECT_FALSE(o.Help);
    EXPECT_EQ(o.ProgramArguments, (std::vector<std::string>{"/home/me/vgap", "/?", "x"}));
}

TEST(ParseHostOptionsTest, EverythingAfterADoubleDashGoesToTheProgram) {
    // The first word is parsed like the others, so "--scale 2" counts here even without a program
    // path before it. The double dash itself is dropped, and "--help" after it leaves Help false.
    const HostOptions o = ParseHostOptions({"--scale", "2", "--", "--help", "-x"});
    EXPECT_EQ(o.Scale, 2);
    EXPECT_FALSE(o.Help);
    EXPECT_EQ(o.ProgramArguments, (std::vector<std::string>{"--help", "-x"}));
}

TEST(ParseHostOptionsTest, BadOptionsAreRefusedWithAMessage) {
    // The cases cover an unknown option, a missing or empty value, a scale outside the range (0
    // and 17), a scale that is not wholly a number ("two", "2x"), and a script without a headless
    // run.
    const std::vector<std::vector<std::string>> bad = {
        {"--frobnicate"}, {"--scale"}, {"--scale", "0"}, {"--scale", "17"}, {"--scale=two"},
        {"--scale", "2x"}, {"--headless", "--script"}, {"--script", "s.txt"},  // script without --headless
        {"--headless", "--script="},
    };
    for (const auto& arguments : bad) {
        // The words are joined only to show in a failure message which case was accepted.
        std::string joined;
        for (const auto& a : arguments) joined += a + " ";
        EXPECT_THROW(ParseHostOptions(arguments), std::invalid_argument) << joined;
    }
}

// --- RunHost in the process --------------------------------------------------------------

int RunWith(std::vector<std::string> arguments, const std::function<void()>& entry,
        const BackendFactory& factory = nullptr) {
    // RunHost receives a C argument vector, so the program name goes in as argv[0] and the callers
    // pass only what follows it.
    arguments.insert(arguments.begin(), "kyrel98");
    std::vector<char*> argv;
    // The pointers lead into the strings of arguments, which must not change or grow from here
    // until RunHost returns.
    for (std::string& a : arguments) argv.push_back(a.data());
    // The closing null follows the C convention for argv. It is not counted, since the count comes
    // from arguments and not from argv.
    argv.push_back(nullptr);
    return RunHost(static_cast<int>(arguments.size()), argv.data(), entry, factory);
}

// A folder that lasts as long as the object: the constructor makes it under the system's temporary
// folder and the destructor removes it with its contents. Tests that need files in it must
// therefore keep the object alive.
struct TempFolder {
    fs::path Path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "kyrel-host-XXXXXX").string();
        Path = mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(Path); }
    std::string Write(const std::string& name, const std::string& text) const {
        // Binary mode keeps carriage returns and code page bytes as given. The unnamed stream
        // closes at the end of this statement, so the file is complete before its path is
        // returned.
        std::ofstream(Path / name, std::ios::binary) << text;
        return (Path / name).string();
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// Three ways to end give three statuses: a plain return gives 0, ProgramEnd gives the number it
// carries, and a headless run with no input left gives 3.
TEST(RunHostTest, TheStatusIsZeroWhenTheProgramReturnsAndProgramEndsOtherwise) {
    EXPECT_EQ(RunWith({"--headless"}, [] {}), 0);
    EXPECT_EQ(RunWith({"--headless"}, [] { throw ProgramEnd{1}; }), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunWith({"--headless"}, [] {
                  // The loop has no exit of its own, so the test finishes only because ReadKey
                  // ends the run.
                  for (;;) ReadKey();  // no script: ends after the grace
              }),
              3);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("ran out of input"), std::string::npos);
}

TEST(RunHostTest, HelpListsTheHostOptionsAndPointsToTheProgramsOwnUsage) {
    // The flag shows whether the entry was called. Help has to end with status 0 without starting
    // the program.
    bool ran = false;
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunWith({"--help"}, [&] { ran = true; }), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(ran);
    for (const char* word : {"--headless", "--script", "--scale", "--fullscreen", "--no-mouse", "/?"})
        EXPECT_NE(out.find(word), std::string::npos) << word;
}

TEST(RunHostTest, BadUsageEndsWithStatusTwoBeforeTheProgramStarts) {
    TempFolder folder;
    const std::string badScript = folder.Write("bad.txt", "key Enter\n\nkey Enter\nkey Bogus\n");
    bool ran = false;
    const auto entry = [&] { ran = true; };

    testing::internal::CaptureStderr();
    EXPECT_EQ(RunWith({"--scale", "x"}, entry), 2);
    EXPECT_EQ(RunWith({"--headless", "--script", badScript}, entry), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("line 4"), std::string::npos) << err;

    // The capture is restarted for the missing script, and its text is then dropped: only the
    // status matters there, whatever the message says.
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunWith({"--headless", "--script", (folder.Path / "missing.txt").string()}, entry), 2);
    testing::internal::GetCapturedStderr();
    // One flag serves all three runs, so this single check covers each of them.
    EXPECT_FALSE(ran);
}

TEST(RunHostTest, WithoutAWindowAndWithoutHeadlessItAsksForOneOrTheOther) {
    bool ran = false;
    HostOptions seen;
    testing::internal::CaptureStderr();
    // A factory that returns null stands for a machine where no window can be opened. It is still
    // given the parsed options, which the test copies to check that scale and fullscreen reach it.
    const int status = RunWith({"--scale", "3", "--fullscreen"}, [&] { ran = true; },
                           [&](const HostOptions& o) -> std::unique_ptr<Backend> {
                               seen = o;
                               return nullptr;
                           });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_FALSE(ran);
    EXPECT_EQ(seen.Scale, 3);
    EXPECT_TRUE(seen.Fullscreen);
    EXPECT_NE(err.find("schermo"), std::string::npos);
    EXPECT_NE(err.find("--headless"), std::string::npos);
    // Exactly one line break means the whole message is a single finished line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

TEST(RunHostTest, TheProgramSeesItsCommandTailItsScriptAndItsMouseDriver) {
    TempFolder folder;
    const std::string script = folder.Write("s.txt", "key Alt+X\n");
    std::string tail, key;
    // The vector starts with ones, so the zeros checked below can only come from ReadMouseVector,
    // which reports no driver because of --no-mouse.
    InterruptVector vector{1, 1, 1};
    // The host options are taken out before the program sees its tail, so only the path and "/?"
    // are left.
    const int status = RunWith({"--headless", "--no-mouse", "--script", script, "/home/me/vgap", "/?"}, [&] {
        tail = CommandTail();
        vector = ReadMouseVector();
        key = ReadKey();
    });
    EXPECT_EQ(status, 0);
    // The path becomes a DOS path on drive C with backslashes, while the slash of "/?" stays
    // because it marks a switch.
    EXPECT_EQ(tail, "C:\\home\\me\\vgap /?");
    EXPECT_EQ(vector.Segment, 0);
    EXPECT_EQ(vector.Offset, 0);
    // Alt+X arrives as an extended key, a zero byte and then 0x2D. The length 2 is given because a
    // string built from the bare literal would stop at the zero.
    EXPECT_EQ(key, std::string("\0\x2D", 2));
}

TEST(RunHostTest, AFailureThatEscapesTheProgramEndsWithStatusOne) {
    testing::internal::CaptureStderr();
    // The exception must not leave RunHost: it becomes status 1, and the message carries the error
    // number 53 of FileNotFound.
    EXPECT_EQ(RunWith({"--headless"}, [] { throw Failure(FileNotFound, "File not found", "C:\\X"); }), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("53"), std::string::npos);
}

// --- The real executable -----------------------------------------------------------------

struct Outcome {
    // The value -1 stays when the command could not be started, and it is also used when the
    // command did not exit normally. A real exit status is 0 to 255, so the two cannot be
    // confused.
    int Status = -1;
    std::string Output;
};

// Runs a command through the shell and gathers its standard output and error output together. In
// "cd x && program" the added redirection applies to the last command only, which is the program
// under test.
Outcome Shell(const std::string& command) {
    Outcome outcome;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return outcome;
    char buffer[4096];
    // Reading goes on until fread returns 0, that is, until the output ends, so the program cannot
    // stall on a full pipe while pclose waits for it. Appending by length keeps zero bytes.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.Output.append(buffer, n);
    const int status = pclose(pipe);
    outcome.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

TEST(ExecutableTest, WithoutADisplayItSaysSoInOneLineAndEndsWithStatusTwo) {
    // Taking these variables out of the environment hides a display that the machine running the
    // tests may have, and a video driver chosen for SDL. If the program hangs, timeout ends it
    // with status 124, which fails the check on 2.
    const Outcome o = Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 " +
                            std::string(KYREL_EXECUTABLE));
    EXPECT_EQ(o.Status, 2) << o.Output;
    EXPECT_NE(o.Output.find("--headless"), std::string::npos) << o.Output;
    EXPECT_EQ(std::count(o.Output.begin(), o.Output.end(), '\n'), 1) << o.Output;
}

TEST(ExecutableTest, AHeadlessRunWithAShotWritesTheScreenAndEndsWhenTheScriptRunsDry) {
    TempFolder folder;
    folder.Write("s.txt", "# let the program draw, then take a picture\nidle 20\nshot screen.png\n");
    // The program runs inside the folder, so the relative names s.txt and screen.png are found and
    // written there. Status 3 is the expected end, as the script stops after the shot and the
    // program still wants input.
    const Outcome o = Shell("cd '" + folder.Path.string() + "' && timeout 120 " + KYREL_EXECUTABLE +
                            " --headless --script s.txt '" + folder.Path.string() + "'");
    EXPECT_EQ(o.Status, 3) << o.Output;
    std::ifstream png(folder.Path / "screen.png", std::ios::binary);
    ASSERT_TRUE(png) << o.Output;
    // The 24 bytes are the 8 of the PNG signature, 4 of chunk length, 4 of chunk name, 4 of width
    // and 4 of height. The size expected below is 0x0280 by 0x01E0, which is 640 by 480.
    std::string header(24, '\0');
    png.read(header.data(), 24);
    EXPECT_EQ(header.substr(0, 8), "\x89PNG\r\n\x1A\n");
    // IHDR: width and height, big-endian, right after the chunk's length and name.
    EXPECT_EQ(header.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\xE0", 8));
}

// --- External programs -------------------------------------------------------------------

class FakeWindow : public Backend {
public:
    void Poll() override {}
    // Counting the calls lets a test tell a window hidden and shown once from one left hidden or
    // handled twice.
    void Suspend() override { ++Suspended; }
    void Resume() override { ++Resumed; }
    int Suspended = 0, Resumed = 0;
};

// Each test works with its own temporary folder as the current directory, so files named without a
// path are looked up and created there.
class ExternalProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlatform();
        oldCwd_ = fs::current_path();
        fs::current_path(folder_.Path);
    }
    void TearDown() override {
        // The old directory comes back here, before folder_ is destroyed and its folder deleted,
        // so the process is not left in a directory that no longer exists.
        fs::current_path(oldCwd_);
        ResetPlatform();
    }
    std::string MakeExecutable(const std::string& name, const std::string& body) {
        // The first line names the interpreter by its full path, so the script can be started
        // directly and does not depend on PATH for its shell.
        const std::string path = folder_.Write(name, "#!/bin/sh\n" + body);
        chmod(path.c_str(), 0755);
        return path;
    }
    TempFolder folder_;
    fs::path oldCwd_;
};

TEST_F(ExternalProgramTest, OrdinaryCommandLinesRunWithoutAShell) {
    // The result tells whether the program could be started, not how it ended. That is why "false"
    // counts as success while an unknown name or a blank line does not.
    EXPECT_TRUE(RunExternalProgram("true"));
    EXPECT_TRUE(RunExternalProgram("false"));  // it started; its own status is its business
    EXPECT_FALSE(RunExternalProgram("no-such-program-anywhere"));
    EXPECT_FALSE(RunExternalProgram("   "));
    // Shell syntax is no syntax here: the words reach the program as they are.
    EXPECT_TRUE(RunExternalProgram("touch a;b $HOME `x`"));
    // Each word became one file name. A shell would have ended the command at the semicolon,
    // expanded $HOME and tried to run x.
    EXPECT_TRUE(fs::exists("a;b"));
    EXPECT_TRUE(fs::exists("$HOME"));
    EXPECT_TRUE(fs::exists("`x`"));
    EXPECT_FALSE(fs::exists("b"));
}

TEST_F(ExternalProgramTest, AHeadlessRunNeverStartsAnEditor) {
    // The script would leave the file "edited" beside itself, so the test can tell an editor that
    // ran from one that was refused.
    const std::string editor = MakeExecutable("editor", "touch \"$(dirname \"$0\")/edited\"\n");
    setenv("VISUAL", editor.c_str(), 1);
    // No backend is set in this test, unlike in the two EDIT tests below, so the run counts as
    // headless and EDIT fails although VISUAL names a working editor.
    EXPECT_FALSE(RunExternalProgram("EDIT KYREL98.TXT"));
    EXPECT_FALSE(fs::exists(folder_.Path / "edited"));
    unsetenv("VISUAL");
}

// The editor gets a UTF-8 copy of the code page 437 file, in a folder private to the run;
// the file itself stays as it was.
TEST_F(ExternalProgramTest, EditRunsTheUsersEditorOnAUtf8CopyWithTheWindowHidden) {
    // Byte 0x8A is è in code page 437 and becomes the two bytes C3 A8 in UTF-8. The line ending
    // must come through unchanged.
    const std::string original = "perch\x8A la guida\r\n";
    // The file has a lower-case name and the command asks for it in capitals, so the lookup has to
    // ignore case as DOS does.
    folder_.Write("kyrel98.txt", original);
    const std::string log = (folder_.Path / "log").string();
    // The script logs its first argument, the permissions of the folder holding the file, and the
    // file's name, then saves the text it was given. Mode 700 in the log proves that only the
    // owner can enter that folder.
    const std::string editor = MakeExecutable(
        "my-editor", "echo \"editor $1 $(stat -c %a \"$(dirname \"$2\")\") $(basename \"$2\")\" >> '" + log +
                         "'\ncat \"$2\" > '" + log + ".copy'\n");
    // Without a terminal the editor runs inside x-terminal-emulator -e.
    MakeExecutable("x-terminal-emulator", "echo \"terminal $1\" >> '" + log + "'\nshift\nexec \"$@\"\n");
    // The value is copied into a string because the pointer from getenv may not stay valid after
    // setenv.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The test's folder comes first, so its x-terminal-emulator is found before an installed one.
    // The old path stays behind it because the scripts still need stat, basename and cat.
    setenv("PATH", (folder_.Path.string() + ":" + oldPath).c_str(), 1);
    // The value holds a command and an option. It must be split into words, so that "--wait" is
    // the first argument and the file the second.
    setenv("VISUAL", "my-editor --wait", 1);
    auto window = std::make_unique<FakeWindow>();
    // The pointer is taken before the move, since the unique_ptr is empty afterwards. It is good
    // only while the platform keeps this backend.
    FakeWindow* fake = window.get();
    SetBackend(std::move(window));

    EXPECT_TRUE(RunExternalProgram("EDIT KYREL98.TXT"));

    setenv("PATH", oldPath.c_str(), 1);
    unsetenv("VISUAL");
    std::ifstream in(log), copy(log + ".copy");
    std::stringstream text, copied;
    text << in.rdbuf();
    copied << copy.rdbuf();
    const std::string editorLine = "editor --wait 700 kyrel98.txt\n";
    // The terminal emulator is expected only when input or output is not a terminal, so the
    // expected log depends on how the tests are run.
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO))
        EXPECT_EQ(text.str(), editorLine);
    else
        EXPECT_EQ(text.str(), "terminal -e\n" + editorLine);
    EXPECT_EQ(copied.str(), "perch\xC3\xA8 la guida\r\n");
    EXPECT_EQ(folder_.Read("kyrel98.txt"), original);
    // The window has to be hidden and brought back once each, even though both a terminal and an
    // editor may be started.
    EXPECT_EQ(fake->Suspended, 1);
    EXPECT_EQ(fake->Resumed, 1);
}

// Without an editor the desktop's viewer (xdg-open) shows the copy; when it finds no
// program (exit status 3), or there is not even xdg-open, EDIT says it could not.
TEST_F(ExternalProgramTest, WithoutAnEditorTheDesktopViewerShowsTheText) {
    if (isatty(STDIN_FILENO)) GTEST_SKIP() << "a terminal would take the system's own editor";
    folder_.Write("kyrel98.txt", "guida\r\n");
    const std::string log = (folder_.Path / "log").string();
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Only the test's folder on the path: no editor, no terminal emulator.
    const fs::path tools = folder_.Path / "tools";
    fs::create_directory(tools);
    // The scripts written here can use only what the shell has built in, such as echo and exit,
    // because no other command can be found on this path.
    setenv("PATH", tools.c_str(), 1);
    unsetenv("VISUAL");
    unsetenv("EDITOR");
    SetBackend(std::make_unique<FakeWindow>());
    // This first call comes before xdg-open exists, so it covers the case where nothing at all can
    // show the text.
    EXPECT_FALSE(RunExternalProgram("EDIT KYREL98.TXT")) << "nothing to show it with";
    // Status 0 means that the viewer took the file and EDIT succeeds. Status 3 means that it found
    // no program, and EDIT must report failure although xdg-open itself did start.
    for (const auto& [status, shown] : {std::pair{0, true}, std::pair{3, false}}) {
        // The single > empties the log on each pass, so the line read below belongs to this run
        // and not to the one before.
        const std::string body = "echo \"xdg $1\" > '" + log + "'\nexit " + std::to_string(status) + "\n";
        folder_.Write("tools/xdg-open", "#!/bin/sh\n" + body);
        chmod((tools / "xdg-open").c_str(), 0755);
        EXPECT_EQ(RunExternalProgram("EDIT KYREL98.TXT"), shown) << "xdg-open status " << status;
        std::ifstream in(log);
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line.substr(0, 4), "xdg ");
        // The original is called kyrel98.txt, and the test's own folder begins with "kyrel-host-".
        // The text "/kyrel98-" can therefore come only from the folder of the copy.
        EXPECT_NE(line.find("/kyrel98-"), std::string::npos) << line << ": the private copy";
    }
    setenv("PATH", oldPath.c_str(), 1);
}

// The real figure, not one held at a 32-bit ceiling: above zero, at most the machine's
// whole memory.
TEST(FreeMemoryTest, ReportsTheAvailableMemory) {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    uint64_t totalKilobytes = 0;
    // The first line of meminfo reads like "MemTotal: 16000000 kB". Extraction skips the blanks
    // and takes the key and the number, which is in units of 1024 bytes and so is multiplied
    // below.
    meminfo >> key >> totalKilobytes;
    ASSERT_EQ(key, "MemTotal:");
    const uint64_t free = FreeMemory();
    EXPECT_GT(free, 0u);
    EXPECT_LE(free, totalKilobytes * 1024);
}

}  // namespace

// A host note goes through the lookup the translations install, and its placeholders are
// filled after the lookup, so a translation may order them as its language needs.
TEST(HostMessage, TranslatesThenFillsThePlaceholders) {
    // With no lookup installed the identifier itself is the text, and the arguments fill %1 and %2
    // by number.
    EXPECT_EQ(platform::HostMessage("scala %1 su %2", {"3", "2"}), "scala 3 su 2");
    platform::SetHostMessageLookup([](std::string_view id) {
        // The answer swaps the two placeholders and adds a %3 that has no argument and a bare
        // percent sign; both must come out as they stand. Any other identifier gives "?", so a
        // lookup made after the filling would show up.
        return std::string(id == "scala %1 su %2" ? "%2 below %1, %3 and 100%" : "?");
    });
    EXPECT_EQ(platform::HostMessage("scala %1 su %2", {"3", "2"}), "2 below 3, %3 and 100%");
    // The lookup outlives the test, so it is taken out again to let later messages fall back to
    // their identifiers.
    platform::SetHostMessageLookup(nullptr);
    EXPECT_EQ(platform::HostMessage("100%"), "100%");
}
