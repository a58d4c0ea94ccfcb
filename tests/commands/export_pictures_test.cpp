// --export gives the File menu's file byte for byte; --pictures writes each hull's
// picture with the hull's palette.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>

#include "command_support.h"
#include "shiplist/hull_pictures.h"
#include "shiplist/text_export.h"

namespace {

using namespace support;

TEST(Export, TheSameFileAsTheEditorsExport) {
    TempFolder temp;
    commands::ListImage image = SampleImage();
    image.List.Hulls[44].SetCargo(-1);
    image.List.Hulls[5].SetName("SCAFO \x85");
    CorrectFiller(image.List);
    WriteHostListFiles(temp.Path("list"), EncodeShipList(image.List));

    // The editor's way: the folder read into the ShipList, the export written from it.
    platform::ResetPlatform();
    ResetShipList();
    Folder.DataFolder = platform::DosPath(temp.Path("list")) + "\\";
    LoadShipList();
    WriteExportFile(platform::DosPath(temp.Path("editor.txt")));

    const RunResult run = RunKyrel({"--export", temp.Path("list"), temp.Path("command.txt")});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(ReadFile(temp.Path("command.txt")), ReadFile(temp.Path("editor.txt")));

    // Without a file name: SHIPLIST.TXT in the list's folder, as the File menu offers.
    ASSERT_EQ(RunKyrel({"--export", temp.Path("list")}).Status, 0);
    EXPECT_EQ(ReadFile(temp.Path("list/SHIPLIST.TXT")), ReadFile(temp.Path("editor.txt")));
    EXPECT_EQ(RunKyrel({"--export", temp.Path("list"), temp.Path("no/such/folder/x.txt")}).Status, 2);
    // A text never takes the place of a file of the game.
    const Bytes hulls = ReadFile(temp.Path("list/HULLSPEC.DAT"));
    for (const auto& command : {"--export", "--dump", "--json"})
        EXPECT_EQ(RunKyrel({command, temp.Path("list"), temp.Path("list/hullspec.dat")}).Status, 2) << command;
    EXPECT_EQ(ReadFile(temp.Path("list/HULLSPEC.DAT")), hulls);
}

// A PNG's size and its RGB rows.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

TEST(Pictures, EveryHullByNumberAndNameWithItsOwnColours) {
    TempFolder temp;
    const RunResult run = RunKyrel({"--pictures", SampleFolder(), temp.Path("pictures")});
    ASSERT_EQ(run.Status, 0) << run.Err;
    const commands::ListImage image = SampleImage();
    int files = 0;
    for (const auto& entry : fs::directory_iterator(temp.Path("pictures"))) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, HullCount);

    // Hull 105 keeps its colour words in another order: its picture's colour 1 is the
    // record's first word as green, the editor's way; the decoded pixel shows it.
    const Bytes resource = ReadFile(SampleFolder() + "/RESOURCE.PLN");
    for (const int hull : {1, 105}) {
        const HullRecord& record = image.List.Hulls[hull];
        std::string name = platform::Cp437ToUtf8(record.DisplayName());
        for (char& c : name)
            if (c == ' ') c = '_';
        char number[8];
        std::snprintf(number, sizeof number, "%03d", hull);
        int width = 0, height = 0;
        std::vector<uint8_t> rgb;
        ASSERT_TRUE(ReadPng(temp.Path("pictures/" + std::string(number) + "_" + name + ".png"), width, height, rgb))
            << name;
        const uint8_t* picture = resource.data() + static_cast<size_t>(record.PictureNumber() - 1) * PictureRecordSize;
        EXPECT_EQ(width, GetInt16(picture));
        EXPECT_EQ(height, GetInt16(picture + 2));
        // The colours of the picture's pixels are those of its palette entries.
        const auto colours = PictureColours(picture, hull);
        const size_t planeRow = (static_cast<size_t>(width) + 7) / 8;
        int checked = 0;
        for (int y = 0; y < height && checked < 50; ++y)
            for (int x = 0; x < width && checked < 50; ++x) {
                int index = 0;
                for (int plane = 0; plane < 4; ++plane)
                    if (picture[4 + (static_cast<size_t>(y) * 4 + static_cast<size_t>(plane)) * planeRow + static_cast<size_t>(x / 8)] &
                        (0x80 >> (x % 8)))
                        index |= 1 << plane;
                if (index < 1 || index > 5) continue;
                const uint8_t* pixel = rgb.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
                for (int k = 0; k < 3; ++k)
                    EXPECT_EQ(pixel[k], platform::DacTo8Bit(colours[static_cast<size_t>(index - 1)][static_cast<size_t>(k)]));
                ++checked;
            }
        EXPECT_EQ(checked, 50) << "hull " << hull;
    }
}

TEST(Pictures, AFolderWithoutResourcePlnIsWrongUsage) {
    TempFolder temp;
    WriteHostListFiles(temp.Path("list"), ReadHostListFiles(SampleFolder()));
    const RunResult run = RunKyrel({"--pictures", temp.Path("list"), temp.Path("pictures")});
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("RESOURCE.PLN"), std::string::npos);
}

}  // namespace
