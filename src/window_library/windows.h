// Windows with title bars and close boxes, and icons from the icon file.
#pragma once

#include <string>

// Draws a window at (x, y), covering x..x+w and y..y+h. style 0 the title bar only
// (dot pattern, icon, close box, title), 1 clears the client area, 2 the raised frame
// only, 3 frame and title bar. active non-zero gives the active look. A title whose
// first byte is 0xCF gets a close box, a 14 x 14 plate at (x+w-19, y+5); the byte is
// not shown. With an icon above 0 and an icon file set, the 16 x 16 icon sits at
// (x+6, y+6) and the title starts at x+25, otherwise at x+7. A title wider than its
// room (TitleTextRoom) is cut with "..." at its end.
void DrawWindow(const std::string& title, int x, int y, int w, int h, int style, int active, int icon);

// The width in pixels a title may take on a title bar of width w: from its start
// (behind the icon place) to 3 pixels before the close box, or before the bar's right
// edge without one. icon as DrawWindow takes it.
int TitleTextRoom(int w, int icon, bool closeBox);

// Draws the top-left size x size pixels of icon number icon (1 = the first record) with
// its upper-left pixel at (x+1, y+1); transparent pixels leave the screen alone. The
// icon file is opened and read on every call. Nothing is drawn without an icon file,
// for a number outside 1..count, or when the file is missing or ends early. Sizes
// above 32 draw the whole 32 x 32 record.
void DrawIcon(int icon, int x, int y, int size);
// The same, greyed: colours 0 and 14 in Light, 15 in ControlFace, others in Shadow.
void DrawDisabledIcon(int icon, int x, int y, int size);

// The number of icons the icon file says it holds; 0 without an icon file or when the
// file cannot be read.
int IconCount();
