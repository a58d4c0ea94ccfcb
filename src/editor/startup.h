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
