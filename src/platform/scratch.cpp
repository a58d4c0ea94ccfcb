// The run's private folder for scratch files.
//
// The program keeps copies of the records (the .TMP files), the picture on its way into
// the buffer (temp.pln), the checksum's files and the help text's copy while it runs.
// None of them belongs in the game folder: a folder the user may not write must still
// open, nothing the user keeps there may be overwritten through a link of such a name,
// and the folder must hold the same files after a session that saved nothing. So they
// live in a folder of the run's own, made by mkdtemp (mode 0700, so no other user can
// place a link in it) under $XDG_RUNTIME_DIR, else $TMPDIR, else /tmp, named
// kyrel98-PID-XXXXXX. It goes when the run ends: the host removes it as the program
// unwinds to main (every end does: the exit routine, the fatal-error report, the end of
// a headless script, a signal the pump turns into an end), an atexit handler catches an
// exit() that skips the unwinding, and a run killed outright leaves a folder whose pid
// is gone, which the next start removes.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/file_state.h"
#include "platform/host.h"
#include "platform/platform.h"

namespace platform {

namespace {

constexpr const char* ScratchPrefix = "kyrel98-";

struct ScratchState {
    std::string Host;  // the host folder, "" while there is none
    std::string Dos;   // its DOS text, bound to it
};
ScratchState Scratch;
bool ExitHandlerInstalled = false;

bool UsableBase(const char* folder) {
    if (folder == nullptr || folder[0] != '/') return false;
    struct stat info {};
    return ::stat(folder, &info) == 0 && S_ISDIR(info.st_mode) && ::access(folder, W_OK | X_OK) == 0;
}

// The folders a scratch folder may be made in, in the order of preference.
std::vector<std::string> ScratchBases() {
    std::vector<std::string> bases;
    const char* const candidates[] = {std::getenv("XDG_RUNTIME_DIR"), std::getenv("TMPDIR"), "/tmp"};
    for (const char* folder : candidates) {
        if (!UsableBase(folder)) continue;
        std::string base = folder;
        while (base.size() > 1 && base.back() == '/') base.pop_back();
        bool seen = false;
        for (const std::string& known : bases) seen = seen || known == base;
        if (!seen) bases.push_back(base);
    }
    return bases;
}

// Removes a scratch folder and the plain entries in it, without following any link: a
// link is removed, never what it points to. The folder's own name is never a link
// (the caller checked, or made it).
void RemoveFolderTree(const std::string& hostFolder) {
    const int folder = ::open(hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0) {
        if (DIR* directory = ::fdopendir(folder)) {
            std::vector<std::string> names;
            while (const dirent* entry = ::readdir(directory)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") names.push_back(name);
            }
            for (const std::string& name : names) {
                if (::unlinkat(folder, name.c_str(), 0) != 0 && errno == EISDIR)
                    ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
            }
            ::closedir(directory);  // closes folder too
        } else {
            ::close(folder);
        }
    }
    ::rmdir(hostFolder.c_str());
}

void RemoveAtExit() { RemoveScratchFolder(); }

const ScratchState& MadeScratchFolder() {
    if (!Scratch.Host.empty()) return Scratch;
    const std::vector<std::string> bases = ScratchBases();
    int lastError = ENOENT;
    for (const std::string& base : bases) {
        std::string pattern = base + "/" + ScratchPrefix + std::to_string(::getpid()) + "-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            lastError = errno;
            continue;
        }
        Scratch.Host = pattern;
        Scratch.Dos = DosPath(pattern);
        BindFolder(Scratch.Dos, Scratch.Host);
        if (!ExitHandlerInstalled) {
            ExitHandlerInstalled = true;
            std::atexit(RemoveAtExit);
        }
        return Scratch;
    }
    throw Failure(FailureCodeFromErrno(lastError), "cannot make the scratch folder");
}

// "kyrel98-PID-XXXXXX": the pid, or 0 when the name is not one of a scratch folder.
pid_t PidOfScratchName(const std::string& name) {
    const std::string prefix = ScratchPrefix;
    if (name.compare(0, prefix.size(), prefix) != 0) return 0;
    const size_t dash = name.find('-', prefix.size());
    if (dash == std::string::npos || dash == prefix.size() || name.size() != dash + 7) return 0;
    long long pid = 0;
    for (size_t i = prefix.size(); i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9' || pid > 1'000'000'000) return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return static_cast<pid_t>(pid);
}

}  // namespace

std::string ScratchFile(const std::string& name) { return MadeScratchFolder().Dos + "\\" + name; }

std::string ScratchFolder() { return Scratch.Host; }

std::string ScratchProblem() {
    // What a run writes there: the four record copies, a picture, the help's copy, the
    // checksum's files; a little room beyond them.
    constexpr uint64_t Needed = 1 << 20;
    std::string where;
    try {
        ScratchFile("x");
        where = Scratch.Host;
    } catch (const Failure&) {
        const std::string base = ScratchBaseFolder();
        return base.empty() ? std::string("$XDG_RUNTIME_DIR, $TMPDIR, /tmp") : base;
    }
    struct statvfs space {};
    if (::statvfs(where.c_str(), &space) != 0) return where;
    const uint64_t blocks = ::geteuid() == 0 ? space.f_bfree : space.f_bavail;
    if (blocks * space.f_frsize < Needed) return where;
    // The room may be there and the blocks not writable (a quota): one small write tells.
    const std::string probe = where + "/.room";
    const int descriptor = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0) return where;
    const char bytes[4096] = {};
    const bool written = ::write(descriptor, bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes);
    ::close(descriptor);
    ::unlink(probe.c_str());
    return written ? std::string() : where;
}

std::string ScratchBaseFolder() {
    if (!Scratch.Host.empty()) return Scratch.Host.substr(0, Scratch.Host.find_last_of('/'));
    const std::vector<std::string> bases = ScratchBases();
    return bases.empty() ? std::string() : bases.front();
}

void RemoveScratchFolder() {
    if (Scratch.Host.empty()) return;
    RemoveFolderTree(Scratch.Host);
    UnbindFolder(Scratch.Dos);
    Scratch = ScratchState{};
}

ScratchFolderGuard::~ScratchFolderGuard() { RemoveScratchFolder(); }

void RemoveScratchFoldersOfDeadRuns() {
    for (const std::string& base : ScratchBases()) {
        DIR* directory = ::opendir(base.c_str());
        if (directory == nullptr) continue;
        std::vector<std::string> dead;
        while (const dirent* entry = ::readdir(directory)) {
            const std::string name = entry->d_name;
            const pid_t pid = PidOfScratchName(name);
            if (pid <= 0 || pid == ::getpid()) continue;
            struct stat info {};
            const std::string path = base + "/" + name;
            if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) continue;
            // Gone only when the kernel says there is no such process; a process of
            // another user (EPERM) is alive.
            if (::kill(pid, 0) != 0 && errno == ESRCH) dead.push_back(path);
        }
        ::closedir(directory);
        for (const std::string& path : dead) RemoveFolderTree(path);
    }
}

}  // namespace platform
