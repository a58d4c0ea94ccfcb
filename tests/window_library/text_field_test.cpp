// The text field driven through the headless script: editing keys at the ends, the
// whole-text selection and the click that toggles it, the scrolled view of a long text
// and the blinking caret; and the view rule shared with the input box.
#include "window_library/text_field.h"

#include <gtest/gtest.h>

#include "platform/host.h"
#include "platform/platform.h"
#include "support/screen_probe.h"
#include "window_library/input.h"
#include "window_library/screen.h"

namespace {

constexpr int Background = 6;
// The field used throughout: well away from where the pointer starts.
constexpr int X = 40, Y = 50, W = 100, H = 19;

class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetPlatform();
        ResetLibraryState();
        SetUpScreen();
        InitMouse();
        platform::FillRectangle(0, 0, 639, 479, Background);
    }
};

std::string Edit(const std::string& script, const std::string& text, int h = H) {
    platform::LoadScript(script);
    try {
        return TextField(X, Y, W, h, text);
    } catch (const platform::ProgramEnd& end) {
        ADD_FAILURE() << "the field did not return; status " << end.Status;
        return "<still open>";
    }
}

const std::string ClickInside = Click(60, 58);

}  // namespace

TEST_F(TextFieldTest, Keys) {
    struct Case {
        const char* Name;
        std::string Text, Script, Expected;
    };
    const Case cases[] = {
        {"typing replaces the selected text", "12", "type 5\nkey Enter\n", "5"},
        {"Left drops the selection and moves the caret", "12", "key Left\ntype 5\nkey Enter\n", "152"},
        {"Backspace clears the selected text", "12", "key Backspace\nkey Enter\n", ""},
        {"Del clears the selected text", "12", "key Del\nkey Enter\n", ""},
        {"Esc returns the initial text", "12", "type 5\nkey Left\ntype 9\nkey Esc\n", "12"},
        {"Esc of an empty field", "", "type ab\nkey Esc\n", ""},
        {"an empty text starts at position 0", "", "type ab\nkey Enter\n", "ab"},
        {"Del at the end does nothing", "12", "key End\nkey Del\nkey Enter\n", "12"},
        {"Backspace at the start does nothing", "12", "key Home\nkey Backspace\nkey Enter\n", "12"},
        {"Del at the start", "12", "key Home\nkey Del\nkey Enter\n", "2"},
        {"Backspace in the middle", "abc", "key Left\nkey Backspace\nkey Enter\n", "ac"},
        {"Right stops at the end", "abc", "key Right\nkey Right\ntype d\nkey Enter\n", "abcd"},
        {"Left stops at the start", "abc", "key Home\nkey Left\ntype d\nkey Enter\n", "dabc"},
        {"End after Home", "abc", "key Home\nkey End\ntype d\nkey Enter\n", "abcd"},
        {"keys on an empty field", "", "key Backspace\nkey Del\nkey Left\nkey Right\nkey Enter\n", ""},
        {"a blank and signs", "", "type a b~!\nkey Enter\n", "a b~!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        EXPECT_EQ(Edit(c.Script, c.Text), c.Expected);
    }
}

TEST_F(TextFieldTest, OtherKeysAreIgnoredAndKeepTheSelection) {
    for (const std::string& key : {std::string("\x01"), std::string("\t"), std::string("\x7F"), std::string("\x85"),
                                  std::string("\xFF"), Keys::Ins, Keys::PgUp, Keys::PgDn, Keys::Up, Keys::Down,
                                  Keys::Extended(59)})
        platform::QueueKey(key);
    // Still selected afterwards: the typed digit replaces the whole text.
    EXPECT_EQ(Edit("type 5\nkey Enter\n", "12"), "5");
}

TEST_F(TextFieldTest, ClickTogglesTheSelection) {
    struct Case {
        const char* Name;
        std::string Script;
        std::string Expected;  // after typing 5 and Enter, starting from "12" selected
    };
    const Case cases[] = {
        {"one click deselects", ClickInside, "125"},
        {"two clicks select again", ClickInside + ClickInside, "5"},
        {"press inside, release outside, come back", Move(60, 58) + "press\n" + Move(300, 300) + "release\n" +
                                                         Move(60, 58),
         "125"},
        {"dragged in with the button held", Move(300, 300) + "press\n" + Move(60, 58) + "release\n", "125"},
        {"pressed and released outside", Click(300, 300), "5"},
        {"the far corner is inside", Click(X + W, Y + H), "125"},
        {"one pixel beyond is outside", Click(X + W + 1, Y + H), "5"},
        {"the right button does nothing", "rclick 60 58\n", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        EXPECT_EQ(Edit(c.Script + "type 5\nkey Enter\n", "12"), c.Expected);
    }
}

TEST_F(TextFieldTest, SelectedTextIsHighlighted) {
    // "EA" is 16 pixels: the highlight is DrawText's box from x + 2 to x + 20.
    Edit("key Enter\n", "EA");
    EXPECT_EQ(Row(X, Y + 4, 24), "80" + std::string(19, '9') + "FFF");
    // Row 10 of the glyphs: the E's middle bar and the A's sides and cross bar.
    EXPECT_EQ(Row(X + 3, Y + 10, 17), "9FFFFFF999F99F999");
    SetUp();
    Edit(ClickInside + "key Enter\n", "EA");
    EXPECT_EQ(Row(X, Y + 4, 24), "80" + std::string(22, 'F'));
    EXPECT_EQ(Row(X + 3, Y + 10, 17), "F000000FFF0FF0FFF");
}

TEST_F(TextFieldTest, EmptyTextLeavesTheFieldBlank) {
    Edit("key Enter\n", "");
    for (int y = Y + 2; y <= Y + H - 2; ++y) EXPECT_EQ(Row(X + 2, y, W - 4), std::string(W - 4, 'F')) << y;
}

TEST_F(TextFieldTest, LongTextScrollsAroundTheCaret) {
    // "E" and 11 "A" is 106 pixels in a field that shows 90. With the caret at the end
    // the view is the last ten "A"; Home shows the "E" and nine "A".
    const std::string text = "E" + std::string(11, 'A');
    Edit("key Enter\n", text);
    // Row 6: the apex of an "A" at columns 4 and 5, every 9 pixels.
    EXPECT_EQ(Row(X + 3, Y + 6, 18), "9999FF9999999FF999");
    EXPECT_EQ(Row(X + 3 + 81, Y + 6, 9), "9999FF999");  // the tenth and last "A"
    EXPECT_EQ(Row(X + 3 + 91, Y + 6, 4), "9FFF");        // the highlight ends at x + 94
    SetUp();
    Edit("key Home\nkey Enter\n", text);
    EXPECT_EQ(Row(X + 3, Y + 6, 18), "F000000FFFF00FFFFF");
    SetUp();
    EXPECT_EQ(Edit("key Home\nkey Enter\n", text), text);
}

TEST_F(TextFieldTest, HeightBelow19IsRaised) {
    Edit("key Enter\n", "", 8);
    // Interior light to y + 17, the frame's control face and light, then the background.
    EXPECT_EQ(Column(60, Y + 16, 5), "FF7F6");
}

TEST_F(TextFieldTest, CaretBlinksByPasses) {
    struct Case {
        const char* Name;
        std::string Text, Before;
        int Passes, CaretX;
        std::string Expected;  // rows y + 2 to y + 17 of the caret's column
    };
    const std::string on = "F" + std::string(14, '0') + "F", off = std::string(16, 'F');
    const std::string onSelected = "9" + std::string(14, 'E') + "9", offSelected = std::string(16, '9');
    const Case cases[] = {
        {"not yet", "", "", 2400, X + 3, off},
        {"on after 2500", "", "", 2600, X + 3, on},
        {"off after 5000", "", "", 5100, X + 3, off},
        {"yellow over the selection", "EA", "", 2600, X + 19, onSelected},
        {"erased in the highlight", "EA", "", 5100, X + 19, offSelected},
        {"after the text, not selected", "EA", "key Right\n", 2600, X + 19, on},
        {"after Home", "EA", "key Home\n", 2600, X + 3, on},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        Edit(c.Before + "idle " + std::to_string(c.Passes) + "\nkey Enter\n", c.Text);
        EXPECT_EQ(Column(c.CaretX, Y + 2, 16), c.Expected);
    }
}

TEST(VisibleTextTest, ViewAroundTheCaret) {
    // "W" is 12 pixels wide, "i" 2: widths stay easy to count.
    const std::string w40(40, 'W');
    struct Case {
        const char* Name;
        std::string Buffer;
        int Caret, Limit;
        std::string Shown;
        int First;
    };
    const Case cases[] = {
        {"fits: everything, whatever the caret", "WWW", 1, 36, "WWW", 1},
        {"empty", "", 0, 390, "", 1},
        {"caret 0: the start, cut at the right", w40, 0, 390, std::string(32, 'W'), 1},
        {"caret at the end: the view ends there", w40, 40, 390, std::string(32, 'W'), 9},
        {"caret in the middle, room on the left", w40, 20, 390, std::string(32, 'W'), 9},
        {"caret near the start: cut at the right", w40, 5, 390, std::string(32, 'W'), 5},
        {"caret 1", w40, 1, 390, std::string(32, 'W'), 1},
        // From the "W" left of the caret, "i"s are taken in until one more would not fit.
        {"narrow characters fill up the left", "iiiiiiiiiiWWW", 13, 41, "iiWWW", 9},
        {"the last one taken in is dropped again", "WWWWW", 5, 30, "WW", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        int first = -1;
        EXPECT_EQ(VisibleText(c.Buffer, c.Caret, c.Limit, first), c.Shown);
        EXPECT_EQ(first, c.First);
    }
}

TEST(VisibleTextTest, CaretOffset) {
    EXPECT_EQ(CaretOffset("WWWW", 1, 0), 0);
    EXPECT_EQ(CaretOffset("WWWW", 1, 2), 24);
    EXPECT_EQ(CaretOffset("WWWW", 3, 4), 24);
    EXPECT_EQ(CaretOffset("WWWW", 3, 2), 0);  // caret left of the view
}
