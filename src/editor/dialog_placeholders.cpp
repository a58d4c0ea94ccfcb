// The dialogs the menus open, until their own files exist; each returns at once
// (replaced by the dialogs).
#include "editor/construction_estimate.h"
#include "editor/hull_availability.h"
#include "editor/item_editors.h"
#include "editor/misc_dialogs.h"

void EditHull() {}
void EditEngine() {}
void EditBeam() {}
void EditTorpedo() {}
void AssignHull() {}
void ConstructionEstimate() {}
void ShowAbout() {}
void ShowHelp() {}
void ChangeFolder() {}
void ShowExtraAbilities() {}
