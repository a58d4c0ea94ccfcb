// The dump and the build of a list as a host runs them (files read, text made or read,
// files written), each against a plain copy of its bytes through the same platform
// calls, measured in the same loop, interleaved, so that the machine's noise falls on
// both. "vs_copy" is the command's time over the copy's; the goal is within 20.
//
// Each copy writes the way its command writes. Dump: the five files of a folder to the
// dump file (one synced whole file), against reading the five files whole and writing
// their bytes as one synced whole file. Build: the dump file to the five files (one
// transaction of five synced files), against reading the dump file whole and writing its
// bytes as five synced whole files. The text work alone (no disk) is reported beside
// them as "text_us".
#include <benchmark/benchmark.h>

#include <algorithm>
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
            std::vector<uint8_t> all;
            for (const std::string& name : ShipListFileNames) {
                const std::vector<uint8_t> bytes = platform::ReadWholeFile(folder.Dos + name);
                all.insert(all.end(), bytes.begin(), bytes.end());
            }
            platform::WriteOutputFile(folder.Dos + "COPY.TXT", all);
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
            const std::vector<uint8_t> bytes = platform::ReadWholeFile(folder.Dos + "LIST.TXT");
            const std::size_t part = bytes.size() / ShipListFileNames.size() + 1;
            for (std::size_t file = 0; file < ShipListFileNames.size(); ++file) {
                const std::size_t from = std::min(bytes.size(), file * part);
                const std::size_t to = std::min(bytes.size(), from + part);
                platform::WriteOutputFile(folder.Dos + "COPY." + ShipListFileNames[file],
                                         std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                                              bytes.begin() + static_cast<std::ptrdiff_t>(to)));
            }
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
