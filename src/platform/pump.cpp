// The one input pump. Every polling loop of the program calls ReadKey once a pass; that
// call polls the backend (which gathers input, presents a changed frame and paces the
// loop, or advances the headless script) and then hands out the next key of the buffer.
#include <cerrno>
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

constexpr size_t KeyBufferSize = 15;  // the BIOS buffer held 15 keys

}  // namespace

namespace internal {

void ResetInput() {
    input = InputState{};
    keyBuffer.clear();
    ResetTerminationSignals();
    closeRequested = false;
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

void PassPacer::Restart() { deadline_ = 0; }

void PassPacer::Pace(int64_t now) {
    // A pass that did real work (drawing, file access) puts the loop behind its schedule;
    // it is not made up for with a burst of unpaced passes, beyond a few.
    constexpr int64_t LargestLag = 4 * IdlePassNanoseconds;
    if (deadline_ == 0 || now - deadline_ > LargestLag) deadline_ = now;
    deadline_ += IdlePassNanoseconds;
    if (deadline_ - now < SleepAheadNanoseconds) return;
    timespec until{};
    until.tv_sec = static_cast<time_t>(deadline_ / 1'000'000'000);
    until.tv_nsec = static_cast<long>(deadline_ % 1'000'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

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

std::string ReadKey() {
    if (const int signal = internal::TakeTerminationSignal()) throw Interrupted{signal};
    internal::CurrentBackend().Poll();
    if (keyBuffer.empty()) return {};
    std::string key = std::move(keyBuffer.front());
    keyBuffer.pop_front();
    return key;
}

}  // namespace platform
