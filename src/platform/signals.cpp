// Termination signals. A handler may do next to nothing safely, so it only notes the
// signal; ReadKey, which every polling loop of the program calls, turns the note into
// the exception Interrupted, and the program unwinds to main as at any other end,
// keeping unsaved edits and removing its scratch files on the way.
#include <signal.h>

#include <csignal>

#include "platform/host.h"
#include "platform/platform_internal.h"

namespace platform {
namespace {

volatile std::sig_atomic_t PendingSignal = 0;
volatile std::sig_atomic_t Winding = 0;  // a signal was taken: the program is ending

extern "C" void NoteTerminationSignal(int signal) {
    if (PendingSignal != 0 || Winding != 0) {
        // A second signal while the first is still being handled: the user insists (or
        // the winding-up hangs). End now, the way the signal ends a process by default.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    PendingSignal = signal;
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
