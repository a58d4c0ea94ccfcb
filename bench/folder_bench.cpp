// A step between hulls against a step between engines and a memset of the framebuffer,
// interleaved in one loop so that the machine's noise falls on all three alike.
//
// What a hull step costs beyond an engine step is its picture: the record read from
// RESOURCE.PLN of the game folder, passed through the scratch file temp.pln and drawn.
// With the folder resolved once when it was opened and scratch files that are never made
// durable, that is a few system calls; a resolution that lists every folder from "/" at
// every file operation, or an fsync of temp.pln, shows here at once. Each step is the
// main loop's own: the current item moves on and ShowList(1) draws the tab strip and the
// panel (for hulls with the picture of the new hull, every hull a different picture).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "editor/editor_state.h"
#include "editor/item_lists.h"
#include "editor/startup.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "shiplist/ship_list.h"
#include "window_library/screen.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Nanoseconds(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

void BM_FolderHullStepAgainstEngineStep(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "kyrel-bench-step-XXXXXX").string();
    const fs::path sample = fs::path(KYREL_BINARY_DIR) / "sample";
    if (::mkdtemp(pattern.data()) == nullptr || !fs::is_directory(sample)) {
        state.SkipWithError("no sample folder in the build tree");
        return;
    }
    const fs::path folder = pattern;
    for (const auto& entry : fs::directory_iterator(sample))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), folder / entry.path().filename());

    // The program opened on the folder as from the command line, left in its main loop.
    platform::ResetPlatform();
    fs::current_path(KYREL_BINARY_DIR);
    ResetLibraryState();
    ResetShipList();
    ResetEditorState();
    platform::SetCommandTail(platform::BuildCommandTail({folder.string()}));
    platform::LoadScript("");
    try {
        StartUp();
    } catch (const platform::ProgramEnd&) {
    }

    auto& pixels = platform::TheScreen().Pixels;
    double hullNs = 0, engineNs = 0, memsetNs = 0;
    int colour = 0;
    for (auto _ : state) {
        Editor.CurrentTab = 1;
        Editor.CurrentHull = static_cast<int16_t>(Editor.CurrentHull % HullCount + 1);
        auto start = Clock::now();
        ShowList(1);
        hullNs += Nanoseconds(start);

        Editor.CurrentTab = 2;
        Editor.CurrentEngine = static_cast<int16_t>(Editor.CurrentEngine % EngineCount + 1);
        start = Clock::now();
        ShowList(1);
        engineNs += Nanoseconds(start);

        start = Clock::now();
        std::memset(pixels.data(), ++colour & 15, pixels.size());
        benchmark::ClobberMemory();
        memsetNs += Nanoseconds(start);
    }
    state.counters["HullToEngine"] = hullNs / engineNs;
    state.counters["HullToMemset"] = hullNs / memsetNs;
    state.counters["HullStepUs"] = hullNs / 1000.0 / static_cast<double>(state.iterations());
    platform::ResetPlatform();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_FolderHullStepAgainstEngineStep)->Unit(benchmark::kMicrosecond);

}  // namespace
