// Helpers of the editor tests: scratch copies of the sample ship list, running the whole
// editor in-process on a headless script, and reading the screen.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor/main_loop.h"
#include "editor/startup.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "shiplist/ship_list.h"
#include "support/state_folder.h"
#include "window_library/screen.h"

namespace editor_test {

namespace fs = std::filesystem;

// The sample ship list that the build generates.
inline fs::path SampleFolder() { return fs::path(KYREL_BINARY_DIR) / "sample"; }

// A folder of its own for one test, removed at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "kyrel-editor-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        Path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(Path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder as the program sees it (C:\TMP\...), without the final "\".
    std::string Dos() const { return platform::DosPath(Path.string()); }
    fs::path operator/(const std::string& name) const { return Path / name; }

    fs::path Path;
};

// Makes folder the current directory for the rest of a scope. The build tree, where the
// tests run, holds the program's own RESOURCE.PLN beside the executable; a test of a
// folder without pictures runs in a folder without that file.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const fs::path& folder) : Before(fs::current_path()) { fs::current_path(folder); }
    ~CurrentDirectory() {
        std::error_code ignored;
        fs::current_path(Before, ignored);
    }
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
    fs::path Before;
};

// Copies the sample's files into folder (made if missing).
inline void CopySample(const fs::path& folder) {
    ASSERT_TRUE(fs::is_directory(SampleFolder())) << "the build makes the sample folder " << SampleFolder();
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(SampleFolder()))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), folder / entry.path().filename());
}

inline std::vector<uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
inline void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// Back to the start of a run. The program files (KYREL98.DLL) are found in the current
// directory, the build tree; no other folder is searched unless a test asks for it.
inline void ResetAll() {
    test_support::UseTestStateFolder();
    platform::ResetPlatform();
    platform::SetProgramFileFolders({});
    ResetLibraryState();
    ResetShipList();
    ResetEditorState();
}

// Runs the editor with the command tail on the script; returns the exit status (3 when
// the script ran dry while the program was still waiting for input).
inline int RunEditor(const std::string& tail, const std::string& script) {
    platform::SetCommandTail(tail);
    platform::LoadScript(script);
    try {
        StartUp();
    } catch (const platform::ProgramEnd& end) {
        return end.Status;
    }
    ADD_FAILURE() << "StartUp returned";
    return -1;
}

// Goes on with the main loop of a run whose script ran dry there, on a new script:
// tests change the list between the two parts (as an editor dialog would).
inline int ResumeMainLoop(const std::string& script) {
    platform::LoadScript(script);
    try {
        MainLoop();
    } catch (const platform::ProgramEnd& end) {
        return end.Status;
    }
    ADD_FAILURE() << "MainLoop returned";
    return -1;
}

inline int Pixel(int x, int y) { return platform::GetPixel(x, y); }

// How many pixels of the rectangle (inclusive corners) have the colour.
inline int CountColour(int x1, int y1, int x2, int y2, int colour) {
    int count = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) count += Pixel(x, y) == colour;
    return count;
}

// Palette indices of a run of pixels, one hex digit each.
inline std::string Row(int x, int y, int count) {
    std::string row;
    for (int i = 0; i < count; ++i) row += "0123456789ABCDEF"[Pixel(x + i, y) & 15];
    return row;
}

inline std::string Click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
inline std::string RightClick(int x, int y) { return "rclick " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
inline std::string Move(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

}  // namespace editor_test
