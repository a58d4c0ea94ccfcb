// The right folder and only it, on the real program run headless and on the editor run
// in-process: folder names the DOS text cannot tell apart, a read-only game folder used
// by a user without rights, links named like scratch files, two editors on one folder,
// the private scratch folder and its removal, and the game folder left as it was.
#include <fcntl.h>
#include <pwd.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "editor/editor_state.h"
#include "shiplist/hull_functions.h"
#include "editor/save_flow.h"
#include "platform/host.h"
#include "editor_test_support.h"
#include "shiplist/checksum.h"
#include "shiplist/ship_list.h"
#include "shiplist/ship_list_files.h"
#include "window_library/font.h"

namespace {

using namespace editor_test;

// Hull 2's name carries a mark of the folder it was read from.
void MarkFolder(const fs::path& folder, const std::string& mark) {
    std::fstream file(folder / "HULLSPEC.DAT", std::ios::in | std::ios::out | std::ios::binary);
    const std::string name = (mark + std::string(HullRecord::NameLength, ' ')).substr(0, HullRecord::NameLength);
    file.seekp(HullRecord::Size);
    file.write(name.data(), static_cast<std::streamsize>(HullRecord::NameLength));
}
std::string HullName(const std::vector<uint8_t>& hulls, int hull) {
    if (hulls.size() < static_cast<size_t>(hull) * HullRecord::Size) return "(no hull " + std::to_string(hull) + ")";
    const auto start = hulls.begin() + static_cast<long>((hull - 1) * HullRecord::Size);
    return TrimTrailingSpaces(std::string(start, start + HullRecord::NameLength));
}

// Every file under folder with its bytes, and every entry: what a session must not change.
std::map<std::string, std::vector<uint8_t>> Snapshot(const fs::path& folder) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        files[name] = entry.is_regular_file() && !entry.is_symlink() ? ReadBytes(entry.path()) : std::vector<uint8_t>{};
    }
    return files;
}

// A user without rights: the machine's own account "nobody" when the tests run as root
// (the child that runs the program drops to it), else the user running the tests. No
// account is made or removed.
class UserWithoutRights {
public:
    UserWithoutRights() {
        if (geteuid() != 0) {
            Uid = getuid();
            Gid = getgid();
            return;
        }
        const passwd* nobody = getpwnam("nobody");
        Uid = nobody != nullptr ? nobody->pw_uid : 65534;
        Gid = nobody != nullptr ? nobody->pw_gid : 65534;
    }

    // Whether this user can start the program at all: a build tree inside a folder only
    // its owner may enter (a clone in a private temporary folder) is out of its reach.
    bool CanRunTheProgram() const {
        const pid_t child = fork();
        if (child == 0) {
            if (setgid(Gid) != 0 || setuid(Uid) != 0) _exit(1);
            _exit(access(KYREL_EXECUTABLE, X_OK) == 0 ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    uid_t Uid = 0;
    gid_t Gid = 0;
};

struct Run {
    std::vector<std::string> Arguments;  // the program's own, after --headless --script
    std::string Script;
    fs::path ScratchBase;  // XDG_RUNTIME_DIR and TMPDIR of the run; empty: as they are
    const UserWithoutRights* User = nullptr;
};

// Starts the real program headless; returns its pid. The script file lies in scriptFolder.
pid_t Start(const Run& run, const fs::path& scriptFolder) {
    const fs::path scriptFile = scriptFolder / "script.txt";
    std::ofstream(scriptFile) << run.Script;
    fs::permissions(scriptFile, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                    fs::perms::others_read);
    std::vector<std::string> words = {KYREL_EXECUTABLE, "--headless", "--script", scriptFile.string(), "--"};
    words.insert(words.end(), run.Arguments.begin(), run.Arguments.end());
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        if (!run.ScratchBase.empty()) {
            setenv("XDG_RUNTIME_DIR", run.ScratchBase.c_str(), 1);
            setenv("TMPDIR", run.ScratchBase.c_str(), 1);
        }
        if (run.User != nullptr && (setgid(run.User->Gid) != 0 || setuid(run.User->Uid) != 0)) _exit(120);
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(121);
    }
    return child;
}

int Wait(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A folder that everybody may enter (the test's own folders are private otherwise).
void OpenToAll(const fs::path& folder) { fs::permissions(folder, fs::perms::all); }

// A session that edits hull 1's name, saves with "Salva" and leaves.
const std::string EditSaveAndLeave =
    "key Alt+O\nkey M\nkey Enter\ntype nave\nkey Enter\nkey O\n"
    "key Alt+F\nkey S\nkey Alt+X\n";

// A table of folders whose DOS texts look alike or cannot show them: the folder named on
// the command line is the one read and the one saved; no other changes.
TEST(Folders, TheFolderNamedIsTheOneReadAndSaved) {
    ScratchFolder root;
    std::string longName = "lungo";
    for (int level = 0; level < 8; ++level) longName += "/cartella con un nome lungo " + std::to_string(level);
    const std::vector<std::string> names = {"game",        "Game", "\xD0\x9C\xD0\xBE\xD0\xB4\xD0\xB0",
                                            "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B", "a\\b",  "a/b",
                                            "con spazi ",  longName};
    for (size_t i = 0; i < names.size(); ++i) {
        CopySample(root / names[i]);
        MarkFolder(root / names[i], "CARTELLA " + std::to_string(i));
    }
    for (size_t target = 0; target < names.size(); ++target) {
        std::map<std::string, std::vector<uint8_t>> before = Snapshot(root.Path);
        ScratchFolder scripts;
        EXPECT_EQ(Wait(Start({{(root / names[target]).string()}, EditSaveAndLeave, {}, nullptr}, scripts.Path)), 0)
            << names[target];
        const std::vector<uint8_t> hulls = ReadBytes(root / names[target] / "HULLSPEC.DAT");
        EXPECT_EQ(HullName(hulls, 1), "NAVE") << names[target];
        EXPECT_EQ(HullName(hulls, 2), "CARTELLA " + std::to_string(target)) << "read from " << names[target];
        std::map<std::string, std::vector<uint8_t>> after = Snapshot(root.Path);
        // The save writes the five files, and its backup of them beside them.
        const auto written = [&](const std::string& name) {
            const std::string folder = names[target] + "/";
            if (name.rfind(folder, 0) != 0) return false;
            const std::string rest = name.substr(folder.size());
            return rest.rfind("kyrel98-backups", 0) == 0 || rest == "TRUEHULL.DAT" || rest == "HULLSPEC.DAT" ||
                   rest == "ENGSPEC.DAT" || rest == "TORPSPEC.DAT" || rest == "BEAMSPEC.DAT";
        };
        std::erase_if(before, [&](const auto& entry) { return written(entry.first); });
        std::erase_if(after, [&](const auto& entry) { return written(entry.first); });
        EXPECT_EQ(after, before) << "only " << names[target] << " changed";
    }
}

// Scratch files never go to the game folder, so links of their names there are never
// followed, and a session without a save leaves the folder as it was, byte for byte.
TEST(Folders, LinksNamedLikeScratchFilesAreNeverFollowed) {
    ScratchFolder data, outside, scratch;
    CopySample(data.Path);
    const std::string victim = "the user's own file";
    WriteBytes(outside / "victim", victim);
    for (const char* name : {"HULLSPEC.TMP", "ENGSPEC.TMP", "TORPSPEC.TMP", "BEAMSPEC.TMP", "temp.pln", "TEMP.PLN"})
        fs::create_symlink(outside / "victim", data / name);
    const auto before = Snapshot(data.Path);
    // Browse three hulls (each picture goes through temp.pln), sum the checksum through
    // the .TMP files, leave.
    const std::string script = "key Right\nkey Right\nkey Right\nkey Alt+F\nkey C\nidle 3\nkey Enter\nkey Alt+X\n";
    EXPECT_EQ(Wait(Start({{data.Path.string()}, script, scratch.Path, nullptr}, scratch.Path)), 0);
    EXPECT_EQ(ReadBytes(outside / "victim"), std::vector<uint8_t>(victim.begin(), victim.end()));
    EXPECT_EQ(Snapshot(data.Path), before);
    for (const auto& entry : fs::directory_iterator(scratch.Path))
        EXPECT_EQ(entry.path().filename(), "script.txt") << "the scratch folder went at the end";
}

// A game folder that the user may only read opens, browses, exports elsewhere and saves
// elsewhere; "Salva" there is refused and the edits stay for "Salva in...".
TEST(Folders, AReadOnlyFolderOpensBrowsesAndSavesElsewhere) {
    const UserWithoutRights user;
    if (!user.CanRunTheProgram()) GTEST_SKIP() << "the build tree lies where a user without rights cannot reach it";
    ScratchFolder root;
    OpenToAll(root.Path);
    const fs::path data = root / "gioco", out = root / "altrove", scratch = root / "scratch";
    CopySample(data);
    for (const auto& entry : fs::directory_iterator(data)) fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory(out);
    fs::create_directory(scratch);
    OpenToAll(out);
    OpenToAll(scratch);
    const auto before = Snapshot(data);
    const std::string outDos = platform::DosPath(out.string());
    const std::string script =
        "key Right\nkey Right\nkey Left\nkey Left\n"
        "# export into the other folder\n"
        "key Alt+F\nkey T\nclick 300 192\ntype " + outDos + "\\LISTA.TXT\nkey Enter\n"
        "# edit, Salva: refused; its message answered\n"
        "key Alt+O\nkey M\nkey Enter\ntype nave\nkey Enter\nkey O\n"
        "key Alt+F\nkey S\nidle 3\nkey Enter\n"
        "# Salva in... the other folder, then leave (the list is saved there)\n"
        "key Alt+F\nkey V\nclick 300 178\ntype " + outDos + "\nkey Enter\n"
        "key Alt+X\n";
    EXPECT_EQ(Wait(Start({{data.string()}, script, scratch, &user}, scratch)), 0);
    EXPECT_EQ(Snapshot(data), before) << "the read-only folder is as it was";
    EXPECT_TRUE(fs::exists(out / "LISTA.TXT"));
    EXPECT_EQ(HullName(ReadBytes(out / "HULLSPEC.DAT"), 1), "NAVE") << "the edit outlived the refused save";
    for (const auto& entry : fs::directory_iterator(scratch))
        EXPECT_EQ(entry.path().filename(), "script.txt") << "the scratch folder went at the end";
}

// Every end removes the scratch folder: the exit routine, the end of a headless script
// (status 3), the fatal-error report (status 1), SIGTERM, SIGHUP and SIGINT. A run
// killed outright leaves its folder behind; the next start removes it.
TEST(Folders, TheScratchFolderGoesAtEveryEnd) {
    ScratchFolder data, scratch;
    CopySample(data.Path);
    const auto scratchFolders = [&] {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(scratch.Path))
            count += entry.path().filename().string().rfind("kyrel98-", 0) == 0;
        return count;
    };
    EXPECT_EQ(Wait(Start({{data.Path.string()}, "key Alt+X\n", scratch.Path, nullptr}, scratch.Path)), 0);
    EXPECT_EQ(scratchFolders(), 0);
    EXPECT_EQ(Wait(Start({{data.Path.string()}, "key Right\n", scratch.Path, nullptr}, scratch.Path)), 3);
    EXPECT_EQ(scratchFolders(), 0);
    // A list file that the user may not read: found, but reading it ends in the report.
    // (Left out when the build tree lies where a user without rights cannot reach it.)
    if (const UserWithoutRights user; user.CanRunTheProgram()) {
        ScratchFolder broken;
        CopySample(broken.Path);
        OpenToAll(broken.Path);
        OpenToAll(scratch.Path);
        fs::permissions(broken / "HULLSPEC.DAT", fs::perms::none);
        EXPECT_EQ(Wait(Start({{broken.Path.string()}, "", scratch.Path, &user}, scratch.Path)), 1);
        EXPECT_EQ(scratchFolders(), 0);
    }

    // A termination signal while the program waits: the pump turns it into an end that
    // unwinds to main, and the folder goes as it does. The scratch folder is made when the
    // list is read, after the program has set its signal handlers: once it is there, a
    // signal is the program's to handle.
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        const pid_t run = Start({{data.Path.string()}, "idle 100000000\n", scratch.Path, nullptr}, scratch.Path);
        for (int wait = 0; wait < 500 && scratchFolders() == 0; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(scratchFolders(), 1) << "the run made its scratch folder";
        kill(run, signal);
        Wait(run);
        EXPECT_EQ(scratchFolders(), 0) << "signal " << signal;
    }

    // A run that is killed while it waits: its folder stays, the next start clears it.
    const pid_t killed = Start({{data.Path.string()}, "idle 100000000\n", scratch.Path, nullptr}, scratch.Path);
    for (int wait = 0; wait < 500 && scratchFolders() == 0; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(scratchFolders(), 1) << "the run made its scratch folder";
    kill(killed, SIGKILL);
    Wait(killed);
    EXPECT_EQ(scratchFolders(), 1) << "a killed run cannot clean up";
    EXPECT_EQ(Wait(Start({{data.Path.string()}, "key Alt+X\n", scratch.Path, nullptr}, scratch.Path)), 0);
    EXPECT_EQ(scratchFolders(), 0) << "the start removed the folder of the dead run";
}

// Whether process pid holds the folder lock on folder (an flock of the folder itself), as
// the kernel lists it in /proc/locks: "1: FLOCK ADVISORY WRITE <pid> <major>:<minor>:<inode> ...".
// Looking does not touch the lock, so the editor that takes it never sees the test.
bool HoldsFolderLock(pid_t pid, const fs::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return false;
    char device[64];
    std::snprintf(device, sizeof device, "%02x:%02x:%llu", major(info.st_dev), minor(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream words(line);
        std::string number, kind, mode, access, owner, place;
        words >> number >> kind >> mode >> access >> owner >> place;
        if (kind == "FLOCK" && access == "WRITE" && owner == std::to_string(pid) && place == device) return true;
    }
    return false;
}

// Two real editors on one folder: the second is told, opens it read-only, and its "Salva"
// leaves the files as the first one has them.
TEST(Folders, TwoEditorsOnOneFolder) {
    ScratchFolder data, scratch;
    CopySample(data.Path);
    const auto before = Snapshot(data.Path);
    const pid_t first = Start({{data.Path.string()}, "idle 100000000\n", scratch.Path, nullptr}, scratch.Path);
    // The scratch folder is made before the folder is locked: wait for the lock itself.
    for (int wait = 0; wait < 500 && !HoldsFolderLock(first, data.Path); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(HoldsFolderLock(first, data.Path)) << "the first editor has the folder open";
    ScratchFolder secondScripts;
    // "Si": read-only; an edit; "Salva" refused (its message answered); leave without saving.
    const std::string script = "idle 3\nkey S\n" + std::string("key Alt+O\nkey M\nkey Enter\ntype nave\nkey Enter\nkey O\n") +
                               "key Alt+F\nkey S\nidle 3\nkey Enter\nkey Alt+X\nidle 3\nkey N\n";
    EXPECT_EQ(Wait(Start({{data.Path.string()}, script, {}, nullptr}, secondScripts.Path)), 0);
    EXPECT_EQ(Snapshot(data.Path), before);
    kill(first, SIGKILL);
    Wait(first);
}

// --- In-process: the questions ---------------------------------------------------------

class FolderQuestions : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
};

// Another process (here: another descriptor, which flock treats alike) holds the folder.
class ForeignLock {
public:
    explicit ForeignLock(const fs::path& folder) : descriptor_(open(folder.c_str(), O_RDONLY | O_DIRECTORY)) {
        EXPECT_EQ(flock(descriptor_, LOCK_EX | LOCK_NB), 0);
    }
    ~ForeignLock() { close(descriptor_); }
    ForeignLock(const ForeignLock&) = delete;
    ForeignLock& operator=(const ForeignLock&) = delete;

private:
    int descriptor_;
};

TEST_F(FolderQuestions, ASecondEditorOpensReadOnlyAndItsSavesAreRefused) {
    ScratchFolder data;
    CopySample(data.Path);
    const auto before = Snapshot(data.Path);
    const ForeignLock other(data.Path);
    // "Si" to the question: read-only.
    ASSERT_EQ(RunEditor(data.Dos(), "idle 3\nkey S\n"), 3);
    EXPECT_TRUE(Folder.ReadOnly);
    EXPECT_EQ(ShipList.Checksum, ExpectedChecksum) << "the list is read";
    // Said at once, in the status line and in the window's title.
    EXPECT_EQ(Editor.StatusMessage, "Sola lettura: la cartella \x8A aperta in un altro Kyrel 98");
    EXPECT_TRUE(platform::WindowTitle().ends_with(" (sola lettura)")) << platform::WindowTitle();
    ShipList.Hulls[1].SetName("CAMBIATA");
    ShipList.Modified = true;
    platform::LoadScript("idle 3\nkey Enter\n");
    EXPECT_EQ(SaveShipList(false), SaveResult::Failed);
    EXPECT_TRUE(ShipList.Modified);
    EXPECT_EQ(ShipList.Hulls[1].DisplayName(), "CAMBIATA");
    EXPECT_EQ(Snapshot(data.Path), before);

    // "Salva in..." elsewhere works from a read-only session.
    ScratchFolder elsewhere;
    platform::LoadScript("click 300 178\ntype " + elsewhere.Dos() + "\nkey Enter\n");
    EXPECT_EQ(SaveShipList(true), SaveResult::Saved);
    EXPECT_EQ(HullName(ReadBytes(elsewhere / "HULLSPEC.DAT"), 1), "CAMBIATA");
    // The folder saved into is the session's now, and this run may write it.
    EXPECT_EQ(Folder.DataFolder, elsewhere.Dos() + "\\");
    EXPECT_FALSE(Folder.ReadOnly);
    ASSERT_EQ(ResumeMainLoop("idle 2\n"), 3);
    EXPECT_FALSE(platform::WindowTitle().ends_with(" (sola lettura)")) << platform::WindowTitle();
}

TEST_F(FolderQuestions, ASecondEditorMayChooseAnotherFolder) {
    ScratchFolder data, other;
    CopySample(data.Path);
    CopySample(other.Path);
    const ForeignLock lock(data.Path);
    // "No", then the other folder in the question's field (two prompt lines).
    ASSERT_EQ(RunEditor(data.Dos(), "idle 3\nkey N\nclick 300 192\ntype " + other.Dos() + "\nkey Enter\n"), 3);
    EXPECT_EQ(Folder.DataFolder, other.Dos() + "\\");
    EXPECT_FALSE(Folder.ReadOnly);
    EXPECT_TRUE(platform::LockedByAnother(data.Dos())) << "the other editor still has its folder";
    EXPECT_FALSE(platform::LockedByAnother(other.Dos())) << "this run holds its own";
}

TEST_F(FolderQuestions, SavingIntoAFolderAnotherEditorHoldsIsRefused) {
    ScratchFolder data, target;
    CopySample(data.Path);
    CopySample(target.Path);
    const auto before = Snapshot(target.Path);
    ASSERT_EQ(RunEditor(data.Dos(), ""), 3);
    const ForeignLock other(target.Path);
    ShipList.Modified = true;
    platform::LoadScript("click 300 178\ntype " + target.Dos() + "\nkey Enter\nidle 3\nkey Enter\n");
    EXPECT_EQ(SaveShipList(true), SaveResult::Failed);
    EXPECT_TRUE(ShipList.Modified);
    EXPECT_EQ(Snapshot(target.Path), before);
}

// A file given as the program's argument (a desktop's "open with" of HULLSPEC.DAT): an
// existing plain file in a folder with a ship list opens that folder, the exact one of
// case twins; anything else is taken as a folder, as ever, and asked about again.
TEST_F(FolderQuestions, AFileOfAGameFolderOpensTheFolder) {
    ScratchFolder root;
    CopySample(root / "game");
    CopySample(root / "Game");
    MarkFolder(root / "game", "MINUSCOLE");
    MarkFolder(root / "Game", "MAIUSCOLA");
    fs::create_directories(root / "empty");
    std::ofstream(root / "empty" / "notes.txt") << "x";
    fs::create_directories(root / "game" / "SUB");
    ASSERT_EQ(::mkfifo((root / "game" / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* What;
        fs::path Given;
        fs::path Opened;  // empty: the given path is asked about as a folder
    };
    const Case cases[] = {
        {"HULLSPEC.DAT of a twin", root / "game" / "HULLSPEC.DAT", root / "game"},
        {"another file of the folder", root / "Game" / "RACE.NM", root / "Game"},
        {"a file in a folder without a list", root / "empty" / "notes.txt", {}},
        {"a file that does not exist", root / "game" / "MISSING.DAT", {}},
        {"a FIFO", root / "game" / "pipe", {}},
        {"a subfolder without a list", root / "game" / "SUB", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ResetAll();
        const std::string tail = platform::BuildCommandTail({c.Given.string()});
        ASSERT_EQ(RunEditor(tail, ""), 3);
        if (c.Opened.empty()) {
            EXPECT_EQ(Folder.DataFolder, tail + "\\");
            EXPECT_FALSE(Editor.MissingFile.empty()) << "the list's files are asked for";
            continue;
        }
        EXPECT_EQ(platform::BoundFolder(Folder.DataFolder), c.Opened.string());
        EXPECT_EQ(Folder.DataFolder, tail.substr(0, tail.find_last_of('\\') + 1));
        EXPECT_TRUE(Editor.MissingFile.empty());
        EXPECT_EQ(ShipList.Hulls[2].DisplayName(), c.Opened.filename() == "game" ? "MINUSCOLE" : "MAIUSCOLA");
    }
}

// A typed text that fits two folders (case twins, no exact one): the program explains,
// lists both and opens the one chosen; the choice holds for every file of the folder.
TEST_F(FolderQuestions, ATextThatFitsTwoFoldersAsksWhich) {
    ScratchFolder root;
    CopySample(root / "game");
    CopySample(root / "Game");
    MarkFolder(root / "game", "MINUSCOLE");
    MarkFolder(root / "Game", "MAIUSCOLA");
    // The explanation's Ok, then item 2 of the list ("Game" sorts before "game").
    ASSERT_EQ(RunEditor(root.Dos() + "\\GAME", "idle 3\nkey Enter\nidle 3\nkey 2\n"), 3);
    EXPECT_EQ(platform::BoundFolder(Folder.DataFolder), (root / "game").string());
    EXPECT_EQ(ShipList.Hulls[2].DisplayName(), "MINUSCOLE");
}

// Two files of one name but for the case, and none of exactly the name asked for: the
// program asks which one, and reads and saves that one.
TEST_F(FolderQuestions, CaseTwinsOfAListFileAskWhich) {
    ScratchFolder data;
    CopySample(data.Path);
    fs::rename(data / "HULLSPEC.DAT", data / "hullspec.dat");
    fs::copy_file(data / "hullspec.dat", data / "HullSpec.dat");
    std::fstream(data / "HullSpec.dat", std::ios::in | std::ios::out | std::ios::binary).seekp(60).write("TWIN", 4);
    // "HullSpec.dat" sorts before "hullspec.dat": item 1 is the twin.
    ASSERT_EQ(RunEditor(data.Dos(), "idle 3\nkey Enter\nidle 3\nkey 1\n"), 3);
    EXPECT_EQ(ShipList.Hulls[2].DisplayName().substr(0, 4), "TWIN");
}

// Twins with an exact name among them: the exact one is no better than the other, so the
// program asks too, and reads (and saves to) the one chosen.
TEST_F(FolderQuestions, TwinFilesWithAnExactNameAskWhich) {
    ScratchFolder data;
    CopySample(data.Path);
    fs::copy_file(data / "HULLSPEC.DAT", data / "hullspec.dat");
    std::fstream(data / "hullspec.dat", std::ios::in | std::ios::out | std::ios::binary).seekp(60).write("TWIN", 4);
    // "HULLSPEC.DAT" sorts before "hullspec.dat": item 2 is the lower-case one.
    ASSERT_EQ(RunEditor(data.Dos(), "idle 3\nkey Enter\nidle 3\nkey 2\n"), 3);
    EXPECT_EQ(ShipList.Hulls[2].DisplayName().substr(0, 4), "TWIN");
    const std::vector<uint8_t> upper = ReadBytes(data / "HULLSPEC.DAT");
    ShipList.Hulls[2].SetName("SALVATA");
    ShipList.Modified = true;
    platform::LoadScript("");
    EXPECT_EQ(SaveShipList(false), SaveResult::Saved);
    EXPECT_EQ(HullName(ReadBytes(data / "hullspec.dat"), 2), "SALVATA");
    EXPECT_EQ(ReadBytes(data / "HULLSPEC.DAT"), upper) << "the other twin is left alone";

    // Closing the question chooses nothing: the folder is not opened.
    ResetAll();
    EXPECT_NE(RunEditor(data.Dos(), "idle 3\nkey Enter\nidle 3\nkey Esc\nidle 3\nkey Esc\n"), 3);
}

// Twins among PHost's files (hullfunc.txt beside HULLFUNC.TXT, pconfig.src beside
// PCONFIG.SRC) are asked about as the list's own are: the one chosen is read.
TEST_F(FolderQuestions, TwinsOfPhostsFilesAskWhich) {
    ScratchFolder data;
    CopySample(data.Path);
    std::ofstream(data / "HULLFUNC.TXT") << "Hull = 1\nFunction = Cloak\nRacesAllowed = +\n";
    std::ofstream(data / "hullfunc.txt") << "Hull = 2\nFunction = Cloak\nRacesAllowed = +\n";
    std::ofstream(data / "PCONFIG.SRC") << "% PHOST\n";
    std::ofstream(data / "pconfig.src") << "% PHOST\n";
    // Upper case sorts first: item 2 is the lower-case one, for each of the two files.
    ASSERT_EQ(RunEditor(data.Dos(), "idle 3\nkey Enter\nidle 3\nkey 2\nidle 3\nkey Enter\nidle 3\nkey 2\n"), 3);
    EXPECT_EQ(platform::HostPath(HullFunctions.Source.FileName), (data / "hullfunc.txt").string());
    EXPECT_EQ(platform::HostPath(HullFunctions.Config.FileName), (data / "pconfig.src").string());
}

// A save cut short whose journal is damaged: the folder is left exactly as found and may
// be opened read-only, where saving into it is refused.
TEST_F(FolderQuestions, ADamagedJournalOffersTheFolderReadOnly) {
    ScratchFolder data;
    CopySample(data.Path);
    std::ofstream(data / ".kyrel98-journal") << "KYREL98 JOURNAL 1\n5\nR 12:HULLSPEC.DAT";
    std::ofstream(data / ".kyrel98-save-Ab12Cd") << "new bytes";
    const auto before = Snapshot(data.Path);
    const std::string shot = (data.Path.parent_path() / (data.Path.filename().string() + "-journal.png")).string();
    ASSERT_EQ(RunEditor(data.Dos(), "idle 3\nshot " + shot + "\nkey S\n"), 3);
    EXPECT_TRUE(Folder.ReadOnly);
    EXPECT_EQ(ShipList.Checksum, ExpectedChecksum) << "the list is read as it is";
    ShipList.Modified = true;
    platform::LoadScript("idle 3\nkey Enter\n");
    EXPECT_EQ(SaveShipList(false), SaveResult::Failed);
    EXPECT_EQ(Snapshot(data.Path), before);
    fs::remove(shot);
}

}  // namespace
