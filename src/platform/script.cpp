// The headless input script: a public interface of the program, used by its tests.
//
//   kyrel98 --headless --script FILE [program arguments]
//
// One command a line; blank lines and lines whose first non-blank is "#" are ignored.
//   key K          one key: a printable character, a key name (Enter Esc Backspace Tab
//                  Space Up Down Left Right Home End PgUp PgDn Ins Del Ctrl+Ins Alt+Ins
//                  Alt+<letter> Alt+? Ctrl+<letter> Ctrl+Shift+Z F1..F12), "0,NN" for an
//                  extended key, a decimal NN (two or three digits) for a byte
//   type TEXT      each character of the rest of the line as a key of its own
//   move X Y       pointer to (X, Y)
//   press [left|right]   a button down (left when omitted)
//   release        all buttons up
//   click X Y      move there and press left; release two polls later
//   rclick X Y     the same with the right button
//   idle N         N polls without input
//   shot FILE.png  the screen as a person sees it, 640 x 480 PNG (host path)
//   close          the window's close button: Esc, and a close request (TakeCloseRequest)
//
// Timing, counted in keyboard polls (calls of ReadKey): each command takes effect at one
// poll, and at least two polls pass before the next command, so a loop that reads the
// key and then the mouse sees every change. After the last command (and the release of
// a last click) 200 more polls pass; the next one ends the program with status 3, so a
// test whose program waits for input that never comes fails at once instead of hanging.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace platform {
namespace {

enum class Op { Key, Move, Press, Release, Click, Idle, Shot, Close };

struct Command {
    Op Kind;
    int Line;
    std::string Text;  // key text, or the file name of a shot
    int X = 0, Y = 0;  // pointer position of move and click
    int Button = 1;    // button bit of press and click: 1 left, 2 right
    int Count = 0;     // polls of idle
};

struct ScriptState {
    std::vector<Command> Commands;
    size_t Next = 0;
    int64_t Poll = 0;          // polls so far
    int64_t Due = 1;           // poll at which the next command takes effect
    int64_t ReleaseAt = 0;     // poll of a click's release, 0 when none is pending
    int64_t QuietFrom = 0;     // last poll with input; the end grace counts from it
};
ScriptState script;

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return std::string(s.substr(b, e - b));
}

[[noreturn]] void Bad(int line, const std::string& message) {
    throw std::invalid_argument("line " + std::to_string(line) + ": " + message);
}

bool ParseInt(std::string_view s, int& value) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    return ec == std::errc{} && ptr == end;
}

bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Extended(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

// BIOS scan codes of the letter keys, which is what Alt+letter delivers.
int LetterScanCode(char upper) {
    static constexpr char Row1[] = "QWERTYUIOP";  // 16..25
    static constexpr char Row2[] = "ASDFGHJKL";   // 30..38
    static constexpr char Row3[] = "ZXCVBNM";     // 44..50
    for (int i = 0; Row1[i]; ++i)
        if (Row1[i] == upper) return 16 + i;
    for (int i = 0; Row2[i]; ++i)
        if (Row2[i] == upper) return 30 + i;
    for (int i = 0; Row3[i]; ++i)
        if (Row3[i] == upper) return 44 + i;
    return 0;
}

std::string KeyFromName(const std::string& name, int line) {
    // A single character stands for itself.
    if (internal::Utf8Characters(name).size() == 1) {
        const int byte = internal::TypedCp437Byte(name);
        if (byte < 0)
            Bad(line, "'" + name + "' is not a printable character of code page 437");
        return std::string(1, static_cast<char>(byte));
    }
    struct Named {
        const char* Name;
        std::string Text;
    };
    static const Named names[] = {
        {"enter", "\r"},           {"esc", "\x1b"},          {"backspace", "\b"},
        {"tab", "\t"},             {"space", " "},           {"up", Extended(72)},
        {"down", Extended(80)},    {"left", Extended(75)},   {"right", Extended(77)},
        {"home", Extended(71)},    {"end", Extended(79)},    {"pgup", Extended(73)},
        {"pgdn", Extended(81)},    {"ins", Extended(82)},    {"del", Extended(83)},
        {"ctrl+ins", Extended(146)}, {"alt+ins", Extended(162)}, {"alt+?", Extended(130)},
        {"ctrl+shift+z", "\x19"},  // redo, as the window gives it: Ctrl+Y
        {"untypable", UntypableKey()},  // a typed character code page 437 lacks
        {"f1", Extended(59)},      {"f2", Extended(60)},     {"f3", Extended(61)},
        {"f4", Extended(62)},      {"f5", Extended(63)},     {"f6", Extended(64)},
        {"f7", Extended(65)},      {"f8", Extended(66)},     {"f9", Extended(67)},
        {"f10", Extended(68)},     {"f11", Extended(133)},   {"f12", Extended(134)},
    };
    const std::string lower = Lower(name);
    for (const Named& n : names)
        if (lower == n.Name) return n.Text;
    if (lower.size() == 5 && lower.compare(0, 4, "alt+") == 0) {
        const int scan = LetterScanCode(static_cast<char>(std::toupper(static_cast<unsigned char>(lower[4]))));
        if (scan != 0) return Extended(scan);
    }
    // Ctrl with a letter: its control byte (Ctrl+A 1 ... Ctrl+Z 26), as the BIOS gave it.
    if (lower.size() == 6 && lower.compare(0, 5, "ctrl+") == 0 && lower[5] >= 'a' && lower[5] <= 'z')
        return std::string(1, static_cast<char>(lower[5] - 'a' + 1));
    // Raw codes: "0,NN" an extended key, "NN" a byte.
    const size_t comma = name.find(',');
    int value = 0;
    if (comma != std::string::npos) {
        const std::string head = Trim(name.substr(0, comma)), tail = Trim(name.substr(comma + 1));
        if (head == "0" && AllDigits(tail) && ParseInt(tail, value) && value <= 255) return Extended(value);
        Bad(line, "'" + name + "' is not an extended key (0,NN with NN 0..255)");
    }
    if (AllDigits(name) && ParseInt(name, value)) {
        if (value < 1 || value > 255) Bad(line, "key byte " + name + " is not in 1..255");
        return std::string(1, static_cast<char>(value));
    }
    Bad(line, "unknown key '" + name + "'");
}

void ParsePosition(const std::string& args, int line, const char* command, Command& c) {
    const std::string text = Trim(args);
    const size_t blank = text.find_first_of(" \t");
    int x = 0, y = 0;
    if (blank == std::string::npos || !ParseInt(text.substr(0, blank), x) ||
        !ParseInt(Trim(text.substr(blank)), y))
        Bad(line, std::string(command) + " needs X and Y");
    if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight)
        Bad(line, std::string(command) + " position (" + std::to_string(x) + ", " + std::to_string(y) +
                      ") is off the 640 x 480 screen");
    c.X = x;
    c.Y = y;
}

std::vector<Command> Parse(const std::string& text) {
    std::vector<Command> commands;
    int lineNumber = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        const std::string trimmed = Trim(raw);
        if (trimmed.empty() || trimmed[0] == '#') {
            if (end == text.size()) break;
            continue;
        }
        // The command word, then its arguments. For "type" the text is everything after
        // the one blank that follows the word, blanks included.
        const size_t start = raw.find_first_not_of(" \t");
        size_t wordEnd = raw.find_first_of(" \t", start);
        if (wordEnd == std::string::npos) wordEnd = raw.size();
        const std::string word = Lower(raw.substr(start, wordEnd - start));
        const std::string rest = wordEnd < raw.size() ? raw.substr(wordEnd + 1) : std::string();
        const std::string args = Trim(rest);
        Command c{Op::Key, lineNumber, {}};
        if (word == "key") {
            if (args.empty()) Bad(lineNumber, "key needs a key");
            c.Text = KeyFromName(args, lineNumber);
            commands.push_back(c);
        } else if (word == "type") {
            if (rest.empty()) Bad(lineNumber, "type needs a text");
            for (const std::string& ch : internal::Utf8Characters(rest)) {
                const int byte = internal::TypedCp437Byte(ch);
                if (byte < 0)
                    Bad(lineNumber, "'" + ch + "' is not a printable character of code page 437");
                c.Text = std::string(1, static_cast<char>(byte));
                commands.push_back(c);
            }
        } else if (word == "move" || word == "click" || word == "rclick") {
            ParsePosition(args, lineNumber, word.c_str(), c);
            c.Kind = word == "move" ? Op::Move : Op::Click;
            c.Button = word == "rclick" ? 2 : 1;
            commands.push_back(c);
        } else if (word == "press") {
            const std::string button = Lower(args);
            if (button.empty() || button == "left")
                c.Button = 1;
            else if (button == "right")
                c.Button = 2;
            else
                Bad(lineNumber, "press takes left or right, not '" + args + "'");
            c.Kind = Op::Press;
            commands.push_back(c);
        } else if (word == "close") {
            if (!args.empty()) Bad(lineNumber, "close takes no argument");
            c.Kind = Op::Close;
            commands.push_back(c);
        } else if (word == "release") {
            if (!args.empty()) Bad(lineNumber, "release takes no argument");
            c.Kind = Op::Release;
            commands.push_back(c);
        } else if (word == "idle") {
            // The ceiling keeps a slip of the finger from stalling a test run for hours.
            constexpr int LongestIdle = 100'000'000;
            if (!AllDigits(args)) Bad(lineNumber, "idle needs a number of polls");
            if (!ParseInt(args, c.Count) || c.Count > LongestIdle)
                Bad(lineNumber, "idle takes at most " + std::to_string(LongestIdle) + " polls, not " + args);
            c.Kind = Op::Idle;
            commands.push_back(c);
        } else if (word == "shot") {
            if (args.empty()) Bad(lineNumber, "shot needs a file name");
            c.Kind = Op::Shot;
            c.Text = args;
            commands.push_back(c);
        } else {
            Bad(lineNumber, "unknown command '" + raw.substr(start, wordEnd - start) + "'");
        }
        if (end == text.size()) break;
    }
    return commands;
}

void Execute(const Command& c) {
    InputState& input = TheInput();
    const int64_t now = script.Poll;
    int64_t lastInput = now;
    int64_t gap = internal::ScriptPollsBetweenCommands;
    switch (c.Kind) {
    case Op::Key:
        QueueKey(c.Text);
        break;
    case Op::Move:
        input.MouseX = c.X;
        input.MouseY = c.Y;
        break;
    case Op::Press:
        input.Buttons |= c.Button;
        break;
    case Op::Release:
        input.Buttons = 0;
        break;
    case Op::Close:
        internal::RequestClose();
        break;
    case Op::Click:
        input.MouseX = c.X;
        input.MouseY = c.Y;
        input.Buttons = c.Button;
        script.ReleaseAt = now + 2;
        lastInput = script.ReleaseAt;
        gap += 2;
        break;
    case Op::Idle:
        gap = std::max<int64_t>(gap, c.Count);
        lastInput = now + c.Count;
        break;
    case Op::Shot:
        try {
            SaveScreenshot(c.Text);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "script line %d: %s\n", c.Line, e.what());
            throw ProgramEnd{2};
        }
        break;
    }
    script.QuietFrom = lastInput;
    script.Due = now + gap + 1;
}

}  // namespace

namespace internal {

int TypedCp437Byte(std::string_view utf8Character) {
    const std::string byte = Utf8ToCp437(utf8Character);
    if (byte.size() != 1) return -1;
    if (byte[0] == '?' && utf8Character != "?") return -1;
    const auto value = static_cast<unsigned char>(byte[0]);
    return value < 0x20 || value == 0x7F ? -1 : value;
}

std::vector<std::string> Utf8Characters(std::string_view text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        length = std::min(length, text.size() - i);
        out.emplace_back(text.substr(i, length));
        i += length;
    }
    return out;
}

void ResetScript() { script = ScriptState{}; }

void AdvanceScript() {
    ++script.Poll;
    if (script.ReleaseAt != 0 && script.Poll >= script.ReleaseAt) {
        TheInput().Buttons = 0;
        script.ReleaseAt = 0;
    }
    if (script.Next < script.Commands.size()) {
        if (script.Poll >= script.Due) Execute(script.Commands[script.Next++]);
        return;
    }
    if (script.ReleaseAt == 0 && script.Poll > script.QuietFrom + ScriptEndGracePolls)
        throw ProgramEnd{3};
}

}  // namespace internal

void LoadScript(const std::string& scriptText) {
    std::vector<Command> commands = Parse(scriptText);
    internal::ResetScript();
    script.Commands = std::move(commands);
}

bool ScriptFinished() {
    return script.Next >= script.Commands.size() && script.ReleaseAt == 0;
}

}  // namespace platform
