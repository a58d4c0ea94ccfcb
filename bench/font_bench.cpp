// DrawText of a 40-character line beside a baseline: one memset of the whole
// framebuffer. The counter TextToMemset is the time of one line in memsets, so the
// figure reads the same on any machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>

#include "baseline.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "window_library/font.h"
#include "window_library/input.h"
#include "window_library/screen.h"

namespace {

using Clock = std::chrono::steady_clock;

// A line of the detail panel's length, opaque as the panel draws its figures.
const std::string FortyCharacters = "Nave casin\x95. Raccoglie soldi dai coloni ";

void PrepareScreen() {
    platform::ResetPlatform();
    ResetLibraryState();
    SetUpScreen();
    InitMouse();
    ShowMouse();
}

void BM_FontDrawTextFortyCharacters(benchmark::State& state) {
    PrepareScreen();
    if (FortyCharacters.size() != 40) state.SkipWithError("the sample line is not 40 bytes");
    const double memsetNs = MemsetNanoseconds();
    const auto start = Clock::now();
    for (auto _ : state) {
        DrawText(FortyCharacters, 10, 100, 0, 0, 0, 7, 0);
        benchmark::ClobberMemory();
    }
    const double lineNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                          static_cast<double>(state.iterations());
    state.counters["TextToMemset"] = lineNs / memsetNs;
    state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_FontDrawTextFortyCharacters);

void BM_FontBaselineMemset(benchmark::State& state) {
    PrepareScreen();
    auto& pixels = platform::TheScreen().Pixels;
    int colour = 0;
    for (auto _ : state) {
        std::memset(pixels.data(), ++colour & 15, pixels.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FontBaselineMemset);

}  // namespace
