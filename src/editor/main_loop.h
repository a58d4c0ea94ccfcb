// The main screen, its loop, the three menus and the exit.
#pragma once

#include <string>

// The menu bar's text; the "&" marks the hot-key letters F, O and ?.
inline const std::string MenuBarText = " &File   &Opzioni   &? ";

// The main window, the menu bar at (13, 31) and the empty status field, as start-up
// draws them before the list is read.
void DrawMainScreen();
// The menu bar as the later redraws put it, at (12, 31).
void DrawMenuBar();

// Gives the window manager's title the folder and, while the list has unsaved changes,
// a "*" in front: "*Kyrel 98 – /home/me/vgap". Cheap when nothing changed; the main loop
// calls it at every pass.
void UpdateWindowTitle();
// Polls keyboard and mouse until the program ends; never returns.
void MainLoop();
// Asks about unsaved changes, removes the scratch files and ends the program. Returns
// (with the screen redrawn and Key cleared) when the user cancels or the save failed.
void ExitProgram();
// The drop-down menus. Each returns to its caller after its action, or after the user
// moved on to the other menus and closed one of them.
void FileMenu();
void OptionsMenu();
void HelpMenu();
// One step back or forward on the current tab, with wrap-around.
void PreviousItem();
void NextItem();
// The pressed and the normal look of the zone in Editor.PressedZone; Unhighlight then
// sets PressedZone to 0.
void Highlight();
void Unhighlight();
