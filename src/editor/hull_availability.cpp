// The dialog that decides which races may build the current hull: a check list of the
// eleven races over the "Progetto disponibile a :" column of the detail panel.
//
// A race is ticked when one of its 20 slots of TRUEHULL.DAT holds the hull. A newly
// ticked race gets the hull in its first empty slot; an unticked one loses it from the
// last slot that held it (when a race holds the hull twice, the earlier slot stays).
// A race without an empty slot that does not hold the hull cannot be ticked.
#include "editor/hull_availability.h"

#include <array>
#include <string>

#include "editor/detail_panel.h"
#include "editor/editor_state.h"
#include "editor/undo.h"
#include "i18n/translate.h"
#include "shiplist/ship_list.h"
#include "window_library/choice_field.h"
#include "window_library/font.h"
#include "window_library/input.h"
#include "window_library/panels.h"
#include "window_library/screen.h"

namespace {

// The list's width for the text of a race without a check box (the list is 140 wide).
constexpr int FullRaceTextWidth = 138;

// Markers of the list items: a ticked and an unticked check box, and no box at all (the
// list draws this byte as a one-pixel blank, so the name lines up with the others).
constexpr char Ticked = '\xAD';
constexpr char Unticked = '\xA8';
constexpr char NoBox = '\x9C';

// The default scheme with a white list: ActiveTitleText 7, Face 15, ControlFace 15,
// Light 7.
void SetWhiteListScheme() { SetColourScheme(0, 0, 7, 7, 15, 0, 0, 0, 9, 15, 8, 15, 8, 7, 0, 9, 8); }

}  // namespace

std::string FittedRaceItem(const std::string& start, const std::string& name, int width) {
    if (TextWidth(start + name, 0) <= width) return start + name;
    std::string shown = name;
    while (!shown.empty() && TextWidth(start + shown + "...", 0) > width) shown.pop_back();
    return start + shown + "...";
}

std::string FullRaceItem(const std::string& name) {
    const std::string reason = _(" (piena)");
    std::string shown = name;
    if (TextWidth(shown + reason, 0) > FullRaceTextWidth) {
        while (!shown.empty() && TextWidth(shown + "..." + reason, 0) > FullRaceTextWidth) shown.pop_back();
        shown += "...";
    }
    return shown + reason;
}

void AssignHull() {
    const int hull = Editor.CurrentHull;
    // The slot of each race that holds the hull: the last one when there are several.
    std::array<int, RaceCount + 1> slotOfRace{};
    for (int race = 1; race <= RaceCount; ++race)
        for (int slot = 1; slot <= SlotCount; ++slot)
            if (ShipList.Assignment(race, slot) == hull) slotOfRace[static_cast<size_t>(race)] = slot;

    ItemArray items(RaceCount);
    for (int race = 1; race <= RaceCount; ++race) {
        const auto r = static_cast<size_t>(race);
        const char marker = slotOfRace[r] != 0 ? Ticked : ShipList.EmptySlots[r] < 1 ? NoBox : Unticked;
        items[r - 1] = marker == NoBox ? marker + FullRaceItem(ShipList.RaceNames[r])
                                       : FittedRaceItem(std::string(1, marker), ShipList.RaceNames[r], FullRaceTextWidth);
    }

    DrawFrame(1, 410, 85, 190, 200, WithoutHotKey(AvailabilityCaption()), 0);
    SetWhiteListScheme();
    int x = 415, y = 95, top = 1, framed = 1, rows = RaceCount, scrollWidth = 14, save = 1;
    if (ListBox(items, x, y, top, framed, rows, 140, scrollWidth, save) == 0) return;

    for (int race = 1; race <= RaceCount; ++race) {
        const auto r = static_cast<size_t>(race);
        const char marker = items[r - 1].empty() ? '\0' : items[r - 1][0];
        if (marker == Ticked && slotOfRace[r] == 0) {
            for (int slot = 1; slot <= SlotCount; ++slot) {
                if (ShipList.Assignment(race, slot) != 0) continue;
                ShipList.Assignment(race, slot) = static_cast<int16_t>(hull);
                slotOfRace[r] = slot;
                --ShipList.EmptySlots[r];
                RecordChange(_("disponibilità di %1"));
                break;
            }
        } else if (marker == Unticked && slotOfRace[r] != 0) {
            ShipList.Assignment(race, slotOfRace[r]) = 0;
            slotOfRace[r] = 0;
            ++ShipList.EmptySlots[r];
            RecordChange(_("disponibilità di %1"));
        }
    }
}
