// About, help, change of folder and extra abilities.
#pragma once

#include <cstdint>
#include <string>

void ShowAbout();
// Free memory as About shows it: whole MB below 1 GB, else GB with one decimal (binary
// units, as the operating system's tools count them: 1 GB = 1024 MB).
std::string MemoryText(uint64_t bytes);
void ShowHelp();
void ChangeFolder();
void ShowExtraAbilities();
