// The library-wide state: the colour scheme, the screen set-up with the application's
// palette, the icon file setting and the version text.
#include "window_library/screen.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "platform/host.h"
#include "platform/platform.h"
#include "support/temp_folder.h"

namespace {

// Checks the state the library keeps in the global Library by calling its setters and reading the
// fields back. Each test starts with a reset of the simulated platform and of Library, since both
// outlive a single test. Roles lists the colour scheme in the order of SetColourScheme's
// arguments, so one comparison covers all 17 roles and shows two that were swapped. The icon file
// tests add a scratch current directory, because that setting depends on which files can be found.
std::array<int, 17> Roles(const ColourSchemeRoles& s) {
    return {s.ActiveTitleBack,
            s.InactiveTitleBack,
            s.ActiveTitleText,
            s.InactiveTitleText,
            s.Face,
            s.Text,
            s.OuterEdge,
            s.ItemText,
            s.HighlightBack,
            s.HighlightText,
            s.DisabledText,
            s.ControlFace,
            s.Shadow,
            s.Light,
            s.ControlText,
            s.ActiveTitlePattern,
            s.InactiveTitlePattern};
}

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ResetPlatform();
        ResetLibraryState();
    }
};

TEST_F(ScreenTest, EverythingStartsZeroAndEmpty) {
    // The scheme and the language flag are made non-zero first, so the zeros below come from this
    // second reset and not from SetUp.
    SetDefaultColourScheme();
    SetIconFile("C:\\");
    SetLanguage(1);
    ResetLibraryState();
    EXPECT_EQ(Roles(Library.ColourScheme), (std::array<int, 17>{}));
    EXPECT_EQ(Library.IconFile, "");
    EXPECT_EQ(Library.LanguageFlag, 0);
    EXPECT_FALSE(Library.MousePresent);
    EXPECT_FALSE(Library.MouseProbed);
}

TEST_F(ScreenTest, SetColourSchemeStoresTheRolesInArgumentOrder) {
    // The values 1 to 15 differ, so each role is recognised by its place. -1 and 300 are no
    // colours of a 16-colour screen and must still be stored unchanged, neither clamped nor
    // refused.
    SetColourScheme(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, -1, 300);
    EXPECT_EQ(Roles(Library.ColourScheme),
              (std::array<int, 17>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, -1, 300}));
}

TEST_F(ScreenTest, DefaultSchemeIsTheApplicationsLook) {
    // The default scheme contains no 1, so a role that SetDefaultColourScheme left out would keep
    // this value and fail the comparison.
    SetColourScheme(1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
    SetDefaultColourScheme();
    const ColourSchemeRoles& s = Library.ColourScheme;
    EXPECT_EQ(Roles(s), (std::array<int, 17>{0, 0, 15, 7, 7, 0, 0, 0, 9, 15, 8, 7, 8, 15, 0, 9, 8}));
    // Read by name, these three do not depend on the order in Roles, where they are elements 8, 10
    // and 16.
    EXPECT_EQ(s.HighlightBack, 9);
    EXPECT_EQ(s.DisabledText, 8);
    EXPECT_EQ(s.InactiveTitlePattern, 8);
}

TEST_F(ScreenTest, SetUpScreenEntersGraphicsWithTheApplicationPalette) {
    platform::FillRectangle(0, 0, 639, 479, 12);
    SetUpScreen();
    const platform::Screen& screen = platform::TheScreen();
    EXPECT_TRUE(screen.GraphicsMode);
    EXPECT_EQ(platform::GetPixel(320, 240), 0);  // the mode set clears the screen
    // Row i is palette entry 6 + i: {37, 18, 3} is entry 6 and {57, 57, 57} entry 15. The
    // components are in the VGA range of 0 to 63, not 0 to 255.
    const std::array<std::array<uint8_t, 3>, 10> application = {{{37, 18, 3},
                                                                 {50, 49, 47},
                                                                 {38, 36, 31},
                                                                 {0, 0, 62},
                                                                 {12, 55, 12},
                                                                 {17, 17, 17},
                                                                 {58, 0, 0},
                                                                 {11, 11, 11},
                                                                 {60, 59, 0},
                                                                 {57, 57, 57}}};
    for (size_t i = 0; i < application.size(); ++i) EXPECT_EQ(screen.Palette[6 + i], application[i]) << 6 + i;
    // Black stays, and 1 to 5 keep the mode's colours until a hull picture sets them.
    EXPECT_EQ(screen.Palette[0], (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(screen.Palette[1], (std::array<uint8_t, 3>{0, 0, 42}));
    EXPECT_EQ(screen.Palette[5], (std::array<uint8_t, 3>{42, 0, 42}));
    // SetUp left the scheme all zero, so SetUpScreen itself must have installed the default one.
    EXPECT_EQ(Roles(Library.ColourScheme),
              (std::array<int, 17>{0, 0, 15, 7, 7, 0, 0, 0, 9, 15, 8, 7, 8, 15, 0, 9, 8}));
}

// A scratch folder as the current directory for the icon-file search.
class IconFileTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        platform::SetProgramFileFolders({});  // only the current folder counts here
        // The current directory belongs to the whole process, so it is noted before the change for
        // TearDown to restore.
        saved_ = std::filesystem::current_path();
        folder_ = test_support::MakeTempFolder("kyrel-icon");
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        // Leave the folder before deleting it; otherwise the next test's current_path() would ask
        // for a directory that no longer exists.
        std::filesystem::current_path(saved_);
        std::filesystem::remove_all(folder_);
    }
    // The temporary stream closes at the end of the statement, so the file is complete when
    // SetIconFile looks for it.
    void MakeFile(const std::string& name) { std::ofstream(folder_ / name) << "icons"; }

    std::filesystem::path saved_, folder_;
};

TEST_F(IconFileTest, FoundFileKeepsTheNameAsPassed) {
    MakeFile("kyrel98.dll");
    // The file on disk is in lower case: the search ignores case, and the caller's spelling is
    // kept rather than the one on disk.
    SetIconFile("KYREL98.DLL");
    EXPECT_EQ(Library.IconFile, "KYREL98.DLL");
    SetIconFile("Kyrel98.Dll");
    EXPECT_EQ(Library.IconFile, "Kyrel98.Dll");
}

TEST_F(IconFileTest, MissingFileTurnsIconsOff) {
    MakeFile("kyrel98.dll");
    SetIconFile("KYREL98.DLL");
    // The setting before this one succeeded, so the empty name shows that a failed search clears
    // the old value instead of keeping it.
    SetIconFile("ICONS.DLL");
    EXPECT_EQ(Library.IconFile, "");
    std::filesystem::create_directory(folder_ / "FOLDER.DLL");
    SetIconFile("FOLDER.DLL");  // a folder is not a file
    EXPECT_EQ(Library.IconFile, "");
}

TEST_F(ScreenTest, LanguageAndVersion) {
    SetLanguage(1);
    EXPECT_EQ(Library.LanguageFlag, 1);
    SetLanguage(-7);
    EXPECT_EQ(Library.LanguageFlag, -7);
    EXPECT_EQ(LibraryVersion(), "4.10.011");
}

}  // namespace
