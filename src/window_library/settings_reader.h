// Reads one value from a settings file in sections.
#pragma once

#include <string>

std::string ReadSetting(const std::string& fileName, const std::string& section, const std::string& key);

// The same lookup for a key matched whole: an entry is a line that begins with the key,
// then any blanks, then "=" ("3=Gamma" and "3 = Gamma" are entries of the key 3, "12=..."
// is not one of the key 1). The value follows the "=", its leading blanks removed.
std::string ReadSettingEntry(const std::string& fileName, const std::string& section, const std::string& key);
