// The reference screens: each tab (the hulls twice: with and without ability lines), the
// open File and Opzioni menus and a race's hull list, drawn from the sample, and the two
// pages of a hull's functions in the PHost sample; compared pixel by pixel with the
// reviewed pictures in tests/editor/reference. Any change in drawing shows here. A failing comparison leaves
// the actual picture and a diff picture (changed pixels magenta over a faded reference)
// in <build>/editor-screens. After reviewing a wanted change, run the test once with
// KYREL_UPDATE_REFERENCES=1 to take the new pictures as references.
#include <gtest/gtest.h>
#include <png.h>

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

// One run of the editor on a sample folder with a script of shot lines.
struct ScreenRun {
    const char* Name;
    const char* Folder;  // where the copy goes, relative to the build tree; the title shows it
    fs::path Sample;
    const char* Script;
    std::vector<std::string> Screens;
};

const std::vector<ScreenRun> Runs = {
    {"Host", "VGAP", editor_test::SampleFolder(), "screens.txt",
     {"hulls", "hull-abilities", "engines", "beams", "torpedoes", "file-menu", "options-menu", "race-hulls"}},
    {"Phost", "PHOST", fs::path(KYREL_BINARY_DIR) / "sample-phost", "phost-screens.txt",
     {"phost-abilities", "phost-abilities-page2"}},
};

class ReferenceScreens : public ::testing::TestWithParam<ScreenRun> {};

TEST_P(ReferenceScreens, MatchTheReviewedPictures) {
    const ScreenRun& run = GetParam();
    // The folder is given relative to the build tree, so that the title bar reads the
    // same in every build: "Kyrel 98 [ VGAP\ ]". Each run has a folder of its own, so
    // that the runs can go at the same time.
    const fs::path build = KYREL_BINARY_DIR;
    const fs::path shots = build / "editor-screens";
    const fs::path folder = build / run.Folder;
    fs::current_path(build);
    fs::remove_all(folder);
    fs::create_directories(shots);
    for (const std::string& name : run.Screens)
        for (const std::string& file : {name + ".png", name + "-diff.png"}) fs::remove(shots / file);
    ASSERT_TRUE(fs::is_directory(run.Sample)) << "the build makes the sample folder " << run.Sample;
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(run.Sample))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), folder / entry.path().filename());

    std::ifstream in(fs::path(KYREL_SOURCE_DIR) / "tests/editor/scripts" / run.Script);
    std::stringstream text;
    text << in.rdbuf();
    std::string script = text.str();
    for (size_t at; (at = script.find("SHOT")) != std::string::npos;) script.replace(at, 4, shots.string());

    ResetAll();
    ASSERT_EQ(RunEditor(run.Folder, script), 0);
    fs::remove_all(folder);

    const fs::path references = fs::path(KYREL_SOURCE_DIR) / "tests/editor/reference";
    const char* update = std::getenv("KYREL_UPDATE_REFERENCES");
    for (const std::string& name : run.Screens) {
        SCOPED_TRACE(name);
        const fs::path actualFile = shots / (name + ".png");
        const fs::path referenceFile = references / (name + ".png");
        Image actual, reference;
        ASSERT_TRUE(ReadPng(actualFile, actual)) << "no screenshot " << actualFile;
        if (update != nullptr && std::string(update) == "1") {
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
                const bool same = actual.Rgb[at] == reference.Rgb[at] && actual.Rgb[at + 1] == reference.Rgb[at + 1] &&
                                  actual.Rgb[at + 2] == reference.Rgb[at + 2];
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

INSTANTIATE_TEST_SUITE_P(Samples, ReferenceScreens, ::testing::ValuesIn(Runs),
                         [](const ::testing::TestParamInfo<ScreenRun>& param) { return std::string(param.param.Name); });

}  // namespace
