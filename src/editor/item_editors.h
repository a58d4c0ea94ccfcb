// The editors of hulls, engines, beam weapons and torpedo launchers.
#pragma once

void EditHull();
void EditEngine();
void EditBeam();
void EditTorpedo();
