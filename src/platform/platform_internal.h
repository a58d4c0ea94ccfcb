// Private connections between the pieces of the platform layer (screen, mouse driver,
// input pump, headless script, backends). Nothing above the platform includes this.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace platform::internal {

// --- Screen (screen.cpp) --------------------------------------------------------------

// The sixteen colours the VGA DAC holds after a mode set, 6-bit components.
extern const std::array<std::array<uint8_t, 3>, 16> StandardPalette;

// Screen as at power-on: text mode, all pixels 0, standard palette, no viewport.
void ResetScreen();
void ResetPrintedLines();

// --- Mouse driver (mouse.cpp) ---------------------------------------------------------

// Driver installed as a freshly loaded one: counter -1, pointer at the centre.
void ResetMouse();
// True while the driver is installed and its hide counter is 0: the backend then lays
// the pointer over the picture.
bool PointerVisible();
// Raised each time the program moves the pointer itself (reset, function 4), so the
// window backend can move the host pointer along.
uint64_t PointerPlacedCount();

// --- Input pump (pump.cpp) ------------------------------------------------------------

// Empties the key buffer and releases all buttons; the pointer goes to the centre.
void ResetInput();
// The backend ReadKey polls; a headless one if none was set.
Backend& CurrentBackend();
// Keys waiting in the buffer.
size_t QueuedKeyCount();
// The window's close button: queues Esc (while the buffer has room) and raises the
// request that TakeCloseRequest takes.
void RequestClose();
// True while the current backend is the headless one.
bool HeadlessBackendActive();

// Pacing of the window backend's polling. The program's loops poll without end and
// count their passes (the caret blinks every 2500 passes), so a pass stands for
// IdlePassNanoseconds of time. While something goes on (input arrives, the screen
// changes), short passes run back to back until they are SleepAheadNanoseconds ahead of
// that schedule and then one wait covers them. Once nothing is pending, a pass waits for
// the next host event, or at most until the program's own timer (SetPollTimer) is due:
// the passes that the wait stood for are then run without pacing, so the caret keeps its
// time. A termination signal ends the wait at once. Without a timer the wait lasts at most
// LongestWaitNanoseconds: a bound on how long anything the wait might not hear of could
// stay unseen.
constexpr int64_t IdlePassNanoseconds = 200'000;
constexpr int64_t SleepAheadNanoseconds = 8'000'000;
constexpr int64_t LongestWaitNanoseconds = 500'000'000;
class PassPacer {
public:
    // One pass that began at now (MonotonicNanoseconds). quiet: nothing is pending and
    // nothing changed over the last passes; timerPolls: the polls until the program's
    // timer, this one counted (0: none). Returns the time to wait until (for a host
    // event at the latest), or 0 to go on at once.
    int64_t Plan(int64_t now, bool quiet, int timerPolls);
    // The wait that Plan asked for ended at now (its time, or a host event's).
    void Woke(int64_t now);
    void Restart();

private:
    int64_t deadline_ = 0;  // when the passes so far are due by the schedule
    int64_t covered_ = 0;   // passes a wait stood for, still to run without pacing
    int timerPolls_ = -1;   // the timer of the pass that waits (0: none, -1: no wait)
};
// The polls until the program's timer, as SetPollTimer told it for this ReadKey (0: none).
int PollTimer();
int64_t MonotonicNanoseconds();

// --- Window title (window_title.cpp) --------------------------------------------------

void ResetWindowTitle();

// --- Termination signals (signals.cpp) ----------------------------------------------

// The termination signal that arrived since the last call (0 for none), taken: the next
// call gives 0 until another one arrives.
int TakeTerminationSignal();
// Whether a termination signal is noted and not yet taken.
bool TerminationSignalPending();
// A descriptor that becomes readable at every termination signal (a byte each, read them
// away), for a wait that must end when one arrives; -1 if none could be made. Made at the
// first call.
int TerminationWakeDescriptor();
// Forgets a noted signal and the winding-up (part of ResetInput).
void ResetTerminationSignals();

// --- Headless backend and script (headless.cpp, script.cpp) --------------------------

std::unique_ptr<Backend> MakeHeadlessBackend();
// One poll of the script: carries out the command due at this poll; throws
// ProgramEnd{3} once the script is exhausted and the end grace has passed.
void AdvanceScript();
void ResetScript();
// Polls after the last command before the program is ended.
constexpr int ScriptEndGracePolls = 200;
// Polls without a command between two commands (at least).
constexpr int ScriptPollsBetweenCommands = 2;

// Host paths by their entries: a folder or a regular file (links followed), or any entry
// at all (a link itself, even a dangling one).
bool IsDirectory(const std::string& hostPath);
bool IsRegularFile(const std::string& hostPath);
bool EntryExists(const std::string& hostPath);

// Host path helpers shared by the file layer and the transactions.
std::string ParentFolder(const std::string& hostPath);  // "." for a bare name, "/" for the root's entries
std::string ChildPath(const std::string& folder, const std::string& name);
unsigned CurrentUmask();
// Reads what is left of an open descriptor from position on into bytes (replacing them);
// returns 0 or the errno of the failure.
int ReadDescriptor(int descriptor, std::vector<uint8_t>& bytes);

// The folder lock of a host folder for the time of one operation (a recovery, a commit):
// Held when this run holds it already or took it now (released at the end of the scope),
// HeldByAnother when another run has it. A folder that cannot be opened counts as Held:
// what follows finds it missing and says so.
class FolderLockScope {
public:
    explicit FolderLockScope(const std::string& hostFolder);
    ~FolderLockScope();
    FolderLockScope(const FolderLockScope&) = delete;
    FolderLockScope& operator=(const FolderLockScope&) = delete;
    bool HeldByAnother() const { return heldByAnother_; }

private:
    int descriptor_ = -1;
    bool heldByAnother_ = false;
};

// The code page 437 byte of one UTF-8 character when it is a printable one (0x20 and
// up, not 0x7F), else -1: what typing that character delivers.
int TypedCp437Byte(std::string_view utf8Character);
// Splits UTF-8 text into its characters (a stray byte is a character of its own).
std::vector<std::string> Utf8Characters(std::string_view text);

}  // namespace platform::internal
