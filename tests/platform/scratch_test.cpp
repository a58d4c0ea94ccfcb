// The run's private scratch folder: where it is made, what it may hold, that it goes at
// the end of the run, and that a start removes the folders of dead runs and no other.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/file_state.h"
#include "platform/host.h"
#include "platform/platform.h"

#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the length of a test.
class EnvironmentVariable {
public:
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    EnvironmentVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentVariable() {
        if (hadOld_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Kept as a pointer, so the name must outlive the object; the tests pass string literals.
    const char* name_;
    std::string old_;
    // Tells a variable that was unset from one set to an empty string, so the destructor restores
    // exactly what was there.
    bool hadOld_ = false;
};

class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Base = test_support::MakeTempFolder("kyrel98-scratch-test");
        platform::ResetFileState();
    }
    void TearDown() override {
        platform::ResetFileState();
        fs::remove_all(Base);
    }
    fs::path Base;
};

TEST_F(ScratchTest, IsPrivateUnderTheRuntimeFolderAndGoesAtTheEnd) {
    const EnvironmentVariable runtime("XDG_RUNTIME_DIR", Base.string());
    EXPECT_EQ(platform::ScratchFolder(), "") << "made only when a scratch file is needed";
    const std::string path = platform::ScratchFile("HULLSPEC.TMP");
    const fs::path folder = platform::ScratchFolder();
    EXPECT_EQ(folder.parent_path(), Base);
    // rfind with position 0 matches only at the start: the name must begin with this process's
    // pid, which is how a later start can tell whose folder it is.
    EXPECT_EQ(folder.filename().string().rfind("kyrel98-" + std::to_string(getpid()) + "-", 0), 0u) << folder;
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type; 0700 leaves access to the owner
    // alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(platform::HostPath(path), (folder / "HULLSPEC.TMP").string());

    // This file and the memory block below stay in the folder, so its removal has to cope with a
    // folder that is not empty.
    const int handle = platform::OpenForUpdate(path);
    platform::WriteAt(handle, 0, "x", 1);
    platform::CloseFile(handle);
    const uint8_t block[3] = {1, 2, 3};
    platform::SaveMemoryBlock(platform::ScratchFile("temp.pln"), 0, 0, block, 3);
    EXPECT_EQ(platform::LoadMemoryBlock(platform::ScratchFile("temp.pln")), std::vector<uint8_t>(block, block + 3));
    {
        // Created and destroyed at once: the removal checked below happens when the guard leaves
        // its scope.
        const platform::ScratchFolderGuard guard;
    }
    EXPECT_FALSE(fs::exists(folder)) << "the end of the run removes it with its files";
    EXPECT_EQ(platform::ScratchFolder(), "");
}

TEST_F(ScratchTest, FallsBackToTmpdirThenTmp) {
    // The variable is set but names a folder that does not exist, which must lead on to TMPDIR
    // instead of failing.
    const EnvironmentVariable runtime("XDG_RUNTIME_DIR", (Base / "missing").string());
    {
        const EnvironmentVariable temporary("TMPDIR", Base.string());
        platform::ScratchFile("x");
        EXPECT_EQ(fs::path(platform::ScratchFolder()).parent_path(), Base);
        // Ends the choice made under Base, so that the next ScratchFile has to look for a folder
        // again.
        platform::ResetFileState();
    }
    // A relative TMPDIR is passed over, which leaves /tmp as the last resort.
    const EnvironmentVariable temporary("TMPDIR", "relative/not/used");
    platform::ScratchFile("x");
    EXPECT_EQ(fs::path(platform::ScratchFolder()).parent_path(), fs::path("/tmp"));
}

// A memory block is never written through a link of its name.
TEST_F(ScratchTest, AMemoryBlockIsNotWrittenThroughALink) {
    std::ofstream(Base / "victim") << "keep";
    fs::create_symlink(Base / "victim", Base / "temp.pln");
    const uint8_t block[1] = {9};
    EXPECT_THROW(platform::SaveMemoryBlock(platform::DosPath((Base / "temp.pln").string()), 0, 0, block, 1),
                 platform::Failure);
    std::ifstream in(Base / "victim");
    std::string content;
    in >> content;
    EXPECT_EQ(content, "keep");
}

TEST_F(ScratchTest, AStartRemovesTheFoldersOfDeadRunsOnly) {
    const EnvironmentVariable runtime("XDG_RUNTIME_DIR", Base.string());
    // A pid that is surely gone: a child that has ended and been reaped.
    const pid_t child = fork();
    // _exit ends the child without running the exit handlers and test teardown it copied from the
    // parent.
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    const fs::path dead = Base / ("kyrel98-" + std::to_string(child) + "-AbC123");
    // The parent process of the test still runs, so a folder carrying its pid belongs to a live
    // run.
    const fs::path alive = Base / ("kyrel98-" + std::to_string(getppid()) + "-AbC123");
    // It carries the dead pid too, but its suffix has seven characters where the others have six,
    // so only the form of the name saves it.
    const fs::path other = Base / ("kyrel98-" + std::to_string(child) + "-toolong");
    const fs::path mine = Base / ("kyrel98-" + std::to_string(getpid()) + "-AbC123");
    for (const fs::path& folder : {dead, alive, other, mine}) fs::create_directory(folder);
    std::ofstream(dead / "HULLSPEC.TMP") << "old";
    std::ofstream(Base / "outside") << "keep";
    fs::create_symlink(Base / "outside", dead / "temp.pln");
    platform::RemoveScratchFoldersOfDeadRuns();
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(Base / "outside")) << "a link inside is removed, not what it points to";
    EXPECT_TRUE(fs::exists(alive));
    EXPECT_TRUE(fs::exists(other)) << "not the name of a scratch folder";
    EXPECT_TRUE(fs::exists(mine));
}

// Exit statuses of a child that runs body.
int InChild(const std::function<int()>& body) {
    // The value body returns becomes the child's exit status. A body may also end the process
    // itself, as the std::exit below does; -1 means that the child did not exit normally, for
    // instance because a signal killed it.
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ScratchTest, AnExitThatSkipsTheUnwindingStillRemovesIt) {
    const EnvironmentVariable runtime("XDG_RUNTIME_DIR", Base.string());
    EXPECT_EQ(InChild([]() -> int {
                  platform::ScratchFile("x");
                  std::exit(7);  // atexit handlers run, destructors on the stack do not
              }),
              7);
    // The child made its folder under Base and ended without unwinding, so an empty Base shows
    // that the exit itself removed it.
    EXPECT_TRUE(fs::is_empty(Base));
}

// A scratch file system without room: the run does not start, standard error names the
// folder, status 2. The full file system is a small tmpfs in a mount namespace of a child.
TEST_F(ScratchTest, AFullScratchFileSystemIsAClearMessageAndStatusTwo) {
    const std::string mount = (Base / "full").string();
    fs::create_directories(mount);
    const std::string message = (Base / "stderr.txt").string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // MS_PRIVATE keeps the tmpfs from spreading to the parent's namespace. The mount vanishes
        // with the child, so TearDown finds a plain empty folder. Status 100 reports that the user
        // may not do this, which the parent turns into a skip.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", mount.c_str(), "tmpfs", 0, "size=64k") != 0)
            ::_exit(100);
        // As many bytes as the whole tmpfs holds, so nothing is left for the scratch folder's
        // files.
        std::ofstream(mount + "/filler") << std::string(64 * 1024, 'f');
        ::setenv("XDG_RUNTIME_DIR", mount.c_str(), 1);
        // The message goes to a file in Base, outside the full tmpfs, where it can be written and
        // the parent can read it.
        if (std::freopen(message.c_str(), "w", stderr) == nullptr) ::_exit(101);
        bool started = false;
        platform::HostOptions options;
        options.Headless = true;
        const int status = platform::RunHost(options, [&] { started = true; }, nullptr);
        // _exit does not flush stdio buffers, so a buffered message would be lost.
        std::fflush(stderr);
        ::_exit(started ? 102 : status);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 100) GTEST_SKIP() << "no mount namespace for this user";
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream in(message);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find(mount), std::string::npos) << text;
    EXPECT_EQ(text.find("Error Code"), std::string::npos);
}

}  // namespace
