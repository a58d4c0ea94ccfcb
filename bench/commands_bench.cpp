// The dump and the build of a list as a host runs them (files read, text made or read,
// files written), each against a plain copy of its bytes through the same platform
// calls, measured in the same loop, interleaved, so that the machine's noise falls on
// both. "vs_copy" is the command's time over the copy's; the goal is within 20.
//
// Dump: the five files of a folder to the dump file, against reading the five files
// whole and writing them whole. Build: the dump file to the five files, against reading
// the dump file whole and writing it whole. The text work alone (no disk) is reported
// beside them as "text_us".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "commands/dump_format.h"
#include "commands/list_image.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/transaction.h"
#include "shiplist/ship_list_files.h"

namespace {

// A folder with a list whose names and figures have every width, and its dump.
struct DumpFolder {
    std::string Host, Dos;
    DumpFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kyrel-bench-dump-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        Host = pattern;
        platform::ResetPlatform();
        Dos = platform::DosPath(Host) + "\\";
        for (int file = 0; file < ListFileCount; ++file) {
            std::vector<uint8_t> bytes(ListFileSizes[file]);
            for (std::size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = static_cast<uint8_t>((i * 2654435761u + static_cast<unsigned>(file)) >> 13);
            if (file == HullSpecFile)
                for (int hull = 0; hull < HullCount; ++hull)
                    std::memcpy(bytes.data() + hull * 60, "A HULL WITH A NAME OF 30 BYTES", 30);
            platform::WriteOutputFile(Dos + ShipListFileNames[file], bytes);
        }
        std::filesystem::create_directory(Host + "/built");
    }
    ~DumpFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Host, ignored);
    }
};

DumpFolder& TheFolder() {
    static DumpFolder folder;
    return folder;
}

std::ostream& Discard() {
    static std::ostringstream sink;
    sink.str({});
    return sink;
}

// Times command and copy alternately and reports their ratio.
void MeasureAgainstCopy(benchmark::State& state, const std::function<void()>& command,
                        const std::function<void()>& copy) {
    std::chrono::steady_clock::duration commandTime{}, copyTime{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        command();
        const auto middle = std::chrono::steady_clock::now();
        copy();
        const auto end = std::chrono::steady_clock::now();
        commandTime += middle - start;
        copyTime += end - middle;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["copy_us"] = std::chrono::duration<double, std::micro>(copyTime).count() / iterations;
    state.counters["vs_copy"] =
        std::chrono::duration<double>(commandTime).count() / std::chrono::duration<double>(copyTime).count();
}

template <typename Work>
double Microseconds(Work work) {
    constexpr int Rounds = 50;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Rounds; ++i) work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / Rounds;
}

void BM_DumpCommand(benchmark::State& state) {
    DumpFolder& folder = TheFolder();
    const commands::Arguments arguments = {folder.Host, folder.Host + "/list.txt"};
    MeasureAgainstCopy(
        state, [&] { commands::DumpCommand(arguments, Discard(), Discard()); },
        [&] {
            for (const std::string& name : ShipListFileNames)
                platform::WriteOutputFile(folder.Dos + "COPY." + name, platform::ReadWholeFile(folder.Dos + name));
        });
    const ShipListFiles files = ReadShipListFiles(folder.Dos);
    state.counters["text_us"] = Microseconds([&] {
        std::string text = commands::DumpText(commands::ImageFromFiles(files));
        benchmark::DoNotOptimize(text.data());
    });
}
BENCHMARK(BM_DumpCommand)->Unit(benchmark::kMicrosecond);

void BM_BuildCommand(benchmark::State& state) {
    DumpFolder& folder = TheFolder();
    commands::DumpCommand({folder.Host, folder.Host + "/list.txt"}, Discard(), Discard());
    const commands::Arguments arguments = {folder.Host + "/list.txt", folder.Host + "/built"};
    MeasureAgainstCopy(
        state, [&] { commands::BuildCommand(arguments, Discard(), Discard()); },
        [&] {
            platform::WriteOutputFile(folder.Dos + "COPY.TXT", platform::ReadWholeFile(folder.Dos + "LIST.TXT"));
        });
    const std::vector<uint8_t> bytes = platform::ReadWholeFile(folder.Dos + "LIST.TXT");
    const std::string text(bytes.begin(), bytes.end());
    state.counters["text_us"] = Microseconds([&] {
        ListFileBytes files = commands::FilesFromImage(commands::ReadDump(text).Image);
        benchmark::DoNotOptimize(files[0].data());
    });
}
BENCHMARK(BM_BuildCommand)->Unit(benchmark::kMicrosecond);

}  // namespace
