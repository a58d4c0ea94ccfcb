// External programs and the free memory count.
//
// "EDIT file" was the DOS text editor. Here it starts the user's editor ($VISUAL, else
// $EDITOR, else sensible-editor, nano or vi) on the host file: in the terminal the
// program was started from when there is one, otherwise inside x-terminal-emulator. The
// window is hidden while it runs. A headless run never starts an editor (there is
// nobody to use it, and a test must not hang on one): EDIT then answers "could not be
// started". Any other command line is split at blanks and run directly, without a shell,
// so nothing in it is interpreted.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

// Starts the program (searched on PATH) and waits for it. False when it could not start.
bool SpawnAndWait(const std::vector<std::string>& words) {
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
    // A shell-less exec failure inside the child shows as exit status 127.
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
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

bool RunEditor(const std::string& dosFile) {
    if (internal::HeadlessBackendActive()) return false;
    std::vector<std::string> command = EditorCommand();
    if (command.empty()) return false;
    if (!dosFile.empty()) command.push_back(HostPath(dosFile));
    if (!isatty(STDIN_FILENO)) {
        if (!OnPath("x-terminal-emulator")) return false;
        command.insert(command.begin(), {"x-terminal-emulator", "-e"});
    }
    Backend& backend = internal::CurrentBackend();
    backend.Suspend();
    const bool started = SpawnAndWait(command);
    backend.Resume();
    return started;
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

// The memory the host could hand out now (MemAvailable of /proc/meminfo), as the 32-bit
// count the program shows; more than 4 GiB reads as 4 GiB - 1.
uint32_t FreeMemory() {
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
    return static_cast<uint32_t>(std::min<uint64_t>(bytes, std::numeric_limits<uint32_t>::max()));
}

}  // namespace platform
