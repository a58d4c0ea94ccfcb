// The editor's run state: the main window's title as the dialogs redraw it.
#include "editor/editor_state.h"

#include <gtest/gtest.h>

#include "window_library/font.h"
#include "window_library/windows.h"

namespace {

TEST(MainWindowTitle, CloseBoxByteNameAndFolder) {
    Folder.DataFolder = "C:\\VGAP\\";
    EXPECT_EQ(MainWindowTitle(),
              "\xCF"
              "Kyrel 98 [ C:\\VGAP\\ ]");
}

TEST(MainWindowTitle, ALongFolderKeepsItsEnd) {
    const int room = TitleTextRoom(MainWindowWidth, MainWindowIcon, true);
    const std::string head = "\xCF" "Kyrel 98 [ ";
    struct Case {
        std::string Folder;
        std::string Start, End;  // what the title starts and ends with
    };
    const Case cases[] = {
        {"C:\\VGAP\\", head + "C:\\VGAP\\ ]", "C:\\VGAP\\ ]"},
        // Cut at a backslash: the names kept are whole.
        {"C:\\" + std::string(80, 'x') + "\\" + std::string(80, 'y') + "\\GAMES\\VGAP\\", head + "...\\GAMES",
         "\\GAMES\\VGAP\\ ]"},
        // One name longer than the room: its end, cut within the name.
        {"C:\\" + std::string(120, 'A') + "\\", head + "...AAA", "AAA\\ ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Folder);
        Folder.DataFolder = c.Folder;
        const std::string title = MainTitle();
        EXPECT_TRUE(title.starts_with(c.Start)) << title;
        EXPECT_TRUE(title.ends_with(c.End)) << title;
        EXPECT_LE(TextWidth(title.substr(1), 1) + 1, room);
        EXPECT_EQ(MainWindowTitle(), title);
    }
}

}  // namespace
