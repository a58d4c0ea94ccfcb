// The main screen: the loop that polls keyboard and mouse, the fixed zones it hit-tests,
// the three drop-down menus and the exit.
//
// Zones fire on release. A press (left button alone, buttons = 1) over a zone whose value
// differs from PressedZone arms it; a reading without buttons over the zone that
// PressedZone names fires it; any other reading inside a zone does nothing; a reading
// outside every zone disarms through Unhighlight. The race rows of the hull panel use the
// right button (buttons = 2) instead:
//
//   reading          over zone z, PressedZone != z    over zone z, PressedZone == z   outside
//   buttons 1        arm z (race rows: nothing)       nothing                          Unhighlight
//   buttons 2        race rows: move the marker to z  nothing                          Unhighlight
//   buttons 0        nothing                          fire z                           Unhighlight
//
// The page plates of a PHost game's abilities frame (20 and 21) follow the left-button
// rules; a plate that cannot turn the page further counts as outside every zone.
//
// Zone values are shared on purpose: all three menu titles are 2, and the first tab and
// the next-item arrow are both 4, so a press on one and a release on the other fires the
// one released on.
#include "editor/main_loop.h"

#include <algorithm>
#include <array>

#include "editor/construction_estimate.h"
#include "editor/detail_panel.h"
#include "editor/editor_state.h"
#include "editor/export_box.h"
#include "editor/find.h"
#include "editor/hull_availability.h"
#include "editor/hull_functions_editor.h"
#include "editor/hull_functions_panel.h"
#include "editor/item_editors.h"
#include "editor/item_lists.h"
#include "editor/misc_dialogs.h"
#include "editor/race_names_dialog.h"
#include "editor/save_flow.h"
#include "editor/status_message.h"
#include "editor/undo.h"
#include "i18n/translate.h"
#include "platform/platform.h"
#include "shiplist/checksum.h"
#include "shiplist/hull_functions.h"
#include "shiplist/ship_list.h"
#include "shiplist/ship_list_files.h"
#include "shiplist/text_export.h"
#include "window_library/font.h"
#include "window_library/input.h"
#include "window_library/menus.h"
#include "window_library/message_box.h"
#include "window_library/panels.h"
#include "window_library/windows.h"

namespace {

// PressedZone values.
constexpr int NoZone = 0;
constexpr int CloseBoxZone = 1;
constexpr int MenuTitleZone = 2;
constexpr int PreviousArrowZone = 3;
constexpr int NextArrowZone = 4;  // also the first tab
constexpr int FirstTabZone = 4;
constexpr int FirstRaceZone = 9;  // race r is 8 + r
constexpr int LastRaceZone = 19;
constexpr int PageUpZone = 20;    // the page plates of a PHost game's abilities frame
constexpr int PageDownZone = 21;
constexpr int HullFunctionFrameZone = 22;  // the rest of that frame: opens the hull's functions
constexpr int HullFunctionFrameBottom = 385;

// A menu title of the menu bar: where its pressed bevel goes, where it reacts to the
// mouse, and where its menu drops down.
struct MenuTitle {
    int BevelX, BevelWidth;       // DrawButton style 4 at (BevelX, 33), BevelWidth x 15
    int ZoneX1, ZoneX2;           // the title's zone in the main loop's band y 31..48
    int ClosingX1, ClosingX2;     // a menu closed by a click here opens this menu
};
enum MenuNumber { FileMenuNumber = 0, OptionsMenuNumber = 1, HelpMenuNumber = 2 };
// The places measured on the Italian menu bar. The "?" title reacts to a closing click
// over a wider range than the main loop's zone.
constexpr std::array<MenuTitle, 3> ItalianMenuTitles = {{
    {13, 26, 15, 33, 15, 33},
    {42, 50, 45, 87, 45, 87},
    {95, 15, 97, 108, 97, 128},
}};
constexpr int MenuBarX = 13;
constexpr int MenuTitleY = 33;
constexpr int MenuTitleHeight = 15;
constexpr int MenuY = 50;

// The three titles of the menu bar, each with the blanks that part it from the next.
// The msgids hold only the words, so that a translation cannot lose the spacing.
std::array<std::string, 3> MenuTitleTexts() { return {_("&File"), _("&Opzioni"), _("&?")}; }

// Where each title's word starts on the bar drawn at MenuBarX, and its width.
std::array<std::array<int, 2>, 3> TitleWords(const std::array<std::string, 3>& titles) {
    std::array<std::array<int, 2>, 3> words{};
    int x = MenuBarX + TextWidth(" ", 0);
    for (size_t i = 0; i < 3; ++i) {
        words[i] = {x, TextWidth(titles[i], 0)};
        x += words[i][1] + TextWidth("   ", 0);
    }
    return words;
}

// The titles' places for the bar in the interface language: the Italian places moved
// by as much as each word moved and widened by as much as it grew, so that the Italian
// bar keeps its measured places exactly.
std::array<MenuTitle, 3> MenuTitles() {
    static const std::array<std::array<int, 2>, 3> italian = TitleWords({"&File", "&Opzioni", "&?"});
    const std::array<std::array<int, 2>, 3> words = TitleWords(MenuTitleTexts());
    std::array<MenuTitle, 3> titles = ItalianMenuTitles;
    for (size_t i = 0; i < 3; ++i) {
        const int shift = words[i][0] - italian[i][0];
        const int grow = words[i][1] - italian[i][1];
        MenuTitle& t = titles[i];
        t.BevelX += shift;
        t.BevelWidth += grow;
        t.ZoneX1 += shift;
        t.ZoneX2 += shift + grow;
        t.ClosingX1 += shift;
        t.ClosingX2 += shift + grow;
    }
    return titles;
}

void DrawMenuTitlePressed(int menu) {
    const MenuTitle title = MenuTitles()[static_cast<size_t>(menu)];
    DrawButton(4, title.BevelX, MenuTitleY, title.BevelWidth, MenuTitleHeight, "", 1);
}

// A menu item that cannot be chosen: the disabled mark and the text without its hot key.
std::string Disabled(const std::string& text) { return "\x9C" + WithoutHotKey(text); }

// The item list of a menu, built afresh each time it opens (items depend on the tab,
// on Modified and on HasSettingsFile). The icon mark "@0nn" stays outside the texts.
ItemArray FileMenuItems() {
    const bool modified = ShipList.Modified;
    return {
        "@011" + _("&Apri..."),
        "@013" + (modified ? _("&Salva") : Disabled(_("&Salva"))),
        "@007" + (modified ? _("Sal&va in...") : Disabled(_("Sal&va in..."))),
        "-",
        "@015" + _("Esporta come &testo..."),
        "@015" + _("Esporta come &pagina web..."),
        _("&Calcola checksum"),
        "-",
        // TRANSLATORS: the blanks push the key name to the right edge of the menu.
        _("&Esci                    ALT-X"),
    };
}

// text, then blanks and thin spaces (byte 0xF5, one pixel each), then key, so that key
// ends at width.
std::string WithKeyAtRight(const std::string& text, const std::string& key, int width) {
    std::string item = text;
    const int room = width - TextWidth(text, 0) - TextWidth(key, 0);
    const int blank = TextWidth(" ", 0);
    for (int filled = 0; filled < room;) {
        const bool wide = room - filled >= blank;
        item += wide ? " " : "\xF5";
        filled += wide ? blank : TextWidth("\xF5", 0);
    }
    return item + key;
}

// The widest an item of the Opzioni menu with its key may be: with the longest names the
// menu still opens under its title and ends inside the window.
constexpr int MaxKeyedItemWidth = 400;
constexpr const char* KeyGap = "    ";

// "Annulla <label>" (format with its %1) as a menu item beside key: a label too long for
// MaxKeyedItemWidth is cut with "...".
std::string UndoMenuText(const std::string& format, std::string label, const std::string& key) {
    const int room = MaxKeyedItemWidth - TextWidth(KeyGap, 0) - TextWidth(key, 0);
    std::string text = i18n::Format(format, {label});
    if (TextWidth(text, 0) <= room) return text;
    while (!label.empty() && TextWidth(i18n::Format(format, {label + "..."}), 0) > room) label.pop_back();
    return i18n::Format(format, {label + "..."});
}

ItemArray OptionsMenuItems() {
    const bool hulls = Editor.CurrentTab == 1;
    std::string extra;
    if (!Editor.HasSettingsFile)
        extra = "@006" + Disabled(_("Abilità extra non disponibili"));
    else
        // Unlike the other disabled items, this one keeps its hot-key mark.
        extra = "@006" + (hulls ? _("A&bilità extra...") : "\x9C" + _("A&bilità extra..."));
    static const std::array<const char*, 5> editItems = {
        N_("&Modifica scafo..."), N_("&Modifica scafo..."), N_("&Modifica motore..."),
        N_("&Modifica arma a raggi..."), N_("&Modifica lancia-siluri...")};
    static const std::array<const char*, 5> editIcons = {"@018", "@018", "@016", "@017", "@019"};
    const auto tab = static_cast<size_t>(Editor.CurrentTab >= 1 && Editor.CurrentTab <= 4 ? Editor.CurrentTab : 1);
    ItemArray items = {
        "@005" + (hulls ? _("&Preventivo di costruzione...") : Disabled(_("&Preventivo di costruzione..."))),
        "-",
        extra,
        "-",
        editIcons[tab] + _(editItems[tab]),
        hulls ? _("&Assegna scafo") : Disabled(_("&Assegna scafo")),
    };
    // Undo, redo and the search follow, each with its key at the right edge of the menu.
    // TRANSLATORS: the keys as the keyboard of the language names them ("STRG-Z").
    const std::string undoKey = _("CTRL-Z"), redoKey = _("CTRL-Y"), findKey = _("CTRL-F");
    const std::string undo = CanUndo() ? UndoMenuText(_("A&nnulla %1"), UndoLabel(), undoKey) : Disabled(_("A&nnulla"));
    const std::string redo = CanRedo() ? UndoMenuText(_("&Ripeti %1"), RedoLabel(), redoKey) : Disabled(_("&Ripeti"));
    const std::array<std::array<std::string, 2>, 4> keyed = {{
        {undo, undoKey}, {redo, redoKey}, {_("&Trova..."), findKey}, {_("Trova &successivo"), "F3"}}};
    int widest = 0;
    for (const std::string& item : items) {
        std::string text = item;
        StripIconPrefix(text);
        widest = std::max(widest, TextWidth(text, 0));
    }
    const int gap = TextWidth(KeyGap, 0);
    for (const auto& [text, key] : keyed) widest = std::max(widest, TextWidth(text, 0) + gap + TextWidth(key, 0));
    items.push_back("-");
    for (size_t i = 0; i < keyed.size(); ++i) {
        if (i == 2) items.push_back("-");
        items.push_back(WithKeyAtRight(keyed[i][0], keyed[i][1], widest));
    }
    items.push_back("-");
    items.push_back(_("Nomi delle ra&zze..."));
    items.push_back(hulls ? _("&Funzioni dello scafo...") : Disabled(_("&Funzioni dello scafo...")));
    return items;
}

ItemArray HelpMenuItems() { return {_("&Guida in linea"), "-", _("&Informazioni su...")}; }

// Undo and redo put the whole list of another moment back: the window is drawn again at
// the item the change touched, and the status line says what was taken back or made again.
void Undo() {
    const std::string label = UndoLabel();
    if (!UndoChange()) {
        TellStatus(_("Niente da annullare."));
        return;
    }
    ShowList(2);
    TellStatus(i18n::Format(_("Annullato: %1"), {label}));
}

void Redo() {
    if (!RedoChange()) {
        TellStatus(_("Niente da ripetere."));
        return;
    }
    ShowList(2);
    TellStatus(i18n::Format(_("Ripetuto: %1"), {UndoLabel()}));
}

// "Calcola checksum" always answers: the total, and by how much it is off when it is.
void TellChecksum(int32_t total) {
    const std::string expected = std::to_string(ExpectedChecksum);
    if (total == ExpectedChecksum)
        TellStatus(i18n::Format(_("Checksum: %1, giusto"), {std::to_string(total)}));
    else if (total > ExpectedChecksum)
        TellStatus(i18n::Format(_("Checksum: %1, troppo alto di %2 (deve essere %3)"),
                                {std::to_string(total), std::to_string(total - ExpectedChecksum), expected}));
    else
        TellStatus(i18n::Format(_("Checksum: %1, troppo basso di %2 (deve essere %3)"),
                                {std::to_string(total), std::to_string(ExpectedChecksum - total), expected}));
}

// A save that wrote the files makes the list in memory the saved one.
void Save(bool askFolder) {
    SaveShipList(askFolder);
}

void EditCurrentItem() {
    switch (Editor.CurrentTab) {
        case 2: EditEngine(); break;
        case 3: EditBeam(); break;
        case 4: EditTorpedo(); break;
        default: EditHull(); break;
    }
}

// The two dialogs over the whole main window; it is drawn again after them.
void RaceNamesAndRedraw() {
    DrawWindow(MainTitle(), 10, 10, 600, 420, 0, 0, 20);
    EditRaceNames();
    DrawMainScreen();
    ShowList(2);
}

void HullFunctionsAndRedraw() {
    EditHullFunctions();
    DrawMainScreen();
    ShowList(2);
}

// Runs the action of a chosen item. Returns false when the action has redrawn the screen
// itself (or left it for good), so that the menu must not redraw after it.
bool RunMenuAction(int menu, int item) {
    switch (menu) {
        case FileMenuNumber:
            switch (item) {
                case 1: ChangeFolder(); return false;
                case 2: Save(false); return true;
                case 3: Save(true); return true;
                case 5: ExportText(); return true;
                case 6: ExportPage(); return true;
                case 7:
                    ShipList.Checksum = ComputeChecksumShown(false);
                    TellChecksum(ShipList.Checksum);
                    return true;
                case 9: ExitProgram(); return true;
                default: return true;
            }
        case OptionsMenuNumber:
            switch (item) {
                case 1:
                    if (Editor.CurrentTab == 1) ConstructionEstimate();
                    return true;
                case 3:
                    if (Editor.CurrentTab != 1 || !Editor.HasSettingsFile) return true;
                    ShowExtraAbilities();
                    return false;
                case 5: EditCurrentItem(); return true;
                case 6:
                    if (Editor.CurrentTab == 1) AssignHull();
                    return true;
                case 8: Undo(); return false;
                case 9: Redo(); return false;
                case 11: FindByName(); return false;
                case 12: FindNext(); return false;
                case 14: RaceNamesAndRedraw(); return false;
                case 15:
                    if (Editor.CurrentTab != 1) return true;
                    HullFunctionsAndRedraw();
                    return false;
                default: return true;
            }
        default:
            if (item == 1) ShowHelp();
            if (item == 3) ShowAbout();
            Editor.Key.clear();
            return true;
    }
}

// Opens menu after menu, as the user moves with Left and Right or by clicking another
// title, until one closes without moving on; then runs the chosen item's action.
void RunMenus(int menu) {
    for (;;) {
        DrawMenuTitlePressed(menu);
        ItemArray items = menu == FileMenuNumber      ? FileMenuItems()
                          : menu == OptionsMenuNumber ? OptionsMenuItems()
                                                      : HelpMenuItems();
        const std::array<MenuTitle, 3> titles = MenuTitles();
        const MenuTitle& title = titles[static_cast<size_t>(menu)];
        int x = title.BevelX;
        int y = MenuY;
        int mode = 3;  // Left and Right close the menu
        int save = 1;
        const int result = PopupMenu(items, x, y, 1, 1, mode, save);
        Editor.PressedZone = result;
        HideMouse();
        platform::DrawRectangle(title.BevelX, MenuTitleY, title.BevelX + title.BevelWidth,
                                MenuTitleY + MenuTitleHeight, 7);
        ShowMouse();

        if (mode == 1) {
            menu = (menu + 1) % 3;
            continue;
        }
        if (mode == 0) {
            menu = (menu + 2) % 3;
            continue;
        }
        if (result == 0) {
            int next = -1;
            if (y >= 31 && y <= 48)
                for (int other = 0; other < 3; ++other) {
                    const MenuTitle& t = titles[static_cast<size_t>(other)];
                    if (other != menu && x >= t.ClosingX1 && x <= t.ClosingX2) next = other;
                }
            if (next < 0) return;
            menu = next;
            continue;
        }
        const bool redraw = RunMenuAction(menu, result);
        // The item number must not stay behind as an armed zone: PressedZone 1 or 3
        // would fire the close box or the previous-item arrow as soon as the pointer
        // passed over it without a button.
        Editor.PressedZone = NoZone;
        if (redraw) ShowList(2);
        return;
    }
}

// Draws the look of a zone: normal (the Unhighlight figure) or pressed.
void DrawZone(int zone, bool pressed) {
    switch (zone) {
        case CloseBoxZone: DrawFrame(2, 591, 15, 14, 14, "\xCF", pressed ? 2 : 0); break;
        case MenuTitleZone:
            if (!pressed) DrawMenuBar();
            break;
        case PreviousArrowZone: DrawFrame(2, 315, 78, 14, 14, "\x11", pressed ? 1 : 0); break;
        case NextArrowZone: DrawFrame(2, 380, 78, 14, 14, "\x10", pressed ? 1 : 0); break;
        case PageUpZone: DrawHullFunctionPagePlate(-1, pressed); break;
        case PageDownZone: DrawHullFunctionPagePlate(+1, pressed); break;
        default:
            if (zone >= FirstRaceZone && zone <= LastRaceZone) {
                // The marker left of the race's name; drawn in the face colour to erase it.
                const int y = (zone - 8) * 16 + 77;
                if (pressed)
                    DrawText("\x10", 414, y, 0, 0, 1, 7, 0);
                else
                    DrawText("\x10", 414, y, 7, 0, 0, 7, 0);
            }
            break;
    }
}

void SelectTab(int tab, int mode) {
    if (Editor.CurrentTab == tab) return;
    Editor.CurrentTab = static_cast<int16_t>(tab);
    ShowList(mode);
}

// Press and release rules of an ordinary zone (left button).
bool Pressed(int zone) { return Editor.MouseButtons == 1 && Editor.PressedZone != zone; }
bool Released(int zone) { return Editor.MouseButtons == 0 && Editor.PressedZone == zone; }

void DispatchZones() {
    const int x = Editor.MouseX;
    const int y = Editor.MouseY;
    if (y >= 15 && y <= 30) {
        if (x >= 591 && x <= 604) {
            if (Pressed(CloseBoxZone)) {
                Unhighlight();
                Editor.PressedZone = CloseBoxZone;
                Highlight();
            } else if (Released(CloseBoxZone)) {
                Unhighlight();
                ExitProgram();
            }
        } else {
            Unhighlight();
        }
    } else if (y >= 31 && y <= 48) {
        int menu = -1;
        const std::array<MenuTitle, 3> titles = MenuTitles();
        for (int m = 0; m < 3; ++m) {
            const MenuTitle& t = titles[static_cast<size_t>(m)];
            if (x >= t.ZoneX1 && x <= t.ZoneX2) menu = m;
        }
        if (menu < 0) {
            Unhighlight();
        } else if (Pressed(MenuTitleZone)) {
            Editor.PressedZone = MenuTitleZone;
            DrawMenuTitlePressed(menu);
        } else if (Released(MenuTitleZone)) {
            if (menu == FileMenuNumber) Editor.PressedZone = NoZone;
            RunMenus(menu);
        }
    } else if (y >= 56 && y <= 74) {
        const std::array<std::array<int, 2>, 4> tabs = TabZones();
        int tab = 0;
        for (int t = 0; t < 4; ++t)
            if (x >= tabs[static_cast<size_t>(t)][0] && x <= tabs[static_cast<size_t>(t)][1]) tab = t + 1;
        if (tab == 0) {
            Unhighlight();
        } else {
            const int zone = FirstTabZone + tab - 1;
            if (Pressed(zone)) {
                Editor.PressedZone = zone;
            } else if (Released(zone)) {
                Editor.PressedZone = NoZone;
                SelectTab(tab, 1);
            }
        }
    } else if (y >= 78 && y <= 92) {
        int zone = NoZone;
        if (x >= 315 && x <= 329) zone = PreviousArrowZone;
        if (x >= 380 && x <= 394) zone = NextArrowZone;
        if (zone == NoZone) {
            Unhighlight();
        } else if (Pressed(zone)) {
            Unhighlight();
            Editor.PressedZone = zone;
            Highlight();
        } else if (Released(zone)) {
            if (zone == PreviousArrowZone)
                PreviousItem();
            else
                NextItem();
        }
    } else if (y >= 93 && y <= 268) {
        if (Editor.CurrentTab != 1) return;  // the band is dead on the other tabs
        if (x < 420 || x > 570) {
            Unhighlight();
            return;
        }
        const int row = (y - 77) / 16 + 8;
        if (Editor.MouseButtons == 2 && Editor.PressedZone != row) {
            if (Editor.PressedZone >= FirstRaceZone && Editor.PressedZone <= LastRaceZone)
                DrawZone(Editor.PressedZone, false);
            Editor.PressedZone = row;
            Highlight();
        } else if (Editor.MouseButtons == 0 && Editor.PressedZone == row) {
            ShowRaceHulls(row - 8);
            Editor.PressedZone = NoZone;
        }
    } else if (y > HullFunctionPlateY + HullFunctionPlateSize && y <= HullFunctionFrameBottom && x >= 20 &&
               x <= 600 && Editor.CurrentTab == 1 && HullFunctions.PhostGame) {
        // A click on a PHost game's abilities frame opens the hull's functions.
        if (Pressed(HullFunctionFrameZone)) {
            Unhighlight();
            Editor.PressedZone = HullFunctionFrameZone;
        } else if (Released(HullFunctionFrameZone)) {
            Editor.PressedZone = NoZone;
            HullFunctionsAndRedraw();
        }
    } else if (y >= HullFunctionPlateY && y <= HullFunctionPlateY + HullFunctionPlateSize && Editor.CurrentTab == 1 &&
               HullFunctions.PhostGame && HullFunctionPageCount() > 1) {
        int zone = NoZone;
        if (x >= HullFunctionPageUpX && x <= HullFunctionPageUpX + HullFunctionPlateSize) zone = PageUpZone;
        if (x >= HullFunctionPageDownX && x <= HullFunctionPageDownX + HullFunctionPlateSize) zone = PageDownZone;
        const int step = zone == PageUpZone ? -1 : +1;
        // A plate that cannot turn the page further is disabled: it does not arm.
        if (zone == NoZone || !CanTurnHullFunctionPage(step)) {
            Unhighlight();
        } else if (Pressed(zone)) {
            Unhighlight();
            Editor.PressedZone = zone;
            Highlight();
        } else if (Released(zone)) {
            Editor.PressedZone = NoZone;
            TurnHullFunctionPage(step);
        }
    } else {
        Unhighlight();
    }
}

void HandleKey() {
    const std::string& key = Editor.Key;
    if (key.empty()) return;
    // The Alt keys are the hot-key letters of the captions in the interface language
    // (Alt+F, Alt+O, Alt+S, Alt+M, Alt+A, Alt+L and Alt+P in Italian); Alt+? and Alt+X
    // stay as they are.
    const std::array<std::string, 3> titles = MenuTitleTexts();
    if (key == AltKeyOf(titles[0])) FileMenu();
    if (key == AltKeyOf(titles[1])) OptionsMenu();
    if (key == Keys::AltQuestion) HelpMenu();
    if (key == Keys::AltX) ExitProgram();
    const std::vector<std::string> tabs = TabCaptionList();
    for (size_t t = 0; t < tabs.size(); ++t)
        if (key == AltKeyOf(tabs[t])) SelectTab(static_cast<int>(t) + 1, 0);
    if (key == Keys::Left) PreviousItem();
    if (key == Keys::Right) NextItem();
    if ((key == Keys::PgUp || key == Keys::PgDn) && Editor.CurrentTab == 1 && HullFunctions.PhostGame)
        TurnHullFunctionPage(key == Keys::PgUp ? -1 : +1);
    if (key == Keys::Enter && Editor.CurrentTab == 1 && HullFunctions.PhostGame) HullFunctionsAndRedraw();
    if (key == Keys::CtrlZ) Undo();
    if (key == Keys::CtrlY) Redo();
    if (key == Keys::CtrlF) FindByName();
    if (key == Keys::F3) FindNext();
    if (key == AltKeyOf(AvailabilityCaption()) && Editor.CurrentTab == 1) {
        AssignHull();
        ShowList(2);
    }
}

// The current item of the current tab and how many items the tab has.
int16_t& CurrentItem() {
    switch (Editor.CurrentTab) {
        case 2: return Editor.CurrentEngine;
        case 3: return Editor.CurrentBeam;
        case 4: return Editor.CurrentTorpedo;
        default: return Editor.CurrentHull;
    }
}
int ItemCount() {
    switch (Editor.CurrentTab) {
        case 2: return EngineCount;
        case 3: return BeamCount;
        case 4: return TorpedoCount;
        default: return HullCount;
    }
}

void StepItem(int step) {
    Editor.PressedZone = NoZone;
    int16_t& item = CurrentItem();
    int next = item + step;
    if (next < 1) next = ItemCount();
    if (next > ItemCount()) next = 1;
    item = static_cast<int16_t>(next);
    ShowList(1);
}

}  // namespace

std::string MenuBarText() {
    const std::array<std::string, 3> titles = MenuTitleTexts();
    return " " + titles[0] + "   " + titles[1] + "   " + titles[2] + " ";
}

void DrawMainScreen() {
    DrawWindow(MainTitle(), 9, 10, 601, 420, 3, 1, 20);
    DrawText(MenuBarText(), MenuBarX, 31, 0, 0, 0, 7, 0);
    DrawFrame(5, 13, 410, 200, 16, "F", 0);
}

void DrawMenuBar() { DrawText(MenuBarText(), MenuBarX, 31, 0, 0, 0, 7, 0); }

void UpdateWindowTitle() {
    const int modified = ShipList.Modified ? 1 : 0;
    if (Folder.DataFolder == Editor.TitleFolder && modified == Editor.TitleModified &&
        Folder.ReadOnly == Editor.TitleReadOnly)
        return;
    Editor.TitleFolder = Folder.DataFolder;
    Editor.TitleModified = modified;
    Editor.TitleReadOnly = Folder.ReadOnly;
    // The folder as the host names it: that is what the user typed or chose on Linux.
    std::string folder;
    try {
        folder = platform::HostPath(Folder.DataFolder);
    } catch (const platform::Failure&) {
        folder = platform::Cp437ToUtf8(Folder.DataFolder);
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::string title = std::string(modified ? "*" : "") + platform::DefaultWindowTitle;
    if (!folder.empty()) title += " – " + folder;  // an en dash
    if (!Editor.SampleFolder.empty() && Folder.DataFolder == Editor.SampleFolder)
        title += " " + i18n::TextUtf8("(lista di esempio)");
    if (Folder.ReadOnly) title += " " + i18n::TextUtf8("(sola lettura)");
    platform::SetWindowTitle(title);
}

void MainLoop() {
    for (;;) {
        UpdateWindowTitle();
        Editor.Key = ReadKey();
        // The window's close button, also one pressed while a dialog was open (its Esc
        // closed the dialog): the exit question, as Esc asks it here.
        if (platform::TakeCloseRequest()) Editor.Key = Keys::Esc;
        HandleKey();
        ReadMouse(Editor.MouseX, Editor.MouseY, Editor.MouseButtons);
        DispatchZones();
        if (Editor.Key == Keys::Esc) ExitProgram();
    }
}

void ExitProgram() {
    if (ShipList.Modified) {
        DrawWindow(MainTitle(), 10, 10, 600, 420, 0, 0, 20);
        const int answer = MessageBox(_("Modifiche rilevate..."),
                                      _("La lista delle navi è stata modificata.|^Salvare le modifiche ?|"), 3, 3, 20);
        // A close pressed while the question was open was answered by it.
        platform::TakeCloseRequest();
        // Only "No" throws the edits away. "Annulla", Esc and the close box go back to the
        // list, and so does a "Si" whose save wrote nothing (the checksum question
        // answered "No", a failure already told): leaving then would lose the edits.
        bool leave = answer == NoButton;
        if (answer == YesButton) {
            ShowList(2);
            leave = SaveShipList(false) == SaveResult::Saved;
        }
        if (!leave) {
            ShowList(2);
            Editor.Key.clear();
            return;
        }
    }
    // The scratch files live in the run's own folder, which goes as the end unwinds.
    platform::EnterTextMode();
    throw platform::ProgramEnd{0};
}

void FileMenu() { RunMenus(FileMenuNumber); }
void OptionsMenu() { RunMenus(OptionsMenuNumber); }
void HelpMenu() { RunMenus(HelpMenuNumber); }

void PreviousItem() { StepItem(-1); }
void NextItem() { StepItem(+1); }

void Highlight() {
    if (Editor.PressedZone != NoZone) DrawZone(Editor.PressedZone, true);
}

void Unhighlight() {
    if (Editor.PressedZone == NoZone) return;
    DrawZone(Editor.PressedZone, false);
    Editor.PressedZone = NoZone;
}
