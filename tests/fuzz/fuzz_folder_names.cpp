// Folder and file names as the user types them: any DOS text, resolved against a folder
// that holds case twins, names code page 437 cannot show and a backslash inside a name.
//
// Properties: resolving never fails but with a platform failure; every folder candidate
// is a folder, every file candidate an entry of its folder; the text shown for a host
// path has no control bytes; a bound text reaches its own folder.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_support.h"

namespace {

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string& root = fuzz::WorkFolder();
    for (const char* name : {"game", "Game", "\xD0\x9C\xD0\xBE\xD0\xB4\xD0\xB0", "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B",
                             "a\\b", "a/b", "caf\xC3\xA9"})
        std::filesystem::create_directories(root + "/" + name);
    for (const char* name : {"game/hullspec.dat", "game/HullSpec.DAT", "Game/HULLSPEC.DAT"})
        fuzz::WriteHostFile(root + "/" + name, fuzz::Bytes{1});
    std::filesystem::current_path(root);
    auto text = [](const std::string& s) { return fuzz::Bytes(s.begin(), s.end()); };
    fuzz::WriteSeeds({{"twins", text("GAME\\HULLSPEC.DAT")},
                      {"cyrillic", text("????\\x")},
                      {"backslash", text("a\\b\\")},
                      {"dots", text("..\\.\\game\\..\\Game")},
                      {"drive", text("C:caf\x90")}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        platform::ResetPlatform();
        return true;
    }();
    (void)ready;
    const std::string typed(reinterpret_cast<const char*>(data), size);
    // Inside the work folder (a text from the root could list the whole machine).
    const std::string inside = platform::DosPath(fuzz::WorkFolder()) + "\\" + typed;
    for (const std::string& path : platform::FolderCandidates(inside)) FUZZ_CHECK(IsFolder(path));
    try {
        const std::string host = platform::HostPath(inside);
        FUZZ_CHECK(!host.empty() && host[0] == '/');
        const std::string folder = host.substr(0, host.find_last_of('/') + 1);
        for (const std::string& name : platform::FileCandidates(inside)) {
            struct stat info {};
            FUZZ_CHECK(::lstat((folder + name).c_str(), &info) == 0);
        }
        for (const char c : platform::ShowableHostPath(host)) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20);
    } catch (const platform::Failure&) {
    }
    platform::BindFolder(inside, fuzz::WorkFolder() + "/game");
    try {
        FUZZ_CHECK(platform::HostPath(inside + "\\HULLSPEC.DAT").rfind(fuzz::WorkFolder() + "/game/", 0) == 0);
    } catch (const platform::Failure&) {
    }
    platform::UnbindFolder(inside);
    return 0;
}
