// The host side of the platform layer: options, backends, the headless script and
// screenshots. Only main, tests and tools include this; the program itself sees
// platform.h alone.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace CLI {
class App;
}

namespace platform {

// Host options, taken out of the arguments before the program sees its command tail.
struct HostOptions {
    bool Headless = false;
    std::string ScriptFile;  // host path, headless only
    int Scale = 0;           // 0: the largest that fits the desktop
    std::string ScaleText;   // --scale as given, before it is checked
    bool Fullscreen = false;
    bool NoMouse = false;
    bool Help = false;
    std::vector<std::string> ProgramArguments;  // what is left, for the command tail
};

// Parses host arguments (argv without the program name). Throws std::invalid_argument
// with an English message on a bad option.
HostOptions ParseHostOptions(const std::vector<std::string>& arguments);

// The host options on a command-line parser that may know other options too (the
// commands of the program); parsing fills options.
void AddHostOptions(CLI::App& app, HostOptions& options);

// Parses arguments (argv without the program name) with app, which holds the host
// options and any others. Options have two dashes ("-h" stands for --help); "--" ends
// them; every other argument, a folder of any name or "/?", goes to
// options.ProgramArguments in its order. Throws std::invalid_argument with an English
// message on an unknown or bad option.
void ParseArguments(CLI::App& app, const std::vector<std::string>& arguments, HostOptions& options);

// Builds the DOS command tail from the program arguments: host paths become DOS paths,
// "/?", "/h" and "/H" stay switches, the rest is passed on as it is; joined by blanks.
std::string BuildCommandTail(const std::vector<std::string>& programArguments);

// A backend shows the screen and produces input. The headless one is part of the core
// layer; the window one lives in platform_sdl.
class Backend {
public:
    virtual ~Backend() = default;
    // One poll: gather input into the input state, present the screen if it changed,
    // pace. Called from ReadKey.
    virtual void Poll() = 0;
    virtual void EnterGraphicsMode() {}
    virtual void EnterTextMode() {}
    // Hides the window while an external program runs, and shows it again after.
    virtual void Suspend() {}
    virtual void Resume() {}
    // The window's title (UTF-8) changed.
    virtual void SetTitle(const std::string& /*utf8Title*/) {}
};

using BackendFactory = std::function<std::unique_ptr<Backend>(const HostOptions&)>;

// Runs the program: parses options, prints --help, picks the backend (window through
// windowFactory unless --headless; without a display it says so and returns 2), loads
// the script, sets the command tail, runs entry, and returns the exit status
// (ProgramEnd's status, or 0 when entry returns).
int RunHost(int argc, char** argv, const std::function<void()>& entry,
            const BackendFactory& windowFactory);
// The same with the options already parsed (Help is not looked at).
int RunHost(const HostOptions& options, const std::function<void()>& entry, const BackendFactory& windowFactory);

// Installs the handlers of SIGTERM, SIGHUP and SIGINT: the first one only notes the
// signal, which makes the next ReadKey throw Interrupted; a second one while the program
// is still winding up ends the process at once. RunHost installs them.
void InstallTerminationHandlers();

// --- In-process use (tests and tools) -----------------------------------------------

// Resets the whole platform state: screen, mouse driver (installed), input, script,
// open files, failure injection, command tail; installs the headless backend.
void ResetPlatform();

// Loads a headless script (the text of a script file). Throws std::invalid_argument
// "line N: ..." on a bad line.
void LoadScript(const std::string& scriptText);
// True once every command of the script has taken effect (a last click's release
// included). The program still runs for the end grace of 200 polls after that; the poll
// after the grace throws ProgramEnd{3}.
bool ScriptFinished();
// Sets the command tail directly.
void SetCommandTail(const std::string& tail);
// The window's title as last set (SetWindowTitle), DefaultWindowTitle after a reset.
const std::string& WindowTitle();
// Lines written by PrintLine and PrintNote since the last reset.
const std::vector<std::string>& PrintedLines();

// Writes the screen as a person sees it (palette applied, no pointer) as a PNG.
void SaveScreenshot(const std::string& hostPath);
// Writes a picture of width x height 8-bit RGB triples, row by row, as a PNG.
void WritePng(const std::string& hostPath, int width, int height, const std::vector<uint8_t>& rgb);
// WriteOutputFile for a host path (tools, tests, the script's screenshots).
void WriteHostFile(const std::string& hostPath, std::string_view bytes);
// The same picture as the bytes of a PNG file, for a caller that embeds or commits it.
// Throws Failure (DeviceIOError) when the encoder fails.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgb);
// The screen as 8-bit RGB triples, row by row, palette applied.
std::vector<uint8_t> ScreenRgb();

// Low-level input for backends and tests.
struct InputState {
    int MouseX = ScreenWidth / 2;
    int MouseY = ScreenHeight / 2;
    int Buttons = 0;
};
InputState& TheInput();
void QueueKey(const std::string& keyText);  // "" is ignored
void SetBackend(std::unique_ptr<Backend> backend);

// The host folder of the run's scratch files ("" until one is needed).
std::string ScratchFolder();
// Removes the scratch folders that runs of this user left behind when they died (their
// process is gone), as the start of a run does.
void RemoveScratchFoldersOfDeadRuns();
// Removes the scratch folder of this run at the end of the scope that made it.
struct ScratchFolderGuard {
    ScratchFolderGuard() = default;
    ~ScratchFolderGuard();
    ScratchFolderGuard(const ScratchFolderGuard&) = delete;
    ScratchFolderGuard& operator=(const ScratchFolderGuard&) = delete;
};

// The host folder holding the running executable, from /proc/self/exe ("" when unknown).
std::string ExecutableFolder();

// The program's own files (KYREL98.DLL, ...) beside the executable and installed data.
void SetProgramFileFolders(const std::vector<std::string>& hostFolders);

}  // namespace platform
