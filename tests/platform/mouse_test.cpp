// The int 33h mouse driver: its setups, the hide counter, position and buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"

using namespace platform;

namespace {

// Makes one driver call with fresh registers: the function number goes in AX, and CX and DX carry
// the position where one is needed. The registers come back as the driver left them.
MouseRegisters Call(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
    MouseRegisters r;
    r.AX = function;
    r.CX = cx;
    r.DX = dx;
    MouseInterrupt(r);
    return r;
}

class MouseTest : public ::testing::Test {
protected:
    // Driver setup, counter and pointer last from one test to the next, so each test starts from a
    // platform reset.
    void SetUp() override { ResetPlatform(); }
};

TEST_F(MouseTest, ResetAnswersInstalledHidesThePointerAndCentresIt) {
    // The pointer is first shown and moved to 10, 20, so the reset has something to undo. The
    // centre of the 640 by 480 screen is 320, 240.
    Call(1);
    Call(4, 10, 20);
    const MouseRegisters reset = Call(0);
    EXPECT_EQ(reset.AX, 0xFFFF);
    EXPECT_EQ(MouseHideCounter(), -1);
    const MouseRegisters read = Call(3);
    EXPECT_EQ(read.CX, 320);
    EXPECT_EQ(read.DX, 240);
}

TEST_F(MouseTest, TheHideCounterNestsAndNeverRisesAboveZero) {
    struct Step {
        uint16_t Function;
        int Counter;
    };
    // Each row is a call and the counter expected after it. From 0, two hides give -2, so one show
    // gives -1 and the pointer is still hidden; only the next show reaches 0.
    const std::vector<Step> steps = {
        {0, -1}, {1, 0},  {1, 0},  // a show while visible keeps it visible
        {2, -1}, {2, -2}, {1, -1},  // hide, hide, show leaves it hidden
        {1, 0},  {2, -1}, {0, -1},  // a second reset hides it again
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        Call(steps[i].Function);
        EXPECT_EQ(MouseHideCounter(), steps[i].Counter) << "after step " << i;
    }
}

TEST_F(MouseTest, ReadGivesTheButtonBitsAndPositionOfTheInput) {
    TheInput().MouseX = 17;
    TheInput().MouseY = 401;
    // The sum is 15, and only the low three bits may come back, which gives 7 in BX.
    TheInput().Buttons = 1 | 2 | 4 | 8;  // a fourth bit is not a button of the driver
    const MouseRegisters r = Call(3);
    EXPECT_EQ(r.BX, 7);
    EXPECT_EQ(r.CX, 17);
    EXPECT_EQ(r.DX, 401);
}

TEST_F(MouseTest, SetPositionKeepsThePointerOnTheScreen) {
    // Valid positions run from 0 to 639 and from 0 to 479. The value -3 travels as 65533 in 16
    // bits, so the driver has to read it as signed: taken as unsigned it would land on the right
    // edge instead of at 0.
    const struct {
        int X, Y, ExpectedX, ExpectedY;
    } cases[] = {{1, 1, 1, 1}, {639, 479, 639, 479}, {700, 500, 639, 479}, {-3, -1, 0, 0}};
    for (const auto& c : cases) {
        Call(4, static_cast<uint16_t>(c.X), static_cast<uint16_t>(c.Y));
        EXPECT_EQ(TheInput().MouseX, c.ExpectedX) << c.X;
        EXPECT_EQ(TheInput().MouseY, c.ExpectedY) << c.Y;
    }
}

TEST_F(MouseTest, EachDriverSetupShowsItselfAsTheDetectionExpects) {
    // A zero vector, or one whose first byte is 0xCF (the IRET instruction), already shows that no
    // driver is there. ResetFails looks just like an installed driver until function 0 answers 0
    // instead of 0xFFFF.
    const struct {
        MouseDriverSetup Setup;
        bool VectorZero;
        uint8_t FirstByte;
        uint16_t ResetAX;
    } cases[] = {
        {MouseDriverSetup::Installed, false, 0xEB, 0xFFFF},
        {MouseDriverSetup::NoVector, true, 0x00, 0},
        {MouseDriverSetup::IretVector, false, 0xCF, 0},
        {MouseDriverSetup::ResetFails, false, 0xEB, 0},
    };
    for (const auto& c : cases) {
        ConfigureMouseDriver(c.Setup);
        const InterruptVector v = ReadMouseVector();
        EXPECT_EQ(v.Segment == 0 && v.Offset == 0, c.VectorZero);
        EXPECT_EQ(v.FirstByte, c.FirstByte);
        EXPECT_EQ(Call(0).AX, c.ResetAX);
    }
}

TEST_F(MouseTest, WithoutAWorkingDriverNoFunctionChangesAnything) {
    for (MouseDriverSetup setup :
         {MouseDriverSetup::NoVector, MouseDriverSetup::IretVector, MouseDriverSetup::ResetFails}) {
        ConfigureMouseDriver(setup);
        TheInput().MouseX = 5;
        TheInput().MouseY = 6;
        TheInput().Buttons = 1;
        // The counter is compared with its own earlier value, since the test does not depend on
        // where a setup leaves it.
        const int counter = MouseHideCounter();
        Call(1);
        Call(1);
        EXPECT_EQ(MouseHideCounter(), counter);
        MouseRegisters read;
        read.AX = 3;
        // These marks show whether the driver wrote to a register. Call is not used here because
        // it offers no way to preset BX.
        read.BX = 0x1111;
        read.CX = 0x2222;
        read.DX = 0x3333;
        MouseInterrupt(read);
        EXPECT_EQ(read.BX, 0x1111);
        EXPECT_EQ(read.CX, 0x2222);
        EXPECT_EQ(read.DX, 0x3333);
        Call(4, 100, 100);
        EXPECT_EQ(TheInput().MouseX, 5);
    }
}

TEST_F(MouseTest, ResetPlatformInstallsAFreshDriver) {
    // The test leaves the working setup first, so the checks below fail if ResetPlatform keeps an
    // earlier choice of driver.
    ConfigureMouseDriver(MouseDriverSetup::NoVector);
    ResetPlatform();
    EXPECT_EQ(ReadMouseVector().FirstByte, 0xEB);
    EXPECT_EQ(MouseHideCounter(), -1);
    EXPECT_EQ(TheInput().MouseX, 320);
    EXPECT_EQ(TheInput().MouseY, 240);
}

}  // namespace
