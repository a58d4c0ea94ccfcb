// The int 33h mouse driver as the program saw it on DOS.
//
// The program finds the driver by reading interrupt vector 33h and then talks to it
// through functions 0 to 4. What the emulated machine looks like is chosen by
// ConfigureMouseDriver: a working driver (the default), no vector at all, a vector that
// points to a bare IRET (what DOS leaves when no driver was loaded), or a driver whose
// reset answers "not installed". Without a working driver the interrupt changes no
// register, as a call into an IRET would.
//
// The driver keeps the hide counter: reset sets it to -1 (pointer hidden), function 1
// raises it but never above 0, function 2 lowers it without limit; the pointer shows
// while it is 0. Position and buttons live in the input state the backends fill.
#include <algorithm>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace platform {
namespace {

struct MouseDriver {
    MouseDriverSetup Setup = MouseDriverSetup::Installed;
    int HideCounter = -1;
    uint64_t PointerPlaced = 0;
};
MouseDriver driver;

// Where the vector points in each setup. The segments are those of a driver loaded high
// and of the BIOS; the first byte of a real driver's entry is a short jump.
constexpr InterruptVector DriverVector{0xC800, 0x0123, 0xEB};
constexpr InterruptVector IretVector{0xF000, 0xFF53, 0xCF};

void PlacePointer(int x, int y) {
    TheInput().MouseX = std::clamp(x, 0, ScreenWidth - 1);
    TheInput().MouseY = std::clamp(y, 0, ScreenHeight - 1);
    ++driver.PointerPlaced;
}

}  // namespace

namespace internal {

void ResetMouse() {
    driver = MouseDriver{};
    PlacePointer(ScreenWidth / 2, ScreenHeight / 2);
}

bool PointerVisible() {
    return driver.Setup == MouseDriverSetup::Installed && driver.HideCounter == 0;
}

uint64_t PointerPlacedCount() { return driver.PointerPlaced; }

}  // namespace internal

InterruptVector ReadMouseVector() {
    switch (driver.Setup) {
    case MouseDriverSetup::NoVector:
        return {};
    case MouseDriverSetup::IretVector:
        return IretVector;
    case MouseDriverSetup::Installed:
    case MouseDriverSetup::ResetFails:
        break;
    }
    return DriverVector;
}

void MouseInterrupt(MouseRegisters& registers) {
    // A failing driver answers its reset with AX unchanged at 0 ("no mouse") and does
    // nothing else; without a driver nothing answers at all.
    if (driver.Setup != MouseDriverSetup::Installed) return;
    switch (registers.AX) {
    case 0:  // reset
        registers.AX = 0xFFFF;
        registers.BX = 2;  // two buttons
        driver.HideCounter = -1;
        PlacePointer(ScreenWidth / 2, ScreenHeight / 2);
        break;
    case 1:  // show
        if (driver.HideCounter < 0) ++driver.HideCounter;
        break;
    case 2:  // hide
        --driver.HideCounter;
        break;
    case 3: {  // position and buttons
        const InputState& input = TheInput();
        registers.BX = static_cast<uint16_t>(input.Buttons & 7);
        registers.CX = static_cast<uint16_t>(input.MouseX);
        registers.DX = static_cast<uint16_t>(input.MouseY);
        break;
    }
    case 4:  // set position; the driver keeps the pointer on the screen
        PlacePointer(static_cast<int16_t>(registers.CX), static_cast<int16_t>(registers.DX));
        break;
    default:
        break;
    }
}

void ConfigureMouseDriver(MouseDriverSetup setup) {
    internal::ResetMouse();
    driver.Setup = setup;
}

int MouseHideCounter() { return driver.HideCounter; }

}  // namespace platform
