// Which races may build the current hull.
#pragma once

#include <string>

void AssignHull();

// The row of a race whose 20 slots are all used, which therefore has no check box: the
// name and why (" (piena)"); a name too long for the list gives way to the reason.
std::string FullRaceItem(const std::string& name);

// start and a race name that fit width pixels: the name cut short with "..." when it
// does not (names of wide letters: 20 W are wider than the lists and panels that show them).
std::string FittedRaceItem(const std::string& start, const std::string& name, int width);
