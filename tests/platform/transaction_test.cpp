// Several files replaced as one transaction: what a commit keeps of the files it
// replaces (owner, group, permission bits, links), and what the next open does with a
// commit that a crash cut short.
#include "platform/transaction.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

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
    static std::string Journal(const std::vector<std::pair<std::string, std::string>>& renames) {
        std::string text = "KYREL98 JOURNAL 1\n" + std::to_string(renames.size()) + "\n";
        for (const auto& [target, temporary] : renames)
            text += "R " + std::to_string(target.size()) + ":" + target + " " + std::to_string(temporary.size()) + ":" +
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

// A crash before the journal was whole (or a journal that is not ours): the old files
// stay and the temporary files go.
TEST_F(TransactionTest, WithoutACompleteJournalTheOldFilesStay) {
    const std::string good = Journal({{"A.DAT", ".kyrel98-save-aaaaaa"}});
    const std::vector<std::pair<std::string, std::string>> journals = {
        {"none", ""},
        {"cut short", good.substr(0, good.size() - 5)},
        {"hash wrong", good.substr(0, good.size() - 2) + (good[good.size() - 2] == '0' ? "1\n" : "0\n")},
        {"renames a file not ours", Journal({{"A.DAT", "OTHER.DAT"}})},
        {"reaches outside the folder", Journal({{(Folder / "elsewhere" / "A.DAT").string(), ".kyrel98-save-aaaaaa"}})},
    };
    for (const auto& [name, journal] : journals) {
        SCOPED_TRACE(name);
        Write(Folder / "A.DAT", "old a");
        Write(Folder / "OTHER.DAT", "other");
        Write(Folder / ".kyrel98-save-aaaaaa", "new a");
        Write(Folder / ".kyrel98-XyZ123", "an atomic replacement cut short");
        if (!journal.empty()) Write(Folder / ".kyrel98-journal", journal);
        EXPECT_EQ(platform::RecoverFolder(Dos()), platform::Recovery::CleanedUp);
        EXPECT_EQ(Read(Folder / "A.DAT"), "old a");
        EXPECT_EQ(Entries(), (std::vector<std::string>{"A.DAT", "OTHER.DAT"}));
    }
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

TEST_F(TransactionTest, BackupSetsAreDatedCopies) {
    Write(Folder / "A.DAT", "a");
    const std::string first = platform::BackUpFiles(Dos(), {"A.DAT", "MISSING.DAT"}, 10);
    const std::string second = platform::BackUpFiles(Dos(), {"A.DAT"}, 10);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second) << "two sets in the same minute get two names";
    EXPECT_EQ(Read(fs::path(first) / "A.DAT"), "a");
    EXPECT_FALSE(fs::exists(fs::path(first) / "MISSING.DAT"));
    EXPECT_EQ(fs::path(first).parent_path(), Folder / platform::BackupFolderName);
    EXPECT_EQ(platform::BackUpFiles(Dos(), {"MISSING.DAT"}, 10), "") << "nothing to keep";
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
