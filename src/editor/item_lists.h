// The tabbed item list window and the race hull list.
#pragma once

void ShowList(int mode);
void ShowRaceHulls(int race);
