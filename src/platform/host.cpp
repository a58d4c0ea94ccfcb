// The host side: options, the choice of backend, and running the program to its end.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/file_state.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

#ifndef KYREL_DATA_DIR
#define KYREL_DATA_DIR "/usr/local/share/kyrel98"
#endif

namespace platform {
namespace {

constexpr const char* HelpText =
    "Usage: kyrel98 [host options] [folder] [/?]\n"
    "Kyrel 98, the ship list editor for VGA Planets.\n"
    "\n"
    "Host options:\n"
    "  --headless       run without a window; input comes from the script\n"
    "  --script FILE    the input script of a headless run (see below)\n"
    "  --scale N        window scale factor, 1 to 16 (default: the largest that fits)\n"
    "  --fullscreen     start full screen (Alt+Enter switches in the window)\n"
    "  --no-mouse       run as if no mouse driver were installed\n"
    "  --help           show this text and end\n"
    "\n"
    "Every other argument goes to the program: the folder of the ship list (a host\n"
    "path, handed on as C:\\...). Run \"kyrel98 /?\" for the program's own usage window.\n"
    "\n"
    "Script commands, one a line (# starts a comment):\n"
    "  key K            one key: a character, Enter Esc Backspace Tab Space Up Down\n"
    "                   Left Right Home End PgUp PgDn Ins Del Ctrl+Ins Alt+Ins,\n"
    "                   Alt+<letter>, Alt+?, 0,NN (extended key) or NN (a byte)\n"
    "  type TEXT        each character of TEXT as a key\n"
    "  move X Y         pointer to X, Y\n"
    "  press [left|right], release\n"
    "  click X Y, rclick X Y\n"
    "  idle N           N polls without input\n"
    "  shot FILE.png    screenshot, 640 x 480\n"
    "\n"
    "Exit status: 0 normal end, 1 fatal error, 2 bad usage or script,\n"
    "3 the script ran out of input, 128 + N ended by signal N (SIGTERM 143,\n"
    "SIGHUP 129, SIGINT 130; unsaved edits are kept and offered at the next start).\n";

bool TakeValue(const std::vector<std::string>& arguments, size_t& i, const std::string& name,
               std::string& value) {
    const std::string& argument = arguments[i];
    if (argument == name) {
        if (i + 1 >= arguments.size()) throw std::invalid_argument(name + " needs a value");
        value = arguments[++i];
        return true;
    }
    if (argument.size() > name.size() && argument.compare(0, name.size() + 1, name + "=") == 0) {
        value = argument.substr(name.size() + 1);
        return true;
    }
    return false;
}

// The folder holding the running executable, from /proc/self/exe.
std::string ExecutableFolder() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return {};
    path.resize(static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ReadHostFile(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) throw std::invalid_argument("cannot read " + hostPath + ": " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

HostOptions ParseHostOptions(const std::vector<std::string>& arguments) {
    HostOptions options;
    bool onlyProgramArguments = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string value;
        if (onlyProgramArguments || argument.rfind("--", 0) != 0) {
            options.ProgramArguments.push_back(argument);
        } else if (argument == "--") {
            onlyProgramArguments = true;
        } else if (argument == "--headless") {
            options.Headless = true;
        } else if (argument == "--fullscreen") {
            options.Fullscreen = true;
        } else if (argument == "--no-mouse") {
            options.NoMouse = true;
        } else if (argument == "--help") {
            options.Help = true;
        } else if (TakeValue(arguments, i, "--script", value)) {
            if (value.empty()) throw std::invalid_argument("--script needs a file");
            options.ScriptFile = value;
        } else if (TakeValue(arguments, i, "--scale", value)) {
            size_t used = 0;
            int scale = 0;
            try {
                scale = std::stoi(value, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used != value.size() || scale < 1 || scale > 16)
                throw std::invalid_argument("--scale needs a whole number from 1 to 16, not '" + value + "'");
            options.Scale = scale;
        } else {
            throw std::invalid_argument("unknown option " + argument);
        }
    }
    if (!options.ScriptFile.empty() && !options.Headless)
        throw std::invalid_argument("--script works only with --headless");
    return options;
}

void ResetPlatform() {
    SetBackend(internal::MakeHeadlessBackend());
    internal::ResetScreen();
    internal::ResetPrintedLines();
    internal::ResetInput();
    ConfigureMouseDriver(MouseDriverSetup::Installed);
    internal::ResetScript();
    ResetFileState();
    SetCommandTail({});
}

int RunHost(int argc, char** argv, const std::function<void()>& entry, const BackendFactory& windowFactory) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    HostOptions options;
    try {
        options = ParseHostOptions(arguments);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "kyrel98: %s (kyrel98 --help lists the options)\n", e.what());
        return 2;
    }
    if (options.Help) {
        std::fputs(HelpText, stdout);
        return 0;
    }

    ResetPlatform();
    RemoveScratchFoldersOfDeadRuns();
    // The scratch folder goes however the program ends, as it unwinds to here.
    const ScratchFolderGuard scratchFolder;
    // Beside the executable (the build tree), the data folder of an install relative to
    // it (an install moved or made with another prefix), then the configured one.
    const std::string executableFolder = ExecutableFolder();
    SetProgramFileFolders({executableFolder, executableFolder + "/../share/kyrel98", KYREL_DATA_DIR});
    SetCommandTail(BuildCommandTail(options.ProgramArguments));
    ConfigureMouseDriver(options.NoMouse ? MouseDriverSetup::NoVector : MouseDriverSetup::Installed);

    if (options.Headless) {
        if (!options.ScriptFile.empty()) {
            try {
                LoadScript(ReadHostFile(options.ScriptFile));
            } catch (const std::invalid_argument& e) {
                std::fprintf(stderr, "kyrel98: script %s: %s\n", options.ScriptFile.c_str(), e.what());
                return 2;
            }
        }
    } else {
        std::unique_ptr<Backend> window = windowFactory ? windowFactory(options) : nullptr;
        if (!window) {
            std::fprintf(stderr, "kyrel98 needs a display to open its window; without one, run it with --headless\n");
            return 2;
        }
        SetBackend(std::move(window));
    }

    InstallTerminationHandlers();
    int status = 0;
    try {
        entry();
    } catch (const Interrupted& stop) {
        status = 128 + stop.Signal;
    } catch (const ProgramEnd& end) {
        status = end.Status;
        if (status == 3 && options.Headless)
            std::fprintf(stderr, "kyrel98: the script ran out of input; ending with status 3\n");
    } catch (const Failure& failure) {
        std::fprintf(stderr, "kyrel98: %s (failure %d)\n", failure.what(), failure.Code);
        status = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kyrel98: %s\n", e.what());
        status = 1;
    }
    std::fflush(stdout);
    SetBackend(nullptr);  // closes the window
    return status;
}

}  // namespace platform
