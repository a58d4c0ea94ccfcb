// About, help, change of folder and extra abilities.
#pragma once

void ShowAbout();
void ShowHelp();
void ChangeFolder();
void ShowExtraAbilities();
