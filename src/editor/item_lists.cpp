// The item list window: the tab strip of the four item kinds around the detail panel,
// and the pop-up list of the hulls that one race may build.
#include "editor/item_lists.h"

#include <algorithm>
#include <string>

#include "editor/detail_panel.h"
#include "editor/editor_state.h"
#include "editor/status_message.h"
#include "editor/main_loop.h"
#include "editor/race_names_dialog.h"
#include "i18n/translate.h"
#include "platform/platform.h"
#include "shiplist/ship_list.h"
#include "window_library/font.h"
#include "window_library/input.h"
#include "window_library/menus.h"
#include "window_library/panels.h"
#include "window_library/screen.h"
#include "window_library/windows.h"

namespace {

// The tab captions one by one; the hot-key letters (S, M, A and L in Italian) are those
// of the Alt keys of the tabs.
constexpr std::array<const char*, 4> TabCaptionIds = {N_("&Scafi"), N_("&Motori"), N_("&Armi a raggi"),
                                                       N_("&Lancia-siluri")};
// The zones measured on the Italian tabs.
constexpr std::array<std::array<int, 2>, 4> ItalianTabZones = {{{16, 52}, {53, 99}, {100, 179}, {180, 258}}};

// The list's first two items are the heading and a separator; slot entries follow.
constexpr int FirstHullItem = 3;

bool IsHullNumber(int number) { return number >= 1 && number <= HullCount; }

}  // namespace

std::vector<std::string> TabCaptionList() {
    std::vector<std::string> captions;
    for (const char* id : TabCaptionIds) captions.push_back(_(id));
    return captions;
}

std::string TabCaptions() {
    std::string caption;
    for (const std::string& label : TabCaptionList()) caption += (caption.empty() ? "" : "|") + label;
    return caption;
}

// The tab strip puts each tab 10 pixels wider than its caption after the one before; the
// zones follow the tabs as they move and grow in another language, from the Italian ones.
std::array<std::array<int, 2>, 4> TabZones() {
    std::array<std::array<int, 2>, 4> zones = ItalianTabZones;
    int shift = 0;
    for (size_t t = 0; t < 4; ++t) {
        const int grow = TextWidth(_(TabCaptionIds[t]), 0) - TextWidth(platform::Utf8ToCp437(TabCaptionIds[t]), 0);
        zones[t][0] += shift;
        zones[t][1] += shift + grow;
        shift += grow;
    }
    return zones;
}

void ShowList(int mode) {
    if (mode == 2) {
        SetDefaultColourScheme();
        // A dialog may have covered what the rest of this redraw leaves alone: the black
        // around the window (a wide error box reaches beyond it), the window's edges, the
        // menu bar and the row between it and the tabs (the hull editor's top edge lies
        // there). The window is drawn again whole, so nothing of a closed dialog stays.
        HideMouse();
        platform::FillRectangle(0, 0, platform::ScreenWidth - 1, 9, 0);
        platform::FillRectangle(0, 431, platform::ScreenWidth - 1, platform::ScreenHeight - 1, 0);
        platform::FillRectangle(0, 10, 8, 430, 0);
        platform::FillRectangle(611, 10, platform::ScreenWidth - 1, 430, 0);
        ShowMouse();
        // As start-up draws it, so that the window after a dialog is pixel for pixel the
        // window before it (the classic redraw put the title and the menu bar one pixel
        // to the left).
        DrawMainScreen();
    }
    int tab = Editor.CurrentTab;
    DrawButton(2, 15, 55, 590, 350, TabCaptions(), tab);
    Editor.CurrentTab = static_cast<int16_t>(tab);
    DrawFrame(5, 13, 410, 200, 16, "F", 0);
    DrawFrame(5, 215, 410, 392, 16, "F", 0);
    // A step to another item or tab makes the last message old news, also one made in a
    // dialog (an editor's arrows, a find).
    if (mode != 2) ForgetStatusMessage();
    else ForgetStatusMessageOfAnotherItem();
    DrawStatusMessage();
    DrawButton(4, 15, 50, 590, 1, "", 1);
    DrawDetailPanel();
}

void ShowRaceHulls(int race) {
    if (race < 1 || race > RaceCount) return;
    // Every slot that is not 0 counts, also one holding a negative number: such a slot
    // gets no entry of its own, and the list then ends with empty items.
    const int count = std::clamp(22 - ShipList.EmptySlots[static_cast<size_t>(race)], 2, 22);
    // The hulls, then the race names dialog at the foot.
    ItemArray items(static_cast<size_t>(count) + 2);
    items[static_cast<size_t>(count)] = "-";
    items[static_cast<size_t>(count) + 1] = _("Nomi delle ra&zze...");
    items[0] = "\xAD" + i18n::Format(_("Lista navi %1"), {ShipList.RaceNames[static_cast<size_t>(race)]});
    items[1] = "-";
    int initial = 1;
    int item = FirstHullItem;
    for (int slot = 1; slot <= SlotCount; ++slot) {
        const int hull = ShipList.Assignment(race, slot);
        if (hull <= 0) continue;
        if (item <= count) {
            // A number beyond the hull file cannot be shown by name; it is listed by its
            // number and cannot be chosen.
            const std::string name = IsHullNumber(hull)
                                         ? ShipList.Hulls[static_cast<size_t>(hull)].DisplayName()
                                         : _("N°") + NumberText(hull);
            items[static_cast<size_t>(item - 1)] = "&" + std::string(1, static_cast<char>(item + 94)) + " - " + name;
            if (hull == Editor.CurrentHull) initial = item;
        }
        ++item;
    }

    ShowMouse();
    int x = 200;
    int y = 75;
    int mode = 0;  // Left and Right move the highlight like Up and Down
    int save = 1;
    const int result = PopupMenu(items, x, y, initial, 1, mode, save);

    if (result == count + 2) {
        DrawWindow(MainTitle(), 10, 10, 600, 420, 0, 0, 20);
        EditRaceNames();
    } else if (result > 1) {
        int counted = 2;
        for (int slot = 1; slot <= SlotCount; ++slot) {
            const int hull = ShipList.Assignment(race, slot);
            if (hull <= 0) continue;
            if (++counted == result) {
                if (IsHullNumber(hull)) Editor.CurrentHull = static_cast<int16_t>(hull);
                break;
            }
        }
    }

    DrawWindow(MainTitle(), 10, 10, 600, 420, 1, 1, 20);
    DrawMenuBar();
    ShowList(1);
}
