// The platform layer's costs, each beside a baseline: a full-screen clear, composing a
// frame (palette and pointer, what presenting does before SDL) and presenting a frame
// through SDL (dummy video driver) beside one memset of the framebuffer; the wake-ups of
// the idle window beside an event-driven SDL program; pointer motion beside a memset.
#include <benchmark/benchmark.h>

// SDL itself only for the baseline program, by its full name as the tests include it.
#include <SDL2/SDL.h>

#include <cstdio>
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

// Wake-ups of the idle window: the thread's voluntary context switches (each a time it
// slept and was woken; the others are the machine's other work taking the processor from
// it), from /proc/thread-self/status, per second while the program's loop polls with nothing to
// read, counted over one second an iteration. The argument: 0 the main screen (no timer),
// 1 a text field's loop, whose caret blinks every 2500 passes (0.5 s) and which tells the
// platform so before each poll. The baseline is an event-driven SDL program doing the
// same in the same loop: a window of its own that waits for the next event or the
// caret's next blink (SDL_WaitEventTimeout), draws the caret, presents. Counters:
// WakeUpsPerSecond, BaselineWakeUpsPerSecond, CpuShare (processor time over wall time).
// It needs a real display, as the window under a person needs one: run it under Xvfb
// (bench/idle_wakeups.sh does); SDL's dummy driver can only poll.
long ContextSwitches() {
    std::FILE* status = std::fopen("/proc/thread-self/status", "r");
    if (status == nullptr) return -1;
    char line[256];
    long total = 0;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        long n = 0;
        if (std::sscanf(line, "voluntary_ctxt_switches: %ld", &n) == 1) total += n;
    }
    std::fclose(status);
    return total;
}

void BM_PlatformIdleWakeUps(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("needs a display (bench/idle_wakeups.sh runs it under Xvfb)");
        return;
    }
    const bool caret = state.range(0) == 1;
    setenv("SDL_VIDEODRIVER", "x11", 1);
    ResetPlatform();
    std::unique_ptr<Backend> window = MakeWindowBackend(HostOptions{});
    if (!window) {
        unsetenv("SDL_VIDEODRIVER");
        state.SkipWithError("no X11 display");
        return;
    }
    SetBackend(std::move(window));
    EnterGraphicsMode();
    FillRectangle(0, 0, 639, 479, 7);
    int blink = 0;
    // One pass of the loop: a text field tells its timer, polls, and blinks its caret.
    const auto pass = [&] {
        if (caret) SetPollTimer((blink < 2500 ? 2500 : 5000) - blink);
        benchmark::DoNotOptimize(ReadKey());
        if (!caret) return;
        if (++blink == 2500) DrawLine(320, 200, 320, 215, 0);
        if (blink == 5000) {
            DrawLine(320, 200, 320, 215, 7);
            blink = 0;
        }
    };
    const double settle = Seconds(CLOCK_MONOTONIC) + 0.5;
    while (Seconds(CLOCK_MONOTONIC) < settle) pass();  // the first frames are shown
    double wall = 0, cpu = 0;
    long switches = 0;
    for (auto _ : state) {
        const long switches0 = ContextSwitches();
        const double wall0 = Seconds(CLOCK_MONOTONIC), cpu0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
        while (Seconds(CLOCK_MONOTONIC) - wall0 < 1.0) pass();
        wall += Seconds(CLOCK_MONOTONIC) - wall0;
        cpu += Seconds(CLOCK_THREAD_CPUTIME_ID) - cpu0;
        switches += ContextSwitches() - switches0;
    }
    SetBackend(nullptr);

    // The baseline: a plain event-driven SDL window with the same caret.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_Window* plain = SDL_CreateWindow("baseline", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, ScreenWidth,
                                         ScreenHeight, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = plain != nullptr ? SDL_CreateRenderer(plain, -1, 0) : nullptr;
    long baselineSwitches = 0;
    double baselineWall = 0;
    if (renderer != nullptr) {
        bool on = false;
        const auto show = [&] {
            SDL_SetRenderDrawColor(renderer, 170, 170, 170, 255);
            SDL_RenderClear(renderer);
            if (on) {
                SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
                SDL_RenderDrawLine(renderer, 320, 200, 320, 215);
            }
            SDL_RenderPresent(renderer);
        };
        show();
        Uint64 nextBlink = SDL_GetTicks64() + 500;
        const auto step = [&] {
            const Uint64 now = SDL_GetTicks64();
            SDL_Event event;
            const int timeout = caret ? static_cast<int>(nextBlink > now ? nextBlink - now : 0) : 500;
            while (SDL_WaitEventTimeout(&event, timeout) == 1) {
                if (event.type == SDL_WINDOWEVENT) show();
                if (!caret || SDL_GetTicks64() >= nextBlink) break;
            }
            if (caret && SDL_GetTicks64() >= nextBlink) {
                on = !on;
                nextBlink += 500;
                show();
            }
        };
        const double settleBaseline = Seconds(CLOCK_MONOTONIC) + 0.5;
        while (Seconds(CLOCK_MONOTONIC) < settleBaseline) step();
        for (int round = 0; round < static_cast<int>(state.iterations()); ++round) {
            const long switches0 = ContextSwitches();
            const double wall0 = Seconds(CLOCK_MONOTONIC);
            while (Seconds(CLOCK_MONOTONIC) - wall0 < 1.0) step();
            baselineWall += Seconds(CLOCK_MONOTONIC) - wall0;
            baselineSwitches += ContextSwitches() - switches0;
        }
        SDL_DestroyRenderer(renderer);
    }
    if (plain != nullptr) SDL_DestroyWindow(plain);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
    state.counters["WakeUpsPerSecond"] = wall > 0 ? static_cast<double>(switches) / wall : 0;
    state.counters["BaselineWakeUpsPerSecond"] =
        baselineWall > 0 ? static_cast<double>(baselineSwitches) / baselineWall : 0;
    state.counters["CpuShare"] = wall > 0 ? cpu / wall : 0;
}
BENCHMARK(BM_PlatformIdleWakeUps)->Arg(0)->Arg(1)->Iterations(5)->UseRealTime()->Unit(benchmark::kSecond);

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
        // The loop's timer is the end of the 10 ms: a quiet poll waits no longer.
        for (double left = 0.010; left > 0; left = 0.010 - (Seconds(CLOCK_MONOTONIC) - wall0)) {
            SetPollTimer(static_cast<int>(left / 0.0002) + 1);
            benchmark::DoNotOptimize(ReadKey());
        }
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
