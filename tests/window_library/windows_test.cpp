// Windows and icons: the title bar's dot pattern, the icon place and title offsets, the
// close box, the frame; icon records read from small icon files made here, the greyed
// colours, and files that are missing or end early. Also the icon file the build makes.
//
// Marks of the pictures, by the test colour scheme:
//   A ActiveTitleBack  I InactiveTitleBack  * ActiveTitlePattern  + InactivePattern
//   T ActiveTitleText  . Face  s Shadow  L Light  o OuterEdge  (blank) the screen before
#include "window_library/windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"
#include "support/role_picture.h"
#include "window_library/screen.h"
#include "support/temp_folder.h"

namespace {

constexpr int Paper = 7;
using namespace role_picture;

// One icon record: 32 x 32 values stored column by column, all transparent at first.
struct Record {
    std::vector<int16_t> Values = std::vector<int16_t>(1024, -1);
    void Set(int column, int row, int16_t value) { Values[static_cast<size_t>(column * 32 + row)] = value; }
};

std::string IconFileBytes(int16_t count, const std::vector<Record>& records) {
    std::string bytes;
    auto put = [&bytes](int16_t value) {
        bytes += static_cast<char>(static_cast<uint16_t>(value) & 0xFF);
        bytes += static_cast<char>(static_cast<uint16_t>(value) >> 8);
    };
    put(count);
    for (const Record& record : records)
        for (const int16_t value : record.Values) put(value);
    return bytes;
}

class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetPlatform();
        ResetLibraryState();
        SetUpScreen();
        // ActiveTitleBack, InactiveTitleBack, ActiveTitleText, InactiveTitleText, Face, Text,
        // OuterEdge, ItemText, HighlightBack, HighlightText, DisabledText, ControlFace,
        // Shadow, Light, ControlText, ActiveTitlePattern, InactiveTitlePattern
        SetColourScheme(12, 13, 9, 8, 1, 6, 0, 7, 5, 7, 11, 2, 3, 4, 10, 14, 15);
        platform::FillRectangle(0, 0, 639, 479, Paper);
        folder = test_support::MakeTempFolder("kyrel-windows");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Writes the icon file and makes it the library's icon file.
    void UseIconFile(const std::string& bytes) {
        WriteIconFile(bytes);
        SetIconFile(platform::DosPath(IconPath().string()));
        ASSERT_FALSE(Library.IconFile.empty());
    }
    void WriteIconFile(const std::string& bytes) {
        std::ofstream out(IconPath(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path IconPath() const { return folder / "ICONS.DLL"; }

    // The leftmost pixel of the title text colour in the title bar.
    int TitleTextStart(int x, int y, int w) const {
        for (int column = x; column <= x + w; ++column)
            for (int row = y + 3; row <= y + 21; ++row)
                if (platform::GetPixel(column, row) == S.ActiveTitleText) return column;
        return -1;
    }

    const ColourSchemeRoles& S = Library.ColourScheme;
    std::filesystem::path folder;
};

// ---------------------------------------------------------------------------------
// Title bar

TEST_F(WindowsTest, DotPatternOfTheMainWindowsWidth) {
    // The main window is 601 wide: W = 595, q = 148.75. The pattern starts at j = 149
    // (x+152) with a dot every fifth row, and ends at j = 595 (x+598, the bar's last
    // column) with a dot in every row; even pattern columns sit one row lower than odd ones.
    const int x = 9, y = 10;
    DrawWindow("", x, y, 601, 420, 0, 1, 0);
    EXPECT_EQ(Column(x + 151, y + 3, y + 21), "AAAAAAAAAAAAAAAAAAA");  // the plain quarter
    EXPECT_EQ(Column(x + 152, y + 3, y + 21), "A*AAAA*AAAA*AAAA*AA");  // first column
    EXPECT_EQ(Column(x + 153, y + 3, y + 21), "AAAAAAAAAAAAAAAAAAA");
    EXPECT_EQ(Column(x + 154, y + 3, y + 21), "*AAAA*AAAA*AAAA*AAA");  // second column
    EXPECT_EQ(Column(x + 597, y + 3, y + 21), "AAAAAAAAAAAAAAAAAAA");
    EXPECT_EQ(Column(x + 598, y + 3, y + 21), "******************A");  // last column
    EXPECT_EQ(Column(x + 599, y + 3, y + 21), "                   ");  // beyond the bar
}

TEST_F(WindowsTest, InactiveBarAndNegativePatternRole) {
    DrawWindow("", 9, 10, 601, 420, 0, 0, 0);
    EXPECT_EQ(Column(9 + 598, 13, 31), "++++++++++++++++++I");

    Library.ColourScheme.ActiveTitlePattern = -1;
    DrawWindow("", 9, 10, 601, 420, 0, 1, 0);
    EXPECT_EQ(Column(9 + 598, 13, 31), "AAAAAAAAAAAAAAAAAAA");
    EXPECT_EQ(Column(9 + 152, 13, 31), "AAAAAAAAAAAAAAAAAAA");
}

TEST_F(WindowsTest, NarrowWindowsStillFinishTheirPattern) {
    // On bars a few pixels wide the percentages leave the 0..100 range; the pattern must
    // still end (every width from 0 to 20 draws and returns), and what it draws keeps to
    // the title bar's rows and to the run from x + 3 to the bar's end x + w - 3, on
    // whichever side of x + 3 that end falls.
    for (int w = 0; w <= 20; ++w) {
        platform::FillRectangle(0, 0, 639, 479, Paper);
        DrawWindow("", 100, 100, w, 30, 0, 1, 0);
        int left = 640, right = -1, top = 480, bottom = -1;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (platform::GetPixel(x, y) == Paper) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        EXPECT_EQ(left, std::min(103, 100 + w - 3)) << "width " << w;
        EXPECT_EQ(right, std::max(103, 100 + w - 3)) << "width " << w;
        EXPECT_EQ(top, 103) << "width " << w;
        EXPECT_EQ(bottom, 121) << "width " << w;
    }
}

TEST_F(WindowsTest, TitleStartsAfterTheIconPlace) {
    Record empty;  // all transparent
    Record dotted;
    dotted.Set(0, 0, 15);
    const std::string file = IconFileBytes(2, {dotted, empty});
    // "E" starts with its vertical stroke one pixel right of the pen.
    struct Case {
        const char* What;
        bool IconFile;
        int Icon;
        int TextStart;
    };
    const Case cases[] = {
        {"no icon file", false, 1, 8},
        {"icon file and an icon", true, 1, 26},
        {"icon 0 means none", true, 0, 8},
        {"negative icon means none", true, -3, 8},
        {"an empty record keeps the place", true, 2, 26},
        {"a number beyond the count keeps the place", true, 9, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        platform::FillRectangle(0, 0, 639, 479, Paper);
        if (c.IconFile)
            UseIconFile(file);
        else
            SetIconFile(platform::DosPath((folder / "MISSING.DLL").string()));
        EXPECT_EQ(Library.IconFile.empty(), !c.IconFile);
        DrawWindow("E", 100, 100, 300, 200, 3, 1, c.Icon);
        EXPECT_EQ(TitleTextStart(100, 100, 300), 100 + c.TextStart);
    }
}

TEST_F(WindowsTest, CloseBoxFromTheLeadingByte) {
    const int x = 100, y = 100, w = 300;
    DrawWindow("\xCF" "E", x, y, w, 200, 0, 1, 0);
    // A raised 14 x 14 plate at (X-19, y+5): its light top-left corner, shadow bottom and
    // the outer edge one pixel outside.
    EXPECT_EQ(Mark(x + w - 19, y + 5), 'L');
    EXPECT_EQ(Mark(x + w - 19 + 7, y + 19), 's');
    EXPECT_EQ(Mark(x + w - 19 + 7, y + 20), 'o');
    int cross = 0;
    for (int row = y + 5; row <= y + 19; ++row)
        for (int column = x + w - 19; column <= x + w - 5; ++column) cross += Mark(column, row) == 'c' ? 1 : 0;
    EXPECT_GT(cross, 0);
    // The mark byte itself is not part of the title.
    EXPECT_EQ(TitleTextStart(x, y, 250), x + 8);

    platform::FillRectangle(0, 0, 639, 479, Paper);
    DrawWindow("E", x, y, w, 200, 0, 1, 0);
    EXPECT_NE(Mark(x + w - 19, y + 5), 'L');
    EXPECT_NE(Mark(x + w - 19 + 7, y + 20), 'o');
}

TEST_F(WindowsTest, ALongTitleIsCutBeforeTheCloseBox) {
    const int x = 100, y = 100, w = 300;
    const std::string longText(80, 'W');
    struct Case {
        const char* What;
        std::string Title;
        int LastColumn;  // the rightmost column the title text may reach
    };
    const Case cases[] = {
        {"with a close box", "\xCF" + longText, x + w - 19 - 3},
        {"without one", longText, x + w - 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        platform::FillRectangle(0, 0, 639, 479, Paper);
        DrawWindow(c.Title, x, y, w, 200, 0, 1, 0);
        int last = -1;
        for (int column = x; column <= x + w; ++column)
            for (int row = y + 3; row <= y + 21; ++row)
                if (platform::GetPixel(column, row) == S.ActiveTitleText) last = column;
        EXPECT_LE(last, c.LastColumn);
        EXPECT_GT(last, c.LastColumn - 12);  // the room is used, up to "..."
    }
}

TEST_F(WindowsTest, FrameAndClientArea) {
    DrawWindow("", 10, 10, 6, 5, 2, 1, 0);
    EXPECT_EQ(Picture(10, 10, 17, 16), Lines({
                                           ".....so ",
                                           ".LLLLso ",
                                           ".L...so ",
                                           ".L...so ",
                                           "sssssso ",
                                           "ooooooo ",
                                           "        ",
                                       }));
    // Style 1 clears the client area below the title bar and inside the frame.
    platform::FillRectangle(0, 0, 639, 479, Paper);
    DrawWindow("", 100, 100, 50, 60, 1, 1, 0);
    EXPECT_EQ(Mark(102, 123), '.');
    EXPECT_EQ(Mark(148, 158), '.');
    EXPECT_EQ(Mark(101, 123), ' ');
    EXPECT_EQ(Mark(102, 122), ' ');
    EXPECT_EQ(Mark(149, 158), ' ');
    EXPECT_EQ(Mark(148, 159), ' ');
}

TEST_F(WindowsTest, DrawingLeavesThePointerAsItWas) {
    const int counter = platform::MouseHideCounter();
    for (int style = -1; style <= 4; ++style) DrawWindow("\xCFTitolo", 10, 10, 200, 100, style, 1, 1);
    EXPECT_EQ(platform::MouseHideCounter(), counter);
}

// ---------------------------------------------------------------------------------
// Icons

TEST_F(WindowsTest, IconPixelsByColumnAndRow) {
    Record record;
    record.Set(0, 0, 9);     // value 0: top-left pixel
    record.Set(1, 0, 10);    // value 32: second column, top row
    record.Set(0, 1, 12);    // value 1: first column, second row
    record.Set(15, 15, 14);  // the last pixel of a 16 x 16 icon
    record.Set(16, 0, 13);   // outside the top-left quarter
    record.Set(0, 16, 13);
    record.Set(2, 0, -2);    // below -1: skipped
    UseIconFile(IconFileBytes(1, {record}));

    DrawIcon(1, 100, 100, 16);
    EXPECT_EQ(Picture(101, 101, 104, 102), Lines({"Tc  ", "A   "}));
    EXPECT_EQ(Mark(116, 116), '*');
    EXPECT_EQ(Mark(117, 101), ' ');
    EXPECT_EQ(Mark(101, 117), ' ');

    DrawIcon(1, 100, 100, 32);
    EXPECT_EQ(Mark(117, 101), 'I');
    EXPECT_EQ(Mark(101, 117), 'I');
    EXPECT_EQ(Mark(103, 101), ' ');
}

TEST_F(WindowsTest, DisabledIconColours) {
    // Black and yellow become Light, white ControlFace, any other value Shadow; -1 stays
    // transparent and a value below -1 is drawn in Shadow too.
    const int16_t values[] = {0, 14, 15, 9, 6, 12, -1, -2};
    Record record;
    for (int i = 0; i < 8; ++i) record.Set(i, 0, values[i]);
    UseIconFile(IconFileBytes(1, {record}));
    DrawDisabledIcon(1, 100, 100, 16);
    EXPECT_EQ(Picture(101, 101, 108, 101), "LL,sss s\n");
}

TEST_F(WindowsTest, IconFileIsReadAfreshOnEveryCall) {
    Record red;
    red.Set(0, 0, 12);
    Record green;
    green.Set(0, 0, 10);
    UseIconFile(IconFileBytes(1, {red}));
    DrawIcon(1, 100, 100, 16);
    EXPECT_EQ(platform::GetPixel(101, 101), 12);
    WriteIconFile(IconFileBytes(1, {green}));
    DrawIcon(1, 100, 100, 16);
    EXPECT_EQ(platform::GetPixel(101, 101), 10);
    EXPECT_EQ(IconCount(), 1);
}

TEST_F(WindowsTest, BrokenIconFilesDrawNothing) {
    Record full;
    for (int k = 0; k < 32; ++k) full.Set(k, k, 12);
    const std::string one = IconFileBytes(1, {full});
    struct Case {
        const char* What;
        std::string Bytes;
        int Icon;
        int Count;
    };
    const Case cases[] = {
        {"count only", IconFileBytes(1, {}), 1, 1},
        {"record cut short", one.substr(0, one.size() - 2), 1, 1},
        {"count beyond the records", IconFileBytes(3, {full}), 2, 3},
        {"one byte", std::string(1, '\x01'), 1, 0},
        {"empty file", std::string(), 1, 0},
        {"negative count", IconFileBytes(-5, {full}), 1, 0},
        {"icon 0", one, 0, 1},
        {"icon -1", one, -1, 1},
        {"beyond the count", one, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        UseIconFile(c.Bytes);
        const auto before = platform::TheScreen().Pixels;
        const int counter = platform::MouseHideCounter();
        DrawIcon(c.Icon, 100, 100, 32);
        DrawDisabledIcon(c.Icon, 100, 100, 32);
        EXPECT_TRUE(platform::TheScreen().Pixels == before);
        EXPECT_EQ(platform::MouseHideCounter(), counter);
        EXPECT_EQ(IconCount(), c.Count);
    }
}

TEST_F(WindowsTest, IconFileThatGoesMissingTurnsIconsOffSilently) {
    Record record;
    record.Set(0, 0, 12);
    UseIconFile(IconFileBytes(1, {record}));
    std::filesystem::remove(IconPath());
    const auto before = platform::TheScreen().Pixels;
    EXPECT_NO_THROW(DrawIcon(1, 100, 100, 16));
    EXPECT_NO_THROW(DrawWindow("E", 100, 100, 300, 200, 0, 1, 1));
    EXPECT_EQ(platform::GetPixel(106, 106), S.ActiveTitleBack);
    EXPECT_FALSE(platform::TheScreen().Pixels == before);  // the window itself was drawn
    EXPECT_EQ(IconCount(), 0);
}

TEST_F(WindowsTest, FailingReadsDrawNothing) {
    Record record;
    record.Set(0, 0, 12);
    UseIconFile(IconFileBytes(1, {record}));
    // Operation 1 opens the file, 2 reads the count, 3 the record.
    for (int operation = 1; operation <= 3; ++operation) {
        SCOPED_TRACE("failing operation " + std::to_string(operation));
        platform::FillRectangle(0, 0, 639, 479, Paper);
        platform::InjectFileFailure(operation, platform::DeviceIOError);
        EXPECT_NO_THROW(DrawIcon(1, 100, 100, 16));
        platform::InjectFileFailure(0, 0);
        EXPECT_EQ(platform::GetPixel(101, 101), Paper);
    }
    DrawIcon(1, 100, 100, 16);
    EXPECT_EQ(platform::GetPixel(101, 101), 12);
}

// ---------------------------------------------------------------------------------
// The icon file of the build

TEST(IconFileOfTheBuild, HoldsTheProgramsIconsInItsPalette) {
    std::ifstream in(std::string(KYREL_BINARY_DIR) + "/KYREL98.DLL", std::ios::binary);
    ASSERT_TRUE(in) << "KYREL98.DLL is built beside the program";
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 2u);
    auto value = [&bytes](size_t k) {
        return static_cast<int16_t>(static_cast<uint8_t>(bytes[k]) | (static_cast<uint8_t>(bytes[k + 1]) << 8));
    };
    const int count = value(0);
    ASSERT_GE(count, 20);
    ASSERT_EQ(bytes.size(), 2u + 2048u * static_cast<size_t>(count));

    // Icons shown at 32 x 32 (message bodies) and those shown at 16 x 16 (title bars and
    // menus), which keep the rest of their record transparent.
    const std::set<int> large = {1, 2, 3, 8};
    const std::set<int> small = {5, 6, 7, 10, 11, 13, 15, 16, 17, 18, 19, 20};
    for (int icon = 1; icon <= count; ++icon) {
        SCOPED_TRACE("icon " + std::to_string(icon));
        int opaque = 0, outsideQuarter = 0;
        for (int k = 0; k < 1024; ++k) {
            const int v = value(2 + 2048 * static_cast<size_t>(icon - 1) + 2 * static_cast<size_t>(k));
            // Entries 1 to 5 belong to the hull picture and change with it.
            EXPECT_TRUE(v == -1 || v == 0 || (v >= 6 && v <= 15)) << "value " << v << " at " << k;
            if (v == -1) continue;
            ++opaque;
            if (k / 32 >= 16 || k % 32 >= 16) ++outsideQuarter;
        }
        EXPECT_GT(opaque, 0);
        if (large.contains(icon)) {
            EXPECT_GT(outsideQuarter, 0);
        }
        if (small.contains(icon)) {
            EXPECT_EQ(outsideQuarter, 0);
        }
    }
}

}  // namespace
