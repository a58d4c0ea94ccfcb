// The message box driven through the headless script: every way of closing it, the
// layout (minimum widths, centring, the caps), the press-and-slide rules and the marks.
#include "window_library/message_box.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "i18n/translate.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "platform/transaction.h"
#include "support/screen_probe.h"
#include "window_library/input.h"
#include "window_library/screen.h"
#include "support/temp_folder.h"

namespace {

constexpr int Background = 6;  // a colour no part of the box uses

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetPlatform();
        ResetLibraryState();
        SetUpScreen();
        InitMouse();
        platform::FillRectangle(0, 0, 639, 479, Background);
    }
};

// Runs the box on a script; a script that runs dry is a failure, not a hang. The box
// empties the keyboard buffer with its first polls, so the script lets one poll pass
// before its first command, as a person cannot answer a box before it is there.
int Answer(const std::string& script, const std::string& title, const std::string& text, int buttonSet,
           int icon = 0) {
    platform::LoadScript("idle 1\n" + script);
    try {
        return MessageBox(title, text, buttonSet, icon, 0);
    } catch (const platform::ProgramEnd& end) {
        ADD_FAILURE() << "the box did not close; status " << end.Status;
        return -1;
    }
}

// The middle of button i of a layout.
std::string ClickButton(const MessageBoxLayout& layout, size_t i) {
    return Click(layout.ButtonLefts[i] + 42, layout.ButtonTop + 11);
}

struct CloseCase {
    const char* Name;
    int ButtonSet;
    int Language;
    // Script lines; "#n" stands for a click on button n (from 0) of the set, "#x" for a
    // click on the close box and "#r" for a right click on the first button.
    std::string Script;
    int Expected;
};

std::string Expand(const std::string& script, const MessageBoxLayout& layout) {
    std::string out;
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '#' || i + 1 >= script.size()) {
            out += script[i];
            continue;
        }
        const char what = script[++i];
        if (what == 'x') {
            out += Click(layout.X + layout.W - 12, layout.Y + 12);
        } else if (what == 'r') {
            out += "rclick " + std::to_string(layout.ButtonLefts[0] + 42) + " " +
                   std::to_string(layout.ButtonTop + 11) + "\n";
        } else {
            out += ClickButton(layout, static_cast<size_t>(what - '0'));
        }
    }
    return out;
}

}  // namespace

TEST_F(MessageBoxTest, EveryWayOfClosingGivesItsCode) {
    const CloseCase cases[] = {
        {"ok by Enter", 0, 1, "key Enter\n", OkButton},
        {"ok by O", 0, 1, "key O\n", OkButton},
        {"ok by lower-case o", 0, 1, "key o\n", OkButton},
        {"ok by click", 0, 1, "#0", OkButton},
        {"ok closed by Esc", 0, 1, "key Esc\n", Closed},
        {"ok closed by close box", 0, 1, "#x", Closed},
        {"Si/No/Annulla closed by close box", 3, 1, "#x", Closed},
        {"letters of other sets do nothing", 0, 1, "key N\nkey A\nkey Y\nkey Esc\n", Closed},
        {"Annulla by click", 1, 1, "#1", CancelButton},
        {"Annulla by A", 1, 1, "key a\n", CancelButton},
        {"Cancel by C in English", 1, 0, "key c\n", CancelButton},
        {"C is no key in Italian", 1, 1, "key C\nkey Esc\n", Closed},
        {"Enter chooses Ok of Ok/Annulla", 1, 1, "key Enter\n", OkButton},
        {"Termina by click", 2, 1, "#0", EndButton},
        {"Riprova by click", 2, 1, "#1", RetryButton},
        {"Ignora by click", 2, 1, "#2", IgnoreButton},
        {"Termina by T", 2, 1, "key T\n", EndButton},
        {"Riprova by R", 2, 1, "key r\n", RetryButton},
        {"Ignora by I", 2, 1, "key I\n", IgnoreButton},
        {"Enter chooses Riprova", 2, 1, "key Enter\n", RetryButton},
        {"Si by click", 3, 1, "#0", YesButton},
        {"No by click", 3, 1, "#1", NoButton},
        {"Annulla of three by click", 3, 1, "#2", CancelButton},
        {"Si by S", 3, 1, "key s\n", YesButton},
        {"No by N", 3, 1, "key N\n", NoButton},
        {"Annulla of three by A", 3, 1, "key A\n", CancelButton},
        {"Enter chooses Si", 3, 1, "key Enter\n", YesButton},
        {"Yes by Y in English", 3, 0, "key y\n", YesButton},
        {"Cancel by C in English", 3, 0, "key C\n", CancelButton},
        {"S is no key in English", 3, 0, "key S\nkey Esc\n", Closed},
        {"Enter chooses Yes in English", 3, 0, "key Enter\n", YesButton},
        {"Si/No closed by Esc", 3, 1, "key Esc\n", Closed},
        {"Si of Si/No by Enter", 4, 1, "key Enter\n", YesButton},
        {"No of Si/No by click", 4, 1, "#1", NoButton},
        {"Yes of Yes/No by click", 4, 0, "#0", YesButton},
        {"Riprova of Riprova/Annulla by Enter", 5, 1, "key Enter\n", RetryButton},
        {"Annulla of Riprova/Annulla by click", 5, 1, "#1", CancelButton},
        {"Retry by R in English", 5, 0, "key R\n", RetryButton},
        {"a right click on a button does nothing", 1, 1, "#rkey Esc\n", Closed},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        SetLanguage(static_cast<int16_t>(c.Language));
        const MessageBoxLayout layout = LayOutMessageBox("Titolo", "Una riga", c.ButtonSet);
        EXPECT_EQ(Answer(Expand(c.Script, layout), "Titolo", "Una riga", c.ButtonSet), c.Expected);
    }
}

TEST_F(MessageBoxTest, CaptionsFollowTheLanguageFlagAndTheCatalogue) {
    // Flag 0 (never set), 1 and any other value; the interface language's catalogue
    // gives the captions of every flag but 1, the English set stands in without one.
    const int codes[] = {OkButton, CancelButton, EndButton, RetryButton, IgnoreButton, YesButton, NoButton};
    using Captions = std::vector<std::string>;
    const Captions italian = {"&Ok", "&Annulla", "&Termina", "&Riprova", "&Ignora", "&Si", "&No"};
    const Captions english = {"&Ok", "&Cancel", "&Terminate", "&Retry", "&Ignore", "&Yes", "&No"};
    const Captions german = {"&Ok", "&Abbrechen", "&Beenden", "&Wiederholen", "&Ignorieren", "&Ja", "&Nein"};
    struct Case {
        const char* Language;
        int Flag;
        const Captions& Expected;
    };
    const Case cases[] = {{"it", 0, english}, {"it", 1, italian}, {"it", 2, english}, {"en", 0, english},
                          {"en", 1, italian}, {"de", 0, german},  {"de", 1, italian}, {"de", 2, german}};
    for (const Case& c : cases) {
        ASSERT_EQ(i18n::SetInterfaceLanguage(c.Language), c.Language) << "the build compiles the catalogues";
        SetLanguage(static_cast<int16_t>(c.Flag));
        Captions captions;
        for (const int code : codes) captions.push_back(ButtonCaption(code));
        EXPECT_EQ(captions, c.Expected) << c.Language << ", flag " << c.Flag;
    }
    i18n::SetInterfaceLanguage("it");
}

TEST_F(MessageBoxTest, LayoutWidthsHeightsAndCentring) {
    struct Case {
        const char* Name;
        std::string Title, Text;
        int ButtonSet;
        int X, Y, W, H;
        std::vector<int> Lefts;
    };
    const Case cases[] = {
        // Title "\xCF" + "Kyrel 98" is 53 wide, the first line 208: W = 388; H = 3 lines.
        {"unsaved-changes question", "Kyrel 98",
         "La lista delle navi \x8A stata modificata.|^Salvare le modifiche ?|", 3, 126, 168, 388, 145,
         {187, 277, 368}},
        {"narrow text, three buttons: 280", "", "Ok", 2, 180, 182, 280, 115, {187, 277, 368}},
        {"narrow text, Si/No/Annulla: 280", "", "", 3, 180, 182, 280, 115, {187, 277, 368}},
        {"empty text, two buttons: 190", "", "", 1, 225, 182, 190, 115, {230, 325}},
        {"Si/No: 190", "", "", 4, 225, 182, 190, 115, {230, 325}},
        {"Riprova/Annulla: 190", "", "", 5, 225, 182, 190, 115, {230, 325}},
        // Widest 9 ("A"): W = 189, x = round(225.5) = 226, c = 320.5, Ok at round(277.5).
        {"odd width rounds halves to even", "", "A", 0, 226, 182, 189, 115, {278}},
        {"too wide: 630", "", std::string(100, 'W'), 0, 5, 182, 630, 115, {277}},
        {"too many lines: 460", "", std::string(39, '|'), 0, 226, 10, 188, 460, {277}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const MessageBoxLayout layout = LayOutMessageBox(c.Title, c.Text, c.ButtonSet);
        EXPECT_EQ(layout.X, c.X);
        EXPECT_EQ(layout.Y, c.Y);
        EXPECT_EQ(layout.W, c.W);
        EXPECT_EQ(layout.H, c.H);
        EXPECT_EQ(layout.ButtonLefts, c.Lefts);
        EXPECT_EQ(layout.ButtonTop, c.Y + c.H - 30);
    }
}

TEST_F(MessageBoxTest, TheDrawnBoxSitsWhereTheLayoutSays) {
    SetLanguage(1);
    Answer("key Esc\n", "Kyrel 98", "La lista delle navi \x8A stata modificata.|^Salvare le modifiche ?|", 3);
    // x = 126, y = 168, 388 x 145: face, light bevel inside, then shadow and the outer edge.
    EXPECT_EQ(Row(125, 220, 3), "67F");
    EXPECT_EQ(Row(126 + 388 - 1, 220, 3), "806");
    EXPECT_EQ(Column(300, 167, 3), "67F");
    EXPECT_EQ(Column(300, 168 + 145 - 1, 3), "806");
    // Plates of 85 x 22 at y + H - 30 = 283: raised (light top line, outer edge one past).
    for (int left : {187, 277, 368}) {
        SCOPED_TRACE(left);
        EXPECT_EQ(Column(left + 5, 282, 2), "7F");
        EXPECT_EQ(Column(left + 5, 283 + 22, 2), "80");
        EXPECT_EQ(Row(left - 1, 290, 2), "7F");
    }
    // The close box plate at (x + W - 19, y + 5).
    EXPECT_EQ(Row(126 + 388 - 19, 168 + 5, 1), "F");
}

TEST_F(MessageBoxTest, ButtonHitRangesUseTheUnroundedCentre) {
    // One button in a 189-pixel box: c = 320.5, range [c - 43, c + 43] = [277.5, 363.5]
    // (the plate covers 278 to 363 with its outer edge), rows 267 to 289.
    struct Case {
        int X, Y, Expected;
    };
    const Case cases[] = {
        {277, 280, Closed}, {278, 280, OkButton}, {363, 280, OkButton}, {364, 280, Closed},
        {300, 266, Closed}, {300, 267, OkButton}, {300, 289, OkButton}, {300, 290, Closed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
        SetUp();
        EXPECT_EQ(Answer(Click(c.X, c.Y) + "key Esc\n", "", "A", 0), c.Expected);
    }
    // Its close box: x + W - 19 to x + W - 5 (396 to 410), rows y + 3 to y + 21 (185 to 203).
    const Case closeBox[] = {{395, 194, OkButton}, {396, 194, Closed}, {410, 194, Closed}, {411, 194, OkButton},
                             {403, 184, OkButton}, {403, 185, Closed}, {403, 203, Closed}, {403, 204, OkButton}};
    for (const Case& c : closeBox) {
        SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
        SetUp();
        EXPECT_EQ(Answer(Click(c.X, c.Y) + "key Enter\n", "", "A", 0), c.Expected);
    }
    // Two buttons in a 190-pixel box: c = 320, [230, 315] and [325, 410]; the gap is nobody's.
    const Case twoButtons[] = {{315, 280, OkButton}, {316, 280, Closed}, {324, 280, Closed}, {325, 280, CancelButton},
                               {410, 280, CancelButton}, {411, 280, Closed}};
    for (const Case& c : twoButtons) {
        SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
        SetUp();
        EXPECT_EQ(Answer(Click(c.X, c.Y) + "key Esc\n", "", "", 1), c.Expected);
    }
    // Three buttons in a 280-pixel box at x 180: c = 320, [187, 272], [277, 363] and
    // [368, 453]; the middle one, like a single button, reaches c + 43.
    const Case threeButtons[] = {{186, 280, Closed}, {187, 280, YesButton}, {272, 280, YesButton},
                                 {273, 280, Closed}, {276, 280, Closed},    {277, 280, NoButton},
                                 {363, 280, NoButton}, {364, 280, Closed},  {367, 280, Closed},
                                 {368, 280, CancelButton}, {453, 280, CancelButton}, {454, 280, Closed}};
    for (const Case& c : threeButtons) {
        SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
        SetUp();
        EXPECT_EQ(Answer(Click(c.X, c.Y) + "key Esc\n", "", "", 3), c.Expected);
    }
}

TEST_F(MessageBoxTest, PressSlideAndRelease) {
    // Box with Ok / Annulla, 190 wide at x 225: Ok at 230, Annulla at 325, buttons at 267.
    const std::string ok = Move(272, 278), cancel = Move(367, 278), gap = Move(320, 278);
    const std::string closeBox = Move(225 + 190 - 12, 182 + 12), titleBar = Move(300, 190);
    struct Case {
        const char* Name;
        std::string Script;
        int Expected;
        bool OkDrawnPressed;
    };
    const Case cases[] = {
        {"press and release on Ok", ok + "press\nrelease\n", OkButton, true},
        {"slide off and release: nothing", ok + "press\n" + gap + "release\nkey Esc\n", Closed, false},
        {"slide off and back: Ok", ok + "press\n" + gap + ok + "release\n", OkButton, true},
        {"arriving with the button held presses", gap + "press\n" + ok + "key Esc\n", Closed, true},
        {"slide from Ok to Annulla", ok + "press\n" + cancel + "release\n", CancelButton, false},
        {"release over Ok without a press", gap + "press\nrelease\n" + ok + "release\nkey Esc\n", Closed, false},
        {"right button held over Ok", ok + "press right\nrelease\nkey Esc\n", Closed, false},
        {"close box pressed and released", closeBox + "press\nrelease\n", Closed, false},
        {"close box slid off onto the title bar", closeBox + "press\n" + titleBar + "release\nkey Esc\n", Closed,
         false},
        {"from Ok onto the close box", ok + "press\n" + closeBox + "release\n", Closed, false},
        {"from the close box onto Ok", closeBox + "press\n" + ok + "release\n", OkButton, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetUp();
        SetLanguage(1);
        EXPECT_EQ(Answer(c.Script, "", "", 1), c.Expected);
        // A pressed plate has the outer edge on its top line, a raised one the light.
        EXPECT_EQ(Row(250, 267, 1), c.OkDrawnPressed ? "0" : "F");
    }
}

TEST_F(MessageBoxTest, PressingTheCloseBoxDrawsItPressedAndSlidingOffRaisesIt) {
    const int closeX = 225 + 190 - 19, closeY = 182 + 5;
    Answer(Move(closeX + 7, closeY + 7) + "press\nkey Esc\n", "", "", 1);
    EXPECT_EQ(Row(closeX + 3, closeY, 1), "0");  // pressed: outer edge on top
    SetUp();
    Answer(Move(closeX + 7, closeY + 7) + "press\n" + Move(300, 190) + "key Esc\n", "", "", 1);
    EXPECT_EQ(Row(closeX + 3, closeY, 1), "F");
}

TEST_F(MessageBoxTest, AKeyTypedBeforeTheBoxIsDiscarded) {
    platform::QueueKey("\r");
    platform::QueueKey("O");
    EXPECT_EQ(Answer("key Esc\n", "", "", 0), Closed);
}

TEST_F(MessageBoxTest, CaretLineIsBoldAndWithoutItsMark) {
    // Line 1 at (x + 80, y + 45). The capital E has its stem at column 1; drawn twice one
    // pixel apart the stem is two pixels wide. The "^" itself takes no room.
    Answer("key Esc\n", "", "E|^E", 0);
    const int x = 226, y = 175;  // 188 x 130
    // Row 8 of the glyph: only the stem; row 10: the stem and the middle bar.
    EXPECT_EQ(Row(x + 80, y + 45 + 8, 9), "707777777");
    EXPECT_EQ(Row(x + 80, y + 45 + 10, 9), "700000077");
    EXPECT_EQ(Row(x + 80, y + 60 + 8, 9), "700777777");
    EXPECT_EQ(Row(x + 80, y + 60 + 10, 9), "700000007");
}

TEST_F(MessageBoxTest, BodyIconFromTheIconFile) {
    // An icon file of one record, every pixel palette 12.
    const test_support::TempFolder folder("kyrel-message-box-icons");
    const std::string file = (folder.Path / "ICONS.DLL").string();
    std::vector<uint8_t> bytes = {1, 0};
    for (int i = 0; i < 1024; ++i) {
        bytes.push_back(12);
        bytes.push_back(0);
    }
    platform::WriteOutputFile(platform::DosPath(file), bytes);
    SetIconFile(platform::DosPath(file));
    ASSERT_FALSE(Library.IconFile.empty());

    Answer("key Esc\n", "", "", 0, 1);
    const int x = 226, y = 182;  // icon at (x + 20, y + 40): pixels x+21..x+52, y+41..y+72
    EXPECT_EQ(Row(x + 20, y + 41, 34), "7" + std::string(32, 'C') + "7");
    EXPECT_EQ(Column(x + 21, y + 40, 34), "7" + std::string(32, 'C') + "7");

    SetUp();  // no icon file: nothing there
    Answer("key Esc\n", "", "", 0, 1);
    EXPECT_EQ(Row(x + 20, y + 41, 34), std::string(34, '7'));
}

TEST_F(MessageBoxTest, SetOutsideTheTableHasNoButtonsButStillCloses) {
    EXPECT_EQ(Answer("key Enter\nkey O\nkey Esc\n", "", "", 9), Closed);
    SetUp();
    const MessageBoxLayout layout = LayOutMessageBox("", "", 9);
    EXPECT_TRUE(layout.ButtonLefts.empty());
    EXPECT_EQ(Answer(Click(layout.X + layout.W - 12, layout.Y + 12), "", "", -1), Closed);
}
