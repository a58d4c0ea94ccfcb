// --html FOLDER [FILE]: the web page of a list beside it, in a file, or on standard output.
#include <gtest/gtest.h>

#include <filesystem>

#include "command_support.h"
#include "i18n/translate.h"

namespace {

using namespace support;

// A copy of the sample folder, with or without its RESOURCE.PLN.
std::string CopySample(const TempFolder& temp, bool pictures) {
    // The folder's own name shows up in the page title, so the title checks below depend on it
    // being "game".
    const std::string folder = temp.Path("game");
    fs::create_directories(folder);
    // The name is compared exactly, so only an entry spelled RESOURCE.PLN is left out when
    // pictures is false.
    for (const auto& entry : fs::directory_iterator(SampleFolder()))
        if (pictures || entry.path().filename() != "RESOURCE.PLN") fs::copy(entry.path(), folder / entry.path().filename());
    return folder;
}

TEST(HtmlCommand, WritesThePageWhereAskedAndTellsWhatWentWrong) {
    TempFolder temp;
    const std::string folder = CopySample(temp, true);
    // Read before the first command and compared after the last one. The refused case names the
    // file in lower case, so on a case-sensitive file system no file of that exact name exists and
    // the refusal cannot rest on a plain existence check.
    const Bytes hulls = ReadFile(folder + "/HULLSPEC.DAT");
    const struct {
        const char* Name;
        std::vector<std::string> Arguments;
        int Status;
        std::string Written;  // the file that holds the page afterwards ("-": standard output)
    } cases[] = {
        {"beside the list by default", {"--html", folder}, 0, folder + "/shiplist.html"},
        {"into the file named", {"--html", folder, temp.Path("page.html")}, 0, temp.Path("page.html")},
        {"on standard output", {"--html", folder, "-"}, 0, "-"},
        {"a folder without a list", {"--html", temp.Path("nothing")}, 2, ""},
        {"a file in a folder that is not there", {"--html", folder, temp.Path("no/such/page.html")}, 2, ""},
        {"never over a file of the game", {"--html", folder, folder + "/hullspec.dat"}, 2, ""},
        {"one value too many", {"--html", folder, temp.Path("a.html"), temp.Path("b.html")}, 2, ""},
    };
    for (const auto& c : cases) {
        const RunResult run = RunKyrel(c.Arguments);
        EXPECT_EQ(run.Status, c.Status) << c.Name << ": " << run.Err;
        if (c.Status != 0) {
            // rfind with position 0 can match only at the start, so this tests a prefix. A refused
            // case has no page, hence the continue before Written is used.
            EXPECT_EQ(run.Err.rfind("kyrel98: ", 0), 0u) << c.Name << ": " << run.Err;
            continue;
        }
        const std::string page = c.Written == "-" ? run.Out : ReadText(c.Written);
        // No --lang is given, so the page is expected in Italian.
        EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"it\">", 0), 0u) << c.Name;
        EXPECT_NE(page.find("<title>Lista navi: game</title>"), std::string::npos) << c.Name;
        EXPECT_NE(page.find("</html>\n"), std::string::npos) << c.Name;
        if (c.Written != "-") {
            EXPECT_TRUE(run.Out.empty()) << c.Name;
        }
        // With RESOURCE.PLN present there is nothing to warn about; the next test covers the
        // warning.
        EXPECT_TRUE(run.Err.empty()) << c.Name << ": " << run.Err;
    }
    EXPECT_EQ(ReadFile(folder + "/HULLSPEC.DAT"), hulls);
}

TEST(HtmlCommand, WithoutPicturesWarnsAndWritesThePageAllTheSame) {
    TempFolder temp;
    const std::string folder = CopySample(temp, false);
    const RunResult run = RunKyrel({"--html", folder, "-"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The warning goes to standard error, apart from the page on standard output, and the status
    // stays 0.
    EXPECT_NE(run.Err.find("RESOURCE.PLN"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out.find("<img"), std::string::npos);
    EXPECT_NE(run.Out.find("Immagine non disponibile"), std::string::npos);
}

TEST(HtmlCommand, InTheLanguageOfLang) {
    TempFolder temp;
    const std::string folder = CopySample(temp, true);
    const RunResult run = RunKyrel({"--lang", "en", "--html", folder, "-"});
    // The language set by --lang outlives the run in this process. The reset comes before the
    // ASSERT, which returns on failure and would otherwise leave English to later tests that
    // expect Italian.
    i18n::ResetInterfaceLanguage();
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out.rfind("<!DOCTYPE html>\n<html lang=\"en\">", 0), 0u);
    EXPECT_NE(run.Out.find("<title>Ship list: game</title>"), std::string::npos);
}

}  // namespace
