// The status line panels written by reading, saving, the checksum and the export.
#include "editor/status_line.h"

#include "platform/platform.h"
#include "window_library/font.h"
#include "window_library/panels.h"

namespace {
constexpr int StatusX = 13, StatusY = 410, StatusW = 200, StatusH = 16;
constexpr int ProgressX = 215, ProgressY = 410, ProgressW = 392, ProgressH = 16;
constexpr int StatusTextWidth = 190;
constexpr int SegmentedPanel = 5;
}  // namespace

void ClearStatusField() { DrawFrame(SegmentedPanel, StatusX, StatusY, StatusW, StatusH, "F", 0); }

void ClearProgressField() { DrawFrame(SegmentedPanel, ProgressX, ProgressY, ProgressW, ProgressH, "F", 0); }

void ShowStatusText(const std::string& text, int x, int y) {
    DrawText(text, x, y, 0, 0, 1, 7, StatusTextWidth);
}

int ProgressPercent(int item, int count) {
    return platform::RoundHalfEven(static_cast<double>(item) * 100.0 / static_cast<double>(count));
}

void ShowProgress(int item, int count) {
    // An empty caption redraws only the inside of the field, so the frame does not flicker.
    DrawFrame(SegmentedPanel, ProgressX, ProgressY, ProgressW, ProgressH, "", ProgressPercent(item, count));
}
