// Several files replaced as one transaction: what a commit keeps of the files it
// replaces (owner, group, permission bits, links), and what the next open does with a
// commit that a crash cut short.
#include "platform/transaction.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// Runs body as the unprivileged account nobody in a child process; its result is the
// child's exit status (so 0..255).
int RunAsNobody(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(250);
        int result = 251;
        try {
            result = body();
        } catch (...) {
        }
        ::_exit(result);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetPlatform();
        std::string pattern = (fs::temp_directory_path() / "kyrel-transaction-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Folder = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }
    std::string Dos() const { return platform::DosPath(Folder.string()) + "\\"; }
    void Write(const fs::path& file, const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static Bytes B(const std::string& text) { return {text.begin(), text.end()}; }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // A journal as a commit leaves it: the header, the replacements, the hash line.
    static std::string Journal(const std::vector<std::pair<std::string, std::string>>& renames, char kind = 'R') {
        std::string text = "KYREL98 JOURNAL 1\n" + std::to_string(renames.size()) + "\n";
        for (const auto& [target, temporary] : renames)
            text += std::string(1, kind) + " " + std::to_string(target.size()) + ":" + target + " " + std::to_string(temporary.size()) + ":" +
                    temporary + "\n";
        uint64_t hash = 14695981039346656037ull;
        for (const char c : text) {
            hash ^= static_cast<uint8_t>(c);
            hash *= 1099511628211ull;
        }
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
        return text + "END " + hex + "\n";
    }
    fs::path Folder;
};

TEST_F(TransactionTest, ReplacesEveryFileAndLeavesNothingElse) {
    Write(Folder / "A.DAT", "old a");
    platform::CommitFiles(Dos(), {{"A.DAT", B("new a")}, {"B.DAT", B("new b")}});
    EXPECT_EQ(Read(Folder / "A.DAT"), "new a");
    EXPECT_EQ(Read(Folder / "B.DAT"), "new b");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"A.DAT", "B.DAT"}));
}

// A save by root into a user's game keeps the files the user's: owner, group, bits.
TEST_F(TransactionTest, KeepsOwnerGroupAndPermissionBits) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner";
    Write(Folder / "A.DAT", "old");
    ASSERT_EQ(::chown((Folder / "A.DAT").c_str(), 4711, 4712), 0);
    ASSERT_EQ(::chmod((Folder / "A.DAT").c_str(), 0640), 0);
    platform::CommitFiles(Dos(), {{"A.DAT", B("new")}});
    struct stat info {};
    ASSERT_EQ(::stat((Folder / "A.DAT").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4711u);
    EXPECT_EQ(info.st_gid, 4712u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Read(Folder / "A.DAT"), "new");
}

// A file reached through a symbolic link is saved where the link points; one with
// several hard links is updated in place, so every name shows the new bytes.
TEST_F(TransactionTest, FollowsSymbolicLinksAndUpdatesHardLinks) {
    fs::create_directory(Folder / "shared");
    Write(Folder / "shared" / "LINKED.DAT", "old linked");
    fs::create_symlink("shared/LINKED.DAT", Folder / "A.DAT");
    Write(Folder / "B.DAT", "old hard");
    fs::create_hard_link(Folder / "B.DAT", Folder / "shared" / "B-OTHER.DAT");

    platform::CommitFiles(Dos(), {{"A.DAT", B("new linked")}, {"B.DAT", B("new hard")}});
    EXPECT_TRUE(fs::is_symlink(Folder / "A.DAT"));
    EXPECT_EQ(Read(Folder / "shared" / "LINKED.DAT"), "new linked");
    EXPECT_EQ(Read(Folder / "B.DAT"), "new hard");
    EXPECT_EQ(Read(Folder / "shared" / "B-OTHER.DAT"), "new hard");
    EXPECT_EQ(fs::hard_link_count(Folder / "B.DAT"), 2u);
    for (const std::string& name : Entries()) EXPECT_NE(name.rfind(".kyrel98-", 0), 0u) << name;
    for (const auto& entry : fs::directory_iterator(Folder / "shared"))
        EXPECT_NE(entry.path().filename().string().rfind(".kyrel98-", 0), 0u) << entry.path();
}

// A crash after the journal: the next open puts every file in place.
TEST_F(TransactionTest, ACompleteJournalIsRolledForward) {
    Write(Folder / "A.DAT", "old a");
    Write(Folder / "B.DAT", "old b");
    Write(Folder / ".kyrel98-save-aaaaaa", "new a");  // already renamed: B's is the only one left
    Write(Folder / ".kyrel98-save-bbbbbb", "new b");
    fs::remove(Folder / ".kyrel98-save-aaaaaa");
    Write(Folder / "A.DAT", "new a");
    Write(Folder / ".kyrel98-journal",
          Journal({{"A.DAT", ".kyrel98-save-aaaaaa"}, {"B.DAT", ".kyrel98-save-bbbbbb"}}));
    EXPECT_EQ(platform::RecoverFolder(Dos()), platform::Recovery::RolledForward);
    EXPECT_EQ(Read(Folder / "A.DAT"), "new a");
    EXPECT_EQ(Read(Folder / "B.DAT"), "new b");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"A.DAT", "B.DAT"}));
    EXPECT_EQ(platform::RecoverFolder(Dos()), platform::Recovery::Nothing);
}

// A crash before the journal was in place: the old files stay and the temporary files go.
TEST_F(TransactionTest, WithoutAJournalTheOldFilesStay) {
    Write(Folder / "A.DAT", "old a");
    Write(Folder / ".kyrel98-save-aaaaaa", "new a");
    Write(Folder / ".kyrel98-journal-Qw12Er", "KYREL98 JOURNAL 1\n1\nR 5:A.DAT");
    EXPECT_EQ(platform::RecoverFolder(Dos()), platform::Recovery::CleanedUp);
    EXPECT_EQ(Read(Folder / "A.DAT"), "old a");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"A.DAT"}));
}

// A journal that is there but damaged, planted or unreadable is never guessed at: the
// folder stays exactly as found, and the journal is named.
TEST_F(TransactionTest, ADamagedOrUnreadableJournalLeavesTheFolderAsFound) {
    const std::string good = Journal({{"A.DAT", ".kyrel98-save-aaaaaa"}});
    fs::create_directory(Folder / "elsewhere");
    fs::create_symlink(Folder / "elsewhere" / "A.DAT", Folder / "LINK.DAT");
    Write(Folder / "elsewhere" / ".kyrel98-save-bbbbbb", "planted");
    ::chmod(Folder.c_str(), 0777);  // a shared game folder
    struct Case {
        const char* Name;
        std::string Journal;
        mode_t Mode;
        bool AsNobody;
        int Code;
    };
    const std::vector<Case> cases = {
        {"cut short", good.substr(0, good.size() - 5), 0644, false, platform::DiskMediaError},
        {"hash wrong", good.substr(0, good.size() - 2) + (good[good.size() - 2] == '0' ? "1\n" : "0\n"), 0644, false,
         platform::DiskMediaError},
        {"renames a file not ours", Journal({{"A.DAT", "OTHER.DAT"}}), 0644, false, platform::DiskMediaError},
        {"names a path", Journal({{(Folder / "elsewhere" / "A.DAT").string(), ".kyrel98-save-aaaaaa"}}), 0644, false,
         platform::DiskMediaError},
        {"unreadable for this user", good, 0600, true, platform::PathFileAccessError},
        {"leads out of the folder to another user's file", Journal({{"LINK.DAT", ".kyrel98-save-bbbbbb"}}), 0644, true,
         platform::PermissionDenied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Write(Folder / "A.DAT", "old a");
        Write(Folder / "OTHER.DAT", "other");
        Write(Folder / ".kyrel98-save-aaaaaa", "new a");
        Write(Folder / ".kyrel98-journal", c.Journal);
        ::chmod((Folder / ".kyrel98-journal").c_str(), c.Mode);
        const std::vector<std::string> before = Entries();
        const auto recover = [this] {
            platform::RecoveryProblem problem;
            const platform::Recovery result = platform::RecoverFolder(Dos(), &problem);
            return result == platform::Recovery::Blocked ? problem.Code : -1;
        };
        // A user who may not read the journal: the owner's save is not theirs to guess at.
        const int code = c.AsNobody ? RunAsNobody(recover) : recover();
        EXPECT_EQ(code, c.Code);
        EXPECT_EQ(Read(Folder / "A.DAT"), "old a");
        EXPECT_EQ(Entries(), before);
        fs::remove(Folder / ".kyrel98-journal");
    }
}

// A journal another user planted in a shared folder, opened by the owner of the files
// (root here, the strongest victim): it is finished only where it renames a plain file
// over one of the names the caller gives (a list's own files) in its own folder, as its
// author could have done alone. Everything else stays exactly as found, told as 70.
TEST_F(TransactionTest, AJournalOfAnotherUserFinishesOnlyWhatItsAuthorCouldDo) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to plant files as nobody";
    const std::vector<std::string> listNames = {"HULLSPEC.DAT", "RACE.NM"};
    const fs::path victim = Folder / "victim";  // files of the victim outside the game folder
    const fs::path game = Folder / "game";
    fs::create_directories(victim);
    ::chmod(Folder.c_str(), 0755);
    struct Case {
        const char* Name;
        mode_t FolderMode;
        std::vector<std::pair<std::string, std::string>> Renames;
        char Kind;
        bool Finished;
    };
    const std::vector<Case> cases = {
        {"a file the list never writes", 0777, {{"pconfig.src", ".kyrel98-save-evil01"}}, 'R', false},
        {"a dot file", 0777, {{".bashrc", ".kyrel98-save-evil01"}}, 'R', false},
        {"a list name linked to another file of the folder", 0777, {{"RACE.NM", ".kyrel98-save-evil01"}}, 'R', false},
        {"a list name linked out of the folder", 0777, {{"LINKOUT.DAT", ".kyrel98-save-evil01"}}, 'R', false},
        {"a temporary file that is a link to the victim's file", 0777, {{"hullspec.dat", ".kyrel98-save-link01"}}, 'R',
         false},
        {"a copy into a file with other links", 0777, {{"hullspec.dat", ".kyrel98-save-evil01"}}, 'C', false},
        {"the victim's list file in a folder with the sticky bit", 01777, {{"hullspec.dat", ".kyrel98-save-evil01"}}, 'R',
         false},
        {"the next user finishes a shared save", 0777, {{"hullspec.dat", ".kyrel98-save-evil01"}}, 'R', true},
    };
    const auto entries = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(game)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(game);
        fs::create_directories(game);
        Write(game / "hullspec.dat", "victim's hulls");
        Write(game / "pconfig.src", "victim's config");
        Write(game / ".bashrc", "victim's shell");
        Write(game / "notes.txt", "victim's notes");
        Write(victim / "secret", "victim's secret");
        Write(victim / "LINKOUT.DAT", "victim's outside file");
        fs::create_symlink("notes.txt", game / "RACE.NM");
        fs::create_symlink(victim / "LINKOUT.DAT", game / "LINKOUT.DAT");
        if (c.Kind == 'C') fs::create_hard_link(game / "hullspec.dat", victim / "HULLSPEC.LNK");
        ::chmod(game.c_str(), c.FolderMode);
        // The attacker plants the temporary files and the journal.
        ASSERT_EQ(RunAsNobody([&] {
                      Write(game / ".kyrel98-save-evil01", "attacker's bytes");
                      fs::create_symlink(victim / "secret", game / ".kyrel98-save-link01");
                      Write(game / ".kyrel98-journal", Journal(c.Renames, c.Kind));
                      return 0;
                  }),
                  0);
        const std::vector<std::string> before = entries();
        platform::ResetPlatform();
        platform::RecoveryProblem problem;
        const platform::Recovery result =
            platform::RecoverFolder(platform::DosPath(game.string()) + "\\", &problem, listNames);
        EXPECT_EQ(Read(game / "pconfig.src"), "victim's config");
        EXPECT_EQ(Read(game / ".bashrc"), "victim's shell");
        EXPECT_EQ(Read(game / "notes.txt"), "victim's notes");
        EXPECT_EQ(Read(victim / "secret"), "victim's secret");
        EXPECT_EQ(Read(victim / "LINKOUT.DAT"), "victim's outside file");
        EXPECT_FALSE(fs::is_symlink(game / "hullspec.dat"));
        fs::remove(victim / "HULLSPEC.LNK");
        if (c.Finished) {
            EXPECT_EQ(result, platform::Recovery::RolledForward);
            EXPECT_EQ(Read(game / "hullspec.dat"), "attacker's bytes");
            EXPECT_FALSE(fs::exists(game / ".kyrel98-journal"));
            continue;
        }
        EXPECT_EQ(result, platform::Recovery::Blocked);
        EXPECT_EQ(problem.Code, platform::PermissionDenied);
        EXPECT_EQ(Read(game / "hullspec.dat"), "victim's hulls");
        EXPECT_EQ(entries(), before) << "the folder is left as found";
    }
}

// A link in a shared folder with the sticky bit (a /tmp) that another user planted is not
// followed, as the kernel's own protection of such folders would not follow it: root's
// output there cannot be turned into a write of a file elsewhere. Its own links are.
TEST_F(TransactionTest, ALinkPlantedInAStickySharedFolderIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to plant a link as nobody";
    ::chmod(Folder.c_str(), 0755);
    fs::create_directories(Folder / "victim");
    fs::create_directories(Folder / "shared");
    ::chmod((Folder / "shared").c_str(), 01777);
    Write(Folder / "victim" / "secret", "victim's secret");
    ASSERT_EQ(RunAsNobody([&] {
                  fs::create_symlink(Folder / "victim" / "secret", Folder / "shared" / "out.txt");
                  return 0;
              }),
              0);
    const std::string shared = platform::DosPath((Folder / "shared").string()) + "\\";
    try {
        platform::WriteOutputFile(shared + "out.txt", std::string_view("root's output"));
        ADD_FAILURE() << "the planted link was followed";
    } catch (const platform::Failure& failure) {
        EXPECT_EQ(failure.Code, platform::PathFileAccessError);
    }
    EXPECT_THROW(platform::CommitFiles(shared, {{"out.txt", B("a")}, {"other.txt", B("b")}}), platform::Failure);
    // Nor to a device: one like /dev/full would refuse the bytes (61); the link is refused first.
    if (::mknod((Folder / "victim" / "full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
        ASSERT_EQ(RunAsNobody([&] {
                      fs::create_symlink(Folder / "victim" / "full", Folder / "shared" / "device.txt");
                      return 0;
                  }),
                  0);
        try {
            platform::WriteOutputFile(shared + "device.txt", std::string_view("root's output"));
            ADD_FAILURE() << "the planted link was followed";
        } catch (const platform::Failure& failure) {
            EXPECT_EQ(failure.Code, platform::PathFileAccessError);
        }
    }
    EXPECT_EQ(Read(Folder / "victim" / "secret"), "victim's secret");
    EXPECT_TRUE(fs::is_symlink(Folder / "shared" / "out.txt"));

    fs::create_symlink(Folder / "victim" / "mine", Folder / "shared" / "own.txt");
    platform::WriteOutputFile(shared + "own.txt", std::string_view("through my own link"));
    EXPECT_EQ(Read(Folder / "victim" / "mine"), "through my own link");
}

// The journal of a save in a shared folder may be read by the next user, never rewritten.
TEST_F(TransactionTest, TheJournalIsWritableByItsOwnerAlone) {
    Write(Folder / "A.DAT", "old a");
    Write(Folder / "B.DAT", "old b");
    ::chmod((Folder / "A.DAT").c_str(), 0664);
    ::chmod((Folder / "B.DAT").c_str(), 0666);
    platform::InjectCommitRenameFailure(2, 1000, EACCES);  // the journal stays
    EXPECT_THROW(platform::CommitFiles(Dos(), {{"A.DAT", B("new a")}, {"B.DAT", B("new b")}}), platform::CommitFailure);
    platform::InjectCommitRenameFailure(0, 0, 0);
    struct stat journal {};
    ASSERT_EQ(::stat((Folder / ".kyrel98-journal").c_str(), &journal), 0);
    EXPECT_EQ(journal.st_mode & 0777, 0644u);
    EXPECT_EQ(platform::RecoverFolder(Dos()), platform::Recovery::RolledForward);
    EXPECT_EQ(Read(Folder / "B.DAT"), "new b");
}

// The check comes first: a file that cannot be replaced stops the commit before any
// file is touched, and the failure names that file.
TEST_F(TransactionTest, ARefusedFileStopsTheCommitBeforeAnything) {
    Write(Folder / "A.DAT", "old a");
    fs::create_directory(Folder / "B.DAT");  // a folder where the file should be
    try {
        platform::CommitFiles(Dos(), {{"A.DAT", B("new a")}, {"B.DAT", B("new b")}});
        FAIL() << "the commit went through";
    } catch (const platform::Failure& failure) {
        EXPECT_EQ(failure.Code, platform::PathFileAccessError);
        EXPECT_EQ(failure.Path, Dos() + "B.DAT");
    }
    EXPECT_EQ(Read(Folder / "A.DAT"), "old a");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"A.DAT", "B.DAT"}));
}

std::vector<std::string> SetNames(const fs::path& root) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A set keeps the names the folder has and each file's mode; a set identical to the newest
// is not made again; names sort by time, so pruning after a dozen sets in one second
// removes the oldest and keeps the newest.
TEST_F(TransactionTest, BackupSetsKeepNamesSortByTimeAndPruneTheOldest) {
    Write(Folder / "hullspec.dat", "h0");
    Write(Folder / "TRUEHULL.DAT", "t");
    ::chmod((Folder / "hullspec.dat").c_str(), 0600);
    const std::vector<std::string> names = {"HULLSPEC.DAT", "TRUEHULL.DAT", "MISSING.DAT"};
    const fs::path first = platform::BackUpFiles(Dos(), names, 10);
    ASSERT_EQ(first.parent_path(), Folder / platform::BackupFolderName);
    EXPECT_EQ(SetNames(first), (std::vector<std::string>{"TRUEHULL.DAT", "hullspec.dat"}));
    EXPECT_EQ(Read(first / "hullspec.dat"), "h0");
    EXPECT_EQ(fs::status(first / "hullspec.dat").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(platform::BackUpFiles(Dos(), names, 10), first.string()) << "an identical set is not made again";

    std::vector<std::string> made = {first.filename()};
    for (int change = 1; change <= 12; ++change) {
        Write(Folder / "hullspec.dat", "h" + std::to_string(change));
        made.push_back(fs::path(platform::BackUpFiles(Dos(), names, 10)).filename());
    }
    std::vector<std::string> sorted = made;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, made) << "the names sort in the order the sets were made";
    EXPECT_EQ(SetNames(Folder / platform::BackupFolderName), std::vector<std::string>(made.end() - 10, made.end()));
    EXPECT_EQ(Read(Folder / platform::BackupFolderName / made.back() / "hullspec.dat"), "h12");
    for (const std::string& name : made) EXPECT_EQ(name.rfind("20", 0), 0u) << name;
    EXPECT_EQ(platform::BackUpFiles(Dos(), {"MISSING.DAT"}, 10), "") << "nothing to keep";
}

// A backup killed halfway leaves a hidden set (or, from older runs, a set holding a
// journal); the next open removes it, and it never counts among the sets kept.
TEST_F(TransactionTest, AKilledBackupLeavesNothingAfterTheNextOpen) {
    Write(Folder / "HULLSPEC.DAT", "h");
    const fs::path good = platform::BackUpFiles(Dos(), {"HULLSPEC.DAT"}, 10);
    const fs::path root = Folder / platform::BackupFolderName;
    fs::create_directory(root / ".kyrel98-set-Ab12Cd");
    Write(root / ".kyrel98-set-Ab12Cd" / "HULLSPEC.DAT", "h");
    fs::create_directory(root / "2026-12-25_0615");
    Write(root / "2026-12-25_0615" / ".kyrel98-journal", "KYREL98 JOURNAL 1\n");
    Write(root / "2026-12-25_0615" / ".kyrel98-save-Xy34Zw", "h");
    fs::create_directory(root / "mine");  // the user's own folder stays
    EXPECT_EQ(platform::RecoverFolder(Dos()), platform::Recovery::CleanedUp);
    EXPECT_EQ(SetNames(root), (std::vector<std::string>{good.filename(), "mine"}));
}

// A rename refused after the journal: tried again, and when that fails too, undone; only
// when neither works does the journal stay, and the next open completes the save.
TEST_F(TransactionTest, ARefusedRenameAfterTheJournalCompletesOrUndoesTheSave) {
    struct Case {
        const char* Name;
        int Failures;  // renames refused from the third on
        std::optional<platform::CommitFailure::Outcome> Outcome;
        const char* AfterCommit;  // what B.DAT holds after the commit
    };
    const Case cases[] = {
        {"refused once: completed", 1, std::nullopt, "new b"},
        {"refused twice: undone", 2, platform::CommitFailure::Outcome::RolledBack, "old b"},
        {"refused always: left to the next open", 1000, platform::CommitFailure::Outcome::Pending, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const char* name : {"A.DAT", "B.DAT", "C.DAT", "D.DAT"}) Write(Folder / name, std::string("old ") + char(name[0] + 32));
        platform::InjectCommitRenameFailure(3, c.Failures, EACCES);
        std::optional<platform::CommitFailure::Outcome> outcome;
        try {
            platform::CommitFiles(Dos(), {{"A.DAT", B("new a")}, {"B.DAT", B("new b")}, {"C.DAT", B("new c")},
                                          {"D.DAT", B("new d")}});
        } catch (const platform::CommitFailure& failure) {
            outcome = failure.After;
        }
        platform::InjectCommitRenameFailure(0, 0, 0);
        EXPECT_EQ(outcome, c.Outcome);
        if (c.AfterCommit != nullptr) {
            for (const char* name : {"A.DAT", "C.DAT", "D.DAT"})
                EXPECT_EQ(Read(Folder / name).substr(0, 3), std::string(c.AfterCommit).substr(0, 3)) << name;
            EXPECT_EQ(Read(Folder / "B.DAT"), c.AfterCommit);
            EXPECT_EQ(Entries(), (std::vector<std::string>{"A.DAT", "B.DAT", "C.DAT", "D.DAT"}));
        } else {
            EXPECT_EQ(platform::RecoverFolder(Dos()), platform::Recovery::RolledForward);
            EXPECT_EQ(Read(Folder / "B.DAT"), "new b");
            EXPECT_EQ(Read(Folder / "D.DAT"), "new d");
            EXPECT_EQ(Entries(), (std::vector<std::string>{"A.DAT", "B.DAT", "C.DAT", "D.DAT"}));
        }
    }
}

// Unsaved edits when $XDG_STATE_HOME cannot be written: kept under the home folder
// instead, found there by the next open, and forgotten from every place.
TEST_F(TransactionTest, UnsavedEditsFallBackWhenTheStateFolderCannotBeWritten) {
    const char* oldState = std::getenv("XDG_STATE_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string savedState = oldState != nullptr ? oldState : "", savedHome = oldHome != nullptr ? oldHome : "";
    Write(Folder / "not-a-folder", "a file where the state folder should be");
    fs::create_directory(Folder / "home");
    ::setenv("XDG_STATE_HOME", (Folder / "not-a-folder").c_str(), 1);
    ::setenv("HOME", (Folder / "home").c_str(), 1);
    fs::create_directory(Folder / "game");
    const std::string game = platform::DosPath((Folder / "game").string());
    const std::string kept = platform::KeepUnsavedFiles(game, {{"HULLSPEC.DAT", B("edited")}});
    EXPECT_EQ(kept.rfind((Folder / "home" / ".local" / "state" / "kyrel98").string(), 0), 0u) << kept;
    const auto found = platform::FindUnsavedFiles(game);
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(found->Problem.empty());
    EXPECT_EQ(found->Folder, kept);
    ASSERT_EQ(found->Files.size(), 1u);
    EXPECT_EQ(found->Files[0].Bytes, B("edited"));
    platform::ForgetUnsavedFiles(game);
    EXPECT_FALSE(platform::FindUnsavedFiles(game).has_value());
    if (oldState != nullptr) ::setenv("XDG_STATE_HOME", savedState.c_str(), 1); else ::unsetenv("XDG_STATE_HOME");
    if (oldHome != nullptr) ::setenv("HOME", savedHome.c_str(), 1); else ::unsetenv("HOME");
}

// The window title and the program's lines in text mode never carry control characters.
TEST(ControlCharacters, TheWindowTitleShowsThemEscaped) {
    platform::ResetPlatform();
    platform::SetWindowTitle("Kyrel 98 \xE2\x80\x93 /tmp/a\nb\x1b[31m\x07\xC2\x85");
    EXPECT_EQ(platform::WindowTitle(), "Kyrel 98 \xE2\x80\x93 /tmp/a\\nb\\x1b[31m\\x07\\x85");
    platform::ResetPlatform();
}

}  // namespace

namespace {

// A termination signal is only noted; the next poll ends the program by unwinding.
TEST(TerminationSignals, TheNextPollThrowsInterrupted) {
    platform::ResetPlatform();
    platform::InstallTerminationHandlers();
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        platform::ResetPlatform();
        ASSERT_EQ(::raise(signal), 0);
        try {
            platform::ReadKey();
            ADD_FAILURE() << "no Interrupted for signal " << signal;
        } catch (const platform::Interrupted& stop) {
            EXPECT_EQ(stop.Signal, signal);
        }
        EXPECT_NO_THROW(platform::ReadKey()) << "taken once";
    }
    platform::ResetPlatform();
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) ::signal(signal, SIG_DFL);
}

}  // namespace
