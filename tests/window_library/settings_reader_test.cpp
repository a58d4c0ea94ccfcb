// The settings reader's prefix matching.
#include "window_library/settings_reader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/platform.h"
#include "support/temp_folder.h"

namespace {

// Runs ReadSetting and ReadSettingEntry over tables of small settings files. A SettingCase holds
// the file's lines, the section and key to ask for and the value expected; the fixture writes the
// lines to a scratch file, and the test body looks the key up through the returned DOS path.
// ReadSetting is held to prefix matching, where the first line of the section that begins with the
// key wins. ReadSettingEntry shares the fixture but has its own table, which demands the whole
// key. Both give an empty string for a setting that is not found.
struct SettingCase {
    // Becomes part of the test's name, so it must be unique within its table and hold no blanks or
    // punctuation, which googletest refuses.
    const char* Name;
    // Given without line ends, which WriteFile adds; an empty list makes a file of zero bytes.
    std::vector<std::string> Lines;
    const char* Section;
    const char* Key;
    const char* Value;
};

class ReadSettingTest : public ::testing::TestWithParam<SettingCase> {
protected:
    void SetUp() override {
        platform::ResetPlatform();
        folder_ = test_support::MakeTempFolder("kyrel-settings");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Writes the lines with CR LF ends, as the program's settings file has them, and
    // returns the file's DOS path.
    std::string WriteFile(const std::vector<std::string>& lines) {
        const std::filesystem::path file = folder_ / "KYREL98.DAT";
        // Binary mode keeps the CR LF pairs as written on hosts whose text mode would expand the
        // LF again.
        std::ofstream out(file, std::ios::binary);
        for (const std::string& line : lines) out << line << "\r\n";
        // Closing writes out the buffer, so the file is complete before its path is handed on.
        out.close();
        return platform::DosPath(file.string());
    }

    std::filesystem::path folder_;
};

TEST_P(ReadSettingTest, Value) {
    const SettingCase& c = GetParam();
    const std::string file = WriteFile(c.Lines);
    EXPECT_EQ(ReadSetting(file, c.Section, c.Key), c.Value);
}

// The order of the lines matters: asked for "1", the line "10=Alpha" ahead of "1=Beta" gives
// "Alpha", because it begins with "1". The value is what follows the first "=", less its leading
// spaces, so "4=a=b" gives "a=b". An empty value also ends the search: "4=" wins over "4=later". A
// section runs from the first line beginning with its header to the next line beginning with "[".
const SettingCase Cases[] = {
    {"KeyIsAPrefixFirstLineWins", {"[Abilities]", "10=Alpha", "1=Beta"}, "Abilities", "1", "Alpha"},
    {"LongerKeyFound", {"[Abilities]", "10=Alpha", "1=Beta"}, "Abilities", "10", "Alpha"},
    {"ExactKeyAfterLongerOne", {"[Abilities]", "1=Beta", "10=Alpha"}, "Abilities", "1", "Beta"},
    {"MissingKeyIsEmpty", {"[Abilities]", "10=Alpha", "1=Beta"}, "Abilities", "2", ""},
    {"LeadingSpacesGoTrailingStay", {"[Abilities]", "3 =  Gamma  "}, "Abilities", "3", "Gamma  "},
    {"ValueAfterFirstEquals", {"[Abilities]", "4=a=b"}, "Abilities", "4", "a=b"},
    {"EmptyValue", {"[Abilities]", "4=", "4=later"}, "Abilities", "4", ""},
    {"NoEqualsGivesWholeLine", {"[Abilities]", "5 no value  "}, "Abilities", "5", "5 no value  "},
    {"KeyBeforeSectionNotFound", {"7=Early", "[Abilities]", "8=x"}, "Abilities", "7", ""},
    {"KeyAfterNextHeaderNotFound", {"[Abilities]", "8=x", "[Other]", "9=Late"}, "Abilities", "9", ""},
    {"AnyBracketLineEndsTheSection", {"[Abilities]", "[", "9=Late"}, "Abilities", "9", ""},
    {"TextAfterHeaderStillOpens", {"[Abilities] extra", "6=Delta"}, "Abilities", "6", "Delta"},
    {"HeaderCaseMatters", {"[abilities]", "6=Delta"}, "Abilities", "6", ""},
    {"LeadingSpaceBeforeHeaderPrevents", {" [Abilities]", "6=Delta"}, "Abilities", "6", ""},
    {"LeadingSpaceBeforeKeyPrevents", {"[Abilities]", " 6=Delta", "6=Echo"}, "Abilities", "6", "Echo"},
    {"KeyCaseMatters", {"[Abilities]", "ab=1", "AB=2"}, "Abilities", "AB", "2"},
    {"BlankLinesAreSkipped", {"[Abilities]", "", "   ", "6=Delta"}, "Abilities", "6", "Delta"},
    {"OnlyFirstSectionOfTheNameIsSearched", {"[Abilities]", "1=x", "[Other]", "[Abilities]", "5=Z"}, "Abilities",
     "5", ""},
    {"OtherSectionFirst", {"[Other]", "6=Wrong", "[Abilities]", "6=Right"}, "Abilities", "6", "Right"},
    {"MissingSectionIsEmpty", {"[Other]", "6=Wrong"}, "Abilities", "6", ""},
    {"HeaderAtEndOfFile", {"[Abilities]"}, "Abilities", "6", ""},
    {"EmptyFile", {}, "Abilities", "6", ""},
};

INSTANTIATE_TEST_SUITE_P(Prefixes, ReadSettingTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<SettingCase>& caseInfo) { return std::string(caseInfo.param.Name); });

// ReadSettingEntry takes the key whole: the key, blanks, then "=".
class ReadSettingEntryTest : public ReadSettingTest {};

TEST_P(ReadSettingEntryTest, Value) {
    const SettingCase& c = GetParam();
    const std::string file = WriteFile(c.Lines);
    EXPECT_EQ(ReadSettingEntry(file, c.Section, c.Key), c.Value);
}

// In "12=Alpha" the key "1" is followed by "2", neither a blank nor "=", so the search goes on to
// "1=Beta". Spaces and tabs may stand before the "=". "3 Gamma" gives an empty string here, where
// ReadSetting would return the whole line.
const SettingCase EntryCases[] = {
    {"LongerKeyIsNotAnEntry", {"[Abilities]", "12=Alpha", "1=Beta"}, "Abilities", "1", "Beta"},
    {"OnlyALongerKey", {"[Abilities]", "12=Alpha"}, "Abilities", "1", ""},
    {"BlanksBeforeTheEquals", {"[Abilities]", "3 \t = Gamma"}, "Abilities", "3", "Gamma"},
    {"NoBlanks", {"[Abilities]", "3=Gamma"}, "Abilities", "3", "Gamma"},
    {"OtherTextAfterTheKey", {"[Abilities]", "3 x=Gamma", "3=Right"}, "Abilities", "3", "Right"},
    {"WithoutEqualsNoEntry", {"[Abilities]", "3 Gamma"}, "Abilities", "3", ""},
    {"LeadingBlankPrevents", {"[Abilities]", " 3=Gamma"}, "Abilities", "3", ""},
    {"EmptyValue", {"[Abilities]", "3 =", "3=later"}, "Abilities", "3", ""},
    {"OnlyInTheSection", {"3=Early", "[Abilities]", "4=x", "[Other]", "3=Late"}, "Abilities", "3", ""},
};

// Parameters belong to one suite and are not inherited with the fixture, so the derived suite
// needs this instantiation, and the cases of the prefix table do not run against ReadSettingEntry.
INSTANTIATE_TEST_SUITE_P(WholeKeys, ReadSettingEntryTest, ::testing::ValuesIn(EntryCases),
                         [](const ::testing::TestParamInfo<SettingCase>& caseInfo) { return std::string(caseInfo.param.Name); });

TEST(ReadSetting, MissingFileIsEmpty) {
    // This test stands outside the fixture, whose WriteFile would create the file, so it resets
    // the platform itself.
    platform::ResetPlatform();
    const test_support::TempFolder folder("kyrel-settings-missing");
    // The folder "nothing" is not created either, so the path fails before its last part. The
    // failed open must come back as an empty string; an exception would fail the test.
    const std::filesystem::path missing = folder.Path / "nothing" / "KYREL98.DAT";
    EXPECT_EQ(ReadSetting(platform::DosPath(missing.string()), "Abilities", "1"), "");
}

}  // namespace
