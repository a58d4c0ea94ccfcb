// Which races may build the current hull.
#pragma once

void AssignHull();
