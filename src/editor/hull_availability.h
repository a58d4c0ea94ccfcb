// Which races may build the current hull.
#pragma once

#include <string>

void AssignHull();

// The row of a race whose 20 slots are all used, which therefore has no check box: the
// name and why (" (piena)"); a name too long for the list gives way to the reason.
std::string FullRaceItem(const std::string& name);
