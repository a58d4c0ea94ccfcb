// The reference screens: each tab (the hulls twice: with and without ability lines), the
// open File and Opzioni menus and a race's hull list, drawn from the sample, and the two
// pages of a hull's functions in the PHost sample; compared pixel by pixel with the
// reviewed pictures in tests/editor/reference; the same and the dialogs in English with
// those in tests/editor/reference/en; and the program started
// with an English or a C locale, which must draw the screens of its language; the same in
// German with tests/editor/reference/de. Any change
// in drawing shows here. A failing comparison leaves the actual picture and a diff
// picture (changed pixels magenta over a faded reference) in <build>/editor-screens.
// After reviewing a wanted change, run the test once with KYREL_UPDATE_REFERENCES=1 to
// take the new pictures as references.
#include <gtest/gtest.h>
#include <png.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor_test_support.h"

namespace {

using namespace editor_test;

struct Image {
    int Width = 0, Height = 0;
    std::vector<uint8_t> Rgb;
};

bool ReadPng(const fs::path& file, Image& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) return false;
    png.format = PNG_FORMAT_RGB;
    image.Width = static_cast<int>(png.width);
    image.Height = static_cast<int>(png.height);
    image.Rgb.resize(PNG_IMAGE_SIZE(png));
    return png_image_finish_read(&png, nullptr, image.Rgb.data(), 0, nullptr) != 0;
}

void WritePng(const fs::path& file, const Image& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.Width);
    png.height = static_cast<png_uint_32>(image.Height);
    png.format = PNG_FORMAT_RGB;
    png_image_write_to_file(&png, file.c_str(), 0, image.Rgb.data(), 0, nullptr);
}

const fs::path References = fs::path(KYREL_SOURCE_DIR) / "tests/editor/reference";

// The script of the source tree with SHOT replaced by the folder of the pictures and
// each pair of replacements applied.
std::string Script(const std::string& name, const fs::path& shots,
                   const std::vector<std::pair<std::string, std::string>>& replacements = {}) {
    std::ifstream in(fs::path(KYREL_SOURCE_DIR) / "tests/editor/scripts" / name);
    std::stringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    for (size_t at; (at = script.find("SHOT")) != std::string::npos;) script.replace(at, 4, shots.string());
    for (const auto& [from, to] : replacements)
        for (size_t at; (at = script.find(from)) != std::string::npos;) script.replace(at, from.size(), to);
    return script;
}

// A folder of pictures of its own under <build>/editor-screens.
fs::path ShotFolder(const std::string& name) {
    const fs::path shots = fs::path(KYREL_BINARY_DIR) / "editor-screens" / name;
    fs::remove_all(shots);
    fs::create_directories(shots);
    return shots;
}

// A rectangle of the screen, inclusive, that a comparison leaves out.
struct Region {
    int Left, Top, Right, Bottom;
    bool Holds(int x, int y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
};

// Compares each screenshot shots/<name>.png with references/<name>.png, except in the
// regions left out.
void CompareWithReferences(const fs::path& shots, const fs::path& references, const std::vector<std::string>& screens,
                           const std::vector<Region>& leftOut = {}) {
    const char* update = std::getenv("KYREL_UPDATE_REFERENCES");
    for (const std::string& name : screens) {
        SCOPED_TRACE(name);
        const fs::path actualFile = shots / (name + ".png");
        const fs::path referenceFile = references / (name + ".png");
        Image actual, reference;
        ASSERT_TRUE(ReadPng(actualFile, actual)) << "no screenshot " << actualFile;
        if (update != nullptr && std::string(update) == "1") {
            fs::create_directories(references);
            fs::copy_file(actualFile, referenceFile, fs::copy_options::overwrite_existing);
            continue;
        }
        ASSERT_TRUE(ReadPng(referenceFile, reference))
            << "no reference " << referenceFile << "; review " << actualFile
            << " and take it with KYREL_UPDATE_REFERENCES=1";
        ASSERT_EQ(actual.Width, reference.Width);
        ASSERT_EQ(actual.Height, reference.Height);

        Image diff = reference;
        int changed = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < actual.Height; ++y)
            for (int x = 0; x < actual.Width; ++x) {
                const size_t at = 3 * (static_cast<size_t>(y) * static_cast<size_t>(actual.Width) + static_cast<size_t>(x));
                const bool same = std::any_of(leftOut.begin(), leftOut.end(),
                                              [&](const Region& region) { return region.Holds(x, y); }) ||
                                  (actual.Rgb[at] == reference.Rgb[at] && actual.Rgb[at + 1] == reference.Rgb[at + 1] &&
                                   actual.Rgb[at + 2] == reference.Rgb[at + 2]);
                for (size_t c = 0; c < 3; ++c)
                    diff.Rgb[at + c] = same ? static_cast<uint8_t>(160 + reference.Rgb[at + c] / 3)
                                            : static_cast<uint8_t>(c == 1 ? 0 : 255);
                if (!same && changed++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        if (changed > 0) {
            const fs::path diffFile = shots / (name + "-diff.png");
            WritePng(diffFile, diff);
            ADD_FAILURE() << changed << " pixels differ, the first at (" << firstX << ", " << firstY
                          << "); see " << actualFile << " and " << diffFile;
        }
    }
}

// Runs the editor in-process on a copy of a sample in a folder of its own (tests run in
// parallel), in a language. The copy's folder (VGAP, PHOST) is given
// relative, so that the title bar reads the same in every build: "Kyrel 98 [ VGAP\ ]".
void RunOnTheSample(const std::string& language, const std::string& tail, const std::string& script,
                    const fs::path& sample = SampleFolder(), const std::string& folder = "VGAP") {
    const fs::path build = KYREL_BINARY_DIR;
    const ScratchFolder place;
    ASSERT_TRUE(fs::is_directory(sample)) << "the build makes the sample folder " << sample;
    fs::create_directories(place / folder);
    for (const auto& entry : fs::directory_iterator(sample))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), place / folder / entry.path().filename());
    {
        const CurrentDirectory here(place.Path);
        ResetAll();
        platform::SetProgramFileFolders({build.string()});
        i18n::SetInterfaceLanguage(language);
        EXPECT_EQ(RunEditor(tail, script), 0);
    }
    i18n::SetInterfaceLanguage("it");
}

const fs::path PhostSample = fs::path(KYREL_BINARY_DIR) / "sample-phost";

const std::vector<std::string> Screens = {"hulls",     "hull-abilities", "engines",   "beams",
                                          "torpedoes", "file-menu",      "options-menu", "race-hulls"};

TEST(ReferenceScreens, MatchTheReviewedPictures) {
    const fs::path shots = ShotFolder("it");
    RunOnTheSample("it", "VGAP", Script("screens.txt", shots));
    CompareWithReferences(shots, References, Screens);
}

// The abilities frame of a PHost game, its two pages.
TEST(ReferenceScreens, PhostAbilities) {
    for (const char* language : {"it", "en", "de"}) {
        SCOPED_TRACE(language);
        const fs::path shots = ShotFolder(std::string("phost-") + language);
        RunOnTheSample(language, "PHOST", Script("phost-screens.txt", shots), PhostSample, "PHOST");
        CompareWithReferences(shots, std::string(language) == "it" ? References : References / language,
                              {"phost-abilities", "phost-abilities-page2"});
    }
}

// The same tour in English, and the dialogs with their English captions and units.
TEST(ReferenceScreens, InEnglish) {
    const fs::path shots = ShotFolder("en");
    RunOnTheSample("en", "VGAP", Script("screens-en.txt", shots));
    RunOnTheSample("en", "VGAP /?", "shot " + (shots / "usage.png").string() + "\nkey Enter\n");
    CompareWithReferences(shots, References / "en",
                          {"hulls", "hull-abilities", "engines", "beams", "torpedoes", "file-menu", "options-menu",
                           "help-menu", "race-hulls", "estimate", "edit-hull", "assign", "exit-question",
                           "change-folder", "usage"});
}

// The same tour in German, with the letters the font draws for it (ä ö ü ß).
TEST(ReferenceScreens, InGerman) {
    const fs::path shots = ShotFolder("de");
    RunOnTheSample("de", "VGAP", Script("screens-de.txt", shots));
    RunOnTheSample("de", "VGAP /?", "shot " + (shots / "usage.png").string() + "\nkey Enter\n");
    CompareWithReferences(shots, References / "de",
                          {"hulls", "hull-abilities", "engines", "beams", "torpedoes", "file-menu", "options-menu",
                           "help-menu", "race-hulls", "estimate", "edit-hull", "assign", "exit-question",
                           "change-folder", "usage"});
}

// The executable started with a locale or --lang: the main screen, a menu, a message box
// and the usage window are those of the language chosen. The program runs on a copy of
// the sample in a folder of its own; the title bar, which names that folder (and is the
// same in every language), is left out of the comparison. The Italian references were
// drawn by the program built without the translations, in a folder C:\TMP\KYREL-LOCALE\VGAP.
TEST(ReferenceScreens, FollowTheLocale) {
    struct Case {
        const char* Name;
        const char* Environment;
        const char* Options;    // of the program, before the folder
        const char* AssignKey;  // the Alt key of the hull availability dialog
        const char* FileKey;    // the Alt key of the File menu
        fs::path References;
    };
    const std::vector<Case> cases = {
        {"en_US", "LANG=en_US.UTF-8", "", "Alt+D", "Alt+F", References / "en/locale"},
        {"C", "LANG=C", "", "Alt+P", "Alt+F", References / "locale"},
        {"LANGUAGE=en in the C locale", "LANG=C LANGUAGE=en", "", "Alt+P", "Alt+F", References / "locale"},
        {"a language without a catalogue", "LANG=fr_FR.UTF-8", "", "Alt+P", "Alt+F", References / "locale"},
        {"de_DE", "LANG=de_DE.UTF-8", "", "Alt+B", "Alt+D", References / "de/locale"},
        {"LANGUAGE=de over an English locale", "LANG=en_US.UTF-8 LANGUAGE=de", "", "Alt+B", "Alt+D", References / "de/locale"},
        {"--lang de over an English locale", "LANG=en_US.UTF-8", "--lang de", "Alt+B", "Alt+D", References / "de/locale"},
        {"--lang en over an Italian locale", "LANG=it_IT.UTF-8", "--lang en", "Alt+D", "Alt+F", References / "en/locale"},
        {"--lang it over an English locale", "LANG=en_US.UTF-8", "--lang it", "Alt+P", "Alt+F", References / "locale"},
    };
    const ScratchFolder place;
    const std::string folder = place.Dos() + "\\VGAP";
    const CurrentDirectory here(place.Path);
    const Region titleText = {30, 12, 585, 30};  // between the window's icon and its close box
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path shots = ShotFolder("locale");
        const fs::path script = shots / "script.txt", usage = shots / "usage.txt";
        std::ofstream(script) << Script("locale.txt", shots, {{"ASSIGN", c.AssignKey}, {"FILEKEY", c.FileKey}});
        std::ofstream(usage) << "shot " << (shots / "usage.png").string() << "\nkey Enter\n";
        fs::remove_all(place / "VGAP");
        CopySample(place / "VGAP");
        const std::string program = std::string("env -u LC_ALL -u LC_MESSAGES -u LANGUAGE ") + c.Environment + " '" +
                                    KYREL_EXECUTABLE + "' " + c.Options + " --headless --script '";
        for (const std::string& command :
             {program + script.string() + "' '" + folder + "'", program + usage.string() + "' '/?'"}) {
            const int result = std::system((command + " >/dev/null 2>&1").c_str());
            ASSERT_TRUE(WIFEXITED(result)) << command;
            EXPECT_EQ(WEXITSTATUS(result), 0) << command;
        }
        CompareWithReferences(shots, c.References, {"hulls", "file-menu", "exit-question", "usage"}, {titleText});
    }
}

}  // namespace
