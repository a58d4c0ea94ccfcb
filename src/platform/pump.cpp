// The one input pump. Every polling loop of the program calls ReadKey once a pass; that
// call polls the backend (which gathers input, presents a changed frame and paces the
// loop, waiting while nothing is pending, or advances the headless script) and then hands
// out the next key of the buffer.
#include <algorithm>
#include <ctime>
#include <deque>

#include "platform/host.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace platform {
namespace {

InputState input;
std::deque<std::string> keyBuffer;
std::unique_ptr<Backend> backend;
bool closeRequested = false;
int pollTimer = 0;  // SetPollTimer's polls for the coming ReadKey

constexpr size_t KeyBufferSize = 15;  // the BIOS buffer held 15 keys

}  // namespace

namespace internal {

void ResetInput() {
    input = InputState{};
    keyBuffer.clear();
    ResetTerminationSignals();
    closeRequested = false;
    pollTimer = 0;
}

void RequestClose() {
    if (keyBuffer.size() < KeyBufferSize) keyBuffer.emplace_back("\x1b");
    closeRequested = true;
}

Backend& CurrentBackend() {
    if (!backend) backend = MakeHeadlessBackend();
    return *backend;
}

size_t QueuedKeyCount() { return keyBuffer.size(); }

int64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

void PassPacer::Restart() {
    deadline_ = 0;
    covered_ = 0;
    timerPolls_ = -1;
}

int64_t PassPacer::Plan(int64_t now, bool quiet, int timerPolls) {
    timerPolls_ = -1;
    if (covered_ > 0) {
        // A pass that the last wait already stood for.
        --covered_;
        deadline_ += IdlePassNanoseconds;
        return 0;
    }
    // A pass that did real work (drawing, file access) puts the loop behind its schedule;
    // it is not made up for with a burst of unpaced passes, beyond a few.
    constexpr int64_t LargestLag = 4 * IdlePassNanoseconds;
    if (deadline_ == 0 || now - deadline_ > LargestLag) deadline_ = now;
    deadline_ += IdlePassNanoseconds;
    if (quiet) {
        timerPolls_ = timerPolls > 0 ? timerPolls : 0;
        if (timerPolls_ == 0) return now + LongestWaitNanoseconds;
        // This pass and the timerPolls - 1 after it change nothing: one wait stands for them.
        return deadline_ + int64_t{timerPolls_ - 1} * IdlePassNanoseconds;
    }
    return deadline_ - now >= SleepAheadNanoseconds ? deadline_ : 0;
}

void PassPacer::Woke(int64_t now) {
    if (timerPolls_ < 0) return;  // a wait of the schedule: the passes are still ahead of it
    if (timerPolls_ == 0) {
        deadline_ = now;  // no timer runs: the time waited is no debt of passes
    } else {
        const int64_t waited = std::max<int64_t>(0, now - deadline_);
        covered_ = static_cast<int>(std::min<int64_t>(waited / IdlePassNanoseconds, timerPolls_ - 1));
    }
    timerPolls_ = -1;
}

int PollTimer() { return pollTimer; }

}  // namespace internal

InputState& TheInput() { return input; }

void QueueKey(const std::string& keyText) {
    if (!keyText.empty()) keyBuffer.push_back(keyText);
}

void SetBackend(std::unique_ptr<Backend> newBackend) {
    backend = std::move(newBackend);
    if (!backend) backend = internal::MakeHeadlessBackend();
}

bool TakeCloseRequest() {
    const bool requested = closeRequested;
    closeRequested = false;
    return requested;
}

void SetPollTimer(int polls) { pollTimer = polls > 0 ? polls : 0; }

std::string ReadKey() {
    if (const int signal = internal::TakeTerminationSignal()) throw Interrupted{signal};
    internal::CurrentBackend().Poll();
    pollTimer = 0;
    if (keyBuffer.empty()) return {};
    std::string key = std::move(keyBuffer.front());
    keyBuffer.pop_front();
    return key;
}

}  // namespace platform
