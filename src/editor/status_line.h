// The two panels of the main window's status line, as the editor's list routines use
// them: the status field at (13, 410), 200 x 16, for a short text, and the progress
// field at (215, 410), 392 x 16, for a segmented bar.
#pragma once

#include <string>

// Clears the status field and redraws its frame.
void ClearStatusField();
// Clears the progress field and redraws its frame.
void ClearProgressField();
// Writes text into the status field at (x, y): black, transparent on grey, cut at 190
// pixels.
void ShowStatusText(const std::string& text, int x, int y);
// Fills the progress bar to round(item * 100 / count) per cent, redrawing only the
// inside of the field.
void ShowProgress(int item, int count);
// The percentage ShowProgress draws: item * 100 / count rounded to nearest, halves to
// even (hull 1 of 105 is 1, hull 105 is 100).
int ProgressPercent(int item, int count);
