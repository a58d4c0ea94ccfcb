// A folder of the test's own under the temporary directory ($TMPDIR), made by mkdtemp, so
// that tests running at the same time never share a path.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace test_support {

// Makes a fresh folder named prefix-XXXXXX and returns it; the caller removes it.
inline std::filesystem::path MakeTempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed: " + pattern);
    return pattern;
}

// The same, removed again when the scope ends.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix) : Path(MakeTempFolder(prefix)) {}
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path Path;
};

}  // namespace test_support
