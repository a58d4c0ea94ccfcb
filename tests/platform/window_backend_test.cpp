// The window backend under SDL's dummy video driver: key texts from real SDL events,
// the pointer laid over the picture, the window itself.
#include <gtest/gtest.h>

#ifdef KYREL_WINDOW
// SDL reaches the tests only through the window backend, so its header by its full name.
#include <SDL2/SDL.h>

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"
#include "platform/sdl/window_backend.h"

using namespace platform;

namespace {

std::string Ext(int code) { return std::string(1, '\0') + static_cast<char>(code); }

class SdlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    void SetUp() override {
        ResetPlatform();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Translate(KeyUp(SDL_SCANCODE_LALT, KMOD_NONE));  // no modifier held from before
    }

    // Sends the event through SDL's queue and translates what comes out.
    static std::string Translate(SDL_Event event) {
        EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        SDL_Event out{};
        EXPECT_EQ(SDL_PeepEvents(&out, 1, SDL_GETEVENT, event.type, event.type), 1);
        return KeyTextFromSdlEvent(&out);
    }
    static SDL_Event Key(Uint32 type, SDL_Scancode scancode, Uint16 modifiers, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = sym != 0 ? sym : SDL_GetKeyFromScancode(scancode);
        e.key.keysym.mod = modifiers;
        return e;
    }
    static SDL_Event KeyDown(SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE, SDL_Keycode sym = 0) {
        return Key(SDL_KEYDOWN, scancode, modifiers, sym);
    }
    static SDL_Event KeyUp(SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE) {
        return Key(SDL_KEYUP, scancode, modifiers, 0);
    }
    static SDL_Event Text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        return e;
    }
};

TEST_F(SdlTest, KeysGiveTheirBiosCodesTakenFromThePhysicalKey) {
    const struct {
        const char* Name;
        SDL_Scancode Scancode;
        Uint16 Modifiers;
        SDL_Keycode Sym;  // 0: the US layout's
        std::string Text;
    } cases[] = {
        {"Alt+F", SDL_SCANCODE_F, KMOD_LALT, 0, Ext(33)},
        {"right Alt+F", SDL_SCANCODE_F, KMOD_RALT, 0, Ext(33)},
        {"Alt+X", SDL_SCANCODE_X, KMOD_LALT, 0, Ext(45)},
        {"Alt+P", SDL_SCANCODE_P, KMOD_LALT, 0, Ext(25)},
        {"Alt+M", SDL_SCANCODE_M, KMOD_LALT | KMOD_LSHIFT, 0, Ext(50)},
        {"Alt+A on the key where AZERTY prints A", SDL_SCANCODE_Q, KMOD_LALT, SDLK_a, Ext(16)},
        {"Alt+minus, the key right of 0", SDL_SCANCODE_MINUS, KMOD_LALT, SDLK_QUOTE, Ext(130)},
        {"Ctrl+Ins", SDL_SCANCODE_INSERT, KMOD_LCTRL, 0, Ext(146)},
        {"Alt+Ins", SDL_SCANCODE_INSERT, KMOD_LALT, 0, Ext(162)},
        {"Ins", SDL_SCANCODE_INSERT, KMOD_NONE, 0, Ext(82)},
        {"Del", SDL_SCANCODE_DELETE, KMOD_NONE, 0, Ext(83)},
        {"Up", SDL_SCANCODE_UP, KMOD_NONE, 0, Ext(72)},
        {"Down", SDL_SCANCODE_DOWN, KMOD_NONE, 0, Ext(80)},
        {"Left", SDL_SCANCODE_LEFT, KMOD_NONE, 0, Ext(75)},
        {"Right", SDL_SCANCODE_RIGHT, KMOD_LSHIFT, 0, Ext(77)},
        {"Home", SDL_SCANCODE_HOME, KMOD_NONE, 0, Ext(71)},
        {"End", SDL_SCANCODE_END, KMOD_NONE, 0, Ext(79)},
        {"PgUp", SDL_SCANCODE_PAGEUP, KMOD_NONE, 0, Ext(73)},
        {"PgDn", SDL_SCANCODE_PAGEDOWN, KMOD_NONE, 0, Ext(81)},
        {"keypad 8 without Num Lock", SDL_SCANCODE_KP_8, KMOD_NONE, 0, Ext(72)},
        {"keypad 8 with Num Lock types a digit", SDL_SCANCODE_KP_8, KMOD_NUM, 0, ""},
        {"Enter", SDL_SCANCODE_RETURN, KMOD_NONE, 0, "\r"},
        {"keypad Enter", SDL_SCANCODE_KP_ENTER, KMOD_NUM, 0, "\r"},
        {"Esc", SDL_SCANCODE_ESCAPE, KMOD_NONE, 0, "\x1b"},
        {"Backspace", SDL_SCANCODE_BACKSPACE, KMOD_NONE, 0, "\b"},
        {"Tab", SDL_SCANCODE_TAB, KMOD_NONE, 0, "\t"},
        {"Shift+Tab", SDL_SCANCODE_TAB, KMOD_RSHIFT, 0, Ext(15)},
        {"F1", SDL_SCANCODE_F1, KMOD_NONE, 0, Ext(59)},
        {"a letter comes as text", SDL_SCANCODE_A, KMOD_NONE, 0, ""},
        {"Ctrl+A gives its control byte", SDL_SCANCODE_A, KMOD_LCTRL, 0, "\x01"},
        {"Ctrl+Z is 26", SDL_SCANCODE_Z, KMOD_RCTRL, 0, "\x1a"},
        {"Ctrl takes the letter of the layout (Z on a German keyboard)", SDL_SCANCODE_Y, KMOD_LCTRL, SDLK_z, "\x1a"},
        {"Ctrl+Shift+Z is the redo of Ctrl+Y", SDL_SCANCODE_Z, KMOD_LCTRL | KMOD_LSHIFT, 0, "\x19"},
        {"Ctrl+digit types nothing", SDL_SCANCODE_1, KMOD_LCTRL, 0, ""},
        {"Alt+Shift+/ is Alt+? (US keyboard)", SDL_SCANCODE_SLASH, KMOD_LALT | KMOD_LSHIFT, 0, Ext(130)},
        {"Alt+/ stays its own key", SDL_SCANCODE_SLASH, KMOD_LALT, 0, Ext(53)},
        {"Alt+Enter belongs to the window", SDL_SCANCODE_RETURN, KMOD_LALT, 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Translate(KeyDown(c.Scancode, c.Modifiers, c.Sym)), c.Text) << c.Name;
}

TEST_F(SdlTest, TypedCharactersArriveAsCodePage437) {
    const struct {
        const char* Utf8;
        std::string Text;
    } cases[] = {
        {"a", "a"}, {"?", "?"}, {"\xC3\xA0", "\x85"}, {"\xC3\xA8", "\x8A"}, {"\xC3\xB2", "\x95"},
        {"\xC2\xB0", "\xF8"}, {"ab", "ab"},
        // A character the program cannot hold arrives as a key of its own, not as nothing.
        {"\xE2\x82\xAC", Ext(255)},  // the euro sign has no byte
        {"\xE2\x99\xA5", Ext(255)},  // a heart is byte 3 on the screen, a control byte as a key
        {"a\xE4\xB8\xAD" "b", "a" + Ext(255) + "b"},
    };
    for (const auto& c : cases) EXPECT_EQ(Translate(Text(c.Utf8)), c.Text) << c.Utf8;
}

TEST_F(SdlTest, NothingIsTypedWhileAltOrCtrlIsHeld) {
    Translate(KeyDown(SDL_SCANCODE_LALT, KMOD_LALT));
    EXPECT_EQ(Translate(KeyDown(SDL_SCANCODE_F, KMOD_LALT)), Ext(33));
    EXPECT_EQ(Translate(Text("f")), "");
    Translate(KeyUp(SDL_SCANCODE_LALT, KMOD_NONE));
    EXPECT_EQ(Translate(Text("\xC3\xA0")), "\x85");
    Translate(KeyDown(SDL_SCANCODE_RCTRL, KMOD_RCTRL));
    EXPECT_EQ(Translate(Text("c")), "");
    Translate(KeyUp(SDL_SCANCODE_RCTRL, KMOD_NONE));
    // AltGr is no Alt: it types the characters of the layout's third level.
    Translate(KeyDown(SDL_SCANCODE_RALT, KMOD_MODE));
    EXPECT_EQ(Translate(Text("@")), "@");
}

// Under X11 the AltGr of the Italian layout arrives as a plain right Alt; the text SDL
// queues behind the key-down tells a third-level character from an Alt combination.
TEST_F(SdlTest, AltGrAsARightAltTypesTheThirdLevelAndIsAnAltOtherwise) {
    const struct {
        const char* Name;
        SDL_Scancode Scancode;
        Uint16 Modifiers;
        const char* Utf8;  // the text behind the key-down
        std::string Key, Typed;
    } cases[] = {
        {"AltGr+o grave types @", SDL_SCANCODE_SEMICOLON, KMOD_RALT, "@", "", "@"},
        {"AltGr+a grave types #", SDL_SCANCODE_APOSTROPHE, KMOD_RALT, "#", "", "#"},
        {"right Alt+X is Alt+X", SDL_SCANCODE_X, KMOD_RALT, "x", Ext(45), ""},
        {"the same with Shift", SDL_SCANCODE_X, KMOD_RALT | KMOD_LSHIFT, "X", Ext(45), ""},
        {"a third level outside code page 437", SDL_SCANCODE_F, KMOD_RALT, "\xC4\x91", Ext(33), ""},
        {"a third level beyond ASCII", SDL_SCANCODE_X, KMOD_RALT, "\xC2\xBB", Ext(45), ""},
        {"left Alt is never AltGr", SDL_SCANCODE_SEMICOLON, KMOD_LALT, "@", Ext(39), ""},
        {"Ctrl with right Alt types nothing", SDL_SCANCODE_SEMICOLON, KMOD_RALT | KMOD_LCTRL, "@", "", ""},
    };
    for (const auto& c : cases) {
        Translate(KeyDown(SDL_SCANCODE_RALT, static_cast<Uint16>(c.Modifiers & ~KMOD_SHIFT)));
        SDL_Event down = KeyDown(c.Scancode, c.Modifiers);
        SDL_Event text = Text(c.Utf8);
        SDL_PushEvent(&down);
        SDL_PushEvent(&text);
        std::string results[2];
        for (std::string& result : results) {
            SDL_Event out{};
            ASSERT_EQ(SDL_PeepEvents(&out, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1);
            result = KeyTextFromSdlEvent(&out);
        }
        EXPECT_EQ(results[0], c.Key) << c.Name;
        EXPECT_EQ(results[1], c.Typed) << c.Name;
        Translate(KeyUp(c.Scancode, c.Modifiers));
        Translate(KeyUp(SDL_SCANCODE_RALT, KMOD_NONE));
    }
}

// --- The window ------------------------------------------------------------------------

SDL_Window* KyrelWindow() {
    for (Uint32 id = 1; id < 1000; ++id) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        if (w != nullptr && std::string(SDL_GetWindowTitle(w)) == "Kyrel 98") return w;
    }
    return nullptr;
}

// Polls as a program's loop does until the backend has gathered the events pushed so far
// (a marker pushed behind them has left SDL's queue) and handed out their keys. Polling
// on would only make the backend wait for the next host event, which never comes here.
std::vector<std::string> PollAWhile() {
    SDL_Event marker{};
    marker.type = SDL_USEREVENT;
    SDL_PushEvent(&marker);
    std::vector<std::string> keys;
    const Uint64 end = SDL_GetTicks64() + 2000;
    while (SDL_GetTicks64() < end) {
        const std::string k = ReadKey();
        if (!k.empty()) {
            keys.push_back(k);
            continue;
        }
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_USEREVENT, SDL_USEREVENT) == 0) break;
    }
    return keys;
}

// The dummy driver's desktop is 1024 x 768: scale 1 fits, scale 2 does not.
TEST_F(SdlTest, TheWindowShowsInGraphicsModeOnlyAtAScaleThatFits) {
    struct Case {
        int Asked, Width, Height;
        bool Note;
    };
    for (const Case& c : {Case{0, 640, 480, false}, Case{1, 640, 480, false}, Case{2, 640, 480, true}}) {
        HostOptions options;
        options.Scale = c.Asked;
        testing::internal::CaptureStderr();
        SetBackend(MakeWindowBackend(options));
        const std::string note = testing::internal::GetCapturedStderr();
        SDL_Window* created = KyrelWindow();
        ASSERT_NE(created, nullptr);
        int w = 0, h = 0;
        SDL_GetWindowSize(created, &w, &h);
        EXPECT_EQ(w, c.Width) << "--scale " << c.Asked;
        EXPECT_EQ(h, c.Height) << "--scale " << c.Asked;
        EXPECT_EQ(note, c.Note ? "kyrel98: --scale 2 non entra nell'area utilizzabile dello schermo di 1024 x 768 "
                                 "pixel; uso --scale 1\n"
                               : "");
        SetBackend(nullptr);
    }
    SetBackend(MakeWindowBackend(HostOptions{}));
    SDL_Window* window = KyrelWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);
    EnterGraphicsMode();
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);
    EnterTextMode();
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);
    SetBackend(nullptr);
    EXPECT_EQ(KyrelWindow(), nullptr);
}

TEST_F(SdlTest, TheCloseButtonIsEscWithACloseRequestAndKeysReachReadKey) {
    SetBackend(MakeWindowBackend(HostOptions{}));
    EnterGraphicsMode();
    Translate(KeyUp(SDL_SCANCODE_LALT));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    SDL_Event key = KeyDown(SDL_SCANCODE_DOWN);
    SDL_PushEvent(&key);
    SDL_Event text = Text("s\xC3\xAC");
    SDL_PushEvent(&text);
    EXPECT_EQ(PollAWhile(), (std::vector<std::string>{"\x1b", Ext(80), "s", "\x8D"}));
    EXPECT_TRUE(TakeCloseRequest());
    EXPECT_FALSE(TakeCloseRequest()) << "one request a press";
    SetBackend(nullptr);
}

TEST_F(SdlTest, TheWindowTakesTheProgramsTitle) {
    SetBackend(MakeWindowBackend(HostOptions{}));
    SDL_Window* window = KyrelWindow();
    ASSERT_NE(window, nullptr);
    SetWindowTitle("*Kyrel 98 \u2013 /home/me/vgap");
    EXPECT_STREQ(SDL_GetWindowTitle(window), "*Kyrel 98 \u2013 /home/me/vgap");
    SetBackend(nullptr);
    // A new window starts with the title last set.
    SetBackend(MakeWindowBackend(HostOptions{}));
    EXPECT_EQ(KyrelWindow(), nullptr);
    SetWindowTitle(DefaultWindowTitle);
    EXPECT_NE(KyrelWindow(), nullptr);
    SetBackend(nullptr);
}

TEST_F(SdlTest, KeysBeyondTheFifteenOfTheBiosBufferAreDropped) {
    SetBackend(MakeWindowBackend(HostOptions{}));
    for (int i = 0; i < 20; ++i) {
        SDL_Event text = Text("k");
        SDL_PushEvent(&text);
    }
    EXPECT_EQ(PollAWhile().size(), 15u);
    SetBackend(nullptr);
}

TEST_F(SdlTest, TheMouseIsMappedToTheScreenAndItsButtonsToTheDriversBits) {
    SetBackend(MakeWindowBackend(HostOptions{}));
    EnterGraphicsMode();
    SDL_Window* window = KyrelWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 1280, 960);  // what --scale 2 gives on a larger desktop
    PollAWhile();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(window);
    motion.motion.x = 201;
    motion.motion.y = 101;
    SDL_PushEvent(&motion);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = SDL_GetWindowID(window);
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.state = SDL_PRESSED;
    press.button.x = 201;
    press.button.y = 101;
    SDL_PushEvent(&press);
    PollAWhile();
    EXPECT_EQ(TheInput().MouseX, 100);
    EXPECT_EQ(TheInput().MouseY, 50);
    EXPECT_EQ(TheInput().Buttons, 2);
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    release.button.state = SDL_RELEASED;
    SDL_PushEvent(&release);
    PollAWhile();
    EXPECT_EQ(TheInput().Buttons, 0);
    SetBackend(nullptr);
}

// A double click whose four button events all wait in the queue at one poll, as quick
// clicks and touchpad taps arrive: the program still sees press, release, press, release.
TEST_F(SdlTest, ButtonEventsArrivingTogetherAreEachSeenByThePolls) {
    SetBackend(MakeWindowBackend(HostOptions{}));
    EnterGraphicsMode();
    SDL_Window* window = KyrelWindow();
    ASSERT_NE(window, nullptr);
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event button{};
        button.type = type;
        button.button.windowID = SDL_GetWindowID(window);
        button.button.button = SDL_BUTTON_LEFT;
        button.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&button);
    }
    std::vector<int> seen{0};
    const Uint64 end = SDL_GetTicks64() + 2000;
    while (seen.size() < 5 && SDL_GetTicks64() < end) {
        ReadKey();
        if (TheInput().Buttons != seen.back()) seen.push_back(TheInput().Buttons);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 0, 1, 0}));
    SetBackend(nullptr);
}

// Whether the thread sleeps (its state in /proc is S).
bool Sleeping(long thread) {
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t name = text.rfind(')');
    return name != std::string::npos && name + 2 < text.size() && text[name + 2] == 'S';
}

// A termination signal that arrives while the idle window waits for its next event ends
// the wait at once, however far off the loop's timer is: SDL's own wait would go on after
// the signal. The signal comes to the program's thread, as a kill of the process does.
TEST_F(SdlTest, ATerminationSignalEndsTheWaitOfAnIdleWindow) {
    InstallTerminationHandlers();
    SetBackend(MakeWindowBackend(HostOptions{}));
    EnterGraphicsMode();
    PollAWhile();
    for (int i = 0; i < 10; ++i) {  // quiet polls whose timers are due at once
        SetPollTimer(1);
        ReadKey();
    }
    const long self = ::syscall(SYS_gettid);
    const pthread_t program = pthread_self();
    std::atomic<bool> waiting{false};
    std::thread signaller([&] {
        while (!waiting.load() || !Sleeping(self)) {
        }
        pthread_kill(program, SIGTERM);
    });
    constexpr int TenSeconds = 50'000;  // polls of 0.2 ms
    const auto start = std::chrono::steady_clock::now();
    int signal = 0;
    try {
        waiting = true;
        for (;;) {
            SetPollTimer(TenSeconds);
            ReadKey();
        }
    } catch (const Interrupted& stop) {
        signal = stop.Signal;
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    signaller.join();
    EXPECT_EQ(signal, SIGTERM);
    EXPECT_LT(waited, std::chrono::seconds(5)) << "the wait went on to the loop's timer";
    SetBackend(nullptr);
    ResetPlatform();
    for (const int s : {SIGTERM, SIGHUP, SIGINT}) ::signal(s, SIG_DFL);
}

// --- The pointer -------------------------------------------------------------------------

// The composed frame around (x1, y1)-(x2, y2): 'X' black, 'o' white, '.' anything else.
std::vector<std::string> FrameRows(const std::vector<uint32_t>& frame, int x1, int y1, int x2, int y2) {
    std::vector<std::string> rows;
    for (int y = y1; y <= y2; ++y) {
        std::string row;
        for (int x = x1; x <= x2; ++x) {
            const uint32_t p = frame[static_cast<size_t>(y) * ScreenWidth + static_cast<size_t>(x)];
            row += p == 0x000000 ? 'X' : p == 0xFFFFFF ? 'o' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(ComposeFrameTest, ThePointerIsLaidOverThePictureNeverIntoIt) {
    ResetPlatform();
    EnterGraphicsMode();
    FillRectangle(0, 0, 639, 479, 7);
    const auto before = TheScreen().Pixels;
    std::vector<uint32_t> frame(ScreenWidth * ScreenHeight);
    ComposeFrame(frame.data(), true, 100, 200);
    EXPECT_TRUE(TheScreen().Pixels == before);
    EXPECT_EQ(FrameRows(frame, 99, 199, 106, 206), (std::vector<std::string>{
                                                       "........",
                                                       ".X......",
                                                       ".XX.....",
                                                       ".XoX....",
                                                       ".XooX...",
                                                       ".XoooX..",
                                                       ".XooooX.",
                                                       ".XoooooX",
                                                   }));
    ComposeFrame(frame.data(), false, 100, 200);
    EXPECT_EQ(frame[200 * ScreenWidth + 100], 0xAAAAAAu);  // grey 42 of the standard palette
}

TEST(ComposeFrameTest, APointerAtTheScreenEdgeIsCut) {
    ResetPlatform();
    FillRectangle(0, 0, 639, 479, 7);
    std::vector<uint32_t> frame(ScreenWidth * ScreenHeight);
    ComposeFrame(frame.data(), true, 636, 476);  // must not write beyond the frame
    EXPECT_EQ(FrameRows(frame, 636, 476, 639, 479), (std::vector<std::string>{"X...", "XX..", "XoX.", "XooX"}));
}

}  // namespace
#endif
