// The hull list as a text file.
#pragma once

#include <string>
#include <vector>

// Asks for the file name and writes the export, with progress in the status line. A
// file that cannot be written is told in a message box; the program goes on.
void ExportText();

// Writes the export to the file named (a DOS path; without a folder it is relative to
// the current directory), replacing any file of that name, with the progress bar.
// Failures propagate as platform::Failure.
void WriteExportFile(const std::string& fileName);

// True for the name (without folder, any case) of a file of the game that a text must
// never replace: the five list files, RACE.NM, HCONFIG.HST, RESOURCE.PLN.
bool IsGameFileName(const std::string& dosName);

// The lines of the export (code page 437, without line ends), as written to the file.
std::vector<std::string> ExportLines();
