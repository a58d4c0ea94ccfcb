// The host side: options, the choice of backend, and running the program to its end.
#include <unistd.h>

#include <CLI/CLI.hpp>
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
// Used when the build defines no data folder of its own. It is the last of the three folders
// RunHost hands to SetProgramFileFolders.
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
    "  -h, --help       show this text and end\n"
    "\n"
    "Every other argument goes to the program: the folder of the ship list (a host\n"
    "path, handed on as C:\\...). Run \"kyrel98 /?\" for the program's own usage window.\n"
    "\n"
    "Script commands, one a line (# starts a comment):\n"
    "  key K            one key: a character, Enter Esc Backspace Tab Space Up Down\n"
    "                   Left Right Home End PgUp PgDn Ins Del Ctrl+Ins Alt+Ins,\n"
    "                   Alt+<letter>, Alt+?, Ctrl+<letter>, Ctrl+Shift+Z, F1..F12,\n"
    "                   0,NN (extended key) or NN (a byte)\n"
    "  type TEXT        each character of TEXT as a key\n"
    "  move X Y         pointer to X, Y\n"
    "  press [left|right], release\n"
    "  click X Y, rclick X Y\n"
    "  idle N           N polls without input\n"
    "  close            the window's close button\n"
    "  shot FILE.png    screenshot, 640 x 480\n"
    "\n"
    "Exit status: 0 normal end, 1 fatal error, 2 bad usage or script,\n"
    "3 the script ran out of input, 128 + N ended by signal N (SIGTERM 143,\n"
    "SIGHUP 129, SIGINT 130; unsaved edits are kept and offered at the next start).\n";

// Returns the file byte for byte. A file that won't open raises std::invalid_argument, the type
// RunHost already catches around LoadScript, so an unreadable script and a bad script line both
// end in status 2.
std::string ReadHostFile(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) throw std::invalid_argument("cannot read " + hostPath + ": " + std::strerror(errno));
    std::ostringstream text;
    // For an empty file this inserts nothing and sets the fail bit of text, which does no harm:
    // str() still returns an empty string.
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Resolves the link the kernel keeps to the running executable and cuts off the last component:
// /opt/k/bin/kyrel98 gives /opt/k/bin.
std::string ExecutableFolder() {
    std::string path(4096, '\0');
    // readlink adds no terminating zero, so its return value is the only measure of the length,
    // and the resize below drops the unused rest of the buffer.
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return {};
    path.resize(static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    // An executable directly in the root has its only slash at 0, where substr would give an empty
    // string, the result that stands for "unknown".
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The parser keeps references to the fields of options and writes them during the parse, so
// options must stay alive and in place until app has parsed.
void AddHostOptions(CLI::App& app, HostOptions& options) {
    // Removing the parser's built-in help flag also frees the names -h and --help for the plain
    // flag added next.
    app.set_help_flag();  // the help is the program's own text
    app.add_flag("-h,--help", options.Help);
    app.add_flag("--headless", options.Headless);
    app.add_flag("--fullscreen", options.Fullscreen);
    app.add_flag("--no-mouse", options.NoMouse);
    app.add_option("--script", options.ScriptFile);
    // Checked after the parse, for the messages of this program rather than the parser's.
    app.add_option("--scale", options.ScaleText);
}

// Works in three steps: sort out what the parser may see, let it parse that, then merge its
// leftovers with the arguments kept back. The checks of values come last, once the parser has
// filled options.
void ParseArguments(CLI::App& app, const std::vector<std::string>& arguments, HostOptions& options) {
    // Options have two dashes, so that a folder may have any name: an argument with one
    // dash (other than -h) never reaches the parser, which would take it for a short
    // option or split it into several; neither does anything after "--".
    std::vector<std::string> parsed;
    // Marks by position which arguments bypass the parser, so that the merge below can put them
    // back among the others.
    std::vector<bool> isProgramArgument(arguments.size(), false);
    bool onlyProgramArguments = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (onlyProgramArguments) {
            isProgramArgument[i] = true;
        } else if (argument == "--") {
            // The first "--" is dropped: it is neither marked nor parsed. A later one meets the
            // branch above and goes to the program as an ordinary argument.
            onlyProgramArguments = true;
        } else if (argument.size() > 1 && argument[0] == '-' && argument[1] != '-' && argument != "-h") {
            isProgramArgument[i] = true;
        } else {
            parsed.push_back(argument);
        }
    }
    // Without this the parser would reject a folder name as unexpected. The price is that unknown
    // options are let through as well, so the loop over extras has to refuse them.
    app.allow_extras();
    std::vector<std::string> reversed(parsed.rbegin(), parsed.rend());  // CLI11 takes them last first
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // Callers then have a single exception type to catch for all bad usage.
        throw std::invalid_argument(e.what());
    }
    const std::vector<std::string> extras = app.remaining();
    for (const std::string& extra : extras) {
        if (extra.rfind("--", 0) == 0) {
            // Cuts "--name=value" down to "--name" for the lookup; without an equals sign find
            // gives npos and the whole text is kept.
            const std::string name = extra.substr(0, extra.find('='));
            if (app.get_option_no_throw(name) != nullptr)
                throw std::invalid_argument(name + " needs a value");
            throw std::invalid_argument("unknown option " + extra);
        }
    }
    // The program arguments in the order given: the parser's extras are what it was
    // handed of them, in order, and the rest were kept back above.
    size_t nextExtra = 0;
    // With "--scale 2 games -x" the parser leaves only "games". "--scale" and "2" match nothing
    // and are skipped, "games" matches the next extra, and "-x" is taken by its mark, giving
    // "games", "-x".
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (isProgramArgument[i]) {
            options.ProgramArguments.push_back(arguments[i]);
        } else if (nextExtra < extras.size() && arguments[i] == extras[nextExtra]) {
            options.ProgramArguments.push_back(arguments[i]);
            ++nextExtra;
        }
    }

    // The count tells an option given with an empty value from one not given at all; the empty
    // string alone could mean either.
    if (app.count("--script") > 0 && options.ScriptFile.empty()) throw std::invalid_argument("--script needs a file");
    if (app.count("--scale") > 0) {
        const std::string& value = options.ScaleText;
        size_t used = 0;
        int scale = 0;
        // stoi stops at the first character that doesn't fit, so "2x" gives 2 with used 1, and
        // comparing used with the length 2 rejects it. Text without a number, or one too large for
        // int, throws and leaves used at 0.
        try {
            scale = std::stoi(value, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (value.empty() || used != value.size() || scale < 1 || scale > 16)
            throw std::invalid_argument("--scale needs a whole number from 1 to 16, not '" + value + "'");
        options.Scale = scale;
    }
    if (!options.ScriptFile.empty() && !options.Headless)
        throw std::invalid_argument("--script works only with --headless");
}

HostOptions ParseHostOptions(const std::vector<std::string>& arguments) {
    HostOptions options;
    CLI::App app;
    AddHostOptions(app, options);
    ParseArguments(app, arguments, options);
    return options;
}

// RunHost starts with this, so a second run in the same process sees nothing of the first.
// Whatever a run configures must be set after it, since it clears the command tail and puts the
// mouse driver back.
void ResetPlatform() {
    SetBackend(internal::MakeHeadlessBackend());
    internal::ResetScreen();
    internal::ResetPrintedLines();
    internal::ResetInput();
    internal::ResetWindowTitle();
    ConfigureMouseDriver(MouseDriverSetup::Installed);
    internal::ResetScript();
    ResetFileState();
    SetCommandTail({});
}

int RunHost(int argc, char** argv, const std::function<void()>& entry, const BackendFactory& windowFactory) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    HostOptions options;
    // Bad usage and --help both return before the other overload runs, so neither resets the
    // platform nor touches scratch folders.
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
    return RunHost(options, entry, windowFactory);
}

int RunHost(const HostOptions& options, const std::function<void()>& entry, const BackendFactory& windowFactory) {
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
            std::fputs(HostMessage("kyrel98 ha bisogno di uno schermo per aprire la sua finestra; senza, "
                                   "lo si avvia con --headless\n")
                           .c_str(),
                       stderr);
            return 2;
        }
        SetBackend(std::move(window));
    }

    InstallTerminationHandlers();
    // The scratch files need a little room: a full or unusable scratch file system is
    // said at once, naming the folder, instead of a failure code in the middle of start-up.
    if (const std::string problem = ScratchProblem(); !problem.empty()) {
        std::fputs(EscapedText(HostMessage("kyrel98: non c'è spazio per i file temporanei in %1: liberarlo o indicare "
                                           "un'altra cartella con TMPDIR.",
                                           {problem}))
                       .append("\n")
                       .c_str(),
                   stderr);
        return 2;
    }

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
