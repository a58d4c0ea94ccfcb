// The DOS file namespace: name resolution, files by position, whole and text files,
// memory blocks, the program's own files, failure codes from real host errors and
// injected failures.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/file_state.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/transaction.h"

namespace fs = std::filesystem;
using platform::Failure;

namespace {

// Runs one file operation and gives the failure code it threw, 0 when it succeeded.
int CodeOf(const std::function<void()>& operation) {
    try {
        // An exception of any other type is not caught here and fails the test that made the call.
        // The code 0 is reserved for success, so the operation counts, the injection tests and the
        // failure table can all compare with one plain number.
        operation();
    } catch (const Failure& failure) {
        return failure.Code;
    }
    return 0;
}

// Runs body in a child process that cannot override file permissions (an ordinary
// user when the tests run as root, as in a container) and returns what body returned.
int RunWithoutPrivileges(const std::function<int()>& body) {
    // Giving up root cannot be undone within a process, so it happens in a fork. The child starts
    // with copies of the current directory, the handle table and the program file folders, and
    // what it changes in them ends with it; only changes on disk reach the parent.
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first: once the user is changed, the process no longer has the right to
        // change its group. When the tests already run as an ordinary user, nothing is dropped.
        // Exit status 250 reports that the drop failed.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(250);
        // Stays 251 when body throws, so an exception in the child is not mistaken for a result.
        // Only the low eight bits of an exit status reach the parent, so body must return a number
        // from 0 to 255.
        int result = 251;
        try {
            result = body();
        } catch (...) {
        }
        // _exit ends the child without running exit handlers or flushing stream buffers copied
        // from the parent; otherwise test output still waiting in them could appear twice.
        _exit(result);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit status; -1 cannot be confused with one, since those
    // run from 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives each test an empty temporary folder of its own and makes it the current directory, so that
// a DOS name such as VGAP\X.DAT resolves below Root. Make, Read and List reach the same files
// through the standard library alone, which lets a test check the platform functions against what
// is really on disk. The current directory, handles and program file folders belong to the whole
// process, so SetUp and TearDown both put them back.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kyrel98-files-XXXXXX";
        // mkdtemp writes the chosen name over the X characters, so pattern must be a writable
        // array and Root can be taken from it only afterwards. The new folder is open to its owner
        // alone, hence the chmod below.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        Root = pattern;
        chmod(Root.c_str(), 0755);  // the unprivileged child must reach it
        OldDirectory = fs::current_path();
        fs::current_path(Root);
        platform::ResetFileState();
        platform::SetProgramFileFolders({});
    }

    void TearDown() override {
        // Closes handles a test left open, as several tests do on purpose, before their files are
        // deleted.
        platform::ResetFileState();
        platform::SetProgramFileFolders({});
        // The current directory must leave Root before Root is removed; otherwise the next test
        // would start in a folder that no longer exists.
        fs::current_path(OldDirectory);
        // Removing an entry needs write permission on its folder, which a test may have taken
        // away. The iterator yields a folder before descending into it, so the permission added
        // here also serves the rest of the walk.
        for (const auto& entry : fs::recursive_directory_iterator(Root)) {
            if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        }
        fs::remove_all(Root);
    }

    std::string At(const std::string& relative) const { return Root + "/" + relative; }

    // Creates the missing parent folders and replaces a file of exactly this name. The stream is a
    // temporary that closes at the end of its statement, so the content is written before the next
    // platform call. Binary mode keeps CR, LF and Ctrl+Z as given.
    void Make(const std::string& relative, const std::string& content) const {
        fs::create_directories(fs::path(At(relative)).parent_path());
        std::ofstream(At(relative), std::ios::binary) << content;
    }

    // A missing file reads as an empty string, so tests that must tell the two apart also look at
    // List or fs::exists.
    std::string Read(const std::string& relative) const {
        std::ifstream in(At(relative), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The iterator gives entries in no fixed order, so the names are sorted by byte value: upper
    // case comes before lower case, and expected lists must be written that way. Every entry is
    // included, so a temporary file left behind shows up as well.
    std::vector<std::string> List(const std::string& relative) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(At(relative))) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The DOS form of a place below Root, e.g. C:\tmp\kyrel98-files-xyz\VGAP.
    std::string Dos(const std::string& relative) const { return platform::DosPath(At(relative)); }

    std::string Root;
    fs::path OldDirectory;
};

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// --- names ----------------------------------------------------------------------------

TEST_F(FilesTest, ResolvesEachPartIgnoringCaseWithTheExactNameWinning) {
    // The twins below need a host file system that tells case apart; elsewhere DATA.TXT and
    // Data.txt would be one file.
    Make("Vgap/Game1/hullspec.dat", "h");
    Make("Vgap/both/DATA.TXT", "upper");
    Make("Vgap/both/Data.txt", "mixed");
    Make("Vgap/docs", "a file named like the folder below");
    Make("Vgap/DOCS/readme", "r");
    Make("Vgap/caf\xC3\xA9.txt", "utf-8 name");
    struct Case {
        const char* Dos;
        const char* Host;  // below Root
    };
    const Case cases[] = {
        {"VGAP\\GAME1\\HULLSPEC.DAT", "Vgap/Game1/hullspec.dat"},
        {"vgap/game1/HullSpec.Dat", "Vgap/Game1/hullspec.dat"},
        {"VGAP\\BOTH\\Data.txt", "Vgap/both/Data.txt"},            // exact wins
        {"VGAP\\BOTH\\DATA.TXT", "Vgap/both/DATA.TXT"},            // exact wins
        {"VGAP\\BOTH\\data.TXT", "Vgap/both/data.TXT"},            // two twins: no guess
        {"VGAP\\Docs\\README", "Vgap/DOCS/readme"},                // a folder where more follows
        {"VGAP\\CAF\x90.TXT", "Vgap/caf\xC3\xA9.txt"},             // CP437 capital E acute
        {"VGAP\\Game1\\New.Dat", "Vgap/Game1/New.Dat"},            // new file: the name as typed
        {"VGAP\\Missing\\Sub\\X.dat", "Vgap/Missing/Sub/X.dat"},   // missing folder: as typed
        {"VGAP\\.\\GAME1\\..\\game1\\.\\HULLSPEC.DAT", "Vgap/Game1/hullspec.dat"},
        {"VGAP\\\\GAME1\\", "Vgap/Game1"},                         // doubled and trailing "\"
    };
    // Only the name is resolved, so the host file need not exist. Parts that are found take the
    // host's spelling and the rest stay as typed: VGAP\Game1\New.Dat becomes Vgap/Game1/New.Dat,
    // with "Vgap" from the disk and "New.Dat" from the text.
    for (const Case& c : cases) EXPECT_EQ(platform::HostPath(c.Dos), At(c.Host)) << c.Dos;
}

// A bound text reaches its own host folder, never a look-alike beside it; the latest
// binding of a text holds until it is taken back.
TEST_F(FilesTest, ABoundFolderTextReachesExactlyItsHostFolder) {
    const std::string moda = "\xD0\x9C\xD0\xBE\xD0\xB4\xD0\xB0", igry = "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B";
    // Each file holds the name of its own folder, so reading it back tells which folder a path
    // reached.
    for (const std::string& name : {std::string("game"), std::string("Game"), moda, igry, std::string("a\\b")})
        Make(name + "/HULLSPEC.DAT", name);
    Make("a/b/HULLSPEC.DAT", "a/b");
    const std::string twins = Dos(moda);  // ...\????, the text both show as
    // Bound once with a trailing backslash and once without: both spell the same text, so the
    // second call covers the first rather than standing beside it.
    platform::BindFolder(twins + "\\", At(igry));
    EXPECT_EQ(platform::HostPath(twins + "\\HULLSPEC.DAT"), At(igry + "/HULLSPEC.DAT"));
    platform::BindFolder(twins, At(moda));
    EXPECT_EQ(platform::HostPath(twins + "\\hullspec.dat"), At(moda + "/HULLSPEC.DAT"));
    EXPECT_EQ(platform::BoundFolder(twins + "\\"), At(moda));
    // Bindings of one text stack up. Taking back the latest uncovers the earlier one, so the path
    // leads to igry again; the second call removes that too and BoundFolder answers with an empty
    // string.
    platform::UnbindFolder(twins);
    EXPECT_EQ(platform::HostPath(twins + "\\HULLSPEC.DAT"), At(igry + "/HULLSPEC.DAT"));
    platform::UnbindFolder(twins);
    EXPECT_EQ(platform::BoundFolder(twins), "");

    // Without the binding this text would also fit folder b inside folder a, which exists here.
    // The binding sends it to the single host folder whose name contains a backslash, and the
    // content "a\b" proves it.
    platform::BindFolder(Dos("a") + "\\b", At("a\\b"));
    EXPECT_EQ(platform::ReadWholeFile(Dos("a") + "\\b\\HULLSPEC.DAT"), Bytes("a\\b"));
    // The bound text is a prefix of this one by characters, but a binding applies only where a
    // whole part ends. The path is therefore resolved in the ordinary way, and the missing folder
    // bb stays as typed.
    EXPECT_EQ(platform::HostPath(Dos("a") + "\\bb\\X"), At("a/bb/X")) << "a longer name is not the bound one";
}

// What a typed folder text can name: exact names first (a backslash may join two parts
// into one host name), else every look-alike, so that the editor can ask.
TEST_F(FilesTest, FolderCandidatesOfATypedText) {
    const std::string moda = "\xD0\x9C\xD0\xBE\xD0\xB4\xD0\xB0", igry = "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B";
    // All of these become folders, GAME.TXT included, which must not be offered for the text
    // "game".
    for (const std::string& name : std::vector<std::string>{"g/game", "g/Game", "g/GAME.TXT", "c/" + moda, "c/" + igry,
                                                             "s/a\\b", "s/a/b", "o/only", "o/x\\y"})
        fs::create_directories(At(name));
    using Hosts = std::vector<std::string>;
    EXPECT_EQ(platform::FolderCandidates(Dos("g") + "\\game"), Hosts{At("g/game")});
    // No folder is spelled GAME, so both look-alikes are offered, sorted by byte value: "Game"
    // before "game". In the line above, the exact spelling was there and came back alone.
    EXPECT_EQ(platform::FolderCandidates(Dos("g") + "\\GAME\\"), (Hosts{At("g/Game"), At("g/game")}));
    EXPECT_EQ(platform::FolderCandidates(Dos("c") + "\\????"), (Hosts{At("c/" + igry), At("c/" + moda)}));
    // The text can be split two ways, as folder b inside a or as one host name with a backslash in
    // it. Both are exact, so neither hides the other; only their number is checked, not their
    // order.
    EXPECT_EQ(platform::FolderCandidates(Dos("s") + "\\a\\b").size(), 2u);
    EXPECT_EQ(platform::FolderCandidates(Dos("o") + "\\ONLY"), Hosts{At("o/only")});
    // There is no folder x here, so only the reading as one joined name is left.
    EXPECT_EQ(platform::FolderCandidates(Dos("o") + "\\x\\y"), Hosts{At("o/x\\y")});
    EXPECT_EQ(platform::FolderCandidates(Dos("o") + "\\none"), Hosts{});
    // Another drive gives an empty list, where HostPath fails with PathNotFound.
    EXPECT_EQ(platform::FolderCandidates("D:\\X"), Hosts{});
}

// Twins of a file inside a folder: the exact name alone, else all of them until the
// user's choice is made; the choice holds for every later operation on that name.
TEST_F(FilesTest, FileTwinsWaitForAChoiceThatThenHolds) {
    Make("v/hullspec.dat", "small");
    Make("v/HullSpec.DAT", "mixed");
    Make("v/ENGSPEC.DAT", "e");
    Make("v/engspec.dat", "e2");
    const std::string folder = Dos("v") + "\\";
    using Names = std::vector<std::string>;
    // An exact name is no better than its twin: both are offered, and a choice of the
    // other one holds even over the exact entry.
    EXPECT_EQ(platform::FileCandidates(folder + "ENGSPEC.DAT"), (Names{"ENGSPEC.DAT", "engspec.dat"}));
    EXPECT_EQ(platform::DosNameTwins(folder + "ENGSPEC.DAT"), (Names{"ENGSPEC.DAT", "engspec.dat"}));
    // The first argument is the DOS name as the program uses it, the second the host name it shall
    // stand for. From here on the twin list for that name shrinks to the chosen entry, and a read
    // returns "e2" although a file spelled ENGSPEC.DAT lies beside it.
    platform::ChooseFileName(folder + "ENGSPEC.DAT", "engspec.dat");
    EXPECT_EQ(platform::FileCandidates(folder + "ENGSPEC.DAT"), Names{"engspec.dat"});
    EXPECT_EQ(platform::ReadWholeFile(folder + "ENGSPEC.DAT"), Bytes("e2"));
    EXPECT_EQ(platform::FileCandidates(folder + "HULLSPEC.DAT"), (Names{"HullSpec.DAT", "hullspec.dat"}));
    EXPECT_FALSE(platform::FileExists(folder + "HULLSPEC.DAT")) << "no guess";
    platform::ChooseFileName(folder + "HULLSPEC.DAT", "hullspec.dat");
    EXPECT_EQ(platform::FileCandidates(folder + "HULLSPEC.DAT"), Names{"hullspec.dat"});
    EXPECT_EQ(platform::ReadWholeFile(folder + "HULLSPEC.DAT"), Bytes("small"));
    // An empty list means that nothing matches, one name that the file is settled, and more than
    // one that a choice is still open.
    EXPECT_EQ(platform::FileCandidates(folder + "RACE.NM"), Names{});
}

// Inside a bound folder the name found is remembered (later operations list nothing);
// one that went is looked for again.
TEST_F(FilesTest, ARememberedNameThatWentIsLookedForAgain) {
    Make("v/resource.pln", "r");
    platform::BindFolder(Dos("v"), At("v"));
    const std::string path = Dos("v") + "\\RESOURCE.PLN";
    // This first read is what makes the platform remember resource.pln for the DOS name. After the
    // remove and the new file below, that host name no longer exists, and trusting it would end in
    // a file-not-found failure.
    EXPECT_EQ(platform::ReadWholeFile(path), Bytes("r"));
    fs::remove(At("v/resource.pln"));
    Make("v/Resource.Pln", "moved");
    EXPECT_EQ(platform::ReadWholeFile(path), Bytes("moved")) << "a remembered name that went is looked for again";
}

TEST_F(FilesTest, DriveAndRootForms) {
    Make("Vgap/x.dat", "x");
    const std::string dosRoot = Dos("");  // C:\tmp\kyrel98-files-...
    // Cuts off the two characters "C:", leaving a path that begins with a backslash.
    const std::string withoutDrive = dosRoot.substr(2);
    EXPECT_EQ(platform::HostPath(dosRoot + "\\VGAP\\X.DAT"), At("Vgap/x.dat"));
    EXPECT_EQ(platform::HostPath("c:" + withoutDrive + "\\vgap\\X.DAT"), At("Vgap/x.dat"));
    EXPECT_EQ(platform::HostPath(withoutDrive + "\\VGAP"), At("Vgap"));  // "\..." is from the root
    EXPECT_EQ(platform::HostPath("C:\\"), "/");
    // Going up from the root stays at the root, as on the host.
    EXPECT_EQ(platform::HostPath("C:\\..\\.."), "/");
    EXPECT_EQ(platform::HostPath("C:VGAP"), At("Vgap"));  // drive without "\": current folder
    EXPECT_EQ(platform::HostPath(""), Root);
    EXPECT_EQ(platform::HostPath("C:"), Root);
    // The same unknown drive is a failure for HostPath but a plain "no" for FileExists, so callers
    // may ask about any drive without catching anything.
    EXPECT_EQ(CodeOf([] { platform::HostPath("D:\\VGAP"); }), platform::PathNotFound);
    EXPECT_FALSE(platform::FileExists("D:\\VGAP\\X.DAT"));
}

TEST_F(FilesTest, DosPathOfHostPaths) {
    EXPECT_EQ(platform::DosPath("/"), "C:\\");
    EXPECT_EQ(platform::DosPath("/home/me/vgap"), "C:\\home\\me\\vgap");
    EXPECT_EQ(platform::DosPath("/home/me/vgap/"), "C:\\home\\me\\vgap");
    // Doubled slashes, "." and ".." are worked out here: x/.. cancels itself, which leaves home,
    // me and vgap.
    EXPECT_EQ(platform::DosPath("/home//me/./x/../vgap"), "C:\\home\\me\\vgap");
    EXPECT_EQ(platform::DosPath("/citt\xC3\xA0"), "C:\\citt\x85");
    const std::string here = platform::CurrentDirectory();
    // A relative host path is completed with the current directory first, so the result always
    // carries the drive.
    EXPECT_EQ(platform::DosPath("x/./y/../z"), here + "\\x\\z");
    EXPECT_EQ(platform::DosPath("."), here);
    EXPECT_EQ(platform::HostPath(here), Root);
    EXPECT_NE(here.back(), '\\');
}

TEST_F(FilesTest, AHostNameOutsideCodePage437IsFoundAgainByItsDosForm) {
    const std::string games = "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B";  // Cyrillic, no DOS form
    Make(games + "/vgap/HULLSPEC.DAT", "h");
    const std::string dos = Dos(games + "/vgap");
    // The last ten characters: a backslash, four question marks, another backslash and the four
    // letters of vgap. The eight UTF-8 bytes of the Cyrillic name count as four letters.
    EXPECT_EQ(dos.substr(dos.size() - 10), "\\????\\vgap");
    EXPECT_EQ(platform::HostPath(dos + "\\hullspec.dat"), At(games + "/vgap/HULLSPEC.DAT"));
    // A host path given at start goes through the command tail as DOS text. The question marks in
    // it must still lead back to the Cyrillic folder.
    platform::SetCommandTail(platform::BuildCommandTail({At(games + "/vgap")}));
    EXPECT_TRUE(platform::FileExists(platform::CommandTail() + "\\HULLSPEC.DAT"));
}

TEST_F(FilesTest, FileExistsSeesRegularFilesOnly) {
    Make("Vgap/RACE.NM", "r");
    EXPECT_TRUE(platform::FileExists("vgap\\race.nm"));
    // A trailing backslash says that the name is a folder, so a regular file does not answer to
    // it. FolderExists takes a folder with or without one.
    EXPECT_FALSE(platform::FileExists("VGAP\\RACE.NM\\"));
    EXPECT_FALSE(platform::FileExists("VGAP"));
    EXPECT_FALSE(platform::FileExists("VGAP\\HCONFIG.HST"));
    EXPECT_FALSE(platform::FileExists("NOPE\\RACE.NM"));
    EXPECT_FALSE(platform::FileExists(""));
    EXPECT_TRUE(platform::FolderExists("VGAP"));
    EXPECT_TRUE(platform::FolderExists("vgap\\"));
    EXPECT_TRUE(platform::FolderExists("C:\\"));
    EXPECT_FALSE(platform::FolderExists("VGAP\\RACE.NM"));
    EXPECT_FALSE(platform::FolderExists("NOPE\\"));
}

// --- saving over files whose names differ in case ----------------------------------------

TEST_F(FilesTest, SavesOverALowerCaseFileInPlace) {
    Make("game/hullspec.dat", "old contents");
    platform::WriteOutputFile("GAME\\HULLSPEC.DAT", Bytes("new"));
    // The handle must reach the file just written: offset 3 is the end of "new", so the "!" makes
    // it "new!". A second file in another spelling would appear in List.
    const int handle = platform::OpenForUpdate("Game\\HullSpec.DAT");
    platform::WriteAt(handle, 3, "!", 1);
    platform::CloseFile(handle);
    EXPECT_EQ(List("game"), std::vector<std::string>{"hullspec.dat"});
    EXPECT_EQ(Read("game/hullspec.dat"), "new!");
}

TEST_F(FilesTest, ANewFileGetsTheNameAsTyped) {
    fs::create_directory(At("game"));
    platform::WriteOutputFile("GAME\\TrueHull.Dat", Bytes("t"));
    // Opening for update creates a missing file, so closing the handle at once leaves an empty one
    // behind. The folder is found whatever the case typed; only the new file's own name is taken
    // literally.
    platform::CloseFile(platform::OpenForUpdate("game\\ENGSPEC.DAT"));
    platform::CloseFile(platform::CreateTextFile("Game\\shiplist.txt"));
    EXPECT_EQ(List("game"), (std::vector<std::string>{"ENGSPEC.DAT", "TrueHull.Dat", "shiplist.txt"}));
}

// --- binary files by position --------------------------------------------------------------

TEST_F(FilesTest, OpenForUpdateNeverEmptiesAndReadsAreShortAtTheEnd) {
    Make("f.dat", "0123456789");
    const int handle = platform::OpenForUpdate("F.DAT");
    platform::WriteAt(handle, 0, "ab", 2);
    EXPECT_EQ(platform::FileLength(handle), 10);
    char buffer[8] = {};
    // Ten bytes from offset 5 leave five, so the count is 5 rather than a failure. At the end or
    // beyond it the count is 0.
    EXPECT_EQ(platform::ReadAt(handle, 5, buffer, 8), 5u);
    EXPECT_EQ(std::string(buffer, 5), "56789");
    EXPECT_EQ(platform::ReadAt(handle, 10, buffer, 8), 0u);
    EXPECT_EQ(platform::ReadAt(handle, 99, buffer, 8), 0u);
    platform::WriteAt(handle, 12, "z", 1);  // past the end: the gap reads as zeros
    platform::CloseFile(handle);
    // Bytes 0 and 1 were overwritten, 10 and 11 are the gap and 12 is the "z", thirteen in all.
    // The length is given because the text contains zero bytes.
    EXPECT_EQ(Read("f.dat"), std::string("ab23456789\0\0z", 13));
}

TEST_F(FilesTest, HandlesAreSmallNumbersWithALimit) {
    Make("f.dat", "x");
    std::vector<int> handles;
    // Fifteen open files take the numbers 1 to 15, so handles[i] holds i + 1. The sixteenth open
    // fails with TooManyFiles.
    for (int i = 0; i < 15; ++i) handles.push_back(platform::OpenForReading("F.DAT"));
    EXPECT_EQ(handles.front(), 1);
    EXPECT_EQ(handles.back(), 15);
    EXPECT_EQ(CodeOf([] { platform::OpenForReading("F.DAT"); }), platform::TooManyFiles);
    platform::CloseFile(handles[2]);
    EXPECT_EQ(platform::OpenForReading("F.DAT"), handles[2]);  // the lowest free number
    platform::CloseFile(handles[2]);
    char byte = 0;
    // A closed number is refused in the same way as 0 and 99, which are never given out.
    EXPECT_EQ(CodeOf([&] { platform::ReadAt(handles[2], 0, &byte, 1); }), platform::BadFileNameOrNumber);
    EXPECT_EQ(CodeOf([] { platform::CloseFile(0); }), platform::BadFileNameOrNumber);
    EXPECT_EQ(CodeOf([] { platform::CloseFile(99); }), platform::BadFileNameOrNumber);
    // Each handle keeps the mode it was opened with: one for reading refuses binary writes and
    // text lines, and one for text refuses reads by position. None of the refused calls changes
    // the file, as the last check shows.
    EXPECT_EQ(CodeOf([&] { platform::WriteAt(handles[0], 0, "y", 1); }), platform::BadFileMode);
    EXPECT_EQ(CodeOf([&] { platform::ReadAt(handles[0], -1, &byte, 1); }), platform::IllegalFunctionCall);
    // This works only because number 3 was closed above; with all fifteen taken it would fail with
    // TooManyFiles.
    const int text = platform::CreateTextFile("T.TXT");
    EXPECT_EQ(CodeOf([&] { platform::ReadAt(text, 0, &byte, 1); }), platform::BadFileMode);
    EXPECT_EQ(CodeOf([&] { platform::WriteTextLine(handles[0], "x"); }), platform::BadFileMode);
    EXPECT_EQ(Read("f.dat"), "x");
}

// --- failure codes from real host errors ----------------------------------------------------

TEST_F(FilesTest, FailureCodesFromHostErrors) {
    Make("Vgap/file.dat", "f");
    // Linux file systems commonly allow 255 bytes in a name, so 300 is refused by the host itself.
    const std::string longName(300, 'N');
    struct Case {
        const char* What;
        std::function<void()> Operation;
        int Code;
    };
    // FileNotFound means that the folder is there and the last name is not; PathNotFound means
    // that the way to it is broken. The host reports ENOENT for both, so the platform has to tell
    // them apart.
    const Case cases[] = {
        {"missing file", [] { platform::OpenForReading("VGAP\\NONE.DAT"); }, platform::FileNotFound},
        {"missing folder", [] { platform::OpenForReading("NOPE\\FILE.DAT"); }, platform::PathNotFound},
        {"missing folder, update", [] { platform::OpenForUpdate("NOPE\\FILE.DAT"); }, platform::PathNotFound},
        {"a file used as folder", [] { platform::OpenForReading("VGAP\\FILE.DAT\\X"); }, platform::PathNotFound},
        {"delete a missing file", [] { platform::DeleteFile("VGAP\\NONE.DAT"); }, platform::FileNotFound},
        {"delete in a missing folder", [] { platform::DeleteFile("NOPE\\NONE.DAT"); }, platform::PathNotFound},
        {"read a missing whole file", [] { platform::ReadWholeFile("VGAP\\NONE.DAT"); }, platform::FileNotFound},
        {"write into a missing folder", [] { platform::WriteOutputFile("NOPE\\X.DAT", ""); }, platform::PathNotFound},
        {"open a folder", [] { platform::OpenForReading("VGAP"); }, platform::PathFileAccessError},
        {"write over a folder", [] { platform::WriteOutputFile("VGAP", ""); }, platform::PathFileAccessError},
        {"delete a folder", [] { platform::DeleteFile("VGAP"); }, platform::PathFileAccessError},
        {"no name", [] { platform::OpenForUpdate("VGAP\\"); }, platform::BadFileName},
        {"empty name", [] { platform::CreateTextFile(""); }, platform::BadFileName},
        {"name too long", [&] { platform::OpenForUpdate("VGAP\\" + longName); }, platform::BadFileName},
        {"another drive", [] { platform::OpenForReading("A:\\X.DAT"); }, platform::PathNotFound},
        {"a NUL in the name", [] { platform::OpenForUpdate(std::string("X\0Y", 3)); }, platform::BadFileName},
    };
    for (const Case& c : cases) EXPECT_EQ(CodeOf(c.Operation), c.Code) << c.What;
    // None of the failed calls may leave a new or half-made file in the folder.
    EXPECT_EQ(List("Vgap"), std::vector<std::string>{"file.dat"});
}

TEST_F(FilesTest, AFullDiskIsDiskFull) {
    // The name is resolved like any other, so the upper-case text reaches /dev/full. Opening
    // works; the failure must come from the write itself and not wait for the close.
    const int handle = platform::OpenForUpdate("C:\\DEV\\FULL");  // always answers ENOSPC
    EXPECT_EQ(CodeOf([&] { platform::WriteAt(handle, 0, "x", 1); }), platform::DiskFull);
    platform::CloseFile(handle);
}

TEST_F(FilesTest, FailureCarriesTheDosPath) {
    fs::create_directory(At("Vgap"));
    try {
        platform::OpenForReading("VGAP\\NONE.DAT");
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        // The path is the DOS text the caller passed, not the host path it was resolved to.
        EXPECT_EQ(failure.Path, "VGAP\\NONE.DAT");
        EXPECT_NE(std::string(failure.what()).find("File not found"), std::string::npos);
    }
}

TEST_F(FilesTest, AReadOnlyFolderRefusesNewAndReplacedFiles) {
    Make("ro/OLD.DAT", "old");
    // Creating, renaming and deleting all change the folder, so without write permission on it
    // each of the four calls below must fail, whatever the mode of the file.
    chmod(At("ro").c_str(), 0555);
    const int code = RunWithoutPrivileges([] {
        const int update = CodeOf([] { platform::OpenForUpdate("RO\\NEW.DAT"); });
        const int whole = CodeOf([] { platform::WriteOutputFile("RO\\OLD.DAT", Bytes("new")); });
        const int remove = CodeOf([] { platform::DeleteFile("RO\\OLD.DAT"); });
        const int text = CodeOf([] { platform::CreateTextFile("RO\\NEW.TXT"); });
        // One exit status has to carry four results, so it holds the common code when all four
        // agree and 0 when they differ, which the check below then rejects.
        return (update == whole && whole == remove && remove == text) ? update : 0;
    });
    EXPECT_TRUE(code == platform::PermissionDenied || code == platform::PathFileAccessError) << code;
    EXPECT_EQ(List("ro"), std::vector<std::string>{"OLD.DAT"});
    EXPECT_EQ(Read("ro/OLD.DAT"), "old");
}

TEST_F(FilesTest, AReadOnlyFileIsNotReplaced) {
    Make("game/HULLSPEC.DAT", "old");
    chmod(At("game").c_str(), 0777);  // the folder would allow a replacement by rename
    chmod(At("game/HULLSPEC.DAT").c_str(), 0444);
    // A rename asks for write permission on the folder only, so the host would let it replace the
    // read-only file. The refusal has to come from a look at the target before anything is
    // written.
    const int code = RunWithoutPrivileges(
        [] { return CodeOf([] { platform::WriteOutputFile("GAME\\HULLSPEC.DAT", Bytes("new")); }); });
    EXPECT_EQ(code, platform::PathFileAccessError);
    EXPECT_EQ(Read("game/HULLSPEC.DAT"), "old");
    EXPECT_EQ(List("game"), std::vector<std::string>{"HULLSPEC.DAT"});
}

// --- atomic whole files ---------------------------------------------------------------------

TEST_F(FilesTest, WriteOutputFileReplacesAndKeepsTheMode) {
    Make("game/HULLSPEC.DAT", "a much longer old content");
    // An unusual mode on purpose: a replacement made with default permissions would hardly come
    // out as 0640 by chance.
    chmod(At("game/HULLSPEC.DAT").c_str(), 0640);
    platform::WriteOutputFile("GAME\\HULLSPEC.DAT", Bytes("new"));
    EXPECT_EQ(Read("game/HULLSPEC.DAT"), "new");
    EXPECT_EQ(fs::status(At("game/HULLSPEC.DAT")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(platform::ReadWholeFile("game\\hullspec.dat"), Bytes("new"));
}

TEST_F(FilesTest, WriteOutputFileFollowsASymbolicLink) {
    Make("real/HULLSPEC.DAT", "old");
    fs::create_directory(At("game"));
    // A replacement under the link's own name would turn the link into a regular file and leave
    // the real one old. Both halves are checked: the link is still a link and its target has the
    // new content.
    fs::create_symlink(At("real/HULLSPEC.DAT"), At("game/HULLSPEC.DAT"));
    platform::WriteOutputFile("GAME\\HULLSPEC.DAT", Bytes("new"));
    EXPECT_TRUE(fs::is_symlink(At("game/HULLSPEC.DAT")));
    EXPECT_EQ(Read("real/HULLSPEC.DAT"), "new");
}

TEST_F(FilesTest, AFailureAtAnyStepOfWriteOutputFileLeavesTheOldFileWhole) {
    Make("game/HULLSPEC.DAT", "old");
    const int before = platform::FileOperationCount();
    // A successful run first, to count the steps; the loop then fails each of them in turn. It
    // also sets the content to "first", which every failed attempt must leave in place.
    platform::WriteOutputFile("GAME\\HULLSPEC.DAT", Bytes("first"));
    const int steps = platform::FileOperationCount() - before;
    ASSERT_EQ(steps, 3);  // check the target, write the temporary file, sync it
    for (int step = 1; step <= steps; ++step) {
        platform::InjectFileFailure(step, platform::DiskFull);
        EXPECT_EQ(CodeOf([] { platform::WriteOutputFile("GAME\\HULLSPEC.DAT", Bytes("second")); }), platform::DiskFull)
            << "step " << step;
        EXPECT_EQ(Read("game/HULLSPEC.DAT"), "first") << "step " << step;
        // The list shows that the temporary file is gone too, even when the failure comes after it
        // was written.
        EXPECT_EQ(List("game"), std::vector<std::string>{"HULLSPEC.DAT"}) << "step " << step;
    }
    // A new file that fails is not there at all.
    platform::InjectFileFailure(3, platform::DeviceIOError);
    EXPECT_EQ(CodeOf([] { platform::WriteOutputFile("GAME\\NEW.DAT", Bytes("x")); }), platform::DeviceIOError);
    EXPECT_EQ(List("game"), std::vector<std::string>{"HULLSPEC.DAT"});
}

// --- failure injection and counting ---------------------------------------------------------

TEST_F(FilesTest, AnInjectedFailureHitsExactlyTheNthOperationAndDoesNothing) {
    Make("a.dat", "a");
    platform::InjectFileFailure(2, platform::DeviceIOError);
    EXPECT_TRUE(platform::FileExists("A.DAT"));
    // Operation 1 was the FileExists above, so this delete is operation 2 and fails. The file is
    // still there afterwards: the failure comes instead of the work, not after it.
    EXPECT_EQ(CodeOf([] { platform::DeleteFile("A.DAT"); }), platform::DeviceIOError);
    EXPECT_TRUE(fs::exists(At("a.dat")));
    EXPECT_EQ(CodeOf([] { platform::OpenForUpdate("B.DAT"); }), 0);  // once only

    platform::InjectFileFailure(1, platform::PermissionDenied);
    EXPECT_EQ(CodeOf([] { platform::OpenForUpdate("C.DAT"); }), platform::PermissionDenied);
    EXPECT_FALSE(fs::exists(At("C.DAT")));

    platform::InjectFileFailure(1, platform::DiskFull);
    platform::InjectFileFailure(0, 0);  // off again
    EXPECT_EQ(CodeOf([] { platform::DeleteFile("A.DAT"); }), 0);
}

TEST_F(FilesTest, AnInjectedCloseFailureStillFreesTheHandle) {
    Make("a.dat", "a");
    const int handle = platform::OpenForReading("A.DAT");
    platform::InjectFileFailure(1, platform::DeviceIOError);
    EXPECT_EQ(CodeOf([&] { platform::CloseFile(handle); }), platform::DeviceIOError);
    // The failed close has already released the number. If it had not, this second close would
    // succeed, and a failing device could use up the handle table.
    EXPECT_EQ(CodeOf([&] { platform::CloseFile(handle); }), platform::BadFileNameOrNumber);
    EXPECT_EQ(platform::OpenForReading("A.DAT"), handle);
}

TEST_F(FilesTest, OperationCounts) {
    Make("a.dat", "a");
    const uint8_t block[2] = {1, 2};
    struct Case {
        const char* What;
        std::function<void()> Operation;
        int Count;
    };
    int handle = 0;
    // The order matters: later cases use the handle that earlier ones opened, M.BIN is saved
    // before it is loaded, and B.DAT is written before it is deleted.
    const Case cases[] = {
        {"FileExists", [] { platform::FileExists("A.DAT"); }, 1},
        {"FolderExists", [] { platform::FolderExists("C:\\"); }, 1},
        {"OpenForUpdate", [&] { handle = platform::OpenForUpdate("A.DAT"); }, 1},
        {"ReadAt", [&] { char c = 0; platform::ReadAt(handle, 0, &c, 1); }, 1},
        {"WriteAt", [&] { platform::WriteAt(handle, 0, "b", 1); }, 1},
        {"FileLength", [&] { platform::FileLength(handle); }, 1},
        {"CloseFile", [&] { platform::CloseFile(handle); }, 1},
        {"ReadWholeFile", [] { platform::ReadWholeFile("A.DAT"); }, 3},
        {"ReadTextLines", [] { platform::ReadTextLines("A.DAT"); }, 3},
        {"WriteOutputFile", [] { platform::WriteOutputFile("B.DAT", ""); }, 3},
        {"SaveMemoryBlock", [&] { platform::SaveMemoryBlock("M.BIN", 0, 0, block, 2); }, 3},
        {"LoadMemoryBlock", [] { platform::LoadMemoryBlock("M.BIN"); }, 3},
        {"CreateTextFile", [&] { handle = platform::CreateTextFile("T.TXT"); }, 1},
        {"WriteTextLine", [&] { platform::WriteTextLine(handle, "x"); }, 1},
        {"DeleteFile", [] { platform::DeleteFile("B.DAT"); }, 1},
        {"a failed open", [] { CodeOf([] { platform::ReadWholeFile("NONE.DAT"); }); }, 1},
        {"names only",
         [] {
             // Resolving a name counts nothing, so the step number given to InjectFileFailure
             // refers to file operations alone.
             platform::HostPath("A.DAT");
             platform::DosPath("/");
             platform::CurrentDirectory();
         },
         0},
    };
    for (const Case& c : cases) {
        const int before = platform::FileOperationCount();
        c.Operation();
        EXPECT_EQ(platform::FileOperationCount() - before, c.Count) << c.What;
    }
    // Sets the count back to zero and also closes T.TXT, which the cases above left open.
    platform::ResetFileState();
    EXPECT_EQ(platform::FileOperationCount(), 0);
}

TEST_F(FilesTest, ResetClosesEveryHandle) {
    Make("a.dat", "a");
    // Fills the whole table. If the reset left even one number taken, the open below could fail or
    // get a number other than 1.
    for (int i = 0; i < 15; ++i) platform::OpenForReading("A.DAT");
    platform::ResetFileState();
    EXPECT_EQ(platform::OpenForReading("A.DAT"), 1);
}

// --- text files -------------------------------------------------------------------------------

TEST_F(FilesTest, TextLinesAreWrittenWithCrLf) {
    Make("t.txt", "an old and longer text");
    const int handle = platform::CreateTextFile("T.TXT");  // empties the file
    platform::WriteTextLine(handle, "[Abilities]");
    platform::WriteTextLine(handle, " ");
    platform::WriteTextLine(handle, "Capacit\x85");
    platform::WriteTextLine(handle, "");
    platform::CloseFile(handle);
    // The byte 0x85 reaches the file unchanged: text content is not converted, unlike names. An
    // empty line is a bare CR LF, and the last line end does not start a fifth line when the file
    // is read back.
    EXPECT_EQ(Read("t.txt"), "[Abilities]\r\n \r\nCapacit\x85\r\n\r\n");
    EXPECT_EQ(platform::ReadTextLines("T.TXT"), (std::vector<std::string>{"[Abilities]", " ", "Capacit\x85", ""}));
}

TEST_F(FilesTest, TextLinesAreReadWithCrLfOrLf) {
    struct Case {
        std::string Content;
        std::vector<std::string> Lines;
    };
    // A line end closes a line and does not open another: "a", CR LF, CR LF, "b", LF, LF gives a,
    // an empty line, b and an empty line, four in all. An empty file therefore has no lines.
    const Case cases[] = {
        {"3=1\r\n5=0\r\n", {"3=1", "5=0"}},
        {"3=1\n5=0\n", {"3=1", "5=0"}},
        {"3=1\n5=0", {"3=1", "5=0"}},         // no end on the last line
        {"a\r\n\r\nb\n\n", {"a", "", "b", ""}},
        {"a\rb\n", {"a\rb"}},                 // a lone CR is part of the line
        {"a\r\nb\r\n\x1A", {"a", "b"}},       // Ctrl+Z ends the text
        {"", {}},
    };
    for (const Case& c : cases) {
        Make("s.txt", c.Content);
        EXPECT_EQ(platform::ReadTextLines("S.TXT"), c.Lines) << testing::PrintToString(c.Content);
    }
}

// --- memory-block files -----------------------------------------------------------------------

TEST_F(FilesTest, MemoryBlockRoundTrip) {
    std::vector<uint8_t> data(5330);
    // The pattern runs through all 256 byte values, so a byte that is shifted, dropped or
    // converted shows up in the comparison.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + 3);
    platform::SaveMemoryBlock("temp.pln", 0xA000, 0x1234, data.data(), static_cast<uint16_t>(data.size()));
    const std::string file = Read("temp.pln");
    ASSERT_EQ(file.size(), 7 + data.size());
    // Seven header bytes: the mark 0xFD, then three 16-bit numbers with the low byte first. 0xA000
    // becomes 00 A0, 0x1234 becomes 34 12, and the length 5330 is 0x14D2, so D2 14.
    EXPECT_EQ(file.substr(0, 7), std::string("\xFD\x00\xA0\x34\x12\xD2\x14", 7));
    EXPECT_EQ(platform::LoadMemoryBlock("TEMP.PLN"), data);
}

TEST_F(FilesTest, MemoryBlockChecks) {
    struct Case {
        const char* What;
        std::string Content;
        int Code;
        std::string Loaded;
    };
    // A wrong or absent first byte is BadFileMode; once the mark is right, too few bytes are
    // InputPastEndOfFile. The header's length decides what is loaded: with 2 in the header and
    // "abc" behind it, only "ab" comes back.
    const Case cases[] = {
        {"no 0xFD", std::string("\xFE\0\0\0\0\x02\0ab", 9), platform::BadFileMode, ""},
        {"empty", "", platform::BadFileMode, ""},
        {"short header", "\xFD\x01\x02", platform::InputPastEndOfFile, ""},
        {"short data", std::string("\xFD\0\0\0\0\x05\0abc", 10), platform::InputPastEndOfFile, ""},
        {"length from the header", std::string("\xFD\0\0\0\0\x02\0abc", 10), 0, "ab"},
        {"empty block", std::string("\xFD\0\0\0\0\0\0", 7), 0, ""},
    };
    for (const Case& c : cases) {
        Make("b.pln", c.Content);
        // Stays empty when the load throws, which is why the failing cases expect an empty block.
        std::vector<uint8_t> loaded;
        EXPECT_EQ(CodeOf([&] { loaded = platform::LoadMemoryBlock("B.PLN"); }), c.Code) << c.What;
        EXPECT_EQ(loaded, Bytes(c.Loaded)) << c.What;
    }
}

// --- the program's own files --------------------------------------------------------------------

TEST_F(FilesTest, ProgramFilesAreFoundBesideTheExecutableAndInTheDataFolder) {
    Make("bin/kyrel98.dll", "icons beside the executable");
    Make("share/KYREL98.DLL", "installed icons");
    Make("share/KYREL98.TXT", "installed help");
    Make("share/RESOURCE.PLN", "installed pictures");
    Make("share/HULLSPEC.DAT", "not a program file");
    Make("work/RESOURCE.PLN", "pictures of the current folder");
    fs::current_path(At("work"));
    // The order of the folders is the order of the search: both hold the DLL and the copy in bin
    // is taken. Only share has the help text, so the search goes on to it.
    platform::SetProgramFileFolders({At("bin"), At("share")});

    EXPECT_EQ(platform::HostPath("KYREL98.DLL"), At("bin/kyrel98.dll"));
    EXPECT_EQ(platform::HostPath("kyrel98.txt"), At("share/KYREL98.TXT"));
    EXPECT_EQ(platform::HostPath("RESOURCE.PLN"), At("work/RESOURCE.PLN"));  // the current folder first
    EXPECT_EQ(platform::ReadWholeFile("KYREL98.TXT"), Bytes("installed help"));
    EXPECT_TRUE(platform::FileExists("Kyrel98.Dll"));
    // Only bare names, and only the program's own files.
    EXPECT_FALSE(platform::FileExists(".\\KYREL98.DLL"));
    EXPECT_FALSE(platform::FileExists("C:KYREL98.DLL"));
    // The file lies in share, but its name is not one of the program's own, so that folder is not
    // searched for it.
    EXPECT_FALSE(platform::FileExists("HULLSPEC.DAT"));
    // A name found nowhere resolves to the current folder as typed.
    EXPECT_EQ(platform::HostPath("KYREL98.DAT"), At("work/KYREL98.DAT"));
}

// A translated program file lies in the language's subfolder: that of the current
// directory, then that of each program file folder, before any untranslated one; a file
// without a translation is the untranslated one, and without a language nothing changes.
TEST_F(FilesTest, TranslatedProgramFilesComeFromTheLanguagesSubfolder) {
    Make("share/KYREL98.TXT", "Italian help");
    Make("share/en/KYREL98.TXT", "English help");
    Make("share/RESOURCE.PLN", "pictures");
    Make("work/KYREL98.TXT", "the current folder's help");
    fs::create_directories(At("work/de"));
    fs::current_path(At("work"));
    // The folder bin is never made in this test; a missing folder is passed over in the search.
    platform::SetProgramFileFolders({At("bin"), At("share")});

    EXPECT_EQ(platform::HostPath("KYREL98.TXT"), At("work/KYREL98.TXT"));
    platform::SetProgramFileLanguage("en");
    // The translated text in share comes before the untranslated one in the current folder: the
    // language is tried in every place first.
    EXPECT_EQ(platform::HostPath("KYREL98.TXT"), At("share/en/KYREL98.TXT"));
    EXPECT_EQ(platform::HostPath("RESOURCE.PLN"), At("share/RESOURCE.PLN"));
    Make("work/en/kyrel98.txt", "the current folder's English help");
    EXPECT_EQ(platform::HostPath("KYREL98.TXT"), At("work/en/kyrel98.txt"));
    platform::SetProgramFileLanguage("de");
    // The subfolder de exists but is empty, so the search falls back to the untranslated files,
    // beginning with the current folder.
    EXPECT_EQ(platform::HostPath("KYREL98.TXT"), At("work/KYREL98.TXT"));
    platform::ResetFileState();
    EXPECT_EQ(platform::HostPath("KYREL98.TXT"), At("work/KYREL98.TXT")) << "a reset forgets the language";
}

}  // namespace
