// The main screen, its loop, the three menus and the exit.
#pragma once

void DrawMainScreen();
void MainLoop();
void ExitProgram();
void FileMenu();
void OptionsMenu();
void HelpMenu();
void PreviousItem();
void NextItem();
void Highlight();
void Unhighlight();
