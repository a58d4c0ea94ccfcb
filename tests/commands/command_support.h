// Running the command line in the process, and ship list folders to run it on.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "commands/command_line.h"
#include "commands/list_image.h"
#include "platform/host.h"
#include "shiplist/checksum.h"
#include "shiplist/ship_list.h"
#include "shiplist/ship_list_files.h"

namespace support {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Owns a fresh folder for the life of one test and removes it with its contents at the end, also
// when an ASSERT leaves the test early.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "kyrel-commands-XXXXXX").string();
        // mkdtemp replaces the six X in the buffer itself, so pattern must be a writable string
        // and holds the real name afterwards. After a throw the destructor does not run, and there
        // is no folder to remove.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        Root = pattern;
    }
    ~TempFolder() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(Root, ignored);
    }
    // A copy would be a second owner, and the first of the two to end would delete the folder
    // under the other.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // An empty name gives the folder itself. The name may hold subfolders, as in
    // "game/HULLSPEC.DAT"; nothing is created.
    std::string Path(const std::string& name = {}) const { return name.empty() ? Root.string() : (Root / name).string(); }

private:
    fs::path Root;
};

// A file that cannot be opened reads as empty, so a caller who must tell missing from empty has to
// ask fs::exists.
inline Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline std::string ReadText(const std::string& path) {
    const Bytes bytes = ReadFile(path);
    return std::string(bytes.begin(), bytes.end());
}
// Replaces an existing file. The folder must exist already, since a stream does not create one.
inline void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
inline void WriteText(const std::string& path, const std::string& text) { WriteFile(path, Bytes(text.begin(), text.end())); }

inline std::string SampleFolder() { return std::string(KYREL_BINARY_DIR) + "/sample"; }

// The files of a list folder whole, in ListFile order.
inline ListFileBytes ReadHostListFiles(const std::string& folder) {
    ListFileBytes files;
    for (int file = 0; file < ListFileCount; ++file) files[file] = ReadFile(folder + "/" + ShipListFileNames[file]);
    return files;
}
inline void WriteHostListFiles(const std::string& folder, const ListFileBytes& files) {
    fs::create_directories(folder);
    for (int file = 0; file < ListFileCount; ++file) WriteFile(folder + "/" + ShipListFileNames[file], files[file]);
}

// The sample list as an image, RACE.NM's names included.
inline commands::ListImage SampleImage() {
    ShipListFiles files;
    files.ListFiles = ReadHostListFiles(SampleFolder());
    files.RaceNames = ReadFile(SampleFolder() + "/RACE.NM");
    return commands::ImageFromFiles(files);
}

// Gives the list the filler a save would, so that it passes the game's checksum.
inline void CorrectFiller(ShipListData& list) {
    // The record sum is taken from the expected total, and what remains is the share the filler
    // bytes must supply. When no filler can supply it, the list keeps its old one.
    const FillerChoice choice = ChooseFiller(ExpectedChecksum - RecordSum(list));
    if (choice.Status != ChecksumCorrected) return;
    list.EngineFiller = choice.EngineFiller;
    list.TorpedoFiller = choice.TorpedoFiller;
}

struct RunResult {
    int Status;
    std::string Out, Err;
};

// Runs the command line as "kyrel98 ARGUMENTS" in the process. Without an entry the
// editor must not start.
inline RunResult RunKyrel(std::vector<std::string> arguments, std::function<void()> entry = nullptr) {
    arguments.insert(arguments.begin(), "kyrel98");
    std::vector<char*> argv;
    // argv points into the strings of arguments, so the program name is inserted before this loop
    // and the vector must not change after it.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // The closing null pointer follows the C convention for argv and is not counted in the
    // argument count, which is taken from arguments.
    argv.push_back(nullptr);
    std::ostringstream out, err;
    bool editorStarted = false;
    // Must be noted before the next line gives entry a stand-by function, after which it is no
    // longer null.
    const bool mayStart = entry != nullptr;
    if (!entry) entry = [&] { editorStarted = true; };
    const int status =
        commands::RunCommandLine(static_cast<int>(arguments.size()), argv.data(), entry, nullptr, out, err);
    if (!mayStart) {
        EXPECT_FALSE(editorStarted);
    }
    return {status, out.str(), err.str()};
}

}  // namespace support
