// Termination signals. A handler may do next to nothing safely, so it only notes the
// signal; ReadKey, which every polling loop of the program calls, turns the note into
// the exception Interrupted, and the program unwinds to main as at any other end,
// keeping unsaved edits and removing its scratch files on the way. A poll that waits for
// the next host event is woken too: the handler also writes a byte into a pipe, which the
// window backend watches (TerminationWakeDescriptor).
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include "platform/host.h"
#include "platform/platform_internal.h"

namespace platform {
namespace {

volatile std::sig_atomic_t PendingSignal = 0;
volatile std::sig_atomic_t Winding = 0;  // a signal was taken: the program is ending
// The pipe the handler writes a byte into at each signal; -1 until it is asked for.
std::atomic<int> WakeRead{-1}, WakeWrite{-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void NoteTerminationSignal(int signal) {
    if (PendingSignal != 0 || Winding != 0) {
        // A second signal while the first is still being handled: the user insists (or
        // the winding-up hangs). End now, the way the signal ends a process by default.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    PendingSignal = signal;
    const int wake = WakeWrite.load();
    if (wake >= 0) {
        const int saved = errno;
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake, &byte, 1);  // a full pipe already wakes
        errno = saved;
    }
}

}  // namespace

namespace internal {

int TakeTerminationSignal() {
    const int signal = PendingSignal;
    if (signal != 0) {
        PendingSignal = 0;
        Winding = 1;
    }
    return signal;
}

bool TerminationSignalPending() { return PendingSignal != 0; }

int TerminationWakeDescriptor() {
    if (WakeRead.load() < 0) {
        int ends[2] = {-1, -1};
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
        WakeRead.store(ends[0]);
        WakeWrite.store(ends[1]);
    }
    return WakeRead.load();
}

void ResetTerminationSignals() {
    PendingSignal = 0;
    Winding = 0;
}

}  // namespace internal

void InstallTerminationHandlers() {
    struct sigaction action {};
    action.sa_handler = NoteTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &action, nullptr);
}

}  // namespace platform
