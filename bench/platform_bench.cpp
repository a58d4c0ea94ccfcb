// The platform layer's costs, each beside the baseline of one memset of the framebuffer:
// a full-screen clear, composing a frame (palette and pointer, what presenting does before
// SDL), presenting a frame through SDL (dummy video driver), and one idle pass of the
// window backend's input pump, which is paced to take 0.2 ms while using next to no
// processor time (counter CpuShare: processor time over wall time, 0.02 = 2 % of a core).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"
#include "platform/sdl/window_backend.h"

namespace {

using namespace platform;

void UseDummyVideo() { setenv("SDL_VIDEODRIVER", "dummy", 0); }

double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_PlatformMemsetBaseline(benchmark::State& state) {
    ResetPlatform();
    int colour = 0;
    for (auto _ : state) {
        std::memset(TheScreen().Pixels.data(), ++colour & 15, TheScreen().Pixels.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlatformMemsetBaseline);

void BM_PlatformFullScreenClear(benchmark::State& state) {
    ResetPlatform();
    EnterGraphicsMode();
    int colour = 0;
    for (auto _ : state) {
        FillRectangle(0, 0, ScreenWidth - 1, ScreenHeight - 1, ++colour & 15);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlatformFullScreenClear);

void BM_PlatformComposeFrame(benchmark::State& state) {
    ResetPlatform();
    EnterGraphicsMode();
    for (int y = 0; y < ScreenHeight; ++y) DrawLine(0, y, ScreenWidth - 1, ScreenHeight - 1 - y, y & 15);
    std::vector<uint32_t> frame(static_cast<size_t>(ScreenWidth) * ScreenHeight);
    for (auto _ : state) {
        ComposeFrame(frame.data(), true, 320, 240);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlatformComposeFrame);

void BM_PlatformPresentFrame(benchmark::State& state) {
    UseDummyVideo();
    ResetPlatform();
    std::unique_ptr<Backend> window = MakeWindowBackend(HostOptions{});
    if (!window) {
        state.SkipWithError("no SDL video driver");
        return;
    }
    Backend& backend = *window;
    SetBackend(std::move(window));
    EnterGraphicsMode();
    FillRectangle(0, 0, 639, 479, 7);
    for (auto _ : state) PresentWindowFrame(backend);
    SetBackend(nullptr);
}
BENCHMARK(BM_PlatformPresentFrame);

// ReadKey with nothing to read, as a dialog's loop calls it while the user does nothing.
void BM_PlatformIdlePass(benchmark::State& state) {
    UseDummyVideo();
    ResetPlatform();
    std::unique_ptr<Backend> window = MakeWindowBackend(HostOptions{});
    if (!window) {
        state.SkipWithError("no SDL video driver");
        return;
    }
    SetBackend(std::move(window));
    EnterGraphicsMode();
    for (int i = 0; i < 100; ++i) ReadKey();  // the first frame is presented here
    const double wall0 = Seconds(CLOCK_MONOTONIC), cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    for (auto _ : state) benchmark::DoNotOptimize(ReadKey());
    const double wall = Seconds(CLOCK_MONOTONIC) - wall0, cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    state.counters["CpuShare"] = wall > 0 ? cpu / wall : 0;
    state.counters["PassMicroseconds"] = wall / static_cast<double>(state.iterations()) * 1e6;
    SetBackend(nullptr);
}
BENCHMARK(BM_PlatformIdlePass)->UseRealTime()->MinTime(2.0);

// The pointer moved 100 times a second over the main screen: each iteration queues one
// motion of the host pointer and runs the program's polls for 10 ms, as a dialog's loop
// would while the user moves the mouse; then it times one memset of the framebuffer. The
// processor time of the 10 ms is the motion's whole cost (gathering it, and any frame it
// causes). Counters: MotionToMemset, that time over the memset's; CpuShare, the processor
// time over the wall time (0.05 = 5 % of a core); HostCursor, the cursor's scale, 0 when
// the arrow is drawn into the frames. SDL's dummy driver has no cursors, so it measures
// the drawn arrow; under X11 (SDL_VIDEODRIVER=x11 with a DISPLAY, for example Xvfb) it
// measures the host cursor.
void BM_PlatformPointerMotion(benchmark::State& state) {
    UseDummyVideo();
    ResetPlatform();
    HostOptions options;
    options.Scale = 2;
    std::unique_ptr<Backend> window = MakeWindowBackend(options);
    if (!window) {
        state.SkipWithError("no SDL video driver");
        return;
    }
    Backend& backend = *window;
    SetBackend(std::move(window));
    EnterGraphicsMode();
    for (int y = 0; y < ScreenHeight; ++y) DrawLine(0, y, ScreenWidth - 1, ScreenHeight - 1 - y, y & 15);
    MouseRegisters show{1};
    MouseInterrupt(show);  // the driver was reset by ResetPlatform: counter -1 to 0
    for (int i = 0; i < 100; ++i) ReadKey();
    double motionCpu = 0, memsetCpu = 0, wall = 0;
    int step = 0, colour = 0;
    for (auto _ : state) {
        ++step;
        PushPointerMotion(backend, 400 + 2 * (step % 200), 300 + (step % 200));
        const double wall0 = Seconds(CLOCK_MONOTONIC), cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        while (Seconds(CLOCK_MONOTONIC) - wall0 < 0.010) benchmark::DoNotOptimize(ReadKey());
        motionCpu += Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
        wall += Seconds(CLOCK_MONOTONIC) - wall0;
        const double memset0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        std::memset(TheScreen().Pixels.data(), ++colour & 15, TheScreen().Pixels.size());
        benchmark::ClobberMemory();
        memsetCpu += Seconds(CLOCK_PROCESS_CPUTIME_ID) - memset0;
    }
    state.counters["MotionToMemset"] = memsetCpu > 0 ? motionCpu / memsetCpu : 0;
    state.counters["CpuShare"] = wall > 0 ? motionCpu / wall : 0;
    state.counters["HostCursor"] = HostCursorScale(backend);
    SetBackend(nullptr);
}
BENCHMARK(BM_PlatformPointerMotion)->UseRealTime()->Iterations(300);

}  // namespace
