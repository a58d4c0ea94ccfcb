// The construction estimate: what a ship on the current hull costs with a chosen engine,
// beam weapon, torpedo launcher and number of each. It reads the list and changes nothing.
//
// The record fields are 16-bit, but their sums need not be: 2 x 32767 MCs of a hull and
// its engines is more than a 16-bit total holds. The totals are formed in 64 bits, so
// every total shows its true value.
//
// Drop-down buttons and "&Chiudi" react to the left button (buttons = 1) and fire on
// release, as the plates of the item editors do:
//
//   reading          over plate p, p not remembered    over the remembered plate   outside every plate
//   buttons 1        draw p pressed, remember p        nothing                     raise and forget it
//   buttons 0        nothing                           forget it, act              nothing
#include "editor/construction_estimate.h"

#include <array>
#include <cstdint>
#include <string>

#include "editor/editor_state.h"
#include "editor/picture_view.h"
#include "i18n/translate.h"
#include "platform/platform.h"
#include "shiplist/hull_pictures.h"
#include "shiplist/ship_list.h"
#include "window_library/choice_field.h"
#include "window_library/font.h"
#include "window_library/input.h"
#include "window_library/panels.h"
#include "window_library/screen.h"
#include "window_library/windows.h"

namespace {

// The five fields, top to bottom, and their keys.
enum Field { EngineField, BeamField, BeamCountField, TorpedoField, TorpedoCountField, FieldCount };
constexpr std::array<int, FieldCount> FieldY = {85, 105, 125, 145, 165};
// The labels; their hot-key letters (M, A, N, L and D in Italian) are the fields' keys.
constexpr std::array<const char*, FieldCount> FieldLabels = {
    N_("&Motori:"), N_("&Armi raggi:"), N_("&Numero di armi a raggi:"), N_("&Lancia-siluri:"),
    N_("Numero &di lancia-siluri:")};
constexpr int FieldX = 350, FieldWidth = 180, FieldHeight = 18;
constexpr int ButtonX = 514, ButtonSize = 14;
// The drop-down button's caption: two thin spaces, then the underlined down triangle.
const std::string ButtonCaption = "\xF5\xF5&\x19";
constexpr int CloseX = 440, CloseY = 275, CloseWidth = 100, CloseHeight = 18;
constexpr int ListX = 350, ListWidth = 140, ListScrollWidth = 14;

// The choices, which live only while the dialog is open. 0 for a weapon: no such part.
struct Choices {
    int Engine = 9;
    int Beam = 0, BeamCount = 0;
    int Torpedo = 0, TorpedoCount = 0;
};

struct Totals {
    int64_t Megacredits = 0, Tritanium = 0, Duranium = 0, Molybdenum = 0;
};

const HullRecord& CurrentHullRecord() { return ShipList.Hulls.at(static_cast<size_t>(Editor.CurrentHull)); }

bool HasBeams() { return CurrentHullRecord().MaxBeams() >= 1; }
bool HasLaunchers() { return CurrentHullRecord().MaxLaunchers() > 0; }
// Which fields the hull has: keys and buttons of the others do nothing.
bool FieldOffered(int field) {
    switch (field) {
        case BeamField:
        case BeamCountField: return HasBeams();
        case TorpedoField:
        case TorpedoCountField: return HasLaunchers();
        default: return true;
    }
}

Totals ComputeTotals(const Choices& c) {
    const HullRecord& h = CurrentHullRecord();
    const EngineRecord& e = ShipList.Engines.at(static_cast<size_t>(c.Engine));
    const int64_t engines = h.EngineCount();
    Totals t;
    t.Megacredits = h.Cost() + engines * e.Cost();
    t.Tritanium = h.Tritanium() + engines * e.Tritanium();
    t.Duranium = h.Duranium() + engines * e.Duranium();
    t.Molybdenum = h.Molybdenum() + engines * e.Molybdenum();
    if (c.Beam != 0 && c.BeamCount != 0) {
        const BeamRecord& b = ShipList.Beams.at(static_cast<size_t>(c.Beam));
        const int64_t n = c.BeamCount;
        t.Megacredits += n * b.Cost();
        t.Tritanium += n * b.Tritanium();
        t.Duranium += n * b.Duranium();
        t.Molybdenum += n * b.Molybdenum();
    }
    if (c.Torpedo != 0 && c.TorpedoCount != 0) {
        const TorpedoRecord& p = ShipList.Torpedoes.at(static_cast<size_t>(c.Torpedo));
        const int64_t n = c.TorpedoCount;
        t.Megacredits += n * p.LauncherCost();
        t.Tritanium += n * p.Tritanium();
        t.Duranium += n * p.Duranium();
        t.Molybdenum += n * p.Molybdenum();
    }
    return t;
}

std::string WithoutLeadingBlank(std::string text) {
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

// "4 banchi su 4": the chosen count without its leading blank, the maximum with it.
std::string CountText(int count, int maximum) {
    return i18n::Format(_("%1 banchi su%2"), {WithoutLeadingBlank(NumberText(count)), NumberText(maximum)});
}

void DrawField(int field, const std::string& text) { DrawFrame(9, FieldX, FieldY[field], FieldWidth, FieldHeight, text, 0); }

void DrawFieldsAndTotals(const Choices& c) {
    const HullRecord& h = CurrentHullRecord();
    DrawField(EngineField, ShipList.Engines.at(static_cast<size_t>(c.Engine)).DisplayName());
    if (c.Beam != 0) {
        DrawField(BeamField, ShipList.Beams.at(static_cast<size_t>(c.Beam)).DisplayName());
        DrawField(BeamCountField, CountText(c.BeamCount, h.MaxBeams()));
    }
    if (c.Torpedo != 0) {
        DrawField(TorpedoField, ShipList.Torpedoes.at(static_cast<size_t>(c.Torpedo)).DisplayName());
        DrawField(TorpedoCountField, CountText(c.TorpedoCount, h.MaxLaunchers()));
    }

    const Totals t = ComputeTotals(c);
    // Cleared up to the window's edge, not only under 16-bit figures: a wide total drawn
    // before a narrower one must not leave its tail behind.
    HideMouse();
    platform::FillRectangle(285, 200, 545, 265, 7);
    ShowMouse();
    DrawText(_("Tritanio:"), 195, 200, 0, 1, 1, 0, 0);
    DrawText(_("Duranio:"), 195, 215, 0, 1, 1, 0, 0);
    DrawText(_("Molibdeno:"), 195, 230, 0, 1, 1, 0, 0);
    DrawText(_("Megacrediti:"), 195, 245, 0, 1, 1, 0, 0);
    DrawText(NumberText(t.Tritanium) + _(" KTs"), 290, 200, 9, 1, 1, 0, 0);
    DrawText(NumberText(t.Duranium) + _(" KTs"), 290, 215, 9, 1, 1, 0, 0);
    DrawText(NumberText(t.Molybdenum) + _(" KTs"), 290, 230, 9, 1, 1, 0, 0);
    DrawText(NumberText(t.Megacredits) + _(" MCs"), 290, 245, 9, 1, 1, 0, 0);
}

// The list under a field; returns the item chosen, 0 when cancelled.
int ShowChoiceList(ItemArray items, int field, int top, int rows) {
    int x = ListX, y = FieldY[field] + 20, framed = 0, scrollWidth = ListScrollWidth, save = 1;
    return ListBox(items, x, y, top, framed, rows, ListWidth, scrollWidth, save);
}

// The counts 0 to maximum with the unit of the field's weapon.
ItemArray CountItems(int maximum, int field) {
    ItemArray items;
    for (int k = 0; k <= maximum; ++k)
        items.push_back(NumberText(k) + (field == BeamCountField ? CP_("armi a raggi", " banchi", " banchi", k)
                                                                 : CP_("lancia-siluri", " banchi", " banchi", k)));
    return items;
}

// Opens the list of a field and takes an accepted choice. Returns whether the choice
// changed something to show.
bool ChooseField(Choices& c, int field) {
    const HullRecord& h = CurrentHullRecord();
    switch (field) {
        case EngineField: {
            ItemArray names;
            for (int n = 1; n <= EngineCount; ++n) names.push_back(ShipList.Engines[static_cast<size_t>(n)].DisplayName());
            const int result = ShowChoiceList(names, field, c.Engine, 9);
            if (result < 1 || result > EngineCount) return false;
            c.Engine = result;
            return true;
        }
        case BeamField: {
            ItemArray names;
            for (int n = 1; n <= BeamCount; ++n) names.push_back(ShipList.Beams[static_cast<size_t>(n)].DisplayName());
            const int result = ShowChoiceList(names, field, c.Beam, 10);
            if (result < 1 || result > BeamCount) return false;
            c.Beam = result;
            return true;
        }
        case BeamCountField: {
            const int result = ShowChoiceList(CountItems(h.MaxBeams(), field), field, c.BeamCount + 1, 10);
            if (result < 1 || result > h.MaxBeams() + 1) return false;
            c.BeamCount = result - 1;
            return true;
        }
        case TorpedoField: {
            ItemArray names;
            for (int n = 1; n <= TorpedoCount; ++n)
                names.push_back(ShipList.Torpedoes[static_cast<size_t>(n)].DisplayName());
            const int result = ShowChoiceList(names, field, c.Torpedo, 10);
            if (result < 1 || result > TorpedoCount) return false;
            c.Torpedo = result;
            return true;
        }
        case TorpedoCountField: {
            const int result = ShowChoiceList(CountItems(h.MaxLaunchers(), field), field, c.TorpedoCount + 1, 10);
            if (result < 1 || result > h.MaxLaunchers() + 1) return false;
            c.TorpedoCount = result - 1;
            return true;
        }
        default: return false;
    }
}

// Pressed plate: a field's drop-down button (0..4), the close plate, or none.
constexpr int NoPlate = -1;
constexpr int ClosePlate = FieldCount;

void DrawPlate(int plate, bool pressed) {
    if (plate == ClosePlate)
        DrawFrame(2, CloseX, CloseY, CloseWidth, CloseHeight, _("&Chiudi"), pressed ? 2 : 0);
    else if (plate != NoPlate)
        DrawFrame(2, ButtonX, FieldY[plate] + 2, ButtonSize, ButtonSize, ButtonCaption, pressed ? 1 : 0);
}

int PlateAt(int x, int y) {
    if (x >= CloseX && x <= CloseX + CloseWidth && y >= CloseY && y <= CloseY + CloseHeight) return ClosePlate;
    if (x < ButtonX || x > ButtonX + ButtonSize - 1) return NoPlate;
    for (int field = 0; field < FieldCount; ++field)
        if (FieldOffered(field) && y >= FieldY[field] + 2 && y <= FieldY[field] + 2 + ButtonSize) return field;
    return NoPlate;
}

void OpenDialog(Choices& c) {
    const HullRecord& h = CurrentHullRecord();
    DrawWindow(MainTitle(), 10, 10, 600, 420, 0, 0, 20);
    DrawWindow(i18n::Format(_("Preventivo %1"), {h.Name()}), 50, 50, 500, 250, 3, 1, 5);
    PutPicture(65, 85);
    DrawButton(4, 55, 270, 490, 1, "", 1);
    DrawFrame(2, CloseX, CloseY, CloseWidth, CloseHeight, _("&Chiudi"), 0);
    for (int field = 0; field < FieldCount; ++field)
        if (field == EngineField || (field <= BeamCountField ? h.MaxBeams() != 0 : h.MaxLaunchers() != 0))
            DrawText(_(FieldLabels[static_cast<size_t>(field)]), 200, FieldY[static_cast<size_t>(field)], 0, 0, 1, 0, 0);
    c.Engine = 9;
    c.Beam = h.MaxBeams() != 0 ? 7 : 0;
    c.BeamCount = h.MaxBeams();
    c.Torpedo = h.MaxLaunchers() != 0 ? 10 : 0;
    c.TorpedoCount = h.MaxLaunchers();
    // White drop-down fields and lists: the default scheme with Face 15.
    SetColourScheme(0, 0, 15, 7, 15, 0, 0, 0, 9, 15, 8, 7, 8, 15, 0, 9, 8);
}

}  // namespace

void ConstructionEstimate() {
    Choices c;
    OpenDialog(c);
    DrawFieldsAndTotals(c);
    int pressed = NoPlate;
    for (;;) {
        std::string key = ReadKey();
        if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z') key[0] = static_cast<char>(key[0] - 'a' + 'A');
        if ((key.size() == 1 && key[0] == HotKeyLetter(_("&Chiudi"))) || key == Keys::Esc || key == Keys::Enter) return;
        for (int field = 0; field < FieldCount; ++field)
            if (key.size() == 1 && key[0] == HotKeyLetter(_(FieldLabels[static_cast<size_t>(field)])) &&
                FieldOffered(field) &&
                ChooseField(c, field))
                DrawFieldsAndTotals(c);

        int x = 0, y = 0, buttons = 0;
        ReadMouse(x, y, buttons);
        const int over = PlateAt(x, y);
        if (buttons == 1) {
            if (over == NoPlate) {
                DrawPlate(pressed, false);
                pressed = NoPlate;
            } else if (over != pressed) {
                DrawPlate(pressed, false);
                DrawPlate(over, true);
                pressed = over;
            }
        } else if (buttons == 0 && over != NoPlate && over == pressed) {
            pressed = NoPlate;
            if (over == ClosePlate) return;
            const bool changed = ChooseField(c, over);
            DrawPlate(over, false);
            if (changed) DrawFieldsAndTotals(c);
        }
    }
}
