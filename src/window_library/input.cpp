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
