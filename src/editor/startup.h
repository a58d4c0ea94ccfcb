// Start-up, the command line, the data folder and the fatal-error report.
#pragma once

#include <string>

// The program's entry; ends by throwing platform::ProgramEnd.
void StartUp();
// Re-entry with the current DataFolder: finds the files, draws, reads, runs the loop.
void LoadFolder();
void ShowUsage();
// Keeps unsaved edits (KeepUnsavedEdits), then text mode, the two report lines, the
// file (path, when a failure named one) and the reason in words, and where the unsaved
// edits were kept; status 1.
[[noreturn]] void FatalErrorReport(int code, const std::string& path = {});
// The date and time of kept unsaved edits ("DD/MM/YYYY HH:MM", as the kept set holds it)
// in the interface language's order ("2026-12-25 06:15" in English); any other text as
// it is.
std::string SavedAtText(const std::string& savedAt);
