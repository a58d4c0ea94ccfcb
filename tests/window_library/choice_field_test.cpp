// The list box, driven through the headless script.
#include "window_library/choice_field.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"
#include "window_library/font.h"
#include "window_library/input.h"
#include "window_library/panels.h"
#include "window_library/screen.h"
#include "support/temp_folder.h"

namespace {

// The items are numbered from 1, as ListBox counts its results: "Item 3" sits at index 2 and is
// chosen as 3.
ItemArray Numbered(int count) {
    ItemArray items;
    for (int i = 1; i <= count; ++i) items.push_back("Item " + std::to_string(i));
    return items;
}

// What ListBox left behind, gathered so that a test can check the result and the in/out arguments
// after the call. Result starts at -1, which differs from the 0 of a cancelled list and from the
// item numbers that begin at 1.
struct ListRun {
    int Result = -1;
    int X = 0, Y = 0;
    int Top = 0, Framed = 0, Rows = 0, ScrollWidth = 0, Save = 0;
    // The items as the list returned them: it strips prefixes from them and flips their check
    // marks.
    ItemArray Items;
};

// The arguments of a call, with defaults that a test overrides one by one. Width 140 makes a box
// of 140 + 40 = 180 pixels, and ten items in these five rows need the scroll bar, so 14 of the 180
// go to it.
struct ListArgs {
    int X = 100, Y = 50;
    int Top = 1;
    int Framed = 0;
    int Rows = 5;
    int Width = 140;
    int ScrollWidth = 14;
    int Save = 1;
};

// Runs one list from start to end. The script is loaded before the call because ListBox returns
// only once the scripted keys and clicks have closed it, so a script has to end in something that
// closes the list. The items are taken by value: ListBox edits this copy, and the caller's array
// stays as it was.
ListRun RunList(ItemArray items, const std::string& script, const ListArgs& args = {}) {
    platform::LoadScript(script);
    ListRun run;
    run.X = args.X;
    run.Y = args.Y;
    run.Top = args.Top;
    run.Framed = args.Framed;
    run.Rows = args.Rows;
    run.ScrollWidth = args.ScrollWidth;
    run.Save = args.Save;
    // ListBox writes its answers into the fields of run, which is why they are filled from args
    // first. Width comes straight from the const args, so it goes in only and has no field in
    // ListRun.
    run.Result = ListBox(items, run.X, run.Y, run.Top, run.Framed, run.Rows, args.Width, run.ScrollWidth, run.Save);
    run.Items = items;
    return run;
}

// Both corners are included, and the pixels are stored row by row. Two regions of the same size
// are therefore equal only when they agree pixel by pixel, wherever on the screen each was taken.
std::vector<uint8_t> Region(int x1, int y1, int x2, int y2) {
    std::vector<uint8_t> pixels;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) pixels.push_back(static_cast<uint8_t>(platform::GetPixel(x, y)));
    return pixels;
}

// A copy, not a reference, so that a picture taken before a list runs can be compared with the
// screen afterwards.
std::vector<uint8_t> ScreenPixels() {
    const auto& pixels = platform::TheScreen().Pixels;
    return {pixels.begin(), pixels.end()};
}

// Each test starts from a reset platform and library, graphics mode, the default colours and a
// screen filled with colour 3. The mouse is left out on purpose of the key tests: a test that
// needs the pointer calls InitMouse itself, after this SetUp.
class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The resets come first, since the graphics mode, the colour scheme and the fill below
        // build on the state they leave.
        platform::ResetPlatform();
        ResetLibraryState();
        platform::EnterGraphicsMode();
        SetDefaultColourScheme();
        // A background colour that no role of the scheme uses.
        platform::FillRectangle(0, 0, platform::ScreenWidth - 1, platform::ScreenHeight - 1, 3);
    }
    void TearDown() override {
        // The path is empty unless UseIconFile ran, so only a test that made a folder has one to
        // remove.
        if (!iconFolder_.empty()) std::filesystem::remove_all(iconFolder_);
    }

    // An icon file of one icon, all yellow (14).
    void UseIconFile() {
        // The folder is kept in the member so that TearDown can remove it even when a check in the
        // test fails.
        iconFolder_ = test_support::MakeTempFolder("kyrel-list");
        const std::filesystem::path file = iconFolder_ / "ICONS.DLL";
        std::ofstream out(file, std::ios::binary);
        // The count is a 16-bit number with its low byte first: 1, 0 is one icon.
        const char count[2] = {1, 0};
        out.write(count, 2);
        // The length 2 is given because the second byte is a NUL, at which a plain string output
        // would stop. The loop writes 1024 pairs, 2048 bytes after the count.
        for (int k = 0; k < 1024; ++k) out.write("\x0E\x00", 2);
        // Closed before SetIconFile, so that the buffered bytes are on disk when the library looks
        // at the file.
        out.close();
        SetIconFile(platform::DosPath(file.string()));
        ASSERT_FALSE(Library.IconFile.empty());
    }

    // Empty until UseIconFile makes the folder; TearDown takes that as the sign that there is
    // nothing to remove.
    std::filesystem::path iconFolder_;
};

// --- Keyboard and the in/out arguments --------------------------------------------------

struct KeyCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* Name;
    int Count;
    int Rows;
    // On entry the item to select, counted from 1; on return the first visible item. With 30 items
    // in 10 rows, 25 goes in, item 25 is selected, and 21 comes back because the last full page is
    // 21 to 30.
    int Top;
    int Framed;
    const char* Script;
    // The chosen item counted from 1, 0 for Esc, or 255 for Backspace in an unframed list.
    int Result;
    int TopAfter;
    // The rows really shown: 5 items in 10 rows give 5, and 0 rows give 1.
    int RowsAfter;
    // Comes back as 0 when all items fit, since no bar is drawn then; otherwise the 14 that went
    // in.
    int ScrollWidthAfter;
    int FramedAfter;
};

class ListBoxKeys : public ListBoxTest, public ::testing::WithParamInterface<KeyCase> {};

// Runs without a mouse, so that the keys alone move the selection and no pointer position can.
TEST_P(ListBoxKeys, ResultAndArguments) {
    const KeyCase& c = GetParam();
    ListArgs args;
    args.Rows = c.Rows;
    args.Top = c.Top;
    args.Framed = c.Framed;
    args.Y = 10;
    const ListRun run = RunList(Numbered(c.Count), c.Script, args);
    EXPECT_EQ(run.Result, c.Result);
    EXPECT_EQ(run.Top, c.TopAfter);
    EXPECT_EQ(run.Rows, c.RowsAfter);
    EXPECT_EQ(run.ScrollWidth, c.ScrollWidthAfter);
    EXPECT_EQ(run.Framed, c.FramedAfter);
    // No mouse driver: the list read no position.
    EXPECT_EQ(run.X, 0);
    // The call went in with X 100 and Y 10, so two zeros show that the list overwrote both and did
    // not just leave them alone.
    EXPECT_EQ(run.Y, 0);
}

// The scrolling cases in numbers: from item 5 the ten rows show 5 to 14, so nine presses of Down
// reach 14 without scrolling and the tenth selects 15 and moves the first row to 6. Upwards, item
// 21 is the first row of the last page, so a single Up already scrolls to 20.
const KeyCase KeyCases[] = {
    {"TopOnLastItemShowsFullLastPage", 30, 10, 30, 0, "key Enter\n", 30, 21, 10, 14, 0},
    {"TopZeroIsFirst", 30, 10, 0, 0, "key Enter\n", 1, 1, 10, 14, 0},
    {"TopNegativeIsFirst", 30, 10, -4, 0, "key Enter\n", 1, 1, 10, 14, 0},
    {"TopAboveCountIsLast", 30, 10, 99, 0, "key Enter\n", 30, 21, 10, 14, 0},
    {"TopInLastPageIsLowered", 30, 10, 25, 0, "key Enter\n", 25, 21, 10, 14, 0},
    {"TopKeptWhenPageIsFull", 30, 10, 5, 0, "key Enter\n", 5, 5, 10, 14, 0},
    {"DownOnLastDoesNothing", 30, 10, 30, 0, "key Down\nkey Enter\n", 30, 21, 10, 14, 0},
    {"UpOnFirstDoesNothing", 30, 10, 1, 0, "key Up\nkey Enter\n", 1, 1, 10, 14, 0},
    {"UpAboveFirstRowScrolls", 30, 10, 21, 0, "key Up\nkey Enter\n", 20, 20, 10, 14, 0},
    {"DownPastLastRowScrollsByOne", 30, 10, 5, 0,
     "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n",
     15, 6, 10, 14, 0},
    {"EscapeCancelsAndKeepsScrolledTop", 30, 10, 21, 0, "key Up\nkey Up\nkey Esc\n", 0, 19, 10, 14, 0},
    {"FewerItemsThanRowsShrinksAndDropsBar", 5, 10, 1, 0, "key Enter\n", 1, 1, 5, 0, 0},
    {"AsManyItemsAsRowsHasNoBar", 11, 11, 11, 1, "key Enter\n", 11, 1, 11, 0, 1},
    {"RowsZeroIsOneRow", 3, 0, 2, 0, "key Enter\n", 2, 2, 1, 14, 0},
    {"FramedFlagBecomesOne", 11, 11, 1, 5, "key Enter\n", 1, 1, 11, 0, 1},
    {"BackspaceExitsUnframed", 30, 10, 3, 0, "key Backspace\n", 255, 3, 10, 14, 0},
    {"BackspaceIgnoredWhenFramed", 30, 10, 3, 1, "key Backspace\nkey Enter\n", 3, 3, 10, 14, 1},
    {"OtherKeysIgnored", 30, 10, 3, 0, "key Left\nkey Right\nkey x\nkey Space\nkey Enter\n", 3, 3, 10, 14, 0},
};

INSTANTIATE_TEST_SUITE_P(Keys, ListBoxKeys, ::testing::ValuesIn(KeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& caseInfo) { return std::string(caseInfo.param.Name); });

// Enter has nothing to choose here, so it gives the same 0 as a cancelled list, and the scroll
// width of 14 is cleared because no bar is needed.
TEST_F(ListBoxTest, EmptyListReturnsZero) {
    ListArgs args;
    const ListRun run = RunList({}, "key Enter\n", args);
    EXPECT_EQ(run.Result, 0);
    EXPECT_EQ(run.ScrollWidth, 0);
}

// --- Check-box items --------------------------------------------------------------------

TEST_F(ListBoxTest, SpaceTogglesOnlyCheckBoxItems) {
    // Bytes AD and A8 are the two states of a check-box item. The literals are split after the
    // mark because a hex escape takes all hex digits that follow: in one piece, F, e and d of
    // "Fed" would become part of the number.
    const ItemArray items = {"\xAD" "Fed", "\xA8" "Lizard", "Birds"};
    ListArgs args;
    args.Framed = 1;
    args.Rows = 11;
    const ListRun run = RunList(items, "key Space\nkey Down\nkey Space\nkey Down\nkey Space\nkey Enter\n", args);
    // The third Space falls on the plain item "Birds": it neither changes the text nor closes the
    // list, and Enter then chooses item 3.
    EXPECT_EQ(run.Result, 3);
    EXPECT_EQ(run.Items, (ItemArray{"\xA8" "Fed", "\xAD" "Lizard", "Birds"}));
}

// The list ends with Esc, yet the items are still compared, because a cancelled list does not undo
// the marks: with one Space instead of two, the changed mark would come back.
TEST_F(ListBoxTest, SpaceTwiceRestoresTheMark) {
    const ListRun run = RunList({"\xAD" "Fed"}, "key Space\nkey Space\nkey Esc\n");
    EXPECT_EQ(run.Result, 0);
    EXPECT_EQ(run.Items, (ItemArray{"\xAD" "Fed"}));
}

// The race list: (415, 95), framed, 11 rows, width 140. Row i lies at y + 3 + 15 (i - 1)
// .. + 14; the check box of a check-box item ends where its text starts, x + 5 + 20.
struct ClickCase {
    const char* Name;
    const char* Script;
    int Result;
    std::vector<std::string> ItemsAfter;
};

class ListBoxClicks : public ListBoxTest, public ::testing::WithParamInterface<ClickCase> {
protected:
    // The base SetUp resets the platform and the library, so the mouse is started after it and not
    // before.
    void SetUp() override {
        ListBoxTest::SetUp();
        InitMouse();
    }
};

TEST_P(ListBoxClicks, ResultAndMarks) {
    const ClickCase& c = GetParam();
    ListArgs args;
    args.X = 415;
    args.Y = 95;
    args.Framed = 1;
    args.Rows = 11;
    const ListRun run = RunList({"\xAD" "Fed", "\xA8" "Lizard", "Birds"}, c.Script, args);
    EXPECT_EQ(run.Result, c.Result);
    EXPECT_EQ(run.Items, c.ItemsAfter);
}

// The text starts at 415 + 5 + 20 = 440, so a click at 439 still toggles and one at 440 chooses.
// Row 1 covers y 98 to 112, row 2 113 to 127 and row 3 128 to 142, which puts the clicks at 105,
// 120 and 135 on items 1, 2 and 3. The plain item has no box column, so column 425 chooses it.
const ClickCase ClickCases[] = {
    {"ClickInBoxColumnTogglesAndStaysOpen", "click 425 105\nkey Esc\n", 0, {"\xA8" "Fed", "\xA8" "Lizard", "Birds"}},
    {"LastPixelLeftOfTextToggles", "click 439 120\nkey Enter\n", 2, {"\xAD" "Fed", "\xAD" "Lizard", "Birds"}},
    {"ClickOnTextChoosesWithoutToggling", "click 440 120\n", 2, {"\xAD" "Fed", "\xA8" "Lizard", "Birds"}},
    {"ClickInBoxColumnOfPlainItemChooses", "click 425 135\n", 3, {"\xAD" "Fed", "\xA8" "Lizard", "Birds"}},
    {"TwoClicksInBoxColumnToggleTwice", "click 425 105\nclick 425 105\nkey Enter\n", 1,
     {"\xAD" "Fed", "\xA8" "Lizard", "Birds"}},
};

INSTANTIATE_TEST_SUITE_P(CheckBoxes, ListBoxClicks, ::testing::ValuesIn(ClickCases),
                         [](const ::testing::TestParamInfo<ClickCase>& caseInfo) { return std::string(caseInfo.param.Name); });

// --- Mouse, rows and scroll arrows ------------------------------------------------------

// Ten items, five rows, unframed at (100, 50), width 140, scroll width 14: the box is 180
// wide and 79 high, the text area 166 wide. Rows: y 53..67, 68..82, ...; the list area
// ends at x 265; the up arrow spans y 53..65, the down arrow y 115..129 in the columns
// 264..278 (those left of 266 belong to the list).
struct MouseCase {
    const char* Name;
    const char* Script;
    int Result;
    int TopAfter;
    // The pointer position at the end of the list, which ListBox returns in the arguments that
    // brought in its own place.
    int X, Y;
};

class ListBoxMouse : public ListBoxTest, public ::testing::WithParamInterface<MouseCase> {
protected:
    // As with the check-box clicks, the mouse has to start after the base class has reset the
    // platform.
    void SetUp() override {
        ListBoxTest::SetUp();
        InitMouse();
    }
};

TEST_P(ListBoxMouse, ResultTopAndPosition) {
    const MouseCase& c = GetParam();
    const ListRun run = RunList(Numbered(10), c.Script);
    EXPECT_EQ(run.Result, c.Result);
    EXPECT_EQ(run.Top, c.TopAfter);
    EXPECT_EQ(run.X, c.X);
    EXPECT_EQ(run.Y, c.Y);
}

// Row 3 covers y 83 to 97 and row 5 y 113 to 127, so y 128 is the first line below the rows. Five
// clicks on the down arrow lead from item 1 to 6; five rows then have to show 2 to 6, hence the
// top of 2. The cases that press in one place and release in another show that the place of the
// release decides between choosing, cancelling and doing nothing.
const MouseCase MouseCases[] = {
    {"ClickChoosesRow", "click 150 90\n", 3, 1, 150, 90},
    {"HighlightFollowsPointerWithoutButton", "move 150 120\nkey Enter\n", 5, 1, 150, 120},
    {"ClickOutsideCancels", "click 400 300\n", 0, 1, 400, 300},
    {"ClickBelowTheRowsCancels", "click 150 128\n", 0, 1, 150, 128},
    {"PressOnListReleaseOutsideCancels", "move 150 90\npress\nmove 400 300\nrelease\n", 0, 1, 400, 300},
    {"PressOutsideReleaseOnListChooses", "move 400 300\npress\nmove 150 90\nrelease\n", 3, 1, 150, 90},
    {"DownArrowStepsAndScrolls",
     "click 270 120\nclick 270 120\nclick 270 120\nclick 270 120\nclick 270 120\nkey Enter\n", 6, 2, 270, 120},
    {"UpArrowSteps", "move 150 120\nclick 270 60\nkey Enter\n", 4, 1, 270, 60},
    {"ArrowSlidOntoTrackScrollsNothing", "move 270 120\npress\nmove 270 90\nrelease\nkey Enter\n", 1, 1, 270, 90},
    {"ArrowSlidOffTheBarCancels", "move 270 120\npress\nmove 400 120\nrelease\n", 0, 1, 400, 120},
    {"ArrowSlidOntoListChoosesRow", "move 270 120\npress\nmove 150 90\nrelease\n", 3, 1, 150, 90},
    {"ReleaseOverArrowWithoutPressDoesNothing", "move 270 120\nkey Enter\n", 1, 1, 270, 120},
};

INSTANTIATE_TEST_SUITE_P(Mouse, ListBoxMouse, ::testing::ValuesIn(MouseCases),
                         [](const ::testing::TestParamInfo<MouseCase>& caseInfo) { return std::string(caseInfo.param.Name); });

TEST_F(ListBoxTest, ReleasedArrowStepsOnlyOnce) {
    InitMouse();
    // After the release the pointer moves about over the down arrow without a button.
    const ListRun run = RunList(Numbered(10), "click 270 120\nmove 271 121\nmove 272 122\nkey Enter\n");
    // The click alone leads from item 1 to 2; 3 or more would mean that the later moves repeated
    // the step.
    EXPECT_EQ(run.Result, 2);
}

// --- Layout -----------------------------------------------------------------------------

// Text offsets: 5 plain, 15 indented, 20 with an icon prefix (whether or not an icon
// file is set), 30 both; a check-box item's text starts 20 further. Each item is "E",
// whose upright stands one pixel right of the pen on rows 6 to 14.
TEST_F(ListBoxTest, PrefixesAndIndentMarksAreStrippedAndSetTheOffset) {
    // Item 1 is a filler: it carries the highlight bar, whose colours differ, so the offsets are
    // measured from item 2 on.
    const ItemArray items = {"B", "E", "\xAF" "E", "@001E", "@001\xAF" "E", "\xA8" "E", "\xAF\xAD" "E"};
    const int x = 100, y = 50;
    ListArgs args;
    args.Rows = 7;
    // With Save 0 the list stays on the screen after it closes, and its pixels can still be read.
    args.Save = 0;
    const ListRun run = RunList(items, "key Esc\n", args);
    // The icon prefix and the indent mark are gone from the caller's items, while the check marks
    // A8 and AD stay, since they carry the answer.
    EXPECT_EQ(run.Items, (ItemArray{"B", "E", "E", "E", "E", "\xA8" "E", "\xAD" "E"}));
    // One entry per item; the first is a placeholder that the loop skips. The last two are the
    // plain 5 and the indented 15, moved by the 20 of the check box.
    const int offsets[] = {0, 5, 15, 20, 30, 25, 35};
    for (int i = 2; i <= 7; ++i) {
        SCOPED_TRACE(i);
        // Row 9 of the text cell lies between the strokes of "E" on rows 6 and 10, so only its
        // upright has ink there. Checking the pixel on either side as well pins the text to one
        // column.
        const int row = y + 15 * (i - 1) + 9;
        const int upright = x + offsets[i - 1] + 1;
        EXPECT_EQ(platform::GetPixel(upright, row), Library.ColourScheme.ItemText);
        EXPECT_EQ(platform::GetPixel(upright - 1, row), Library.ColourScheme.Face);
        EXPECT_EQ(platform::GetPixel(upright + 1, row), Library.ColourScheme.Face);
    }
}

TEST_F(ListBoxTest, IconIsDrawnLeftOfTheText) {
    UseIconFile();
    ListArgs args;
    args.Save = 0;
    RunList({"B", "@001E", "@001\xAF" "E"}, "key Esc\n", args);
    // Icon 16 x 16 with its upper-left pixel at (x + offset - 16, row + 3).
    EXPECT_EQ(platform::GetPixel(100 + 20 - 16, 50 + 15 + 3), 14);
    EXPECT_EQ(platform::GetPixel(100 + 20 - 1, 50 + 15 + 3 + 15), 14);
    EXPECT_EQ(platform::GetPixel(100 + 30 - 16, 50 + 30 + 3), 14);
    EXPECT_EQ(platform::GetPixel(100 + 20 - 17, 50 + 15 + 3), Library.ColourScheme.Face);
}

// Without a width argument the box is the widest text plus 40, where item 1 counts as
// passed, icon prefix and all. The unframed box's outline stands at x + H.
TEST_F(ListBoxTest, WidthFromTheItems) {
    struct Case {
        ItemArray Items;
        int TextWidth;
    };
    // The first case expects the prefix of item 1 to count, the second expects that of item 2 not
    // to, and the third shows that a check mark counts as part of the text.
    const Case cases[] = {
        {{"@001Ab", "Abcdef"}, TextWidth("@001Ab", 0)},
        {{"Ab", "@001Abcdef"}, TextWidth("Abcdef", 0)},
        {{"\xAD" "Abcdef", "Ab"}, TextWidth("\xAD" "Abcdef", 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Items[0]);
        // Painted again for each case, because the list before it was left on the screen and could
        // be wider than this one.
        platform::FillRectangle(0, 0, platform::ScreenWidth - 1, platform::ScreenHeight - 1, 3);
        ListArgs args;
        args.Width = 0;
        args.Save = 0;
        RunList(c.Items, "key Esc\n", args);
        const int right = 100 + c.TextWidth + 40;
        EXPECT_EQ(platform::GetPixel(right, 60), Library.ColourScheme.OuterEdge);
        EXPECT_EQ(platform::GetPixel(right - 1, 60), Library.ColourScheme.Face);
        EXPECT_EQ(platform::GetPixel(right + 1, 60), 3);
    }
    // Keeps the first case meaningful: only if "@001Ab" is wider than "Abcdef" does the box's
    // width tell which of the two was measured.
    ASSERT_GT(TextWidth("@001Ab", 0), TextWidth("Abcdef", 0));
}

// The highlight bar ends at x + W - framed - 3 beside a scroll bar and one pixel further
// right without one (W = H - scroll width, or H).
TEST_F(ListBoxTest, HighlightBarReach) {
    struct Case {
        int Count;
        int Rows;
        int Framed;
        int Right;  // last column of the bar
    };
    const int x = 100, y = 50, boxWidth = 180;
    // In screen columns the bar ends at 263 and 262 beside a scroll bar, and at 278 and 277
    // without one.
    const Case cases[] = {
        {10, 5, 0, x + boxWidth - 14 - 3},
        {10, 5, 1, x + boxWidth - 14 - 4},
        {11, 11, 0, x + boxWidth - 2},
        {11, 11, 1, x + boxWidth - 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Count) + " items, framed " + std::to_string(c.Framed));
        ListArgs args;
        args.Rows = c.Rows;
        args.Framed = c.Framed;
        args.Save = 0;
        RunList(Numbered(c.Count), "key Esc\n", args);
        // y + 10 lies within the first row, which is the selected one because Top is 1.
        const int barRow = y + 10;
        EXPECT_EQ(platform::GetPixel(x + 3, barRow), Library.ColourScheme.HighlightBack);
        EXPECT_NE(platform::GetPixel(x + 2, barRow), Library.ColourScheme.HighlightBack);
        EXPECT_EQ(platform::GetPixel(c.Right, barRow), Library.ColourScheme.HighlightBack);
        EXPECT_NE(platform::GetPixel(c.Right + 1, barRow), Library.ColourScheme.HighlightBack);
    }
}

// The thumb follows the selection, not the first visible row: position round(99 (sel - 1)
// / (N - 1)), so 0 for the first item. The list's bar must equal a scroll bar drawn alone
// at that position.
TEST_F(ListBoxTest, ScrollBarFollowsTheSelection) {
    struct Case {
        int Top;
        const char* Script;
        int Position;
    };
    const Case cases[] = {
        {1, "key Esc\n", 0},
        {30, "key Esc\n", 99},                // first visible row 21 would give 68
        {30, "key Up\nkey Esc\n", 96},         // 99 x 28 / 29 = 95.6
        {15, "key Esc\n", 48},                // 99 x 14 / 29 = 47.8
    };
    // w is the text area, the box of 180 less the scroll bar's 14; v is the height of ten rows of
    // 15 plus 4.
    const int x = 100, y = 10, w = 180 - 14, v = 10 * 15 + 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Position);
        ListArgs args;
        args.Y = y;
        args.Rows = 10;
        args.Top = c.Top;
        args.Save = 0;
        RunList(Numbered(30), c.Script, args);
        // The list's bar is copied before the fill wipes it, so the bar drawn alone afterwards can
        // owe nothing to the list.
        const std::vector<uint8_t> bar = Region(x + w - 2, y + 2, x + w + 13, y + v);
        platform::FillRectangle(0, 0, platform::ScreenWidth - 1, platform::ScreenHeight - 1, 3);
        DrawFrame(4, x + w - 2, y + 2, 13, v - 2, "3", c.Position);
        EXPECT_EQ(bar, Region(x + w - 2, y + 2, x + w + 13, y + v));
    }
}

// --- Saving the screen under the list ---------------------------------------------------

TEST_F(ListBoxTest, ScreenIsPutBackOnEveryExit) {
    InitMouse();
    for (const char* script : {"key Esc\n", "key Enter\n", "key Backspace\n", "click 150 90\n", "click 400 300\n"}) {
        SCOPED_TRACE(script);
        // Stripes seven pixels wide in changing colours: on a plain background, a block put back a
        // few columns off would look the same as one put back in its place.
        for (int x = 0; x < platform::ScreenWidth; x += 7)
            platform::FillRectangle(x, 0, x + 6, platform::ScreenHeight - 1, (x / 7) % 16);
        const std::vector<uint8_t> before = ScreenPixels();
        const ListRun run = RunList(Numbered(10), script);
        // The flag is still 1, so the screen came back because the block was saved.
        EXPECT_EQ(run.Save, 1);
        EXPECT_EQ(ScreenPixels(), before);
    }
}

TEST_F(ListBoxTest, FramedListPutsBackItsTallerBlock) {
    const std::vector<uint8_t> before = ScreenPixels();
    ListArgs args;
    args.Framed = 1;
    const ListRun run = RunList(Numbered(10), "key Esc\n", args);
    EXPECT_EQ(run.Save, 1);
    EXPECT_EQ(ScreenPixels(), before);
}

// 40 items in 30 rows: the unframed box is 454 high, its block 456 rows. A box 135 wide
// reckons 15506 words and is saved; one 136 wide 16418 words, above the limit: the list
// works without saving and clears the caller's flag.
TEST_F(ListBoxTest, SixteenThousandWordLimit) {
    // Checks first that the two widths lie on either side of the limit; the boxes below are 95 +
    // 40 = 135 and 96 + 40 = 136 pixels wide.
    ASSERT_LE(SavedBlockWords(135, 456), MaxSavedBlockWords);
    ASSERT_GT(SavedBlockWords(136, 456), MaxSavedBlockWords);
    for (const int width : {95, 96}) {
        SCOPED_TRACE(width);
        platform::FillRectangle(0, 0, platform::ScreenWidth - 1, platform::ScreenHeight - 1, 3);
        const std::vector<uint8_t> before = ScreenPixels();
        ListArgs args;
        args.Y = 10;
        args.Rows = 30;
        args.Width = width;
        const ListRun run = RunList(Numbered(40), "key Esc\n", args);
        const bool saved = width == 95;
        EXPECT_EQ(run.Save, saved ? 1 : 0);
        // Compared in both directions: when the block was not saved, the list must still stand on
        // the screen, so there the pictures have to differ.
        EXPECT_EQ(ScreenPixels() == before, saved);
    }
}

TEST_F(ListBoxTest, PointerIsShownAgainAfterTheList) {
    InitMouse();
    ShowMouse();
    // 0 means the pointer is shown. A hide without its show, in drawing, scrolling or the slide
    // from the arrow to the track, would leave the counter below 0 at the end.
    ASSERT_EQ(platform::MouseHideCounter(), 0);
    RunList(Numbered(10), "key Down\nclick 270 120\nmove 270 60\npress\nmove 270 90\nrelease\nkey Esc\n");
    EXPECT_EQ(platform::MouseHideCounter(), 0);
}

}  // namespace
