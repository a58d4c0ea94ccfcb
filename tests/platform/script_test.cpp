// The headless script: commands, their timing in polls, errors and the end of input.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"
#include "support/temp_folder.h"

using namespace platform;

namespace {

// What one poll of the program saw: the key ReadKey returned and the mouse after it.
struct Poll {
    // Empty when the poll delivered no key, which is how Keys tells such polls apart.
    std::string Key;
    int X, Y, Buttons;
};

// The poll that ends the program is not recorded, because ReadKey throws before push_back runs. A
// Status still at -1 after RunScript means that no ProgramEnd was thrown.
struct ScriptRun {
    std::vector<Poll> Polls;  // every poll up to the one that ended the program
    int Status = -1;
};

// Polls as a program's loop does until the script ends it.
ScriptRun RunScript(const std::string& script) {
    // Only ProgramEnd is caught below, so the std::invalid_argument of a bad line passes through
    // to the caller.
    LoadScript(script);
    ScriptRun run;
    try {
        // The bound gives the test its result back after a million polls, instead of hanging, if a
        // script never ends the program.
        for (int i = 0; i < 1'000'000; ++i) {
            // ReadKey moves the script on, so the mouse is read after it: a "move 10 20" that
            // takes effect in this poll is then part of this poll's record.
            std::string key = ReadKey();
            run.Polls.push_back({key, TheInput().MouseX, TheInput().MouseY, TheInput().Buttons});
        }
    } catch (const ProgramEnd& end) {
        run.Status = end.Status;
    }
    return run;
}

// With the empty polls dropped, the result shows which keys came and in what order, whatever their
// timing.
std::vector<std::string> Keys(const ScriptRun& run) {
    std::vector<std::string> keys;
    for (const Poll& p : run.Polls)
        if (!p.Key.empty()) keys.push_back(p.Key);
    return keys;
}

// The length is given because a plain "\0" literal would make an empty string. Ext(72) is the two
// bytes 0 and 72.
std::string Ext(int code) { return std::string(1, '\0') + static_cast<char>(code); }

class ScriptTest : public ::testing::Test {
protected:
    // TheInput is shared by the whole process, so without the reset one test's mouse position and
    // buttons would show in the next.
    void SetUp() override { ResetPlatform(); }
};

TEST_F(ScriptTest, KeyNamesGiveTheKeyTextsOfTheKeyboard) {
    // A single digit is the character itself, so "5" gives "5", while "13" and "027" are key codes
    // and give "\r" and "\x1b". "0,59" is an extended key, the bytes 0 and 59. Names ignore case,
    // as "enter" and "Alt+x" show.
    const struct {
        const char* Name;
        std::string Text;
    } cases[] = {
        {"Enter", "\r"},       {"Esc", "\x1b"},        {"Backspace", "\b"},    {"Tab", "\t"},
        {"Space", " "},        {"Up", Ext(72)},        {"Down", Ext(80)},      {"Left", Ext(75)},
        {"Right", Ext(77)},    {"Home", Ext(71)},      {"End", Ext(79)},       {"PgUp", Ext(73)},
        {"PgDn", Ext(81)},     {"Ins", Ext(82)},       {"Del", Ext(83)},       {"Ctrl+Ins", Ext(146)},
        {"Alt+Ins", Ext(162)}, {"Alt+?", Ext(130)},    {"Alt+Q", Ext(16)},     {"Alt+P", Ext(25)},
        {"Alt+A", Ext(30)},    {"Alt+L", Ext(38)},     {"Alt+Z", Ext(44)},     {"Alt+M", Ext(50)},
        {"Alt+F", Ext(33)},    {"Alt+x", Ext(45)},     {"enter", "\r"},        {"a", "a"},
        {"?", "?"},            {"5", "5"},             {"0", "0"},             {"#", "#"},
        {"\xC3\xA0", "\x85"},  {"0,59", Ext(59)},      {"0,130", Ext(130)},    {"13", "\r"},
        {"027", "\x1b"},       {"255", "\xFF"},         {"Untypable", Ext(255)},
    };
    for (const auto& c : cases) {
        // SetUp runs once for the whole test, so each case clears what the one before it left.
        ResetPlatform();
        const ScriptRun run = RunScript(std::string("key ") + c.Name + "\n");
        EXPECT_EQ(Keys(run), std::vector<std::string>{c.Text}) << c.Name;
    }
}

TEST_F(ScriptTest, EachCommandTakesEffectAtOnePollAndTwoPollsPassBeforeTheNext) {
    const ScriptRun run = RunScript("key a\nkey b\nmove 10 20\npress\npress right\nrelease\n");
    // Six commands three polls apart land at polls 1, 4, 7, 10, 13 and 16. ASSERT leaves the test
    // if there are fewer, which keeps the indexes below, each one less than its poll number, in
    // range.
    ASSERT_GE(run.Polls.size(), 16u);
    EXPECT_EQ(run.Polls[0].Key, "a");  // poll 1
    EXPECT_EQ(run.Polls[1].Key, "");
    EXPECT_EQ(run.Polls[2].Key, "");
    EXPECT_EQ(run.Polls[3].Key, "b");  // poll 4
    // Poll 6, the last before the move, still has the pointer where the reset put it.
    EXPECT_EQ(run.Polls[5].X, 320);
    EXPECT_EQ(run.Polls[6].X, 10);  // poll 7
    EXPECT_EQ(run.Polls[6].Y, 20);
    EXPECT_EQ(run.Polls[8].Buttons, 0);
    EXPECT_EQ(run.Polls[9].Buttons, 1);  // poll 10
    // Buttons is a bit mask, 1 for left and 2 for right, and a press adds to what is already held:
    // 1 and 2 give 3.
    EXPECT_EQ(run.Polls[12].Buttons, 3);  // poll 13: right as well
    EXPECT_EQ(run.Polls[14].Buttons, 3);
    EXPECT_EQ(run.Polls[15].Buttons, 0);  // poll 16: all up
}

TEST_F(ScriptTest, AClickReleasesTwoPollsLaterAndTheNextCommandWaitsTwoMore) {
    const ScriptRun run = RunScript("click 100 200\nrclick 5 6\nkey x\n");
    std::vector<int> buttons;
    for (size_t i = 0; i < 12; ++i) buttons.push_back(run.Polls[i].Buttons);
    // The click goes down at poll 1 and up at poll 3, the rclick down at poll 6 and up at poll 8,
    // and the key follows at poll 11.
    EXPECT_EQ(buttons, (std::vector<int>{1, 1, 0, 0, 0, 2, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(run.Polls[0].X, 100);
    EXPECT_EQ(run.Polls[0].Y, 200);
    EXPECT_EQ(run.Polls[5].X, 5);
    EXPECT_EQ(run.Polls[10].Key, "x");  // poll 11
}

TEST_F(ScriptTest, TypeSendsEachCharacterAsAKeyOfItsOwn) {
    // The script is UTF-8 and the keys are code page 437, so two bytes become one: C3 B2 gives 95
    // and C2 B0 gives F8. The C is written as \x43 because a plain C after \xB0 would be read as
    // one more hex digit.
    const ScriptRun run = RunScript("type Nave casin\xC3\xB2 50\xC2\xB0\x43\n");
    EXPECT_EQ(Keys(run), (std::vector<std::string>{"N", "a", "v", "e", " ", "c", "a", "s", "i", "n", "\x95",
                                                   " ", "5", "0", "\xF8", "C"}));
    // The second character comes at poll 4, so characters are spaced three polls apart just as
    // commands are.
    EXPECT_EQ(run.Polls[3].Key, "a");
}

TEST_F(ScriptTest, IdleLetsPollsPassWithoutInput) {
    const ScriptRun run = RunScript("key a\nidle 50\nkey b\n");
    size_t b = 0;
    while (run.Polls[b].Key != "b") ++b;
    // b is an index, hence the + 1. Polls 5 to 54 pass without input and "b" comes at poll 55.
    EXPECT_EQ(b + 1, 1u + 3u + 51u);  // "a" at poll 1, idle at poll 4, 50 polls, "b"
}

TEST_F(ScriptTest, TheEndComesTwoHundredPollsAfterTheLastCommandWithStatusThree) {
    // The 200 polls count from the last effect: a click at poll 1 releases at poll 3, polls 4 to
    // 203 pass, and the next one ends the program.
    const struct {
        const char* Script;
        size_t Polls;  // polls before the one that ends the program
    } cases[] = {
        {"", 200},
        {"# nothing but a comment\n\n", 200},
        {"key a\n", 1 + 200},
        {"click 1 1\n", 3 + 200},   // the grace starts at the release
        {"idle 300\n", 301 + 200},  // and after an idle's polls
    };
    for (const auto& c : cases) {
        ResetPlatform();
        const ScriptRun run = RunScript(c.Script);
        EXPECT_EQ(run.Status, 3) << c.Script;
        EXPECT_EQ(run.Polls.size(), c.Polls) << c.Script;
    }
}

TEST_F(ScriptTest, ScriptFinishedOnceEveryCommandHasTakenEffect) {
    LoadScript("click 3 3\n");
    EXPECT_FALSE(ScriptFinished());
    ReadKey();  // press
    EXPECT_FALSE(ScriptFinished());
    ReadKey();
    ReadKey();  // release
    // True from the release on, without waiting for the 200 polls that still pass before the
    // program ends.
    EXPECT_TRUE(ScriptFinished());
}

TEST_F(ScriptTest, BlankLinesCommentsCarriageReturnsAndCaseAreForgiven) {
    const ScriptRun run = RunScript("\r\n   # a comment\r\nKEY Enter\r\n\t\r\n  key   Esc  \r\nType ab\r\n");
    EXPECT_EQ(Keys(run), (std::vector<std::string>{"\r", "\x1b", "a", "b"}));
}

TEST_F(ScriptTest, ABadLineIsReportedWithItsNumber) {
    const struct {
        const char* Line;
        const char* Says;
    } cases[] = {
        {"jump 1 2", "unknown command"},
        {"key", "key needs"},
        {"key Foo", "unknown key"},
        {"key Alt+1", "unknown key"},
        {"key 0,300", "extended key"},
        {"key 1,5", "extended key"},
        {"key 00", "1..255"},
        {"key 256", "1..255"},
        {"key \xE2\x82\xAC", "code page 437"},  // the euro sign has no byte
        {"type", "type needs"},
        {"move 1", "needs X and Y"},
        {"move 1 2 3", "needs X and Y"},
        {"move 640 10", "off the"},
        {"click -1 10", "off the"},
        {"rclick 10 480", "off the"},
        {"press middle", "left or right"},
        {"release now", "no argument"},
        {"idle", "number of polls"},
        {"idle -5", "number of polls"},
        {"idle 100000001", "at most 100000000 polls"},
        {"idle 99999999999", "at most 100000000 polls"},
        {"shot", "file name"},
    };
    for (const auto& c : cases) {
        // The comment, the blank line and "key a" put the bad line at number 4, so lines that hold
        // no command must be counted too.
        const std::string script = std::string("# header\n\nkey a\n") + c.Line + "\nkey b\n";
        try {
            LoadScript(script);
            ADD_FAILURE() << "accepted: " << c.Line;
        } catch (const std::invalid_argument& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the very start, so this checks
            // what the message begins with.
            EXPECT_EQ(message.rfind("line 4: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.Says), std::string::npos) << message;
        }
    }
}

TEST_F(ScriptTest, ARejectedScriptLeavesTheLoadedOneInPlace) {
    LoadScript("key a\n");
    EXPECT_THROW(LoadScript("key a\nbogus\n"), std::invalid_argument);
    EXPECT_EQ(ReadKey(), "a");
}

// Reads a PNG back with libpng: width, height and the RGB rows.
struct Image {
    // These defaults are what ReadPng returns on failure. No PNG has width 0 or colour type -1, so
    // the checks on the image then fail.
    png_uint_32 Width = 0, Height = 0;
    int ColourType = -1, BitDepth = 0;
    std::vector<uint8_t> Rgb;
};

Image ReadPng(const std::string& path) {
    Image image;
    // volatile: the pointer must survive the longjmp of a libpng error.
    FILE* volatile file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return image;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 at first; an error in a libpng call below jumps back here with another
    // value. A fresh Image is returned because the local one may have changed since setjmp and
    // can't be relied on after the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return Image{};
    }
    png_init_io(png, file);
    png_read_info(png, info);
    image.Width = png_get_image_width(png, info);
    image.Height = png_get_image_height(png, info);
    image.ColourType = png_get_color_type(png, info);
    image.BitDepth = png_get_bit_depth(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    // The rows lie one after another without gaps, so a 640 by 480 RGB image takes 1920 * 480 =
    // 921600 bytes.
    image.Rgb.resize(rowBytes * image.Height);
    for (png_uint_32 y = 0; y < image.Height; ++y) png_read_row(png, image.Rgb.data() + y * rowBytes, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return image;
}

TEST_F(ScriptTest, ShotWritesTheScreenAsAPersonSeesIt) {
    const std::filesystem::path folder = test_support::MakeTempFolder("kyrel-shot");
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(folder);  // shot paths are relative to the current directory

    EnterGraphicsMode();
    FillRectangle(0, 0, 639, 479, 7);
    // The diagonal passes through (10, 10) but not (10, 11), the two pixels checked at the end.
    DrawLine(0, 0, 479, 479, 12);
    // Changed after the drawing, so the shot has to use the palette as it stands when it is taken.
    SetPaletteEntry(12, 63, 32, 0);
    // The pointer sits on the checked pixel, where it would show if the shot included it.
    TheInput().MouseX = 10;
    TheInput().MouseY = 10;
    MouseRegisters show;
    show.AX = 1;
    MouseInterrupt(show);  // a visible pointer is not part of a screenshot
    const ScriptRun run = RunScript("shot screen.png\n");
    EXPECT_EQ(run.Status, 3);

    const Image image = ReadPng("screen.png");
    // The relative name above needs the temporary folder to be current, so the old one is restored
    // only after the read, and before the folder is removed.
    std::filesystem::current_path(old);
    EXPECT_EQ(image.Width, 640u);
    EXPECT_EQ(image.Height, 480u);
    EXPECT_EQ(image.ColourType, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(image.BitDepth, 8);
    // EXPECT_TRUE rather than EXPECT_EQ, which would try to print the pixel data on a mismatch.
    EXPECT_TRUE(image.Rgb == ScreenRgb());
    ASSERT_EQ(image.Rgb.size(), 640u * 480u * 3u);
    EXPECT_EQ(image.Rgb[(10 * 640 + 10) * 3], 255);       // the line, in its new colour
    EXPECT_EQ(image.Rgb[(10 * 640 + 10) * 3 + 1], DacTo8Bit(32));
    EXPECT_EQ(image.Rgb[(11 * 640 + 10) * 3], DacTo8Bit(42));  // grey 7 beside it
    std::filesystem::remove_all(folder);
}

TEST_F(ScriptTest, AShotThatCannotBeWrittenEndsTheRunWithStatusTwo) {
    testing::internal::CaptureStderr();
    const ScriptRun run = RunScript("key a\nshot /nonexistent-folder/x.png\nkey b\n");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(err.find("script line 2"), std::string::npos) << err;
    // The missing "b" shows that the failed shot ended the run at once, and the script went no
    // further.
    EXPECT_EQ(Keys(run), std::vector<std::string>{"a"});
}

}  // namespace
