// The constant parts of the web page: its style sheet and its script.
#pragma once

#include <string_view>

namespace web_page {

// Screen (wide and narrow) and print (A4 and Letter alike) in one sheet.
extern const std::string_view PageStyle;

// Sorting of every table.sortable by a click (or Enter) on a column header, and the name
// filter of the hull table, which stays hidden while the script does not run.
extern const std::string_view PageScript;

// The Content-Security-Policy of the page: nothing may be fetched; pictures only from
// data: URIs, style and script only inline.
extern const std::string_view PagePolicy;

}  // namespace web_page
