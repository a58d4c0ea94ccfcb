// Windows with title bars and close boxes, and icons from the icon file.
#pragma once

#include <string>

// style 0 title bar only, 1 clear the client area, 2 frame only, 3 frame and title bar.
void DrawWindow(const std::string& title, int x, int y, int w, int h, int style, int active, int icon);
void DrawIcon(int icon, int x, int y, int size);
void DrawDisabledIcon(int icon, int x, int y, int size);
