// Helpers of the dialog tests: the editor started on a copy of the sample and left in
// its main loop, a dialog run on a script of its own, and checks of what the screen shows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor_test_support.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "shiplist/ship_list.h"
#include "window_library/font.h"

namespace dialog_test {

using namespace editor_test;

// The editor started on a scratch copy of the sample; SetUp leaves it in the main loop
// with the hulls tab drawn, ready for a dialog to be called directly.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        CopySample(Data.Path);
        ASSERT_EQ(RunEditor(Data.Dos(), ""), 3) << "the editor reaches its main loop";
    }
    ScratchFolder Data;
};

// Runs dialog on the script. True when the dialog returned; false when the script ran
// dry while it still waited for input (or the program ended inside it).
inline bool RunDialog(const std::function<void()>& dialog, const std::string& script) {
    platform::LoadScript(script);
    try {
        dialog();
    } catch (const platform::ProgramEnd&) {
        return false;
    }
    return true;
}

inline std::string Repeat(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line;
    return out;
}

// Whether the screen shows text drawn transparent at (x, y) over a plain background of
// that colour: the inside of the text's cell, (x, y + 3)-(x + width, y + 17), is compared
// with the same text drawn afresh over the background, then put back as it was.
inline bool ShowsText(const std::string& text, int x, int y, int colour, int bold, int background) {
    const int x1 = x, y1 = y + 3, x2 = x + TextWidth(text, bold), y2 = y + 17;
    std::vector<int> before;
    for (int py = y1; py <= y2; ++py)
        for (int px = x1; px <= x2; ++px) before.push_back(platform::GetPixel(px, py));
    platform::FillRectangle(x1, y1, x2, y2, background);
    DrawText(text, x, y, colour, bold, 1, background, 0);
    bool same = true;
    size_t i = 0;
    for (int py = y1; py <= y2; ++py)
        for (int px = x1; px <= x2; ++px) {
            same = same && platform::GetPixel(px, py) == before[i];
            platform::PutPixel(px, py, before[i++]);
        }
    return same;
}

}  // namespace dialog_test
