// The lists the page tests write: the sample folders of the build, decoded by the ship
// list's one reader, with their pictures and hull functions.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shiplist/hull_functions.h"
#include "shiplist/ship_list.h"
#include "shiplist/ship_list_files.h"
#include "web_page/ship_list_page.h"

namespace page_fixture {

inline std::vector<uint8_t> ReadHostFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A list with what the page is made from.
struct PageList {
    ShipListData List;
    HullFunctionState HullFunctions;
    std::vector<uint8_t> Pictures;

    std::string Page(const std::string& folderName = "sample") const {
        return web_page::ShipListPage({List, HullFunctions, Pictures, folderName, platform::TheScreen().Palette});
    }
};

// build/sample (a HOST game) or build/sample-phost (its hullfunc.txt read).
inline PageList SampleList(const std::string& folder = "sample") {
    const std::filesystem::path root = std::filesystem::path(KYREL_BINARY_DIR) / folder;
    ShipListFiles files;
    for (int file = 0; file < ListFileCount; ++file) files.ListFiles[file] = ReadHostFile(root / ShipListFileNames[file]);
    files.RaceNames = ReadHostFile(root / "RACE.NM");
    files.HostConfig = ReadHostFile(root / "HCONFIG.HST");
    PageList list;
    DecodeShipList(files, list.List);
    list.Pictures = ReadHostFile(root / "RESOURCE.PLN");
    list.HullFunctions = ReadHullFunctionsOf(platform::DosPath(root.string()) + "\\", list.List.Hulls);
    return list;
}

// How often needle stands in text.
inline int Count(const std::string& text, const std::string& needle) {
    int count = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++count;
    return count;
}

}  // namespace page_fixture
