// External programs and the free memory count.
//
// "EDIT file" was the DOS text editor. Here the file, a code page 437 text, is copied as
// UTF-8 into a folder private to the run (so accents show and the installed file is
// never touched) and shown with the first of: the user's editor ($VISUAL, else $EDITOR,
// else sensible-editor, nano or vi) in the terminal the program was started from; that
// editor inside a terminal emulator (x-terminal-emulator, else xterm); the desktop's
// viewer (xdg-open). The window is hidden while an editor runs. Every program is started
// with its words as separate arguments, never through a shell, so no character of a
// path or a variable is interpreted. A headless run never starts an editor (there is
// nobody to use it, and a test must not hang on one): EDIT then answers "could not be
// started". Any other command line is split at blanks and run directly, without a shell.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

extern char** environ;

namespace platform {
namespace {

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

bool OnPath(const std::string& program) {
    if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (folder.empty()) folder = ".";
        if (access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// Starts the program (searched on PATH) and waits for it. False when it could not start;
// exitStatus, when given, receives its exit status (-1 when it did not exit normally).
bool SpawnAndWait(const std::vector<std::string>& words, int* exitStatus = nullptr) {
    if (words.empty()) return false;
    std::vector<char*> argv;
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    // Ctrl+C in the terminal belongs to the program that runs there now (the text editor
    // of the help), as with system(): the editor is not ended by the SIGINT meant for it.
    // The child gets SIGINT back as the default.
    struct sigaction ignore {}, before {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &before);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int started = posix_spawnp(&child, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    int status = 0;
    if (started == 0)
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    sigaction(SIGINT, &before, nullptr);
    if (started != 0) return false;
    if (exitStatus != nullptr) *exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // A shell-less exec failure inside the child shows as exit status 127.
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
}

// The run's private folder for the UTF-8 copies of texts shown by other programs: made
// on first use (mode 0700, under $TMPDIR or /tmp), removed when the program ends. A
// viewer started by xdg-open may read the file after xdg-open returned, so the copy
// stays until then.
class PrivateFolder {
public:
    ~PrivateFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() {
        if (path_.empty()) {
            const char* tmp = std::getenv("TMPDIR");
            std::string pattern = std::string(tmp != nullptr && *tmp == '/' ? tmp : "/tmp") + "/kyrel98-XXXXXX";
            if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
        }
        return path_;
    }

private:
    std::string path_;
};
PrivateFolder privateFolder;

// Writes the UTF-8 form of a code page 437 text file into the private folder, under the
// file's own name; the host path of the copy, or "" when it could not be made.
std::string Utf8Copy(const std::string& dosFile) {
    std::vector<uint8_t> bytes;
    try {
        bytes = ReadWholeFile(dosFile);
    } catch (const Failure&) {
        return {};
    }
    const auto eof = std::find(bytes.begin(), bytes.end(), uint8_t{0x1A});  // a DOS text's end mark
    // Line ends and tabs stay what they are; only the signs are converted.
    std::string text;
    std::string run;
    for (auto byte = bytes.begin(); byte != eof; ++byte) {
        if (*byte < 0x20) {
            text += Cp437ToUtf8(run);
            run.clear();
            text += static_cast<char>(*byte);
        } else {
            run += static_cast<char>(*byte);
        }
    }
    text += Cp437ToUtf8(run);
    const std::string& folder = privateFolder.Path();
    if (folder.empty()) return {};
    std::string name = std::filesystem::path(HostPath(dosFile)).filename().string();
    if (name.empty() || name == "." || name == "..") name = "help.txt";
    const std::string copy = folder + "/" + name;
    ::unlink(copy.c_str());
    const int descriptor = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) return {};
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(descriptor, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(descriptor);
    return done == text.size() ? copy : std::string();
}

std::vector<std::string> EditorCommand() {
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr) {
            std::vector<std::string> words = SplitWords(value);
            if (!words.empty() && OnPath(words[0])) return words;
        }
    }
    for (const char* editor : {"sensible-editor", "nano", "vi"})
        if (OnPath(editor)) return {editor};
    return {};
}

// Runs the editor on the file with the window hidden; whether it could be started.
bool RunHidden(const std::vector<std::string>& command) {
    Backend& backend = internal::CurrentBackend();
    backend.Suspend();
    const bool started = SpawnAndWait(command);
    backend.Resume();
    return started;
}

bool RunEditor(const std::string& dosFile) {
    if (internal::HeadlessBackendActive()) return false;
    const std::string file = dosFile.empty() ? std::string() : Utf8Copy(dosFile);
    if (!dosFile.empty() && file.empty()) return false;
    std::vector<std::string> editor = EditorCommand();
    if (!file.empty() && !editor.empty()) editor.push_back(file);
    if (!editor.empty() && isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) && RunHidden(editor)) return true;
    if (!editor.empty()) {
        for (const char* terminal : {"x-terminal-emulator", "xterm"}) {
            if (!OnPath(terminal)) continue;
            std::vector<std::string> command = {terminal, "-e"};
            command.insert(command.end(), editor.begin(), editor.end());
            if (RunHidden(command)) return true;
        }
    }
    // The desktop's own viewer; it answers 0 when it found a program for the file.
    int status = -1;
    return !file.empty() && OnPath("xdg-open") && SpawnAndWait({"xdg-open", file}, &status) && status == 0;
}

}  // namespace

bool RunExternalProgram(const std::string& commandLine) {
    const std::vector<std::string> words = SplitWords(commandLine);
    if (words.empty()) return false;
    std::string program = words[0];
    std::transform(program.begin(), program.end(), program.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (program == "EDIT" || program == "EDIT.COM" || program == "EDIT.EXE") {
        // The rest of the line is the file, blanks and all.
        const size_t start = commandLine.find_first_not_of(" \t", commandLine.find(words[0]) + words[0].size());
        std::string file = start == std::string::npos ? std::string() : commandLine.substr(start);
        while (!file.empty() && (file.back() == ' ' || file.back() == '\t')) file.pop_back();
        return RunEditor(file);
    }
    return SpawnAndWait(words);
}

namespace {

uint64_t ReadNumber(const std::string& path) {
    std::ifstream in(path);
    uint64_t value = 0;
    return in >> value ? value : 0;  // "max" (no limit) reads as 0
}

// What the memory limit of the program's control group still allows, 0 when it has none:
// in a container MemAvailable tells of the whole machine, the limit of what is left here.
uint64_t ControlGroupRoom() {
    std::ifstream groups("/proc/self/cgroup");
    uint64_t room = 0;
    for (std::string line; std::getline(groups, line);) {
        const size_t colon = line.find(':'), second = line.find(':', colon + 1);
        if (colon == std::string::npos || second == std::string::npos) continue;
        const std::string controllers = line.substr(colon + 1, second - colon - 1);
        const std::string path = line.substr(second + 1);
        uint64_t limit = 0, used = 0;
        if (line.compare(0, colon, "0") == 0 && controllers.empty()) {  // cgroup v2
            limit = ReadNumber("/sys/fs/cgroup" + path + "/memory.max");
            used = ReadNumber("/sys/fs/cgroup" + path + "/memory.current");
        } else if (controllers == "memory") {  // cgroup v1
            limit = ReadNumber("/sys/fs/cgroup/memory" + path + "/memory.limit_in_bytes");
            used = ReadNumber("/sys/fs/cgroup/memory" + path + "/memory.usage_in_bytes");
        }
        // v1 writes "no limit" as a huge number near 2^63.
        if (limit == 0 || limit >= (uint64_t{1} << 62)) continue;
        const uint64_t left = limit > used ? limit - used : 1;
        room = room == 0 ? left : std::min(room, left);
    }
    return room;
}

}  // namespace

// The memory the program could be handed now: MemAvailable of /proc/meminfo (MemFree on
// kernels without it), no more than its control group's limit still allows. The DOS
// program showed a 32-bit count; today's machines hold more than 4 GiB, where a 32-bit
// figure would stand still, so the count is 64 bits wide and shown whole.
uint64_t FreeMemory() {
    uint64_t bytes = 0;
    std::ifstream meminfo("/proc/meminfo");
    for (std::string key; meminfo >> key;) {
        uint64_t kilobytes = 0;
        meminfo >> kilobytes;
        if (key == "MemAvailable:") {
            bytes = kilobytes * 1024;
            break;
        }
        if (key == "MemFree:") bytes = kilobytes * 1024;
        meminfo.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    if (bytes == 0) {
        const long pages = sysconf(_SC_AVPHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
        if (pages > 0 && pageSize > 0) bytes = static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
    }
    const uint64_t room = ControlGroupRoom();
    return room != 0 ? std::min(bytes, room) : bytes;
}

}  // namespace platform
