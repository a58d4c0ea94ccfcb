// Tests never keep unsaved edits in the home folder of whoever runs them: the state
// folder ($XDG_STATE_HOME) of a test process is a scratch folder of its own, removed
// when the process ends.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace test_support {

class StateFolder {
public:
    StateFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kyrel-state-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) Path = pattern;
    }
    ~StateFolder() {
        std::error_code ignored;
        if (!Path.empty()) std::filesystem::remove_all(Path, ignored);
    }
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;
    std::string Path;
};

// Points XDG_STATE_HOME at the process's own state folder and returns it.
inline std::string UseTestStateFolder() {
    static StateFolder folder;
    ::setenv("XDG_STATE_HOME", folder.Path.c_str(), 1);
    return folder.Path;
}

}  // namespace test_support
