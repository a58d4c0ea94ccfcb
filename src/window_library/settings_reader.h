// Reads one value from a settings file in sections.
#pragma once

#include <string>

std::string ReadSetting(const std::string& fileName, const std::string& section, const std::string& key);
