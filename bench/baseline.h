// The baseline of the screen benchmarks: one memset of the whole framebuffer. Figures
// given as a multiple of it read the same on any machine.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "platform/platform.h"

// Nanoseconds of one memset of the framebuffer, over enough rounds to be steady.
inline double MemsetNanoseconds() {
    auto& pixels = platform::TheScreen().Pixels;
    constexpr int Rounds = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Rounds; ++i) {
        std::memset(pixels.data(), i & 15, pixels.size());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / Rounds;
}
