// What the commands write, and where: outputs as Unix tools write them (standard output
// as "-", FIFOs and devices in place, links followed and kept, a full disk a failure),
// several files all or none, the game's and PHost's files never replaced by a text, and
// a folder another Kyrel 98 holds read as it is, without a change.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <streambuf>
#include <thread>

#include "command_support.h"
#include "commands/dump_format.h"
#include "platform/platform.h"
#include "platform/transaction.h"

namespace {

using namespace support;

void CopySampleTo(const std::string& folder) {
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(SampleFolder()))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), folder + "/" + entry.path().filename().string());
}

// Each command that writes one FILE, and what it writes to standard output with "-".
struct Command {
    const char* Option;
};
constexpr Command FileCommands[] = {{"--dump"}, {"--json"}, {"--export"}, {"--html"}};

std::string ExpectedText(const std::string& game, const char* option) {
    const RunResult run = RunKyrel({option, game, "-"});
    EXPECT_EQ(run.Status, 0) << option << ": " << run.Err;
    EXPECT_FALSE(run.Out.empty()) << option;
    return run.Out;
}

// The table of outputs: each is made by the test, the command writes it, and the check
// says what must then be there.
TEST(Outputs, EveryKindOfTargetForEveryCommandThatWritesAFile) {
    TempFolder temp;
    const std::string game = temp.Path("game");
    CopySampleTo(game);
    for (const Command& command : FileCommands) {
        SCOPED_TRACE(command.Option);
        const std::string expected = ExpectedText(game, command.Option);
        const std::string out = temp.Path(std::string("out") + command.Option);
        fs::create_directories(out);

        // A regular file: replaced whole, nothing left beside it.
        WriteText(out + "/plain.txt", std::string(100000, 'x'));
        EXPECT_EQ(RunKyrel({command.Option, game, out + "/plain.txt"}).Status, 0);
        EXPECT_EQ(ReadText(out + "/plain.txt"), expected);

        // A symbolic link: its target is written, the link stays.
        fs::create_directories(out + "/real");
        fs::create_symlink("real/target.txt", out + "/link.txt");
        EXPECT_EQ(RunKyrel({command.Option, game, out + "/link.txt"}).Status, 0);
        EXPECT_TRUE(fs::is_symlink(out + "/link.txt"));
        EXPECT_EQ(ReadText(out + "/real/target.txt"), expected);

        // A FIFO: written in place, its reader gets everything, it stays a FIFO.
        ASSERT_EQ(::mkfifo((out + "/fifo").c_str(), 0600), 0);
        std::string received;
        std::thread reader([&] { received = ReadText(out + "/fifo"); });
        const RunResult fifo = RunKyrel({command.Option, game, out + "/fifo"});
        reader.join();
        EXPECT_EQ(fifo.Status, 0) << fifo.Err;
        EXPECT_EQ(received, expected);
        EXPECT_EQ(fs::status(out + "/fifo").type(), fs::file_type::fifo);

        // Character devices made here: one like /dev/null takes it and stays a device;
        // one like /dev/full refuses it, and that is status 2, never success.
        const bool devices = ::mknod((out + "/null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
                             ::mknod((out + "/full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;
        if (devices) {
            EXPECT_EQ(RunKyrel({command.Option, game, out + "/null"}).Status, 0);
            EXPECT_EQ(fs::status(out + "/null").type(), fs::file_type::character);
            const RunResult full = RunKyrel({command.Option, game, out + "/full"});
            EXPECT_EQ(full.Status, 2);
            EXPECT_NE(full.Err.find("kyrel98: "), std::string::npos);
            EXPECT_EQ(fs::status(out + "/full").type(), fs::file_type::character);
        }

        // A folder that is not there: status 2, nothing made.
        EXPECT_EQ(RunKyrel({command.Option, game, out + "/none/x.txt"}).Status, 2);
        EXPECT_FALSE(fs::exists(out + "/none"));
        for (const auto& entry : fs::directory_iterator(out))
            EXPECT_NE(entry.path().filename().string().rfind(".kyrel98-", 0), 0u) << entry.path();
    }
}

// The same kinds of targets for the commands that write a folder of files (--csv,
// --pictures) and for a build into a game folder: one of the files a FIFO read by a
// thread, one a /dev/null-like node, one a symbolic link, the folder itself a link;
// the build writes through the list's links, and into a list file's other hard links.
TEST(Outputs, EveryKindOfTargetForTheCommandsThatWriteAFolder) {
    TempFolder temp;
    const std::string game = temp.Path("game");
    CopySampleTo(game);
    for (const char* option : {"--csv", "--pictures"}) {
        SCOPED_TRACE(option);
        const std::string plain = temp.Path(std::string("plain") + option);
        ASSERT_EQ(RunKyrel({option, game, plain}).Status, 0);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(plain)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        ASSERT_GE(names.size(), 3u);
        const std::string real = temp.Path(std::string("real") + option), out = real + "/out";
        fs::create_directories(out);
        fs::create_symlink(real + "/out", temp.Path(std::string("link") + option));
        ASSERT_EQ(::mkfifo((out + "/" + names[0]).c_str(), 0600), 0);
        const bool device = ::mknod((out + "/" + names[1]).c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        fs::create_symlink("../" + names[2], out + "/" + names[2]);
        std::string received;
        std::thread reader([&] { received = ReadText(out + "/" + names[0]); });
        const RunResult run = RunKyrel({option, game, temp.Path(std::string("link") + option)});
        reader.join();
        EXPECT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(received, ReadText(plain + "/" + names[0]));
        EXPECT_EQ(fs::status(out + "/" + names[0]).type(), fs::file_type::fifo);
        if (device) {
            EXPECT_EQ(fs::status(out + "/" + names[1]).type(), fs::file_type::character);
        }
        EXPECT_TRUE(fs::is_symlink(out + "/" + names[2]));
        EXPECT_EQ(ReadFile(real + "/" + names[2]), ReadFile(plain + "/" + names[2]));
        for (std::size_t i = 3; i < names.size(); ++i) EXPECT_EQ(ReadFile(out + "/" + names[i]), ReadFile(plain + "/" + names[i]));
        for (const auto& entry : fs::directory_iterator(out))
            EXPECT_NE(entry.path().filename().string().rfind(".kyrel98-", 0), 0u) << entry.path();
    }

    // A build through a link to the list's folder, into a list file that is a link and
    // one that has a second hard link: each link kept, every name shows the new list.
    const std::string list = temp.Path("list"), common = temp.Path("common");
    CopySampleTo(list);
    fs::create_directories(common);
    fs::rename(list + "/HULLSPEC.DAT", common + "/HULLSPEC.DAT");
    fs::create_symlink("../common/HULLSPEC.DAT", list + "/HULLSPEC.DAT");
    fs::create_hard_link(list + "/ENGSPEC.DAT", common + "/ENGSPEC.DAT");
    fs::create_symlink(list, temp.Path("list-link"));
    commands::ListImage image = SampleImage();
    image.List.Hulls[1].SetName("BUILT THROUGH LINKS");
    CorrectFiller(image.List);
    WriteText(temp.Path("dump.txt"), commands::DumpText(image));
    const RunResult build = RunKyrel({"--build", temp.Path("dump.txt"), temp.Path("list-link")});
    EXPECT_EQ(build.Status, 0) << build.Err;
    EXPECT_TRUE(fs::is_symlink(list + "/HULLSPEC.DAT"));
    EXPECT_EQ(ReadHostListFiles(list), commands::FilesFromImage(image));
    EXPECT_EQ(ReadFile(common + "/ENGSPEC.DAT"), ReadFile(list + "/ENGSPEC.DAT"));
    EXPECT_EQ(fs::hard_link_count(list + "/ENGSPEC.DAT"), 2u);
    for (const std::string& folder : {list, common})
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_NE(entry.path().filename().string().rfind(".kyrel98-", 0), 0u) << entry.path();
}

// A file system that is full, or mounted read-only, or a folder this user may not write:
// for every command that writes, status 2, the old files whole and nothing left beside
// them. The mounts need a mount namespace of their own (root, or a user namespace), the
// last case the account nobody; each is skipped without.
TEST(Outputs, AFullReadOnlyOrUnwritablePlaceIsAFailureAndKeepsTheOldFiles) {
    TempFolder temp;
    ::chmod(temp.Path().c_str(), 0755);
    const std::string game = temp.Path("game");
    CopySampleTo(game);
    const std::string mount = temp.Path("mount");
    fs::create_directories(mount);
    WriteText(temp.Path("dump.txt"), RunKyrel({"--dump", game}).Out);
    // Each command, the file or folder it writes inside the place, and what stands there before.
    struct Writer {
        std::vector<std::string> Arguments;
        const char* Old;  // a file that must stay as it is (a build: the list's five)
    };
    const std::vector<Writer> writers = {
        {{"--dump", game, mount + "/out.txt"}, "out.txt"},
        {{"--json", game, mount + "/out.txt"}, "out.txt"},
        {{"--export", game, mount + "/out.txt"}, "out.txt"},
        {{"--html", game, mount + "/out.txt"}, "out.txt"},
        {{"--csv", game, mount + "/tables"}, "tables/hulls.csv"},
        {{"--pictures", game, mount + "/pictures"}, "pictures/001_LIGHT_CARGO_HAULER.png"},
        {{"--build", temp.Path("dump.txt"), mount + "/list"}, nullptr},
    };
    enum Place { Full, ReadOnly, Unwritable };
    for (const Place place : {Full, ReadOnly, Unwritable}) {
        SCOPED_TRACE(place == Full ? "full" : place == ReadOnly ? "read-only" : "not this user's");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) try {
            // The mount lives in the child's own namespace and goes with it.
            if (place != Unwritable &&
                (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                 ::mount("none", mount.c_str(), "tmpfs", 0, "size=64k") != 0))
                ::_exit(100);
            for (const char* folder : {"tables", "pictures", "list"}) fs::create_directories(mount + "/" + folder);
            for (const Writer& writer : writers)
                if (writer.Old != nullptr) WriteText(mount + "/" + writer.Old, "old");
            for (const std::string& name : ShipListFileNames) fs::copy_file(game + "/" + name, mount + "/list/" + name);
            const ListFileBytes list = ReadHostListFiles(mount + "/list");
            if (place == ReadOnly && ::mount("none", mount.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
                ::_exit(100);
            if (place == Full) WriteText(mount + "/filler", std::string(60 * 1024 - fs::file_size(game + "/HULLSPEC.DAT") * 2, 'f'));
            if (place == Unwritable && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
            int failed = 0;
            for (std::size_t i = 0; i < writers.size(); ++i) {
                const Writer& writer = writers[i];
                const int status = RunKyrel(writer.Arguments).Status;
                const bool whole = writer.Old != nullptr ? ReadText(mount + "/" + writer.Old) == "old"
                                                         : ReadHostListFiles(mount + "/list") == list;
                bool stray = false;
                for (const auto& entry : fs::recursive_directory_iterator(mount))
                    stray = stray || entry.path().filename().string().rfind(".kyrel98-", 0) == 0;
                if (status != 2 || !whole || stray) failed |= 1 << i;
            }
            ::_exit(failed);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            ::_exit(101);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 101);
        if (WEXITSTATUS(status) == 100) {
            std::cout << "skipped: no mount namespace or no account nobody\n";
            continue;
        }
        for (std::size_t i = 0; i < writers.size(); ++i)
            EXPECT_EQ(WEXITSTATUS(status) & (1 << i), 0) << writers[i].Arguments[0] << ": status 2, the old files whole, nothing left beside them";
    }
}

// Standard output that cannot be written: status 2 and a message on standard error, in
// the process and for the real program behind a shell's redirection.
TEST(Outputs, AFailedWriteToStandardOutputIsStatusTwo) {
    struct Failing : std::streambuf {
        int overflow(int) override { return traits_type::eof(); }
    } failing;
    std::ostream out(&failing);
    std::ostringstream err;
    std::string dump = "--dump", folder = SampleFolder(), name = "kyrel98";
    char* argv[] = {name.data(), dump.data(), folder.data(), nullptr};
    EXPECT_EQ(commands::RunCommandLine(3, argv, [] {}, nullptr, out, err), 2);
    EXPECT_NE(err.str().find("kyrel98: "), std::string::npos);

    if (::access("/dev/full", W_OK) == 0) {
        const std::string command = std::string("'") + KYREL_EXECUTABLE + "' --dump '" + SampleFolder() +
                                    "' > /dev/full 2>/dev/null";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
    }
}

// --csv and --pictures write all their files or none.
TEST(Outputs, SeveralFilesAreWrittenAllOrNone) {
    TempFolder temp;
    const std::string game = temp.Path("game");
    CopySampleTo(game);
    // truehull.csv cannot be replaced (a folder stands there): not one of the five appears.
    fs::create_directories(temp.Path("csv/truehull.csv"));
    EXPECT_EQ(RunKyrel({"--csv", game, temp.Path("csv")}).Status, 2);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp.Path("csv"))) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"truehull.csv"});
    fs::remove(temp.Path("csv/truehull.csv"));
    EXPECT_EQ(RunKyrel({"--csv", game, temp.Path("csv")}).Status, 0);
    EXPECT_TRUE(fs::is_regular_file(temp.Path("csv/hulls.csv")));

    ASSERT_EQ(RunKyrel({"--pictures", game, temp.Path("first")}).Status, 0);
    std::vector<std::string> pictures;
    for (const auto& entry : fs::directory_iterator(temp.Path("first"))) pictures.push_back(entry.path().filename());
    ASSERT_FALSE(pictures.empty());
    std::sort(pictures.begin(), pictures.end());
    fs::create_directories(temp.Path("pictures/" + pictures.back()));  // the last one cannot be written
    EXPECT_EQ(RunKyrel({"--pictures", game, temp.Path("pictures")}).Status, 2);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(temp.Path("pictures"))) files += entry.is_regular_file();
    EXPECT_EQ(files, 0u);
}

// hullspec.dat beside HULLSPEC.DAT: told with both names, nothing read, status 1; the
// same for a build into such a folder.
TEST(Outputs, TwinFilesAreAnErrorNamingBoth) {
    TempFolder temp;
    const std::string game = temp.Path("game");
    CopySampleTo(game);
    fs::copy_file(game + "/HULLSPEC.DAT", game + "/hullspec.dat");
    WriteText(temp.Path("dump.txt"), RunKyrel({"--dump", SampleFolder()}).Out);
    const Bytes before = ReadFile(game + "/hullspec.dat");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--check", game}, {"--dump", game}, {"--json", game}, {"--csv", game, temp.Path("csv")},
          {"--build", temp.Path("dump.txt"), game}}) {
        SCOPED_TRACE(arguments.front());
        const RunResult run = RunKyrel(arguments);
        EXPECT_EQ(run.Status, 1);
        EXPECT_NE(run.Err.find("HULLSPEC.DAT"), std::string::npos) << run.Err;
        EXPECT_NE(run.Err.find("hullspec.dat"), std::string::npos) << run.Err;
        EXPECT_TRUE(run.Out.empty());
    }
    EXPECT_FALSE(fs::exists(temp.Path("csv")) && !fs::is_empty(temp.Path("csv")));
    EXPECT_EQ(ReadFile(game + "/hullspec.dat"), before);
    EXPECT_FALSE(fs::exists(game + "/kyrel98-backups"));

    // PHost's files too: each pair alone in a PHost game.
    fs::remove(game + "/hullspec.dat");
    WriteText(game + "/HULLFUNC.TXT", "Hull = 1\nFunction = Cloak\nRacesAllowed = +\n");
    for (const auto& [upper, lower] : {std::pair{"HULLFUNC.TXT", "hullfunc.txt"}, std::pair{"PCONFIG.SRC", "pconfig.src"},
                                       std::pair{"RACE.NM", "race.nm"}}) {
        SCOPED_TRACE(lower);
        if (!fs::exists(game + "/" + upper)) WriteText(game + "/" + upper, "% PHOST\n");
        fs::copy_file(game + "/" + upper, game + "/" + lower);
        const RunResult run = RunKyrel({"--check", game});
        EXPECT_EQ(run.Status, 1);
        EXPECT_NE(run.Err.find(lower), std::string::npos) << run.Err;
        fs::remove(game + "/" + lower);
    }
    EXPECT_EQ(RunKyrel({"--check", game}).Status, 0);
}

// A PHost game keeps its files: the export's default there is HULLLIST.TXT, and no name,
// link or hard link makes a text replace shiplist.txt, hullfunc.txt, pconfig.src or a list
// file. A HOST game keeps SHIPLIST.TXT.
TEST(Outputs, TheExportLeavesPhostsFilesAndTheListsFilesAlone) {
    TempFolder temp;
    const std::string host = temp.Path("host"), phost = temp.Path("phost");
    CopySampleTo(host);
    CopySampleTo(phost);
    WriteText(phost + "/hullfunc.txt", "Hull = 1\nFunction = Cloak\nRacesAllowed = +\n");
    WriteText(phost + "/pconfig.src", "% PCONFIG\n");
    ASSERT_EQ(RunKyrel({"--export", host}).Status, 0);
    EXPECT_TRUE(fs::exists(host + "/SHIPLIST.TXT"));
    ASSERT_EQ(RunKyrel({"--export", host}).Status, 0) << "its own earlier export may be replaced";
    ASSERT_EQ(RunKyrel({"--export", phost}).Status, 0);
    EXPECT_TRUE(fs::exists(phost + "/HULLLIST.TXT"));
    EXPECT_FALSE(fs::exists(phost + "/SHIPLIST.TXT"));

    fs::create_symlink("hullspec.dat", phost + "/link.txt");  // any case, through a link
    fs::create_hard_link(phost + "/ENGSPEC.DAT", phost + "/hard.txt");
    fs::create_symlink(phost + "/pconfig.src", temp.Path("elsewhere.txt"));
    fs::create_hard_link(phost + "/ENGSPEC.DAT", temp.Path("hard-elsewhere.txt"));
    const Bytes hulls = ReadFile(phost + "/HULLSPEC.DAT"), engines = ReadFile(phost + "/ENGSPEC.DAT");
    for (const std::string& target : {phost + "/shiplist.txt", phost + "/HullFunc.txt", phost + "/PCONFIG.SRC",
                                      phost + "/link.txt", phost + "/hard.txt", temp.Path("elsewhere.txt"),
                                      temp.Path("hard-elsewhere.txt")}) {
        SCOPED_TRACE(target);
        for (const char* option : {"--export", "--dump", "--json", "--html"}) {
            const RunResult run = RunKyrel({option, phost, target});
            EXPECT_EQ(run.Status, 2) << option;
            EXPECT_NE(run.Err.find("kyrel98: "), std::string::npos);
        }
    }
    EXPECT_FALSE(fs::exists(phost + "/shiplist.txt"));
    EXPECT_EQ(ReadFile(phost + "/HULLSPEC.DAT"), hulls);
    EXPECT_EQ(ReadFile(phost + "/ENGSPEC.DAT"), engines);
    EXPECT_EQ(ReadText(phost + "/pconfig.src"), "% PCONFIG\n");
}

// The real program dies in the middle of a backup copy: a limit on the size of the files
// it may write stops it with a signal while it writes the second file of the set. The
// game's files are untouched, and the next open removes the half set and keeps the ten
// newest sets whole.
TEST(Outputs, AKillDuringTheBackupCopyLeavesTheNewestTenWhole) {
    TempFolder temp;
    const std::string game = temp.Path("game");
    CopySampleTo(game);
    const std::string dump = RunKyrel({"--dump", game}).Out;
    const std::size_t cost = dump.find("cost = 10\n");
    ASSERT_NE(cost, std::string::npos);
    const auto build = [&](int value) {
        std::string text = dump;
        text.replace(cost, 9, "cost = " + std::to_string(value));
        WriteText(temp.Path("dump.txt"), text);
    };
    ListFileBytes beforeTenth;
    for (int value = 11; value <= 20; ++value) {
        build(value);
        beforeTenth = ReadHostListFiles(game);
        ASSERT_EQ(RunKyrel({"--build", temp.Path("dump.txt"), game}).Status, 0);
    }
    const std::string backups = game + "/kyrel98-backups";
    const auto sets = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(backups)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> ten = sets();
    ASSERT_EQ(ten.size(), 10u);
    const ListFileBytes before = ReadHostListFiles(game);

    build(99);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit size{1024, 1024}, core{0, 0};  // TRUEHULL.DAT fits, HULLSPEC.DAT does not
        if (::setrlimit(RLIMIT_FSIZE, &size) != 0 || ::setrlimit(RLIMIT_CORE, &core) != 0) ::_exit(120);
        if (std::freopen("/dev/null", "w", stderr) == nullptr) ::_exit(120);
        ::execl(KYREL_EXECUTABLE, KYREL_EXECUTABLE, "--build", temp.Path("dump.txt").c_str(), game.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(121);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    std::vector<std::string> hidden;
    for (const std::string& name : sets())
        if (name.rfind(".kyrel98-", 0) == 0) hidden.push_back(name);
    ASSERT_EQ(hidden.size(), 1u) << "the kill fell into the copy of a set";
    EXPECT_EQ(ReadHostListFiles(game), before);

    EXPECT_EQ(RunKyrel({"--check", game}).Status, 0);
    EXPECT_EQ(sets(), ten) << "the half set gone, the ten newest kept";
    for (const std::string& set : ten) {
        SCOPED_TRACE(set);
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(backups + "/" + set)) files.push_back(entry.path().filename());
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, (std::vector<std::string>{"BEAMSPEC.DAT", "ENGSPEC.DAT", "HULLSPEC.DAT", "RACE.NM",
                                                   "TORPSPEC.DAT", "TRUEHULL.DAT"}));
        for (int file = 0; file < ListFileCount; ++file)
            EXPECT_EQ(fs::file_size(backups + "/" + set + "/" + ShipListFileNames[file]), before[file].size());
    }
    EXPECT_EQ(ReadHostListFiles(backups + "/" + ten.back()), beforeTenth) << "the newest set is whole";
}

// A real editor holds the folder: a command reads the list as it is and deletes nothing,
// not even the temporary files of a save that may be under way.
TEST(Outputs, ACommandChangesNothingInAFolderARunningEditorHolds) {
    TempFolder temp;
    const std::string game = temp.Path("game");
    CopySampleTo(game);
    const std::string marker = temp.Path("open.png"), script = temp.Path("script.txt");
    WriteText(script, "shot " + marker + "\nidle 100000000\nidle 100000000\n");
    const pid_t editor = ::fork();
    ASSERT_GE(editor, 0);
    if (editor == 0) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(120);
        ::execl(KYREL_EXECUTABLE, KYREL_EXECUTABLE, "--headless", "--script", script.c_str(), game.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(121);
    }
    platform::ResetPlatform();
    const std::string dos = platform::DosPath(game) + "\\";
    for (int wait = 0; wait < 2000 && !(fs::exists(marker) && platform::LockedByAnother(dos)); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(platform::LockedByAnother(dos)) << "the editor holds the folder";
    WriteText(game + "/.kyrel98-save-Ab12Cd", "a save under way");
    WriteText(game + "/.kyrel98-journal", "KYREL98 JOURNAL 1\n");
    std::vector<std::string> before;
    for (const auto& entry : fs::directory_iterator(game)) before.push_back(entry.path().filename());
    std::sort(before.begin(), before.end());
    for (const char* option : {"--check", "--dump", "--json"}) {
        const RunResult run = RunKyrel({option, game});
        EXPECT_EQ(run.Status, 0) << option << ": " << run.Err;
    }
    EXPECT_EQ(RunKyrel({"--diff", game, SampleFolder()}).Status, 0);
    ::kill(editor, SIGKILL);
    ::waitpid(editor, nullptr, 0);
    std::vector<std::string> after;
    for (const auto& entry : fs::directory_iterator(game)) after.push_back(entry.path().filename());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
}

// A folder name with a newline, ESC and BEL reaches standard error escaped.
TEST(Outputs, ControlCharactersInNamesAreEscaped) {
    TempFolder temp;
    const std::string folder = temp.Path("bad\nname\x1b[31m\x07");
    fs::create_directories(folder);
    const RunResult run = RunKyrel({"--check", folder});
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err.find('\x1b'), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find('\x07'), std::string::npos);
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_NE(run.Err.find("bad\\nname\\x1b[31m\\x07"), std::string::npos) << run.Err;
}

// A save that died between two renames, in a shared folder, of files only their owner may
// read: a user who cannot read the journal finishes nothing and deletes nothing (--check
// says why, status 2); the owner's next command completes the whole save.
TEST(Outputs, ACrashBetweenTwoRenamesIsFinishedOnlyByWhoCanReadTheJournal) {
    TempFolder temp;
    ::chmod(temp.Path().c_str(), 0755);
    const std::string game = temp.Path("game");
    CopySampleTo(game);
    ::chmod(game.c_str(), 0777);  // a game folder shared on a host
    for (const std::string& name : ShipListFileNames) ::chmod((game + "/" + name).c_str(), 0600);

    commands::ListImage image = SampleImage();
    image.List.Hulls[1].SetName("SALVATAGGIO INTERO");
    CorrectFiller(image.List);
    const ListFileBytes saved = commands::FilesFromImage(image);
    std::vector<platform::FileContent> files;
    for (int file = 0; file < ListFileCount; ++file) files.push_back({ShipListFileNames[file], saved[file]});
    platform::ResetPlatform();
    // The host refuses every rename from the third on, and the undoing too: the journal
    // stays with two files new and three old, as a kill between two renames leaves them.
    platform::InjectCommitRenameFailure(3, 1000, EACCES);
    EXPECT_THROW(platform::CommitFiles(platform::DosPath(game) + "\\", files), platform::CommitFailure);
    platform::InjectCommitRenameFailure(0, 0, 0);
    struct stat journal {};
    ASSERT_EQ(::stat((game + "/.kyrel98-journal").c_str(), &journal), 0);
    EXPECT_EQ(journal.st_mode & 0777, 0600u) << "the journal has the bits of the files it replaces";
    std::vector<std::string> before;
    for (const auto& entry : fs::directory_iterator(game)) before.push_back(entry.path().filename());
    std::sort(before.begin(), before.end());

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
        const RunResult run = RunKyrel({"--check", game});
        ::_exit(run.Status == 2 && run.Err.find(".kyrel98-journal") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 100) GTEST_SKIP() << "cannot become nobody";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "--check as nobody: status 2, naming the journal";
    std::vector<std::string> after;
    for (const auto& entry : fs::directory_iterator(game)) after.push_back(entry.path().filename());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before) << "nothing finished, nothing deleted";

    EXPECT_EQ(RunKyrel({"--check", game}).Status, 0);
    EXPECT_EQ(ReadHostListFiles(game), saved) << "the owner's open completed the whole save";
    EXPECT_FALSE(fs::exists(game + "/.kyrel98-journal"));
}

}  // namespace
