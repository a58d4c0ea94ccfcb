// The hull list as a text file.
#pragma once

#include <string>
#include <vector>

// Asks for the file name and writes the export, with progress in the status line.
void ExportText();
// The lines of the export (without line ends), as written to the file.
std::vector<std::string> ExportLines();
