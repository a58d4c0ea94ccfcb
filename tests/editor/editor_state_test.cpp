// The editor's run state: the main window's title as the dialogs redraw it.
#include "editor/editor_state.h"

#include <gtest/gtest.h>

namespace {

TEST(MainWindowTitle, CloseBoxByteNameAndFolder) {
    Folder.DataFolder = "C:\\VGAP\\";
    EXPECT_EQ(MainWindowTitle(),
              "\xCF"
              "Kyrel 98 [ C:\\VGAP\\ ]");
}

}  // namespace
