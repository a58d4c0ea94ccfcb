// The memory a command takes for a large input, as a ratio: the peak resident size of a
// child process that runs the command, against that of a child that only reads the same
// input whole and writes it whole (the same kind of work, the least any command can
// need). "vs_read" is the command's peak over the reading's; "growth_per_byte" is what
// the command holds beyond the reading's peak per byte of input. The goal: a few times
// the input at most (growth_per_byte well under 5), whatever the input holds.
//
// Inputs (8 MB each): a TRUEHULL.DAT with a long tail (--json, --dump), a hullfunc.txt of
// short lines that are all faults (--check), a dump of unknown sections (--build).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "commands/commands.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/transaction.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t InputSize = 8 << 20;

struct LargeInputs {
    fs::path Root;
    LargeInputs() {
        std::string pattern = (fs::temp_directory_path() / "kyrel-bench-memory-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        Root = pattern;
        const fs::path sample = fs::path(KYREL_BINARY_DIR) / "sample";
        for (const char* game : {"tail", "faults"}) {
            fs::create_directories(Root / game);
            for (const auto& entry : fs::directory_iterator(sample))
                if (entry.is_regular_file()) fs::copy_file(entry.path(), Root / game / entry.path().filename());
        }
        std::ofstream(Root / "tail" / "TRUEHULL.DAT", std::ios::app | std::ios::binary) << std::string(InputSize, 'x');
        std::string faults;
        while (faults.size() < InputSize) faults += "xx\n";
        std::ofstream(Root / "faults" / "hullfunc.txt", std::ios::binary) << faults;
        std::string dump = "kyrel98_dump = 1\n";
        while (dump.size() < InputSize) dump += "[nothing 1]\nx = 1\n";
        std::ofstream(Root / "dump.txt", std::ios::binary) << dump;
        fs::create_directories(Root / "built");
    }
    ~LargeInputs() {
        std::error_code ignored;
        fs::remove_all(Root, ignored);
    }
};

LargeInputs& Inputs() {
    static LargeInputs inputs;
    return inputs;
}

// The peak resident size (bytes) of a child that runs work.
double PeakOfChild(const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        platform::ResetPlatform();
        work();
        ::_exit(0);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

std::ostream& Discard() {
    static std::ostringstream sink;
    sink.str({});
    return sink;
}

void Measure(benchmark::State& state, const std::function<void()>& command, const std::string& input) {
    double commandPeak = 0, readPeak = 0;
    for (auto _ : state) {
        commandPeak = PeakOfChild(command);
        readPeak = PeakOfChild([&] {
            const std::string dos = platform::DosPath(input);
            platform::WriteOutputFile(platform::DosPath((Inputs().Root / "copy.bin").string()),
                                      platform::ReadWholeFile(dos));
        });
    }
    state.counters["vs_read"] = commandPeak / readPeak;
    state.counters["growth_per_byte"] = (commandPeak - readPeak) / static_cast<double>(InputSize);
    state.counters["peak_MB"] = commandPeak / (1 << 20);
}

void BM_MemoryJsonOfALongTail(benchmark::State& state) {
    const std::string game = (Inputs().Root / "tail").string();
    Measure(state, [&] { commands::JsonCommand({game, "/dev/null"}, Discard(), Discard()); }, game + "/TRUEHULL.DAT");
}
BENCHMARK(BM_MemoryJsonOfALongTail)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_MemoryDumpOfALongTail(benchmark::State& state) {
    const std::string game = (Inputs().Root / "tail").string();
    Measure(state, [&] { commands::DumpCommand({game, "/dev/null"}, Discard(), Discard()); }, game + "/TRUEHULL.DAT");
}
BENCHMARK(BM_MemoryDumpOfALongTail)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_MemoryCheckOfAHullfuncFullOfFaults(benchmark::State& state) {
    const std::string game = (Inputs().Root / "faults").string();
    Measure(state, [&] { commands::CheckCommand({game}, Discard(), Discard()); }, game + "/hullfunc.txt");
}
BENCHMARK(BM_MemoryCheckOfAHullfuncFullOfFaults)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_MemoryBuildOfADumpOfUnknownSections(benchmark::State& state) {
    const std::string dump = (Inputs().Root / "dump.txt").string();
    const std::string built = (Inputs().Root / "built").string();
    Measure(
        state,
        [&] {
            try {
                commands::BuildCommand({dump, built}, Discard(), Discard());
            } catch (...) {
                // the dump is refused: its memory is what counts
            }
        },
        dump);
}
BENCHMARK(BM_MemoryBuildOfADumpOfUnknownSections)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
