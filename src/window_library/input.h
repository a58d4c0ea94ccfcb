// Mouse and keyboard, both polled. The mouse goes through the int 33h driver; while no
// driver is present every mouse operation does nothing at all.
#pragma once

#include <string>

void InitMouse();
void ShowMouse();
void HideMouse();
// Stores position and button bits (1 left, 2 right, 4 middle); leaves the variables
// unchanged while no driver is present.
void ReadMouse(int& x, int& y, int& buttons);
void SetMousePosition(int x, int y);

// Keeps the pointer hidden from the first pixel of a figure to its last. The driver's
// hide counter lets figures nest: a scroll bar draws its arrow plates through
// DrawFrame, and the pointer comes back only when the outermost figure is done.
class PointerHidden {
public:
    PointerHidden() { HideMouse(); }
    ~PointerHidden() { ShowMouse(); }
    PointerHidden(const PointerHidden&) = delete;
    PointerHidden& operator=(const PointerHidden&) = delete;
};

// Reads a key without waiting: "", one byte, or byte 0 and the scan code.
std::string ReadKey();
// Reads keys until none is waiting.
void EmptyKeyboardBuffer();

// Key texts the program reacts to.
namespace Keys {
inline const std::string Enter = "\r";
inline const std::string Esc = "\x1b";
inline const std::string Backspace = "\b";
inline const std::string Space = " ";
inline std::string Extended(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }
inline const std::string Up = Extended(72);
inline const std::string Down = Extended(80);
inline const std::string Left = Extended(75);
inline const std::string Right = Extended(77);
inline const std::string Home = Extended(71);
inline const std::string End = Extended(79);
inline const std::string Del = Extended(83);
inline const std::string PgUp = Extended(73);
inline const std::string PgDn = Extended(81);
inline const std::string Ins = Extended(82);
inline const std::string CtrlIns = Extended(146);
inline const std::string AltIns = Extended(162);
inline const std::string AltF = Extended(33);
inline const std::string AltO = Extended(24);
inline const std::string AltQuestion = Extended(130);
inline const std::string AltX = Extended(45);
inline const std::string AltS = Extended(31);
inline const std::string AltM = Extended(50);
inline const std::string AltA = Extended(30);
inline const std::string AltL = Extended(38);
inline const std::string AltP = Extended(25);
// Ctrl with a letter: the letter's control byte, as the BIOS gives it (Ctrl+F 6, Ctrl+Y 25,
// Ctrl+Z 26); the window gives Ctrl+Shift+Z as Ctrl+Y.
inline const std::string CtrlF = "\x06";
inline const std::string CtrlY = "\x19";
inline const std::string CtrlZ = "\x1a";
inline const std::string F3 = Extended(61);
// A typed character the program cannot hold (outside code page 437, or a control byte):
// the platform's UntypableKey, a code no BIOS key has.
inline const std::string Untypable = Extended(255);
}  // namespace Keys

// The hot-key letter of a text: the letter after its first "&", in upper case (a to z
// only change), or 0 when it has none.
char HotKeyLetter(const std::string& text);
// The text without its hot-key marks, as a caption reads where it cannot be chosen.
std::string WithoutHotKey(const std::string& text);
// The key text that Alt with the hot-key letter of text delivers (byte 0 and the
// letter's BIOS scan code), or "" when the text has no hot-key letter A to Z. The main
// screen takes its Alt keys from its translated captions this way.
std::string AltKeyOf(const std::string& text);
