// The settings reader: one value from a text file of "[Section]" headers and
// "key=value" lines.
//
// Matching is a prefix test, exact as to case and position: the section header is any
// line beginning with "[" + section + "]", an entry any line beginning with the key. So
// the key 1 also finds a line "10=..." when that comes first; callers rely on the first
// matching line of the first section of that name.
#include "window_library/settings_reader.h"

#include <vector>

#include "platform/platform.h"

namespace {

bool BeginsWith(const std::string& line, const std::string& prefix) {
    return line.compare(0, prefix.size(), prefix) == 0;
}

// Whether the line is an entry of the key matched whole: the key, blanks, "=".
bool IsEntryOf(const std::string& line, const std::string& key) {
    if (key.empty() || !BeginsWith(line, key)) return false;
    const size_t equals = line.find_first_not_of(" \t", key.size());
    return equals != std::string::npos && line[equals] == '=';
}

// The value of the first line of the section that matches, found as the reader finds
// every value: the section's first header, lines up to the next header.
template <typename Matches>
std::string FindValue(const std::string& fileName, const std::string& section, Matches matches) {
    if (!platform::FileExists(fileName)) return "";
    const std::vector<std::string> lines = platform::ReadTextLines(fileName);
    const std::string header = "[" + section + "]";
    size_t i = 0;
    while (i < lines.size() && !BeginsWith(lines[i], header)) ++i;
    for (++i; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (!line.empty() && line[0] == '[') return "";
        if (matches(line)) {
            // The value is what follows the first "="; a line without one is its own value.
            const size_t equals = line.find('=');
            std::string value = equals == std::string::npos ? line : line.substr(equals + 1);
            const size_t firstNonSpace = value.find_first_not_of(' ');
            value.erase(0, firstNonSpace == std::string::npos ? value.size() : firstNonSpace);
            return value;
        }
    }
    return "";
}

}  // namespace

std::string ReadSetting(const std::string& fileName, const std::string& section, const std::string& key) {
    return FindValue(fileName, section, [&key](const std::string& line) { return BeginsWith(line, key); });
}

std::string ReadSettingEntry(const std::string& fileName, const std::string& section, const std::string& key) {
    return FindValue(fileName, section, [&key](const std::string& line) { return IsEntryOf(line, key); });
}
