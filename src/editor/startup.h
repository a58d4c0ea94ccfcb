// Start-up, the command line, the data folder and the fatal-error report.
#pragma once

// The program's entry; ends by throwing platform::ProgramEnd.
void StartUp();
// Re-entry with the current DataFolder: finds the files, draws, reads, runs the loop.
void LoadFolder();
void ShowUsage();
// Text mode, the two report lines, status 1.
[[noreturn]] void FatalErrorReport(int code);
