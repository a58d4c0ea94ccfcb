// The input box driven through the headless script: layout by the number of prompt
// lines, the ways of confirming and cancelling, the press that slides between elements,
// the line editor, the scrolled view of a long default and the blinking cursor.
#include "window_library/input_box.h"

#include <gtest/gtest.h>

#include "platform/host.h"
#include "platform/platform.h"
#include "support/screen_probe.h"
#include "window_library/input.h"
#include "window_library/screen.h"

namespace {

constexpr int Background = 6;

class InputBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetPlatform();
        ResetLibraryState();
        SetUpScreen();
        InitMouse();
        platform::FillRectangle(0, 0, 639, 479, Background);
    }
};

std::string Ask(const std::string& script, const std::string& initial, const std::string& prompt = "Nome") {
    platform::LoadScript(script);
    try {
        return InputBox("Titolo", prompt, initial, 0);
    } catch (const platform::ProgramEnd& end) {
        ADD_FAILURE() << "the box did not close; status " << end.Status;
        return "<still open>";
    }
}

// With a one-line prompt: field at y 170, buttons at y 200.
const std::string OverOk = Move(382, 211);
const std::string OverCancel = Move(476, 211);
const std::string OverCloseBox = Move(527, 112);
const std::string OverField = Move(300, 178);
const std::string ClickField = Click(300, 178);

}  // namespace

TEST_F(InputBoxTest, LayoutFollowsTheNumberOfPromptLines) {
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        SetUp();
        const std::string prompt = n == 1 ? "Nome" : n == 2 ? "Nome|Nome" : "Nome||Nome";
        Ask("key Esc\n", "", prompt);
        const int field = 15 * n + 155, buttons = 15 * n + 185, bottom = 100 + 15 * n + 120;
        // Field: shadow, outer edge, sixteen rows of light inside, control face, light.
        EXPECT_EQ(Column(200, field - 1, 22), "780" + std::string(16, 'F') + "7F7");
        // A plate's left part: light top, face, shadow bottom, outer edge one past.
        EXPECT_EQ(Column(345, buttons - 1, 26), "7F" + std::string(21, '7') + "807");
        EXPECT_EQ(Column(440, buttons - 1, 26), "7F" + std::string(21, '7') + "807");
        // The window's bottom edge: a one-line prompt gives 135 pixels.
        EXPECT_EQ(Column(345, bottom - 2, 4), "7806");
        EXPECT_EQ(Row(539, 150, 3), "806");
    }
}

TEST_F(InputBoxTest, ConfirmingAndCancelling) {
    struct Case {
        const char* Name;
        std::string Script;
        std::string Expected;
    };
    const Case cases[] = {
        {"Enter keeps the default", "key Enter\n", "abc"},
        {"Esc cancels", "key Esc\n", ""},
        {"Esc after editing cancels", "type xyz\nkey Esc\n", ""},
        {"close box", Click(527, 112), ""},
        {"Annulla", Click(476, 211), ""},
        {"Ok", Click(382, 211), "abc"},
        {"press Ok, slide onto Annulla", OverOk + "press\n" + OverCancel + "release\n", ""},
        {"press Annulla, slide onto Ok", OverCancel + "press\n" + OverOk + "release\n", "abc"},
        {"press Ok, slide into the gap", OverOk + "press\n" + Move(430, 211) + "release\ntype x\nkey Enter\n", "abcx"},
        {"press Ok, slide onto the title", OverOk + "press\n" + Move(300, 110) + "release\ntype x\nkey Enter\n",
         "abcx"},
        {"press Ok, slide away", OverOk + "press\n" + Move(50, 400) + "release\ntype x\nkey Enter\n", "abcx"},
        {"press the close box, slide onto Ok", OverCloseBox + "press\n" + OverOk + "release\n", "abc"},
        {"press Ok, slide onto the close box", OverOk + "press\n" + OverCloseBox + "release\n", ""},
        {"press the field, slide onto Ok", OverField + "press\n" + OverOk + "release\n", "abc"},
        {"right click on Annulla", "rclick 476 211\ntype x\nkey Enter\n", "abcx"},
        {"arriving on Ok with the button held", Move(50, 400) + "press\n" + OverOk + "release\n", "abc"},
        {"release on Ok without a press", Move(50, 400) + "press\nrelease\n" + OverOk + "release\ntype x\nkey Enter\n",
         "abcx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        EXPECT_EQ(Ask(c.Script, "abc"), c.Expected);
    }
}

TEST_F(InputBoxTest, EdgesOfTheElements) {
    // A click, then "x" typed and Enter: Ok gives the default, the cancelling elements an
    // empty text, the field (whose click selects) "x", and a miss "abcx".
    const std::string ok = "abc", cancel = "", field = "x", miss = "abcx";
    struct Case {
        int X, Y;
        std::string Expected;
    };
    const Case cases[] = {
        {339, 211, miss}, {340, 211, ok}, {425, 211, ok}, {426, 211, miss},          // Ok
        {433, 211, miss}, {434, 211, cancel}, {519, 211, cancel}, {520, 211, miss},  // Annulla
        {382, 199, miss}, {382, 200, ok}, {382, 222, ok}, {382, 223, miss},          // button band
        {519, 112, miss}, {520, 112, cancel}, {534, 112, cancel}, {535, 112, miss},  // close box
        {527, 102, miss}, {527, 103, cancel}, {527, 121, cancel}, {527, 122, miss},  // title band
        {120, 178, miss}, {121, 178, field}, {521, 178, field}, {522, 178, miss},    // field
        {300, 169, miss}, {300, 170, field}, {300, 189, field}, {300, 190, miss},    // field band
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
        SetUp();
        EXPECT_EQ(Ask(Click(c.X, c.Y) + "type x\nkey Enter\n", "abc"), c.Expected);
    }
}

TEST_F(InputBoxTest, PressedPlatesAreDrawnAndReleased) {
    // Ended by a key while the press is still held, the plate is seen as it was.
    Ask(OverOk + "press\nkey Esc\n", "");
    EXPECT_EQ(Row(350, 200, 1), "0");  // pressed: outer edge on top
    SetUp();
    Ask(OverOk + "press\n" + OverCancel + "key Esc\n", "");
    EXPECT_EQ(Row(350, 200, 1), "F");
    EXPECT_EQ(Row(450, 200, 1), "0");
    SetUp();
    Ask(OverCloseBox + "press\nkey Esc\n", "");
    EXPECT_EQ(Row(525, 105, 1), "0");
    SetUp();
    Ask(OverCloseBox + "press\n" + Move(300, 110) + "key Esc\n", "");
    EXPECT_EQ(Row(525, 105, 1), "F");
}

TEST_F(InputBoxTest, LineEditor) {
    struct Case {
        const char* Name;
        std::string Initial, Script, Expected;
    };
    const Case cases[] = {
        {"typing into an empty field", "", "type abc\nkey Enter\n", "abc"},
        {"a click selects, typing replaces", "abc", ClickField + "type a\nkey Enter\n", "a"},
        {"a second click deselects", "abc", ClickField + ClickField + "type d\nkey Enter\n", "abcd"},
        {"Backspace clears a selection", "abc", ClickField + "key Backspace\nkey Enter\n", ""},
        {"Del clears a selection", "abc", ClickField + "key Del\nkey Enter\n", ""},
        {"Left drops the selection", "abc", ClickField + "key Left\ntype x\nkey Enter\n", "abxc"},
        {"Home drops the selection", "abc", ClickField + "key Home\ntype x\nkey Enter\n", "xabc"},
        {"Del at the end does nothing", "abc", "key Del\nkey Enter\n", "abc"},
        {"Backspace at the start does nothing", "abc", "key Home\nkey Backspace\nkey Enter\n", "abc"},
        {"Del removes right of the cursor", "abc", "key Left\nkey Left\nkey Del\nkey Enter\n", "ac"},
        {"Backspace removes left of the cursor", "abc", "key Left\nkey Backspace\nkey Enter\n", "ac"},
        {"Home then Right", "abc", "key Home\nkey Right\ntype x\nkey Enter\n", "axbc"},
        {"Right stops at the end", "abc", "key Right\nkey Right\ntype x\nkey Enter\n", "abcx"},
        {"Left stops at the start", "abc", "key Home\nkey Left\ntype x\nkey Enter\n", "xabc"},
        {"End after Home", "abc", "key Home\nkey End\ntype x\nkey Enter\n", "abcx"},
        {"keys on an empty field", "", "key Backspace\nkey Del\nkey Left\nkey Enter\n", ""},
        {"blanks and signs are typed", "", "type a b~!\nkey Enter\n", "a b~!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        EXPECT_EQ(Ask(c.Script, c.Initial), c.Expected);
    }
}

TEST_F(InputBoxTest, AccentsControlBytesAndOtherKeysCannotBeTyped) {
    for (const std::string& key : {std::string("\x85"), std::string("\xF8"), std::string("\x7F"), std::string("\x01"),
                                  std::string("\t"), Keys::Up, Keys::Down, Keys::PgUp, Keys::Ins, Keys::Extended(59)})
        platform::QueueKey(key);
    EXPECT_EQ(Ask("key Enter\n", "abc"), "abc");
}

TEST_F(InputBoxTest, SelectionIsDrawnHighlighted) {
    Ask(ClickField + "key Esc\n", "abc");
    // "abc" is 20 pixels: the highlight box runs from 123 to 145 over the field's light.
    EXPECT_EQ(Row(121, 174, 28), "80" + std::string(23, '9') + "FFF");
    SetUp();
    Ask(ClickField + ClickField + "key Esc\n", "abc");
    EXPECT_EQ(Row(121, 174, 28), "80" + std::string(26, 'F'));
}

TEST_F(InputBoxTest, LongDefaultShowsItsEnd) {
    // "E" and 45 "A": 412 pixels. With the cursor at the end the view holds the last 43
    // "A" (387 pixels) and starts with an "A" at 124; Home shows "E" and 42 "A".
    const std::string path = "E" + std::string(45, 'A');
    Ask("key Esc\n", path);
    // Row 6 of an "A": its apex at columns 4 and 5.
    EXPECT_EQ(Row(124, 176, 10), "FFFF00FFFF");
    EXPECT_EQ(Row(500, 176, 10), "FFFFFF00FF");  // the last "A", at pen 378
    SetUp();
    Ask("key Home\nkey Esc\n", path);
    EXPECT_EQ(Row(124, 176, 10), "F000000FFF");  // the top bar of the "E"
    SetUp();
    EXPECT_EQ(Ask("key Enter\n", path), path);
}

TEST_F(InputBoxTest, CursorBlinksByPasses) {
    struct Case {
        const char* Name;
        std::string Initial, Selection;
        int Passes, CursorX;
        std::string Expected;  // rows 172 to 187 of the cursor's column
    };
    const std::string on = "F" + std::string(14, '0') + "F", off = std::string(16, 'F');
    const std::string onSelected = "9" + std::string(14, 'E') + "9", offSelected = std::string(16, '9');
    const Case cases[] = {
        {"not yet", "", "", 2400, 124, off},
        {"on after 2500", "", "", 2600, 124, on},
        {"off after 5000", "", "", 5100, 124, off},
        {"on again after 7500", "", "", 7600, 124, on},
        {"after the text", "abc", "", 2600, 144, on},
        {"yellow over a selection", "abc", ClickField, 2600, 144, onSelected},
        {"erased in the highlight", "abc", ClickField, 5100, 144, offSelected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        Ask(c.Selection + "idle " + std::to_string(c.Passes) + "\nkey Esc\n", c.Initial);
        EXPECT_EQ(Column(c.CursorX, 172, 16), c.Expected);
    }
}
