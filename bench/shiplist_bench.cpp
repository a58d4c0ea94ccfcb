// The ship list's file work against the copying of the same bytes through the same
// platform calls, each baseline writing the way its routine writes: reading plus saving a
// list (synced files) against a synced copy, the text export and loading one hull
// picture (plain files, never synced) against a plain copy. Each measured routine
// reports "vs_copy", its time per call over that of its copy, the two run in turn in the
// same loop; the time per iteration is that of both together.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "editor/picture_view.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/transaction.h"
#include "shiplist/checksum.h"
#include "shiplist/hull_pictures.h"
#include "shiplist/ship_list.h"
#include "shiplist/ship_list_files.h"
#include "shiplist/text_export.h"
#include "window_library/screen.h"

namespace {

using Bytes = std::vector<uint8_t>;

const char* const ListFileNames[] = {"TRUEHULL.DAT", "HULLSPEC.DAT", "ENGSPEC.DAT", "TORPSPEC.DAT",
                                     "BEAMSPEC.DAT"};

void WriteHostFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Pattern(std::size_t size, unsigned seed) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 2654435761u + seed) >> 13);
    return bytes;
}

// A data folder with a made-up list and a RESOURCE.PLN of three 105 x 94 pictures, made
// once, with the headless platform and the default colour scheme set up.
struct BenchFolder {
    std::string Host;
    std::string Dos;
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kyrel-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        Host = pattern;
        platform::ResetPlatform();
        ResetLibraryState();
        platform::EnterGraphicsMode();
        SetDefaultColourScheme();
        Dos = platform::DosPath(Host) + "\\";

        const std::size_t sizes[] = {AssignmentFileSize, HullFileSize, EngineFileSize, TorpedoFileSize,
                                     BeamFileSize};
        for (int k = 0; k < 5; ++k) WriteHostFile(Host + "/" + ListFileNames[k], Pattern(sizes[k], 11u * k));

        Bytes resource;
        for (int picture = 0; picture < 3; ++picture) {
            Bytes record = Pattern(PictureRecordSize, 100u + picture);
            PutInt16(record.data(), 105);
            PutInt16(record.data() + 2, 94);
            for (int word = 0; word < 15; ++word)
                PutInt16(record.data() + 5300 + 2 * word, static_cast<int16_t>(word * 4));
            resource.insert(resource.end(), record.begin(), record.end());
        }
        WriteHostFile(Host + "/RESOURCE.PLN", resource);
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Host, ignored);
    }
};

BenchFolder& TheFolder() {
    static BenchFolder folder;
    ResetShipList();
    Folder.DataFolder = folder.Dos;
    Folder.PictureSource = 1;
    return folder;
}

// Runs the benchmark loop over routine and its copy, interleaved (one of each an
// iteration, each timed on its own) so that the machine's noise falls on both, and adds
// the ratio of their times.
void MeasureAgainstCopy(benchmark::State& state, const std::function<void()>& routine,
                        const std::function<void()>& copy) {
    routine();  // warm the caches and the files
    copy();
    double routineSeconds = 0, copySeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        routine();
        const auto middle = std::chrono::steady_clock::now();
        copy();
        const auto end = std::chrono::steady_clock::now();
        routineSeconds += std::chrono::duration<double>(middle - start).count();
        copySeconds += std::chrono::duration<double>(end - middle).count();
    }
    const double calls = static_cast<double>(state.iterations());
    state.counters["copy_us"] = copySeconds / calls * 1e6;
    state.counters["vs_copy"] = copySeconds > 0 ? routineSeconds / copySeconds : 0;
}

// --- reading plus saving ------------------------------------------------------------

// The five files read whole and written whole, each synced before it takes its name: the
// save syncs each of its five files too.
void CopyListFiles() {
    for (const char* name : ListFileNames) {
        const Bytes bytes = platform::ReadWholeFile(Folder.DataFolder + name);
        platform::WriteOutputFile(Folder.DataFolder + "COPY." + name, bytes);
    }
}

// The data core's reading, checksum and save, without the status line the editor draws
// around them.
void ReadAndSave() {
    LoadShipList();
    ComputeChecksum(true);
    StoreShipList(Folder.DataFolder);
}

void BM_CopyListFiles(benchmark::State& state) {
    TheFolder();
    for (auto _ : state) CopyListFiles();
}
BENCHMARK(BM_CopyListFiles)->Unit(benchmark::kMicrosecond);

void BM_ReadAndSaveShipList(benchmark::State& state) {
    TheFolder();
    MeasureAgainstCopy(state, ReadAndSave, CopyListFiles);
}
BENCHMARK(BM_ReadAndSaveShipList)->Unit(benchmark::kMicrosecond);

// --- text export --------------------------------------------------------------------

std::string ExportName() { return Folder.DataFolder + "SHIPLIST.TXT"; }

// The export file's bytes read whole and written again as one text line.
void CopyExportFile() {
    const Bytes bytes = platform::ReadWholeFile(ExportName());
    const int file = platform::CreateTextFile(Folder.DataFolder + "COPY.TXT");
    platform::WriteTextLine(file,
                            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size() - 2));
    platform::CloseFile(file);
}

void BM_CopyExportFile(benchmark::State& state) {
    TheFolder();
    LoadShipList();
    WriteExportFile(ExportName());
    for (auto _ : state) CopyExportFile();
}
BENCHMARK(BM_CopyExportFile)->Unit(benchmark::kMicrosecond);

void BM_ExportText(benchmark::State& state) {
    TheFolder();
    LoadShipList();
    WriteExportFile(ExportName());
    MeasureAgainstCopy(
        state, [] { WriteExportFile(ExportName()); }, CopyExportFile);
}
BENCHMARK(BM_ExportText)->Unit(benchmark::kMicrosecond);

void BM_ExportLines(benchmark::State& state) {
    TheFolder();
    LoadShipList();
    for (auto _ : state) benchmark::DoNotOptimize(ExportLines());
}
BENCHMARK(BM_ExportLines)->Unit(benchmark::kMicrosecond);

// --- one hull picture ---------------------------------------------------------------

// The record's bytes read from RESOURCE.PLN, written to a file and read back, plainly
// (never synced), as the loader passes them through its scratch file temp.pln.
void CopyPictureRecord() {
    Bytes record(PictureBytes);
    const int file = platform::OpenForReading(Folder.DataFolder + "RESOURCE.PLN");
    platform::ReadAt(file, PictureRecordSize, record.data(), record.size());
    platform::CloseFile(file);
    const int copy = platform::OpenForUpdate(Folder.DataFolder + "COPY.PLN");
    platform::WriteAt(copy, 0, record.data(), record.size());
    platform::ReadAt(copy, 0, record.data(), record.size());
    platform::CloseFile(copy);
}

void BM_CopyPictureRecord(benchmark::State& state) {
    TheFolder();
    for (auto _ : state) CopyPictureRecord();
}
BENCHMARK(BM_CopyPictureRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadHullPicture(benchmark::State& state) {
    TheFolder();
    MeasureAgainstCopy(
        state, [] { LoadPictureRecord(2); }, CopyPictureRecord);
    LoadHullPicture(30, 105, 2, 49);
    if (!Pictures.PictureHeld) state.SkipWithError("the picture did not load");
}
BENCHMARK(BM_LoadHullPicture)->Unit(benchmark::kMicrosecond);

void BM_PutPicture(benchmark::State& state) {
    TheFolder();
    LoadHullPicture(30, 105, 2, 1);
    for (auto _ : state) PutPicture(30, 105);
}
BENCHMARK(BM_PutPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
