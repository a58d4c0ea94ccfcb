// Mouse and keyboard. The mouse is reached through the int 33h driver interface; the
// library keeps no pointer state of its own beyond whether a driver is there: the
// driver's hide counter is what makes nested HideMouse / ShowMouse pairs work.
#include "window_library/input.h"

#include <cstdint>

#include "platform/platform.h"
#include "window_library/screen.h"

namespace {

// Driver function numbers (AX) of int 33h.
constexpr uint16_t ResetDriver = 0;
constexpr uint16_t ShowPointer = 1;
constexpr uint16_t HidePointer = 2;
constexpr uint16_t ReadPositionAndButtons = 3;
constexpr uint16_t SetPointerPosition = 4;

// The byte of a bare IRET: what an empty interrupt vector usually points to.
constexpr uint8_t BareIret = 0xCF;

bool DriverUsable() { return Library.MousePresent && Library.MouseProbed; }

platform::MouseRegisters CallDriver(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
    platform::MouseRegisters registers;
    registers.AX = function;
    registers.CX = cx;
    registers.DX = dx;
    platform::MouseInterrupt(registers);
    return registers;
}

}  // namespace

// The detection runs once a run: a vector of 0:0 or one pointing to a bare IRET means no
// driver, and otherwise the first reset decides (an installed driver answers AX = FFFFh).
// Later calls with a driver reset it again (pointer hidden and centred); later calls
// without one do nothing.
void InitMouse() {
    if (!Library.MouseProbed) {
        const platform::InterruptVector vector = platform::ReadMouseVector();
        if ((vector.Segment == 0 && vector.Offset == 0) || vector.FirstByte == BareIret) {
            Library.MousePresent = false;
            Library.MouseProbed = true;
        }
    }
    if (Library.MousePresent || !Library.MouseProbed) {
        const bool probedBefore = Library.MouseProbed;
        const platform::MouseRegisters answer = CallDriver(ResetDriver);
        if (!probedBefore) {
            Library.MousePresent = answer.AX != 0;
            Library.MouseProbed = true;
        }
    }
}

void ShowMouse() {
    if (DriverUsable()) CallDriver(ShowPointer);
}

void HideMouse() {
    if (DriverUsable()) CallDriver(HidePointer);
}

// The registers are 16-bit words that the program keeps in signed 16-bit variables.
void ReadMouse(int& x, int& y, int& buttons) {
    if (!DriverUsable()) return;
    const platform::MouseRegisters answer = CallDriver(ReadPositionAndButtons);
    buttons = static_cast<int16_t>(answer.BX);
    x = static_cast<int16_t>(answer.CX);
    y = static_cast<int16_t>(answer.DX);
}

void SetMousePosition(int x, int y) {
    if (DriverUsable()) CallDriver(SetPointerPosition, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
}

std::string ReadKey() { return platform::ReadKey(); }

void EmptyKeyboardBuffer() {
    while (!ReadKey().empty()) {
    }
}

char HotKeyLetter(const std::string& text) {
    const size_t mark = text.find('&');
    if (mark == std::string::npos || mark + 1 >= text.size()) return 0;
    const char c = text[mark + 1];
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string WithoutHotKey(const std::string& text) {
    std::string plain;
    for (const char c : text)
        if (c != '&') plain += c;
    return plain;
}

std::string AltKeyOf(const std::string& text) {
    // The letter keys of the three rows of the keyboard, with the scan codes of their
    // first keys (Q 16, A 30, Z 44).
    static constexpr struct {
        const char* Letters;
        int FirstCode;
    } Rows[] = {{"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}};
    const char letter = HotKeyLetter(text);
    if (letter == 0) return {};
    for (const auto& row : Rows)
        for (int i = 0; row.Letters[i] != 0; ++i)
            if (row.Letters[i] == letter) return Keys::Extended(row.FirstCode + i);
    return {};
}
