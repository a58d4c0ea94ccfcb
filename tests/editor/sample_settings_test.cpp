// The sample's KYREL98.DAT as the editor reads it for the extra abilities of its hulls.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "window_library/settings_reader.h"

namespace {

namespace fs = std::filesystem;

// Runs make_sample into a fresh folder under the temporary directory.
class Sample : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "kyrel-sample-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;
        Folder = pattern;
        const std::string command = std::string(KYREL_BINARY_DIR) + "/make_sample '" + Folder.string() + "'";
        if (std::system(command.c_str()) != 0) ADD_FAILURE() << command;
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }
    static fs::path Folder;
};
fs::path Sample::Folder;

// A key is matched as a prefix of the line: hull 2 must find its own entry and not that
// of hull 24, and hull 1 none although entries begin with other digits.
TEST_F(Sample, ExtraAbilitiesAreFoundByTheirOwnHull) {
    const std::string settings = platform::DosPath((Folder / "KYREL98.DAT").string());
    EXPECT_EQ(ReadSetting(settings, "Abilities", "2").rfind("^Stive modulari|", 0), 0u);
    EXPECT_EQ(ReadSetting(settings, "Abilities", "24").rfind("^Lancia a impulsi|", 0), 0u);
    EXPECT_EQ(ReadSetting(settings, "Abilities", "58").rfind("Trasporta", 0), 0u);
    EXPECT_EQ(ReadSetting(settings, "Abilities", "1"), "");
    EXPECT_EQ(ReadSetting(settings, "Abilities", "25"), "");
}

}  // namespace
