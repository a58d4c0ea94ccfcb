// The cost estimate of a ship design on the current hull.
#pragma once

void ConstructionEstimate();
