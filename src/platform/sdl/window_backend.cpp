// The SDL2 window backend: shows the screen in a window and turns the host's keyboard
// and mouse into what the DOS program read from the BIOS and the mouse driver.
//
// Each poll (one ReadKey of the program) it
//   - gathers the SDL events, at most every 8 ms (once per wait of the pacing) and at
//     once when an event ends a wait, each mouse button changing at most once a gather
//     so that the program sees every click;
//   - presents a frame when the screen or the pointer changed, at most 60 times a second;
//   - paces the loop so that a pass stands for 0.2 ms; once nothing is pending it waits
//     for the next host event or the program's timer (the caret's blink), so an idle
//     window wakes a few times a second at most. A termination signal ends that wait at
//     once (SignalWaker).
// The picture is scaled by a whole factor with nearest-neighbour sampling and keeps its
// 4:3 shape. The driver's arrow is the host's own cursor over the window, made at the
// picture's scale and shown while the driver's hide counter is 0, so moving the pointer
// costs no frame at all; where the host cannot take a colour cursor the arrow is laid over
// the picture when a frame is presented, and only while the host pointer is inside.
#include "platform/sdl/window_backend.h"

#include <SDL.h>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace platform {
namespace {

// --- Keys ------------------------------------------------------------------------------

// The modifiers of the last key event seen: a text-input event comes after the key-down
// that produced it and is judged by them.
Uint16 trackedModifiers = 0;
// Set by a key-down that AltGr turned into a character (see AltGrTypes): the text-input
// event that follows it types that character although the right Alt is held.
bool altGrTyping = false;

std::string Extended(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

// BIOS scan codes of the keys by physical position (SDL scancodes name the position on
// a US keyboard), for Alt combinations: Alt+letter and Alt+digit deliver the code of the
// key itself, whatever the layout prints on it.
int AltScanCode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        static constexpr int Letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                            49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
        return Letters[scancode - SDL_SCANCODE_A];
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) return 120 + (scancode - SDL_SCANCODE_1);
    switch (scancode) {
    case SDL_SCANCODE_MINUS: return 130;  // the key right of 0: "'" and "?" in Italy
    case SDL_SCANCODE_EQUALS: return 131;
    case SDL_SCANCODE_LEFTBRACKET: return 26;
    case SDL_SCANCODE_RIGHTBRACKET: return 27;
    case SDL_SCANCODE_SEMICOLON: return 39;
    case SDL_SCANCODE_APOSTROPHE: return 40;
    case SDL_SCANCODE_GRAVE: return 41;
    case SDL_SCANCODE_BACKSLASH: return 43;
    case SDL_SCANCODE_COMMA: return 51;
    case SDL_SCANCODE_PERIOD: return 52;
    case SDL_SCANCODE_SLASH: return 53;
    case SDL_SCANCODE_ESCAPE: return 1;
    case SDL_SCANCODE_BACKSPACE: return 14;
    case SDL_SCANCODE_TAB: return 165;
    default: return 0;
    }
}

// The navigation block and the keypad without Num Lock: scan codes plain, with Ctrl and
// with Alt, as the enhanced keyboard BIOS delivers them.
struct Navigation {
    int Plain, Ctrl, Alt;
};

bool NavigationKey(SDL_Scancode scancode, Uint16 modifiers, Navigation& key) {
    const bool numLock = (modifiers & KMOD_NUM) != 0;
    switch (scancode) {
    case SDL_SCANCODE_HOME: key = {71, 119, 151}; return true;
    case SDL_SCANCODE_UP: key = {72, 141, 152}; return true;
    case SDL_SCANCODE_PAGEUP: key = {73, 132, 153}; return true;
    case SDL_SCANCODE_LEFT: key = {75, 115, 155}; return true;
    case SDL_SCANCODE_RIGHT: key = {77, 116, 157}; return true;
    case SDL_SCANCODE_END: key = {79, 117, 159}; return true;
    case SDL_SCANCODE_DOWN: key = {80, 145, 160}; return true;
    case SDL_SCANCODE_PAGEDOWN: key = {81, 118, 161}; return true;
    case SDL_SCANCODE_INSERT: key = {82, 146, 162}; return true;
    case SDL_SCANCODE_DELETE: key = {83, 147, 163}; return true;
    default: break;
    }
    if (numLock) return false;  // the keypad types digits, which arrive as text
    switch (scancode) {
    case SDL_SCANCODE_KP_7: key = {71, 119, 151}; return true;
    case SDL_SCANCODE_KP_8: key = {72, 141, 152}; return true;
    case SDL_SCANCODE_KP_9: key = {73, 132, 153}; return true;
    case SDL_SCANCODE_KP_4: key = {75, 115, 155}; return true;
    case SDL_SCANCODE_KP_6: key = {77, 116, 157}; return true;
    case SDL_SCANCODE_KP_1: key = {79, 117, 159}; return true;
    case SDL_SCANCODE_KP_2: key = {80, 145, 160}; return true;
    case SDL_SCANCODE_KP_3: key = {81, 118, 161}; return true;
    case SDL_SCANCODE_KP_0: key = {82, 146, 162}; return true;
    case SDL_SCANCODE_KP_PERIOD: key = {83, 147, 163}; return true;
    default: return false;
    }
}

// Whether the right Alt of this key-down is AltGr: on layouts with a third level (the
// Italian one among them) the right Alt key reaches SDL as a plain right Alt, so only the
// text queued right behind the key-down tells. When that text is a printable ASCII sign
// other than the key's own character (AltGr with the key of the o grave types "@", with
// that of the a grave "#"), the key types it. Otherwise the right Alt is an Alt: for the
// key's own character, and for third-level characters beyond ASCII, which no text field
// of the program takes: AltGr+X (a guillemet on the Italian layout) still ends the
// program and AltGr+F opens the File menu.
bool AltGrTypes(const SDL_KeyboardEvent& event) {
    if ((event.keysym.mod & (KMOD_RALT | KMOD_LALT | KMOD_CTRL)) != KMOD_RALT) return false;
    SDL_Event next{};
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 || next.type != SDL_TEXTINPUT)
        return false;
    const std::vector<std::string> characters = internal::Utf8Characters(next.text.text);
    if (characters.empty() || characters.front().size() != 1) return false;
    const char sign = characters.front()[0];
    if (sign < 0x21 || sign > 0x7E) return false;
    // SDL names a character key by its character, letters in capitals.
    const auto upper = [](std::string text) {
        for (char& c : text)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return text;
    };
    const std::string own = SDL_GetKeyName(SDL_GetKeyFromScancode(event.keysym.scancode));
    return upper(characters.front()) != upper(own);
}

// Whether an Alt key-down is the key that types "?": Shift with the key of "/" (US and
// most Latin layouts that keep it there), or a key whose queued text is "?".
bool QuestionMarkKey(const SDL_KeyboardEvent& event) {
    if ((event.keysym.mod & KMOD_SHIFT) != 0 && event.keysym.sym == SDLK_SLASH) return true;
    SDL_Event next{};
    return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
           next.type == SDL_TEXTINPUT && std::string_view(next.text.text) == "?";
}

std::string KeyDownText(const SDL_KeyboardEvent& event) {
    const SDL_Scancode scancode = event.keysym.scancode;
    const Uint16 modifiers = event.keysym.mod;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;

    Navigation navigation{};
    if (NavigationKey(scancode, modifiers, navigation))
        return Extended(alt ? navigation.Alt : ctrl ? navigation.Ctrl : navigation.Plain);

    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
        const int n = scancode - SDL_SCANCODE_F1;
        return Extended((alt ? 104 : ctrl ? 94 : shift ? 84 : 59) + n);
    }
    if (scancode == SDL_SCANCODE_F11) return Extended(alt ? 139 : ctrl ? 137 : shift ? 135 : 133);
    if (scancode == SDL_SCANCODE_F12) return Extended(alt ? 140 : ctrl ? 138 : shift ? 136 : 134);

    if (alt && !ctrl) {
        // Alt+Enter belongs to the window (full screen), not to the program.
        if (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) return {};
        if (AltGrTypes(event)) {
            altGrTyping = true;
            return {};  // the character comes as text input
        }
        // Alt+? on every layout: where "?" needs Shift (Shift+/ on the US keyboard, the
        // text X11 queues behind the key says "?" on others) it is the code of the key
        // that carries "?" unshifted on the Italian keyboard.
        if (QuestionMarkKey(event)) return Extended(130);
        const int code = AltScanCode(scancode);
        return code != 0 ? Extended(code) : std::string();
    }
    if (ctrl) {
        // Ctrl with a letter of the layout gives its control byte, as the BIOS did (Ctrl+Z
        // 26, the undo of every editor); Ctrl+Shift+Z is the redo that Ctrl+Y is. Ctrl with
        // any other character key types nothing.
        const SDL_Keycode letter = event.keysym.sym;
        if (letter >= SDLK_a && letter <= SDLK_z) {
            if (letter == SDLK_z && shift) return "\x19";
            return std::string(1, static_cast<char>(letter - SDLK_a + 1));
        }
        return {};
    }

    switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return "\r";
    case SDL_SCANCODE_ESCAPE: return "\x1b";
    case SDL_SCANCODE_BACKSPACE: return "\b";
    case SDL_SCANCODE_TAB: return shift ? Extended(15) : "\t";
    default: return {};  // characters come as text input
    }
}

std::string TextInputText(const SDL_TextInputEvent& event) {
    if ((trackedModifiers & (KMOD_ALT | KMOD_CTRL)) != 0 && !altGrTyping) return {};
    std::string keys;
    for (const std::string& character : internal::Utf8Characters(event.text)) {
        const int byte = internal::TypedCp437Byte(character);
        if (byte >= 0)
            keys += static_cast<char>(byte);
        else
            keys += UntypableKey();
    }
    return keys;
}

// --- The pointer -----------------------------------------------------------------------

// The classic arrow, hot spot at its tip: 'X' black outline, 'o' white, blank clear.
constexpr std::array<const char*, 19> Arrow = {
    "X           ", "XX          ", "XoX         ", "XooX        ", "XoooX       ",
    "XooooX      ", "XoooooX     ", "XooooooX    ", "XoooooooX   ", "XooooooooX  ",
    "XoooooXXXXX ", "XooXooX     ", "XoX XooX    ", "XX  XooX    ", "X    XooX   ",
    "     XooX   ", "      XooX  ", "      XooX  ", "       XX   ",
};

// --- Termination signals -----------------------------------------------------------------

// SDL's wait for the next event goes on after a signal interrupts it, so a signal alone
// would be noticed only when the wait ends by itself. A thread of its own sleeps on the
// signals' pipe (TerminationWakeDescriptor) and, at each signal, pushes an event into
// SDL's queue, which ends any wait at once. It never wakes otherwise, and the signals
// themselves go to the program's thread.
class SignalWaker {
public:
    SignalWaker() {
        const int wake = internal::TerminationWakeDescriptor();
        if (wake < 0 || ::pipe2(stop_, O_CLOEXEC) != 0) return;
        sigset_t all{}, before{};
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &before);  // the thread starts with every signal blocked
        thread_ = std::thread([this, wake] { Watch(wake); });
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
    ~SignalWaker() { Stop(); }
    SignalWaker(const SignalWaker&) = delete;
    SignalWaker& operator=(const SignalWaker&) = delete;

    // Ends the thread (before SDL's video goes).
    void Stop() {
        if (thread_.joinable()) {
            const char byte = 0;
            [[maybe_unused]] const ssize_t written = ::write(stop_[1], &byte, 1);
            thread_.join();
        }
        for (int& end : stop_) {
            if (end >= 0) ::close(end);
            end = -1;
        }
    }

private:
    void Watch(int wake) {
        for (;;) {
            pollfd watched[2] = {{wake, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            if (::poll(watched, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (watched[1].revents != 0 || (watched[0].revents & POLLIN) == 0) return;
            char bytes[64];
            while (::read(wake, bytes, sizeof bytes) > 0) {
            }
            SDL_Event event{};
            event.type = SDL_USEREVENT;  // gathered and passed over like any other
            SDL_PushEvent(&event);
        }
    }

    int stop_[2] = {-1, -1};
    std::thread thread_;
};

// --- The window ------------------------------------------------------------------------

constexpr int64_t FrameNanoseconds = 16'666'667;  // at most 60 frames a second
constexpr int64_t EventNanoseconds = 8'000'000;   // events gathered at most every 8 ms
constexpr size_t KeyBufferSize = 15;              // the BIOS buffer held 15 keys
// Polls in a row that found nothing pending before a poll may wait for the next host
// event: the program's pass after a change sees it, and the one after that may still
// answer it.
constexpr int QuietPolls = 2;

class WindowBackend final : public Backend {
public:
    WindowBackend(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, int scale)
        : window_(window), renderer_(renderer), texture_(texture), scale_(scale),
          pixels_(static_cast<size_t>(ScreenWidth) * ScreenHeight) {
        placed_ = internal::PointerPlacedCount();
    }

    ~WindowBackend() override {
        waker_.Stop();
        if (cursor_ != nullptr) {
            SDL_SetCursor(SDL_GetDefaultCursor());
            SDL_FreeCursor(cursor_);
        }
        SDL_ShowCursor(SDL_ENABLE);
        SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void Poll() override {
        const int64_t now = internal::MonotonicNanoseconds();
        const InputState before = TheInput();
        if (now - lastEvents_ >= EventNanoseconds) {
            lastEvents_ = now;
            GatherEvents();
        }
        FollowPlacedPointer();
        ShowHostCursor();
        if (shown_ && NeedsFrame() && now - lastFrame_ >= FrameNanoseconds) {
            lastFrame_ = now;
            Present();
        }
        // Quiet: no key waits, no input changed, nothing was drawn since the last poll,
        // no frame waits to be shown, for QuietPolls polls in a row.
        const InputState& after = TheInput();
        const uint64_t change = TheScreen().ChangeCount;
        const bool still = change == lastChange_ && internal::QueuedKeyCount() == 0 && !heldBack_ &&
                           after.MouseX == before.MouseX && after.MouseY == before.MouseY &&
                           after.Buttons == before.Buttons && !(shown_ && NeedsFrame());
        lastChange_ = change;
        quietPolls_ = still ? quietPolls_ + 1 : 0;
        const int64_t until = pacer_.Plan(now, quietPolls_ >= QuietPolls, internal::PollTimer());
        if (until > 0) Wait(until);
    }

    void EnterGraphicsMode() override {
        graphics_ = true;
        Show(true);
    }
    void EnterTextMode() override {
        graphics_ = false;
        Show(false);
    }
    void Suspend() override { Show(false); }
    void SetTitle(const std::string& utf8Title) override { SDL_SetWindowTitle(window_, utf8Title.c_str()); }
    void Resume() override {
        Show(graphics_);
        pacer_.Restart();
    }

    void Present() {
        const InputState& input = TheInput();
        presentedChange_ = TheScreen().ChangeCount;
        presentedPointer_ = DrawnPointerVisible();
        presentedX_ = input.MouseX;
        presentedY_ = input.MouseY;
        forceFrame_ = false;
        ComposeFrame(pixels_.data(), presentedPointer_, presentedX_, presentedY_);
        SDL_UpdateTexture(texture_, nullptr, pixels_.data(), ScreenWidth * 4);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    void ToggleFullscreen() {
        fullscreen_ = !fullscreen_;
        wantFullscreen_ = fullscreen_;
        SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        // Back in a window, the window gets its own size again rather than what the
        // window manager remembers.
        if (!fullscreen_) SDL_SetWindowSize(window_, ScreenWidth * scale_, ScreenHeight * scale_);
        AdjustScaling();
    }

    // Full screen is applied when the window shows: window managers take the request
    // of a mapped window more reliably than that of a hidden one.
    void SetFullscreen(bool on) { wantFullscreen_ = on; }

    void AdjustScaling() {
        // Whole factors while the picture fits; a smaller output gets the best fit.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_RenderSetIntegerScale(renderer_, (w >= ScreenWidth && h >= ScreenHeight) ? SDL_TRUE : SDL_FALSE);
        forceFrame_ = true;
        MakeCursor();
    }

    // Whether the pointer is the host's cursor (false: it is drawn into each frame).
    bool HostCursor() const { return cursor_ != nullptr; }
    int CursorScale() const { return cursorScale_; }
    Uint32 WindowId() const { return SDL_GetWindowID(window_); }

private:
    void Show(bool show) {
        if (show == shown_) return;
        shown_ = show;
        if (show) {
            SDL_ShowWindow(window_);
            SDL_RaiseWindow(window_);
            if (wantFullscreen_ != fullscreen_) ToggleFullscreen();
            forceFrame_ = true;
        } else {
            SDL_HideWindow(window_);
        }
    }

    // The drawn arrow (only without a host cursor) shows while the driver shows it and
    // the host pointer is over the window: leaving the window takes it away.
    bool DrawnPointerVisible() const { return cursor_ == nullptr && pointerInside_ && internal::PointerVisible(); }

    bool NeedsFrame() const {
        const InputState& input = TheInput();
        const bool pointer = DrawnPointerVisible();
        return forceFrame_ || TheScreen().ChangeCount != presentedChange_ || pointer != presentedPointer_ ||
               (pointer && (input.MouseX != presentedX_ || input.MouseY != presentedY_));
    }

    // The arrow at the whole factor the picture is shown at (1 when it is shown smaller),
    // hot spot at its tip. Made again when that factor changes.
    void MakeCursor() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        const int scale = std::max(1, std::min(w / ScreenWidth, h / ScreenHeight));
        if (scale == cursorScale_ && (cursor_ != nullptr || cursorFailed_)) return;
        cursorScale_ = scale;
        const int arrowWidth = static_cast<int>(std::strlen(Arrow[0]));
        const int arrowHeight = static_cast<int>(Arrow.size());
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, arrowWidth * scale, arrowHeight * scale, 32,
                                                            SDL_PIXELFORMAT_ARGB8888);
        SDL_Cursor* made = nullptr;
        if (image != nullptr) {
            for (int y = 0; y < image->h; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(image->pixels) + y * image->pitch);
                for (int x = 0; x < image->w; ++x) {
                    const char c = Arrow[static_cast<size_t>(y / scale)][x / scale];
                    row[x] = c == 'X' ? 0xFF000000u : c == 'o' ? 0xFFFFFFFFu : 0u;
                }
            }
            made = SDL_CreateColorCursor(image, 0, 0);
            SDL_FreeSurface(image);
        }
        if (made == nullptr) {
            cursorFailed_ = cursor_ == nullptr;
            return;  // the old cursor stays, or the arrow is drawn into the frames
        }
        SDL_SetCursor(made);
        if (cursor_ != nullptr) SDL_FreeCursor(cursor_);
        cursor_ = made;
        cursorShown_ = -1;
        forceFrame_ = true;
    }

    // The host cursor follows the driver's hide counter; without one the host pointer
    // stays hidden over the window and the frames carry the arrow.
    void ShowHostCursor() {
        const int want = cursor_ != nullptr && internal::PointerVisible() ? SDL_ENABLE : SDL_DISABLE;
        if (want == cursorShown_) return;
        cursorShown_ = want;
        SDL_ShowCursor(want);
    }

    // The program moved the pointer (driver reset, function 4): the host pointer follows
    // when it is over the window, so the next motion continues from there.
    void FollowPlacedPointer() {
        const uint64_t placed = internal::PointerPlacedCount();
        if (placed == placed_) return;
        placed_ = placed;
        if (!shown_ || SDL_GetMouseFocus() != window_) return;
        int wx = 0, wy = 0;
        SDL_RenderLogicalToWindow(renderer_, static_cast<float>(TheInput().MouseX) + 0.5f,
                                  static_cast<float>(TheInput().MouseY) + 0.5f, &wx, &wy);
        SDL_WarpMouseInWindow(window_, wx, wy);
    }

    // Waits until the time (MonotonicNanoseconds) or the next host event, which is then
    // gathered at once, so that the program's pass after this poll sees it. While an
    // event is held back for the next gather, the events behind it stay queued in SDL
    // and would end any wait at once: then the wait is a plain sleep.
    void Wait(int64_t until) {
        const int64_t now = internal::MonotonicNanoseconds();
        if (until > now) {
            if (heldBack_) {
                timespec deadline{};
                deadline.tv_sec = static_cast<time_t>(until / 1'000'000'000);
                deadline.tv_nsec = static_cast<long>(until % 1'000'000'000);
                while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR &&
                       !internal::TerminationSignalPending()) {
                }
            } else {
                const auto milliseconds = static_cast<int>((until - now + 999'999) / 1'000'000);
                if (SDL_WaitEventTimeout(nullptr, milliseconds) == 1) {
                    lastEvents_ = internal::MonotonicNanoseconds();
                    GatherEvents();
                }
            }
        }
        pacer_.Woke(internal::MonotonicNanoseconds());
    }

    void QueueKeys(const std::string& keys, bool eachByte) {
        if (keys.empty()) return;
        if (!eachByte) {
            if (internal::QueuedKeyCount() < KeyBufferSize) QueueKey(keys);
            return;
        }
        for (char byte : keys)
            if (internal::QueuedKeyCount() < KeyBufferSize) QueueKey(std::string(1, byte));
    }

    void MouseTo(int x, int y) {
        TheInput().MouseX = std::clamp(x, 0, ScreenWidth - 1);
        TheInput().MouseY = std::clamp(y, 0, ScreenHeight - 1);
    }

    static int ButtonBit(Uint8 button) {
        switch (button) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 4;
        default: return 0;
        }
    }

    // The next event: the one held back by the last gather first, then SDL's queue.
    bool NextEvent(SDL_Event& event) {
        if (heldBack_) {
            heldBack_ = false;
            event = heldBackEvent_;
            return true;
        }
        return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
    }

    // The program sees the buttons only as a state it reads between polls, so a button
    // changes at most once a gather: a press and its release that arrive together (a
    // quick click, a tap on a touchpad) would otherwise cancel out unseen. The second
    // change of a button is held back, with everything after it, for the next gather.
    void GatherEvents() {
        SDL_PumpEvents();
        int changedButtons = 0;
        SDL_Event event;
        while (NextEvent(event)) {
            if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
                const int bit = ButtonBit(event.button.button);
                if ((changedButtons & bit) != 0) {
                    heldBack_ = true;
                    heldBackEvent_ = event;
                    return;
                }
                changedButtons |= bit;
            }
            switch (event.type) {
            case SDL_QUIT:
                // The close button closes an open dialog as Esc does; the main screen
                // then asks the exit question (TakeCloseRequest).
                internal::RequestClose();
                break;
            case SDL_KEYDOWN:
                if ((event.key.keysym.mod & KMOD_ALT) &&
                    (event.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                     event.key.keysym.scancode == SDL_SCANCODE_KP_ENTER)) {
                    trackedModifiers = event.key.keysym.mod;
                    altGrTyping = false;
                    if (!event.key.repeat) ToggleFullscreen();
                    break;
                }
                QueueKeys(KeyTextFromSdlEvent(&event), false);
                break;
            case SDL_KEYUP:
                KeyTextFromSdlEvent(&event);
                break;
            case SDL_TEXTINPUT:
                QueueKeys(KeyTextFromSdlEvent(&event), true);
                break;
            case SDL_MOUSEMOTION:
                MouseTo(event.motion.x, event.motion.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
                MouseTo(event.button.x, event.button.y);
                TheInput().Buttons |= ButtonBit(event.button.button);
                break;
            case SDL_MOUSEBUTTONUP:
                MouseTo(event.button.x, event.button.y);
                TheInput().Buttons &= ~ButtonBit(event.button.button);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    trackedModifiers = 0;
                    altGrTyping = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    AdjustScaling();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                    forceFrame_ = true;
                    break;
                case SDL_WINDOWEVENT_ENTER:
                    pointerInside_ = true;
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    pointerInside_ = false;
                    break;
                default:
                    break;
                }
                break;
            default:
                break;
            }
        }
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    SDL_Cursor* cursor_ = nullptr;
    int cursorScale_ = 0;
    bool cursorFailed_ = false;
    int cursorShown_ = -1;  // SDL_ENABLE, SDL_DISABLE, or -1 before the first poll
    // Whether the host pointer is over the window, for the drawn arrow; a window that
    // opens under the pointer may never hear of its entering, so it starts inside.
    bool pointerInside_ = true;
    int scale_;
    std::vector<uint32_t> pixels_;
    internal::PassPacer pacer_;
    bool shown_ = false, graphics_ = false, fullscreen_ = false, wantFullscreen_ = false;
    bool forceFrame_ = true;
    uint64_t presentedChange_ = 0, placed_ = 0;
    bool presentedPointer_ = false;
    bool heldBack_ = false;  // heldBackEvent_ waits for the next gather
    SDL_Event heldBackEvent_{};
    int presentedX_ = -1, presentedY_ = -1;
    int64_t lastFrame_ = 0, lastEvents_ = 0;
    uint64_t lastChange_ = 0;  // the screen's ChangeCount at the last poll
    int quietPolls_ = 0;       // polls in a row that found nothing pending
    SignalWaker waker_;
};

// The largest whole factor at which the window fits the desktop's usable area (without
// the panels), leaving room for the title bar; 0 when the desktop does not say.
constexpr int TitleBarRoom = 48;
int FittingScale(SDL_Rect& bounds) {
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return 0;
    const int scale = std::min(bounds.w / ScreenWidth, (bounds.h - TitleBarRoom) / ScreenHeight);
    return std::max(scale, 1);
}

// The scale asked for, or the largest that fits; one that does not fit is lowered, and
// standard error says so (the window would otherwise reach beyond the screen).
int ChosenScale(int asked) {
    SDL_Rect bounds{};
    const int fitting = FittingScale(bounds);
    if (asked <= 0) return fitting > 0 ? fitting : 1;
    if (fitting == 0 || asked <= fitting) return asked;
    std::fputs(HostMessage("kyrel98: --scale %1 non entra nell'area utilizzabile dello schermo di %2 x %3 "
                           "pixel; uso --scale %4\n",
                           {std::to_string(asked), std::to_string(bounds.w), std::to_string(bounds.h),
                            std::to_string(fitting)})
                   .c_str(),
               stderr);
    return fitting;
}

}  // namespace

std::string KeyTextFromSdlEvent(const void* sdlEvent) {
    const auto* event = static_cast<const SDL_Event*>(sdlEvent);
    if (event == nullptr) return {};
    switch (event->type) {
    case SDL_KEYDOWN:
        trackedModifiers = event->key.keysym.mod;
        altGrTyping = false;
        return KeyDownText(event->key);
    case SDL_KEYUP:
        trackedModifiers = event->key.keysym.mod;
        altGrTyping = false;
        return {};
    case SDL_TEXTINPUT:
        return TextInputText(event->text);
    default:
        return {};
    }
}

void ComposeFrame(uint32_t* pixels, bool pointerVisible, int pointerX, int pointerY) {
    const Screen& screen = TheScreen();
    std::array<uint32_t, 16> colours{};
    for (size_t i = 0; i < 16; ++i) {
        const auto& p = screen.Palette[i];
        colours[i] = uint32_t{DacTo8Bit(p[0])} << 16 | uint32_t{DacTo8Bit(p[1])} << 8 | DacTo8Bit(p[2]);
    }
    // Four pixels a step, read as one word: a plain table lookup per pixel, which runs
    // faster than what the compiler makes of the byte loop by itself.
    static_assert(ScreenWidth * ScreenHeight % 4 == 0);
    const uint8_t* in = screen.Pixels.data();
    const size_t count = screen.Pixels.size();
    for (size_t i = 0; i < count; i += 4) {
        uint32_t four = 0;
        std::memcpy(&four, in + i, 4);
        pixels[i] = colours[four & 15];
        pixels[i + 1] = colours[(four >> 8) & 15];
        pixels[i + 2] = colours[(four >> 16) & 15];
        pixels[i + 3] = colours[(four >> 24) & 15];
    }
    if (!pointerVisible) return;
    for (size_t row = 0; row < Arrow.size(); ++row) {
        const int y = pointerY + static_cast<int>(row);
        if (y < 0 || y >= ScreenHeight) continue;
        for (int column = 0; Arrow[row][column] != '\0'; ++column) {
            const int x = pointerX + column;
            const char c = Arrow[row][column];
            if (x < 0 || x >= ScreenWidth || c == ' ') continue;
            pixels[static_cast<size_t>(y) * ScreenWidth + static_cast<size_t>(x)] =
                c == 'X' ? 0x000000u : 0xFFFFFFu;
        }
    }
}

void PresentWindowFrame(Backend& windowBackend) {
    if (auto* window = dynamic_cast<WindowBackend*>(&windowBackend)) window->Present();
}

void PushPointerMotion(Backend& windowBackend, int x, int y) {
    auto* window = dynamic_cast<WindowBackend*>(&windowBackend);
    if (window == nullptr) return;
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window->WindowId();
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

int HostCursorScale(Backend& windowBackend) {
    auto* window = dynamic_cast<WindowBackend*>(&windowBackend);
    return window != nullptr && window->HostCursor() ? window->CursorScale() : 0;
}

std::unique_ptr<Backend> MakeWindowBackend(const HostOptions& options) {
    // SDL gives X11 the window's title through the C library's multibyte conversion,
    // which reads the UTF-8 title right only under a UTF-8 character type (in the "C"
    // locale an en dash or an accented folder name comes out garbled or not at all). The
    // program's own texts are code page 437 and never pass through the C locale.
    std::setlocale(LC_CTYPE, "");
    if (std::string(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C in the terminal ends as usual
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // SDL falls back to drawing into memory when no display answers; that is no window
    // for a person, so only the drivers of real displays are tried, unless SDL_VIDEODRIVER
    // asks for another one (tests use the dummy driver). Wayland is tried only where a
    // compositor is announced: probing for one prints a complaint otherwise.
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool explicitDriver = requested != nullptr && *requested != '\0';
    if (!explicitDriver) {
        const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland != nullptr && *wayland != '\0' ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!explicitDriver && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const int scale = ChosenScale(options.Scale);
    SDL_Window* window = SDL_CreateWindow(WindowTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          ScreenWidth * scale, ScreenHeight * scale,
                                          SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // No vertical sync: presenting must never hold up the polling loop.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_Texture* texture = renderer == nullptr ? nullptr
                                               : SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                                                   SDL_TEXTUREACCESS_STREAMING, ScreenWidth,
                                                                   ScreenHeight);
    if (texture == nullptr) {
        if (renderer != nullptr) SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RenderSetLogicalSize(renderer, ScreenWidth, ScreenHeight);
    SDL_SetWindowMinimumSize(window, ScreenWidth / 2, ScreenHeight / 2);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    trackedModifiers = 0;
    altGrTyping = false;
    auto backend = std::make_unique<WindowBackend>(window, renderer, texture, scale);
    backend->AdjustScaling();
    backend->SetFullscreen(options.Fullscreen);
    return backend;
}

}  // namespace platform
