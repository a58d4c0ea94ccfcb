// The crash test: the real program edits and saves in a loop and is killed with SIGKILL
// at a random moment; the next start must find the five files all old or all new, the
// set of one save, and the game's checksum as before. Each run types a name of its own
// into the first item of every tab ("R<run>V<save>") and lets race 1 build hull 1 or not
// (a toggle per save), so that the files tell which save they come from. The backup set
// each run's first save makes must be whole, or gone, after the next start.
//
// Short run: part of ctest. Long run: `cmake --build build --target crash_long`
// (KYREL_CRASH_KILLS kills, default 400; KYREL_CRASH_SEED, default 1998).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "editor_test_support.h"
#include "shiplist/checksum.h"
#include "shiplist/ship_list.h"

namespace {

using namespace editor_test;

constexpr int SavesPerRun = 400;  // more than any run lives to make

struct Files {
    std::vector<std::vector<uint8_t>> Bytes;  // TRUEHULL, HULLSPEC, ENGSPEC, TORPSPEC, BEAMSPEC
    bool operator==(const Files&) const = default;
};

const std::vector<std::string> Names = {"TRUEHULL.DAT", "HULLSPEC.DAT", "ENGSPEC.DAT", "TORPSPEC.DAT", "BEAMSPEC.DAT"};

Files ReadFiles(const fs::path& folder) {
    Files files;
    for (const std::string& name : Names) files.Bytes.push_back(ReadBytes(folder / name));
    return files;
}

std::string NameAt(const std::vector<uint8_t>& bytes, size_t width) {
    std::string name(bytes.begin(), bytes.begin() + static_cast<long>(std::min(width, bytes.size())));
    return name.substr(0, name.find_last_not_of(' ') + 1);
}

bool Race1BuildsHull1(const std::vector<uint8_t>& truehull) {
    for (int slot = 0; slot < SlotCount; ++slot)
        if (GetInt16(truehull.data() + 2 * slot) == 1) return true;
    return false;
}

int64_t ChecksumFilesSum(const Files& files) {
    int64_t sum = 0;
    for (size_t i = 1; i < files.Bytes.size(); ++i)
        sum = std::accumulate(files.Bytes[i].begin(), files.Bytes[i].end(), sum);
    return sum;
}

std::string RunScript(int run) {
    std::string script;
    for (int save = 1; save <= SavesPerRun; ++save) {
        const std::string name = "R" + std::to_string(run) + "V" + std::to_string(save);
        for (const char* tab : {"Alt+S", "Alt+M", "Alt+A", "Alt+L"})
            script += std::string("key ") + tab + "\nkey Alt+O\nkey M\nkey Enter\ntype " + name + "\nkey Enter\nkey O\n";
        script += "key Alt+S\nkey Alt+P\nkey Space\nkey Enter\nkey Alt+F\nkey S\n";
    }
    return script;
}

// Starts the program headless on the script and folder; returns its process id.
pid_t StartProgram(const fs::path& script, const fs::path& folder) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr || std::freopen("/dev/null", "w", stderr) == nullptr)
            ::_exit(120);
        ::execl(KYREL_EXECUTABLE, KYREL_EXECUTABLE, "--headless", "--script", script.c_str(), folder.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(121);
    }
    return child;
}

ino_t InodeOf(const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

int WaitFor(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

void CrashRuns(int kills, unsigned seed) {
    test_support::UseTestStateFolder();
    ScratchFolder data;
    CopySample(data.Path / "game");
    const fs::path game = data.Path / "game";
    const fs::path leave = data.Path / "leave.txt";
    std::ofstream(leave) << "key Alt+X\n";
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicroseconds(0, 100'000);

    Files before = ReadFiles(game);
    ASSERT_EQ(ChecksumFilesSum(before), ExpectedChecksum) << "the sample meets the checksum";
    int runsThatSaved = 0, commitsCutShort = 0;
    for (int run = 1; run <= kills; ++run) {
        SCOPED_TRACE("run " + std::to_string(run) + " of seed " + std::to_string(seed));
        const fs::path script = data.Path / "script.txt";
        std::ofstream(script) << RunScript(run);
        const fs::path hulls = game / "HULLSPEC.DAT";
        const ino_t oldFile = InodeOf(hulls);
        const pid_t child = StartProgram(script, game);
        ASSERT_GT(child, 0);
        // Every other run is killed at a moment counted from its start; the others once
        // their first save has put a new HULLSPEC.DAT in place, so that even a slow (busy,
        // sanitised) machine sees kills in the middle of later saves.
        if (run % 2 == 0)
            for (int wait = 0; wait < 20'000 && InodeOf(hulls) == oldFile; ++wait) ::usleep(250);
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        WaitFor(child);
        for (const auto& entry : fs::directory_iterator(game))
            if (entry.path().filename() == ".kyrel98-journal") ++commitsCutShort;

        // The next start finishes or undoes what the kill interrupted.
        const int status = WaitFor(StartProgram(leave, game));
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0) << "the next start leaves at once (nothing unsaved after SIGKILL)";
        for (const auto& entry : fs::directory_iterator(game))
            EXPECT_NE(entry.path().filename().string().rfind(".kyrel98-", 0), 0u) << entry.path() << " left behind";
        // The first save of each run makes a backup set, which a kill may cut short: after
        // the next start every set there is whole (the five files, nothing of ours).
        if (fs::is_directory(game / "kyrel98-backups"))
            for (const auto& set : fs::directory_iterator(game / "kyrel98-backups")) {
                EXPECT_NE(set.path().filename().string().rfind(".kyrel98-", 0), 0u) << set.path() << " left behind";
                for (const std::string& name : Names) EXPECT_TRUE(fs::is_regular_file(set.path() / name)) << set.path();
                for (const auto& file : fs::directory_iterator(set.path()))
                    EXPECT_NE(file.path().filename().string().rfind(".kyrel98-", 0), 0u) << file.path();
            }

        const Files now = ReadFiles(game);
        if (now == before) continue;
        ++runsThatSaved;
        const std::string prefix = "R" + std::to_string(run) + "V";
        const std::string hull = NameAt(now.Bytes[1], HullRecord::NameLength);
        ASSERT_EQ(hull.rfind(prefix, 0), 0u) << "HULLSPEC.DAT is from a save of this run: " << hull;
        const int save = std::stoi(hull.substr(prefix.size()));
        EXPECT_EQ(NameAt(now.Bytes[2], EngineRecord::NameLength), hull) << "ENGSPEC.DAT from the same save";
        EXPECT_EQ(NameAt(now.Bytes[3], TorpedoRecord::NameLength), hull) << "TORPSPEC.DAT from the same save";
        EXPECT_EQ(NameAt(now.Bytes[4], BeamRecord::NameLength), hull) << "BEAMSPEC.DAT from the same save";
        EXPECT_EQ(Race1BuildsHull1(now.Bytes[0]), Race1BuildsHull1(before.Bytes[0]) != (save % 2 == 1))
            << "TRUEHULL.DAT from the same save";
        for (size_t i = 0; i < Names.size(); ++i) EXPECT_EQ(now.Bytes[i].size(), before.Bytes[i].size()) << Names[i];
        EXPECT_EQ(ChecksumFilesSum(now), ExpectedChecksum);
        if (::testing::Test::HasFailure()) return;
        before = now;
    }
    std::printf("%d kills: %d runs saved before the kill, %d kills cut a commit short\n", kills, runsThatSaved,
                commitsCutShort);
    EXPECT_GT(runsThatSaved, 0) << "the kills came too early to test anything";
}

int EnvironmentNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

TEST(Crash, ShortRun) { CrashRuns(25, 1998); }

TEST(Crash, DISABLED_LongRun) {
    CrashRuns(EnvironmentNumber("KYREL_CRASH_KILLS", 400),
              static_cast<unsigned>(EnvironmentNumber("KYREL_CRASH_SEED", 1998)));
}

}  // namespace
