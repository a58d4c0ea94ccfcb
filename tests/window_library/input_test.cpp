// Mouse and keyboard: the detection of the driver (present / probed), the no-op rule
// without a driver, the driver's hide counter through ShowMouse / HideMouse, reading
// and placing the pointer, and key texts.
#include "window_library/input.h"

#include <gtest/gtest.h>

#include "platform/host.h"
#include "platform/platform.h"
#include "window_library/screen.h"

namespace {

// Each test sets up the simulated driver, pointer or key queue through the platform layer, calls
// the library, then checks the result from both sides: the variables handed back and the
// platform's own hide counter and pointer record. The fixture resets platform and library but
// leaves InitMouse to the tests, because the state before it is tested too. A driver setup must be
// configured before the first InitMouse, whose finding stays in Library until ResetLibraryState.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetPlatform();
        ResetLibraryState();
    }
};

struct DriverCase {
    platform::MouseDriverSetup Setup;
    bool Present;
};

TEST_F(InputTest, InitMouseFindsOnlyAWorkingDriver) {
    using Setup = platform::MouseDriverSetup;
    const DriverCase cases[] = {{Setup::Installed, true},
                                {Setup::NoVector, false},
                                {Setup::IretVector, false},
                                {Setup::ResetFails, false}};
    for (const DriverCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Setup));
        // Forgets the previous case's finding; otherwise the first case, a working driver, would
        // settle the answer for the other three.
        ResetLibraryState();
        platform::ConfigureMouseDriver(c.Setup);
        // Off centre on purpose: a reset shows as a move to (320, 240), and without a driver (200,
        // 100) must survive both InitMouse and SetMousePosition.
        platform::TheInput() = {200, 100, 1};
        InitMouse();
        EXPECT_TRUE(Library.MouseProbed);
        EXPECT_EQ(Library.MousePresent, c.Present);

        // Without a driver every operation does nothing; the caller's variables stay.
        int x = -5, y = -6, buttons = -7;
        // Read before SetMousePosition, so a present driver still reports the centre and not (1,
        // 1).
        ReadMouse(x, y, buttons);
        ShowMouse();
        SetMousePosition(1, 1);
        if (c.Present) {
            EXPECT_EQ(x, 320);  // the reset centres the pointer
            EXPECT_EQ(y, 240);
            EXPECT_EQ(buttons, 1);
            EXPECT_EQ(platform::MouseHideCounter(), 0);
            EXPECT_EQ(platform::TheInput().MouseX, 1);
            EXPECT_EQ(platform::TheInput().MouseY, 1);
        } else {
            EXPECT_EQ(x, -5);
            EXPECT_EQ(y, -6);
            EXPECT_EQ(buttons, -7);
            EXPECT_EQ(platform::TheInput().MouseX, 200);
            EXPECT_EQ(platform::TheInput().MouseY, 100);
        }
    }
}

TEST_F(InputTest, SecondInitMouseResetsAPresentDriverAgain) {
    InitMouse();
    ShowMouse();
    // Moves off the centre, so that the reading after the second InitMouse can only come from a
    // new reset.
    SetMousePosition(10, 20);
    ASSERT_EQ(platform::MouseHideCounter(), 0);
    InitMouse();
    EXPECT_EQ(platform::MouseHideCounter(), -1);  // hidden until the next show
    int x = 0, y = 0, buttons = 0;
    ReadMouse(x, y, buttons);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
    ShowMouse();
    EXPECT_EQ(platform::MouseHideCounter(), 0);
}

// The detection runs once a run: a driver that turns up later is never used.
TEST_F(InputTest, SecondInitMouseWithoutADriverDoesNothing) {
    platform::ConfigureMouseDriver(platform::MouseDriverSetup::NoVector);
    InitMouse();
    platform::ConfigureMouseDriver(platform::MouseDriverSetup::Installed);
    InitMouse();
    EXPECT_FALSE(Library.MousePresent);
    ShowMouse();
    // Still the starting value: with a driver in use, ShowMouse would have raised it to 0.
    EXPECT_EQ(platform::MouseHideCounter(), -1);
    int x = 7, y = 8, buttons = 9;
    ReadMouse(x, y, buttons);
    EXPECT_EQ(x + y + buttons, 24);
}

TEST_F(InputTest, NothingBeforeInitMouse) {
    int x = 3, y = 4, buttons = 5;
    ReadMouse(x, y, buttons);
    ShowMouse();
    EXPECT_EQ(platform::MouseHideCounter(), -1);
    // Each variable has its own decimal digit, 3, 4 and 5, so swapped values would fail as well as
    // changed ones.
    EXPECT_EQ(x * 100 + y * 10 + buttons, 345);
}

TEST_F(InputTest, HideAndShowNestThroughTheDriversCounter) {
    InitMouse();
    EXPECT_EQ(platform::MouseHideCounter(), -1);  // the reset hides the pointer
    ShowMouse();
    EXPECT_EQ(platform::MouseHideCounter(), 0);
    HideMouse();
    // The second hide takes the counter from -1 to -2, so the single show after it reaches only
    // -1.
    HideMouse();
    ShowMouse();
    EXPECT_EQ(platform::MouseHideCounter(), -1);  // still hidden
    ShowMouse();
    EXPECT_EQ(platform::MouseHideCounter(), 0);  // visible
    ShowMouse();
    // If this show counted up to 1, the hide below would leave 0 and the pointer would stay
    // visible.
    EXPECT_EQ(platform::MouseHideCounter(), 0);  // never above 0
    HideMouse();
    EXPECT_EQ(platform::MouseHideCounter(), -1);  // one hide hides it again
}

TEST_F(InputTest, ReadMouseReportsPositionAndButtonBits) {
    InitMouse();
    const int buttonSets[] = {0, 1, 2, 3, 4, 7};
    for (const int bits : buttonSets) {
        // Set after InitMouse, whose reset would move the pointer back to the centre. (639, 479)
        // is the last pixel of the screen.
        platform::TheInput() = {639, 479, bits};
        int x = 0, y = 0, buttons = -1;
        ReadMouse(x, y, buttons);
        EXPECT_EQ(x, 639);
        EXPECT_EQ(y, 479);
        EXPECT_EQ(buttons, bits);
    }
}

TEST_F(InputTest, KeysAreReadWithoutWaiting) {
    EXPECT_EQ(ReadKey(), "");
    platform::QueueKey("a");
    platform::QueueKey(Keys::Up);
    platform::QueueKey(Keys::Enter);
    EXPECT_EQ(ReadKey(), "a");
    const std::string up = ReadKey();
    // An extended key is a zero character followed by its scan code, so the length is checked
    // before either character is indexed.
    ASSERT_EQ(up.size(), 2u);
    EXPECT_EQ(up[0], '\0');
    EXPECT_EQ(up[1], 72);
    EXPECT_EQ(ReadKey(), "\r");
    EXPECT_EQ(ReadKey(), "");
}

TEST_F(InputTest, EmptyKeyboardBufferDropsWaitingKeys) {
    platform::QueueKey("x");
    platform::QueueKey(Keys::AltX);
    platform::QueueKey(Keys::Esc);
    EmptyKeyboardBuffer();
    // A single key left of the three would make this non-empty.
    EXPECT_EQ(ReadKey(), "");
}

}  // namespace
