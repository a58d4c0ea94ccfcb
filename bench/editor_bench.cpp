// The main screen's redraw and the start-up, each beside a baseline: one memset of the
// whole framebuffer. The counter ToMemset is the time of one run in memsets, so the
// figures read the same on any machine; the start-up, which is file work as much as
// drawing, also reports ToCopy, its time over a plain copy of the folder's files run in
// the same loop. A redraw that a person triggers (a step, a tab,
// the end of a dialog) is ShowList(2); it has to stay far below one frame (16.7 ms).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/item_lists.h"
#include "editor/main_loop.h"
#include "editor/save_flow.h"
#include "editor/startup.h"
#include "baseline.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "shiplist/hull_pictures.h"
#include "shiplist/ship_list.h"
#include "shiplist/ship_list_files.h"
#include "window_library/input.h"
#include "window_library/screen.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A scratch copy of the sample ship list, removed at the end.
struct SampleCopy {
    SampleCopy() {
        std::string pattern = (fs::temp_directory_path() / "kyrel-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) Path = pattern;
        const fs::path sample = fs::path(KYREL_BINARY_DIR) / "sample";
        if (Path.empty() || !fs::is_directory(sample)) return;
        for (const auto& entry : fs::directory_iterator(sample))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), Path / entry.path().filename());
        Ready = true;
    }
    ~SampleCopy() {
        std::error_code ignored;
        if (!Path.empty()) fs::remove_all(Path, ignored);
    }
    SampleCopy(const SampleCopy&) = delete;
    SampleCopy& operator=(const SampleCopy&) = delete;
    fs::path Path;
    bool Ready = false;
};

void ResetAll() {
    platform::ResetPlatform();
    fs::current_path(KYREL_BINARY_DIR);  // where the program finds KYREL98.DLL
    ResetLibraryState();
    ResetShipList();
    ResetEditorState();
}

// The editor's screen and mouse set up and the sample's list read, as after start-up;
// false (the benchmark skipped) without a sample in the build tree.
bool OpenSample(benchmark::State& state, const SampleCopy& sample) {
    if (!sample.Ready) {
        state.SkipWithError("no sample folder in the build tree");
        return false;
    }
    ResetAll();
    SetUpScreen();
    InitMouse();
    ShowMouse();
    Folder.DataFolder = platform::DosPath(sample.Path.string()) + "\\";
    Folder.PictureSource = 1;
    ReadShipList();
    return true;
}

// ShowList(2) of one tab (the argument) on the sample, the hull picture already held.
void BM_EditorShowListOfTab(benchmark::State& state) {
    SampleCopy sample;
    if (!OpenSample(state, sample)) return;
    Editor.CurrentTab = static_cast<int16_t>(state.range(0));
    ShowList(2);  // loads the picture once; every later draw of hull 1 puts it again
    const double memsetNs = MemsetNanoseconds();
    const auto start = Clock::now();
    for (auto _ : state) {
        ShowList(2);
        benchmark::ClobberMemory();
    }
    const double drawNs =
        std::chrono::duration<double, std::nano>(Clock::now() - start).count() / static_cast<double>(state.iterations());
    state.counters["ToMemset"] = drawNs / memsetNs;
}
BENCHMARK(BM_EditorShowListOfTab)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

// One step to the next hull beside one step to the next engine and one memset of the
// framebuffer, interleaved in the same loop so that the machine's noise falls on all three.
// The hull step is what the right arrow does on the hulls tab: NextItem redraws the panel
// and, the new hull's picture not being the one held, loads it, sets its colours and puts
// it on the screen. The sample's consecutive hulls show different pictures, so every step
// loads one. A session keeps the pictures it has read, so BM_EditorHullStep is the step
// of a session that has shown the hulls before (the picture taken from those kept, no
// file access); BM_EditorHullStepFirstRead forgets them before each step (outside the
// timing), so each step reads its picture from RESOURCE.PLN of the data folder through the
// scratch file temp.pln, as the first visit of each hull does.
// The engine step is the same redraw on the engines tab, without a picture.
// Counters: ToEngineStep and ToMemset, the hull step's time over the other two.
void HullSteps(benchmark::State& state, bool firstRead) {
    SampleCopy sample;
    if (!OpenSample(state, sample)) return;
    Editor.CurrentTab = 1;
    ShowList(2);
    auto& pixels = platform::TheScreen().Pixels;
    double hullNs = 0, engineNs = 0, memsetNs = 0;
    int colour = 0;
    const auto elapsed = [](Clock::time_point since) {
        return std::chrono::duration<double, std::nano>(Clock::now() - since).count();
    };
    for (auto _ : state) {
        Editor.CurrentTab = 1;
        if (firstRead) ForgetDecodedPictures();
        auto start = Clock::now();
        NextItem();
        hullNs += elapsed(start);

        Editor.CurrentTab = 2;
        start = Clock::now();
        NextItem();
        engineNs += elapsed(start);

        start = Clock::now();
        std::memset(pixels.data(), ++colour & 15, pixels.size());
        benchmark::ClobberMemory();
        memsetNs += elapsed(start);
    }
    if (Editor.LoadedPictureHull != Editor.CurrentHull) state.SkipWithError("the hull step loaded no picture");
    const double steps = static_cast<double>(state.iterations());
    state.counters["HullStepUs"] = hullNs / steps / 1000;
    state.counters["ToEngineStep"] = hullNs / engineNs;
    state.counters["ToMemset"] = hullNs / memsetNs;
}
void BM_EditorHullStep(benchmark::State& state) { HullSteps(state, false); }
BENCHMARK(BM_EditorHullStep)->Unit(benchmark::kMicrosecond);
void BM_EditorHullStepFirstRead(benchmark::State& state) { HullSteps(state, true); }
BENCHMARK(BM_EditorHullStepFirstRead)->Unit(benchmark::kMicrosecond);

// From the program's entry to the first complete screen: the script's first key, Alt+X,
// is read by the first pass of the main loop, which then ends the program.
void BM_EditorStartUpToFirstScreen(benchmark::State& state) {
    SampleCopy sample;
    if (!sample.Ready) {
        state.SkipWithError("no sample folder in the build tree");
        return;
    }
    const std::string tail = platform::DosPath(sample.Path.string());
    double memsetNs = 0;
    {
        ResetAll();
        SetUpScreen();
        memsetNs = MemsetNanoseconds();
    }
    // The file work of the same kind: every file of the folder read whole and written
    // again plainly (never synced), as start-up reads the folder and writes its scratch
    // files.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(sample.Path))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    const auto copyFolder = [&] {
        for (const std::string& name : names) {
            const std::vector<uint8_t> bytes = platform::ReadWholeFile(tail + "\\" + name);
            const int copy = platform::OpenForUpdate(tail + "\\COPY.TMP");
            platform::WriteAt(copy, 0, bytes.data(), bytes.size());
            platform::CloseFile(copy);
        }
    };
    double totalNs = 0, copyNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetAll();
        platform::SetCommandTail(tail);
        platform::LoadScript("key Alt+X\n");
        state.ResumeTiming();
        const auto start = Clock::now();
        try {
            StartUp();
        } catch (const platform::ProgramEnd&) {
        }
        const auto middle = Clock::now();
        copyFolder();
        totalNs += std::chrono::duration<double, std::nano>(middle - start).count();
        copyNs += std::chrono::duration<double, std::nano>(Clock::now() - middle).count();
    }
    state.counters["ToMemset"] = totalNs / static_cast<double>(state.iterations()) / memsetNs;
    state.counters["ToCopy"] = copyNs > 0 ? totalNs / copyNs : 0;
}
BENCHMARK(BM_EditorStartUpToFirstScreen)->Unit(benchmark::kMillisecond);

// A folder made for a benchmark, with `count` empty files of other names, removed at the end.
struct FolderOfFiles {
    explicit FolderOfFiles(int count) {
        std::string pattern = (fs::temp_directory_path() / "kyrel-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) Path = pattern;
        for (int i = 0; i < count && !Path.empty(); ++i)
            std::ofstream(Path / ("notes" + std::to_string(i) + ".txt"));
        // A working directory has been there a while: a folder changed a moment ago is
        // listed again at each look-up until its time is old enough to be trusted.
        if (!Path.empty()) {
            const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 60, 0}};
            ::utimensat(AT_FDCWD, Path.c_str(), times, 0);
        }
    }
    ~FolderOfFiles() {
        std::error_code ignored;
        if (!Path.empty()) fs::remove_all(Path, ignored);
    }
    FolderOfFiles(const FolderOfFiles&) = delete;
    FolderOfFiles& operator=(const FolderOfFiles&) = delete;
    fs::path Path;
};

constexpr int OtherFiles = 10'000;

// Hull steps of a game folder without RESOURCE.PLN (as the game's standard list comes),
// whose pictures are then the current directory's RESOURCE.PLN or the program's own:
// each step from an empty working directory and one from a working directory of 10^4
// other files, in turn in the same loop. Counter FullToEmpty: the second over the first.
void BM_EditorHullStepFromAFullWorkingDirectory(benchmark::State& state) {
    SampleCopy sample;
    FolderOfFiles empty(0), full(OtherFiles);
    if (!sample.Ready || empty.Path.empty() || full.Path.empty()) {
        state.SkipWithError("no sample folder in the build tree");
        return;
    }
    fs::remove(sample.Path / "RESOURCE.PLN");
    ResetAll();
    const fs::path before = fs::current_path();
    platform::SetProgramFileFolders({KYREL_BINARY_DIR});
    SetUpScreen();
    InitMouse();
    ShowMouse();
    Folder.DataFolder = platform::DosPath(sample.Path.string()) + "\\";
    Folder.PictureSource = 2;
    ReadShipList();
    Editor.CurrentTab = 1;
    ShowList(2);
    double emptyNs = 0, fullNs = 0;
    const auto elapsed = [](Clock::time_point since) {
        return std::chrono::duration<double, std::nano>(Clock::now() - since).count();
    };
    const int listings = platform::FolderListingCount();
    for (auto _ : state) {
        fs::current_path(empty.Path);
        auto start = Clock::now();
        NextItem();
        emptyNs += elapsed(start);
        fs::current_path(full.Path);
        start = Clock::now();
        NextItem();
        fullNs += elapsed(start);
    }
    fs::current_path(before);
    if (Editor.LoadedPictureHull != Editor.CurrentHull) state.SkipWithError("the hull step loaded no picture");
    const double steps = static_cast<double>(state.iterations());
    state.counters["EmptyUs"] = emptyNs / steps / 1000;
    state.counters["FullUs"] = fullNs / steps / 1000;
    state.counters["FullToEmpty"] = fullNs / emptyNs;
    state.counters["ListingsPerStep"] = (platform::FolderListingCount() - listings) / (2 * steps);
}
BENCHMARK(BM_EditorHullStepFromAFullWorkingDirectory)->Unit(benchmark::kMicrosecond);

// The processor time of this thread so far, the kernel's work for it included: figures
// that a busy machine does not stretch.
double ThreadNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// Opening a folder: start-up up to the first screen (the script's Alt+X then ends it) of
// the sample list alone, and of the same list in a folder that also holds 10^4 other
// files, in turn in the same loop, as processor time (the listing is the kernel's work).
// Counter FullToAlone: the second over the first, in-process; ProgramFullToAlone: the
// same for the whole program started on each folder.
void BM_EditorOpenFolderAmongOtherFiles(benchmark::State& state) {
    SampleCopy alone;
    SampleCopy crowded;
    if (!alone.Ready || !crowded.Ready) {
        state.SkipWithError("no sample folder in the build tree");
        return;
    }
    const std::string script = (alone.Path / "alt-x.txt").string();
    std::ofstream(script) << "key Alt+X\n";
    for (int i = 0; i < OtherFiles; ++i) std::ofstream(crowded.Path / ("notes" + std::to_string(i) + ".txt"));
    // Game folders have been there a while (see FolderOfFiles).
    for (const SampleCopy* folder : {&alone, &crowded}) {
        const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 60, 0}};
        ::utimensat(AT_FDCWD, folder->Path.c_str(), times, 0);
    }
    const auto open = [](const SampleCopy& sample) {
        ResetAll();
        platform::SetCommandTail(platform::DosPath(sample.Path.string()));
        platform::LoadScript("key Alt+X\n");
        const double start = ThreadNanoseconds();
        try {
            StartUp();
        } catch (const platform::ProgramEnd&) {
        }
        return ThreadNanoseconds() - start;
    };
    // The same open as a person starts it: the program itself, headless, on the folder,
    // ended by the script's Alt+X; its processor time, the kernel's included.
    const auto program = [&](const SampleCopy& sample) {
        const std::string executable = std::string(KYREL_BINARY_DIR) + "/kyrel98";
        const std::string folder = sample.Path.string();
        std::vector<char*> arguments = {const_cast<char*>(executable.c_str()), const_cast<char*>("--headless"),
                                        const_cast<char*>("--script"), const_cast<char*>(script.c_str()),
                                        const_cast<char*>(folder.c_str()), nullptr};
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        double ns = 0;
        if (posix_spawn(&child, executable.c_str(), &quiet, nullptr, arguments.data(), environ) == 0) {
            int status = 0;
            rusage usage{};
            ::wait4(child, &status, 0, &usage);
            ns = (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec)) * 1e3;
        }
        posix_spawn_file_actions_destroy(&quiet);
        return ns;
    };
    double aloneNs = 0, crowdedNs = 0, programAloneNs = 0, programCrowdedNs = 0;
    for (auto _ : state) {
        aloneNs += open(alone);
        crowdedNs += open(crowded);
        programAloneNs += program(alone);
        programCrowdedNs += program(crowded);
    }
    const double opens = static_cast<double>(state.iterations());
    state.counters["AloneMs"] = aloneNs / opens / 1e6;
    state.counters["FullMs"] = crowdedNs / opens / 1e6;
    state.counters["FullToAlone"] = crowdedNs / aloneNs;
    state.counters["ProgramAloneMs"] = programAloneNs / opens / 1e6;
    state.counters["ProgramFullMs"] = programCrowdedNs / opens / 1e6;
    state.counters["ProgramFullToAlone"] = programAloneNs > 0 ? programCrowdedNs / programAloneNs : 0;
}
BENCHMARK(BM_EditorOpenFolderAmongOtherFiles)->Unit(benchmark::kMillisecond);

void BM_EditorBaselineMemset(benchmark::State& state) {
    platform::ResetPlatform();
    auto& pixels = platform::TheScreen().Pixels;
    int colour = 0;
    for (auto _ : state) {
        std::memset(pixels.data(), ++colour & 15, pixels.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EditorBaselineMemset);

}  // namespace
