// The web page of a ship list: one self-contained HTML5 file that a host publishes for
// the players. It needs nothing outside itself: the style sheet and a few lines of script
// are inline, the hull pictures are PNG data URIs, the charts inline SVG. The tables are
// complete without the script, which only adds sorting by a click on a column header and
// the filter box of the hull table.
//
// Every text is in the interface language (i18n). The page is built from the decoded
// list only; nothing is read here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shiplist/hull_functions.h"
#include "shiplist/ship_list.h"

namespace web_page {

struct PageSource {
    const ShipListData& List;
    // A PHost game's functions (PhostGame false: the abilities of HOST 3.22).
    const HullFunctionState& HullFunctions;
    // The bytes of RESOURCE.PLN, or empty when there is none: the hulls then have no
    // picture.
    const std::vector<uint8_t>& Pictures;
    // The name of the list's folder, for the title (UTF-8).
    std::string FolderName;
    // The palette the pictures are drawn on (entries 1..5 come from each picture).
    std::array<std::array<uint8_t, 3>, 16> Palette{};
};

// The page as UTF-8 bytes.
std::string ShipListPage(const PageSource& source);

// The file name the page gets by default, in the list's folder.
constexpr const char* DefaultPageName = "shiplist.html";

// The places in the page of hull, engine, beam and torpedo cards and tables, for links
// and tests: "hull-12", "hulls", ...
std::string HullCardId(int hull);

}  // namespace web_page
