// The ship list fixture of the data layer's tests with the screen as start-up leaves it:
// a fresh window library, graphics mode, the default scheme, the mouse. For the editor's
// rooms around the data layer (the save, the export, the pictures).
#pragma once

#include "platform/platform.h"
#include "shiplist/list_fixture.h"
#include "window_library/input.h"
#include "window_library/screen.h"

namespace fixture {

class ScreenListTest : public ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        ResetLibraryState();
        platform::EnterGraphicsMode();
        SetDefaultColourScheme();
        SetLanguage(1);
        InitMouse();
    }
};

}  // namespace fixture
