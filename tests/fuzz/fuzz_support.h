// Shared pieces of the fuzz targets: a data folder in a temporary directory, a fresh
// headless program state for every input, and the seed inputs each target writes into
// its working corpus when KYREL_FUZZ_SEEDS names one (the short runs of the test suite).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"
#include "shiplist/ship_list.h"

namespace fuzz {

using Bytes = std::vector<uint8_t>;

// Stops the run with a crash report when a property of the readers does not hold.
#define FUZZ_CHECK(condition)               \
    do {                                    \
        if (!(condition)) __builtin_trap(); \
    } while (0)

// The host directory the target works in, made once and removed at exit.
inline const std::string& WorkFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kyrel-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        static const std::string removeAtExit = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removeAtExit, ignored);
        });
        return pattern;
    }();
    return folder;
}

inline void WriteHostFile(const std::string& hostPath, const uint8_t* data, std::size_t size) {
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
inline void WriteHostFile(const std::string& hostPath, const Bytes& bytes) {
    WriteHostFile(hostPath, bytes.data(), bytes.size());
}
inline void WriteFolderFile(const std::string& name, const uint8_t* data, std::size_t size) {
    WriteHostFile(WorkFolder() + "/" + name, data, size);
}
inline void RemoveFolderFile(const std::string& name) {
    std::error_code ignored;
    std::filesystem::remove(WorkFolder() + "/" + name, ignored);
}

// The program as start-up leaves it, headless, with the work folder as DataFolder. The
// platform and the screen are set up once per process (the readers close every file they
// open, and what a picture draws does not matter to the next input); the list starts
// afresh for every input.
inline void FreshState() {
    static const bool platformReady = [] {
        platform::ResetPlatform();
        platform::EnterGraphicsMode();
        return true;
    }();
    (void)platformReady;
    ResetShipList();
    Folder.DataFolder = platform::DosPath(WorkFolder()) + "\\";
    Folder.PictureSource = 1;
}

// Writes seed inputs into the folder named by KYREL_FUZZ_SEEDS, if any.
inline void WriteSeeds(const std::vector<std::pair<std::string, Bytes>>& seeds) {
    const char* folder = std::getenv("KYREL_FUZZ_SEEDS");
    if (folder == nullptr || *folder == '\0') return;
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : seeds) WriteHostFile(std::string(folder) + "/" + name, bytes);
}

// A *SPEC.DAT file of size bytes, filled with a simple pattern, for seeds and fixed lists.
inline Bytes Pattern(std::size_t size, uint8_t start) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(start + i * 7);
    return bytes;
}

}  // namespace fuzz
