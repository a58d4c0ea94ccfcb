// The hull list as a text file.
#pragma once

#include <string>
#include <vector>

#include "shiplist/progress.h"

// Writes the export to the file named (a DOS path; without a folder it is relative to
// the current directory), replacing any file of that name, reporting the hulls written
// as progress. Failures propagate as platform::Failure.
void WriteExportFile(const std::string& fileName, const ProgressReport& progress = {});

// True for the name (without folder, any case) of a file of the game that a text must
// never replace: the five list files, RACE.NM, HCONFIG.HST, RESOURCE.PLN.
bool IsGameFileName(const std::string& dosName);

// The lines of the export (code page 437, without line ends), as written to the file.
std::vector<std::string> ExportLines();
