// One editor per folder: the advisory lock on the open folder.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/file_state.h"
#include "platform/platform.h"

#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Checks that a run of the program takes an advisory lock on its open folder and notices the lock
// of another run. The fixture gives each test fresh "game" and "other" folders and resets the
// platform's file state before and after. WhileAnotherHolds forks a child that takes the lock,
// runs the test's body in the parent while the child waits, then lets the child end, which frees
// the lock.
class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        Root = test_support::MakeTempFolder("kyrel98-lock");
        fs::create_directory(Root / "game");
        fs::create_directory(Root / "other");
        platform::ResetFileState();
    }
    void TearDown() override {
        platform::ResetFileState();
        fs::permissions(Root / "game", fs::perms::owner_all);
        fs::remove_all(Root);
    }
    std::string Dos(const char* name) const { return platform::DosPath((Root / name).string()) + "\\"; }
    fs::path Root;
};

// Another process holds the lock of path while body runs.
template <typename Body>
void WhileAnotherHolds(const fs::path& path, Body body) {
    // The child reports on ready once it has tried the lock, and waits on done until body has
    // finished, so body cannot run too early or too late.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    int done[2];
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    if (child == 0) {
        // The child opens the folder anew because flock belongs to the open file description, and
        // a descriptor inherited through fork would share the parent's.
        const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY);
        const char ok = flock(folder, LOCK_EX) == 0 ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        char c;
        (void)!read(done[0], &c, 1);
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    body();
    (void)!write(done[1], "x", 1);
    waitpid(child, nullptr, 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}

TEST_F(FolderLockTest, OneRunHoldsAFolderAndSeesAnotherRunsLock) {
    EXPECT_EQ(platform::LockFolder(Dos("game")), platform::FolderLock::Held);
    EXPECT_FALSE(platform::LockedByAnother(Dos("game"))) << "its own lock is not another's";
    const int probe = open((Root / "game").c_str(), O_RDONLY | O_DIRECTORY);
    EXPECT_NE(flock(probe, LOCK_EX | LOCK_NB), 0) << "a second editor cannot take it";
    EXPECT_EQ(platform::LockFolder(Dos("other")), platform::FolderLock::Held);
    EXPECT_EQ(flock(probe, LOCK_EX | LOCK_NB), 0) << "opening another folder gave the first one up";
    // Closing the probe drops the lock it just gained; otherwise the child below would block in
    // flock forever.
    close(probe);
    WhileAnotherHolds(Root / "game", [&] {
        EXPECT_TRUE(platform::LockedByAnother(Dos("game")));
        EXPECT_EQ(platform::LockFolder(Dos("game")), platform::FolderLock::HeldByAnother);
    });
    EXPECT_FALSE(platform::LockedByAnother(Dos("game"))) << "the kernel released the lock of the process that ended";
    EXPECT_EQ(platform::LockFolder(Dos("missing")), platform::FolderLock::NoFolder);
}

TEST_F(FolderLockTest, AReadOnlyFolderCanBeLockedAndNothingIsCreatedInIt) {
    fs::permissions(Root / "game", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(platform::LockFolder(Dos("game")), platform::FolderLock::Held);
    // Checked apart from the lock, since root may write despite the permission bits.
    EXPECT_TRUE(fs::is_empty(Root / "game"));
}

}  // namespace
