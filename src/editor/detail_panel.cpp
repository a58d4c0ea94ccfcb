// The detail panel: the body of the main window, showing the current item of the current
// tab with all its figures, and the checksum status of the whole list above it.
#include "editor/detail_panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "editor/editor_state.h"
#include "editor/hull_availability.h"
#include "editor/hull_functions_panel.h"
#include "editor/picture_view.h"
#include "i18n/translate.h"
#include "platform/platform.h"
#include "shiplist/checksum.h"
#include "shiplist/hull_functions.h"
#include "shiplist/hull_pictures.h"
#include "shiplist/ship_list.h"
#include "window_library/font.h"
#include "window_library/input.h"
#include "window_library/panels.h"
#include "window_library/screen.h"

namespace {

// Labels and values are "plain": black, bold spacing, drawn over the panel's face.
void Plain(const std::string& text, int x, int y) { DrawText(text, x, y, 0, 1, 1, 0, 0); }

// "N°" and the item's number, right of the name.
void ItemNumber(int number) { DrawText(_("N°") + NumberText(number), 335, 75, 0, 0, 0, 7, 0); }

void Kilotons(long long value, int x, int y) { Plain(NumberText(value) + _(" KTs"), x, y); }
void Megacredits(long long value, int x, int y) { Plain(NumberText(value) + _(" MCs"), x, y); }
void Teraweapons(long long value, int x, int y) { Plain(NumberText(value) + _(" TWs"), x, y); }
void Maximum(long long value, int x, int y) { Plain(NumberText(value) + _(" Max"), x, y); }

// The colour schemes of the panel. The race boxes are white with light-grey bevels; a
// race that may not build the hull has a grey name, one that may has a black name. The
// graphs sit in a white field.
void SetGreyLabelScheme() { SetColourScheme(0, 0, 15, 7, 7, 8, 0, 0, 9, 15, 8, 15, 8, 7, 0, 9, 8); }
void SetBlackLabelScheme() { SetColourScheme(0, 0, 15, 7, 7, 0, 0, 0, 9, 15, 8, 15, 8, 7, 0, 9, 8); }
void SetGraphScheme() { SetColourScheme(0, 0, 15, 7, 15, 0, 0, 0, 9, 15, 8, 7, 8, 15, 0, 9, 8); }

// An ability's box is ticked when it is always there or its HCONFIG.HST word is non-zero.
int AbilityValue(int hostWordOffset) {
    return hostWordOffset == AbilityAlwaysOn ? 1 : ShipList.HostSwitch(hostWordOffset);
}

// A graph line in viewport coordinates. A figure of the file can put a point millions of
// pixels off the graph; such a segment is first cut to a box far outside the viewport, so
// the visible part is the same and the line never walks millions of clipped pixels.
void GraphLine(double x1, double y1, double x2, double y2, int colour) {
    constexpr double Limit = 4096.0;
    const auto inside = [](double v) { return v >= -Limit && v <= Limit; };
    if (!(inside(x1) && inside(y1) && inside(x2) && inside(y2))) {
        // Liang-Barsky clipping of the segment to the square of side 2 * Limit.
        double t0 = 0.0, t1 = 1.0;
        const double dx = x2 - x1, dy = y2 - y1;
        const std::array<double, 4> p = {-dx, dx, -dy, dy};
        const std::array<double, 4> q = {x1 + Limit, Limit - x1, y1 + Limit, Limit - y1};
        for (size_t i = 0; i < 4; ++i) {
            if (p[i] == 0.0) {
                if (q[i] < 0.0) return;
                continue;
            }
            const double t = q[i] / p[i];
            if (p[i] < 0.0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            if (t0 > t1) return;
        }
        const double nx1 = x1 + t0 * dx, ny1 = y1 + t0 * dy;
        x2 = x1 + t1 * dx;
        y2 = y1 + t1 * dy;
        x1 = nx1;
        y1 = ny1;
        platform::DrawLineF(x1, y1, x2, y2, colour);
        return;
    }
    platform::DrawLine(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2),
                       colour);
}

// Rounds to nearest, halves to even, into a 32-bit integer; values beyond its range
// stop at its ends.
int32_t RoundToInt32(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(value);  // the default rounding mode: halves to even
    if (rounded >= 2147483647.0) return 2147483647;
    if (rounded <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(rounded);
}

void DrawHead() {
    const int32_t checksum = ShipList.Checksum;
    if (checksum < ExpectedChecksum)
        DrawText(_("Il checksum è troppo basso"), 380, 55, 11, 0, 0, 7, 0);
    else if (checksum > ExpectedChecksum)
        DrawText(_("Il checksum è troppo alto"), 380, 55, 12, 0, 0, 7, 0);
    else
        DrawText(_("Il checksum è ok!"), 380, 55, 9, 0, 0, 7, 0);
    if (Editor.CurrentTab == 1)
        DrawFrame(1, 20, 85, 380, 200, "", 0);
    else
        DrawFrame(1, 20, 85, 580, 310, "", 0);
    DrawFrame(2, 315, 78, 14, 14, "\x11", 0);
    DrawFrame(2, 380, 78, 14, 14, "\x10", 0);
}

void DrawHullPanel() {
    const int number = std::clamp<int>(Editor.CurrentHull, 1, HullCount);
    const HullRecord& hull = ShipList.Hulls[static_cast<size_t>(number)];
    // A PHost game draws its own abilities frame further down.
    if (!HullFunctions.PhostGame) DrawFrame(1, 20, 297, 580, 88, _("Abilità speciali - HOST 3.22 :"), 0);
    DrawFrame(1, 410, 85, 190, 200, AvailabilityCaption(), 0);

    if (Editor.CurrentHull == Editor.LoadedPictureHull) {
        PutPicture(30, 105);
    } else {
        LoadHullPicture(30, 105, hull.PictureNumber(), Editor.CurrentHull);
        Editor.LoadedPictureHull = Editor.CurrentHull;
    }
    // Without the game's RESOURCE.PLN the pictures are the program's own examples; the
    // field under the picture says so, so nobody takes them for the game's.
    const std::string pictureLabel = Folder.ExamplePictures ? _("Esempio n°%1") : _("Immagine n°%1");
    DrawFrame(3, 25, 209, 115, 18, i18n::Format(pictureLabel, {NumberText(hull.PictureNumber())}), 0);
    DrawEmbossedText(hull.DisplayName(), 26, 75);
    ItemNumber(Editor.CurrentHull);

    Plain(_("Tecnologia:"), 150, 100);
    Plain(NumberText(hull.TechLevel()), 310, 100);
    Plain(_("Numero di motori:"), 150, 115);
    Plain(NumberText(hull.EngineCount()), 310, 115);
    Plain(_("Equipaggio:"), 150, 130);
    Plain(NumberText(hull.Crew()), 310, 130);
    Plain(_("Massa dello scafo:"), 150, 145);
    Kilotons(hull.Mass(), 310, 145);
    Plain(_("Capacità di carico:"), 150, 160);
    Kilotons(hull.Cargo(), 310, 160);
    Plain(_("Riserva di carburante:"), 150, 175);
    Kilotons(hull.FuelTank(), 310, 175);
    if (hull.MaxBeams() > 0) {
        Plain(_("Armi a raggi:"), 150, 200);
        Maximum(hull.MaxBeams(), 310, 200);
    }
    // A carrier shows its bays and never its launchers; a hull with negative bays shows
    // neither.
    if (hull.FighterBays() > 0) {
        Plain(_("Rampe di lancio:"), 150, 215);
        Maximum(hull.FighterBays(), 310, 215);
    } else if (hull.FighterBays() == 0 && hull.MaxLaunchers() > 0) {
        Plain(_("Tubi lancia-siluri:"), 150, 215);
        Maximum(hull.MaxLaunchers(), 310, 215);
    }
    Plain(_("Richiede:"), 30, 230);
    Plain(_("Tritanio:"), 40, 250);
    Kilotons(hull.Tritanium(), 130, 250);
    Plain(_("Duranio:"), 40, 265);
    Kilotons(hull.Duranium(), 130, 265);
    Plain(_("Molibdeno:"), 220, 250);
    Kilotons(hull.Molybdenum(), 310, 250);
    Plain(_("Megacrediti:"), 220, 265);
    Megacredits(hull.Cost(), 310, 265);

    // Every race first with an empty box and a grey name; a race with the hull in a slot
    // is then drawn again ticked with a black name (once per such slot).
    SetGreyLabelScheme();
    for (int race = 1; race <= RaceCount; ++race) {
        const int y = 16 * race + 77;
        // The box's label runs from x 438 to the panel's inner edge at 598.
        const std::string name = FittedRaceItem("", ShipList.RaceNames[static_cast<size_t>(race)], 158);
        DrawFrame(6, 420, y, 1, 1, name, 0);
        for (int slot = 1; slot <= SlotCount; ++slot) {
            if (ShipList.Assignment(race, slot) != Editor.CurrentHull) continue;
            SetBlackLabelScheme();
            DrawFrame(6, 420, y, 1, 1, name, 1);
            SetGreyLabelScheme();
        }
    }
    SetBlackLabelScheme();

    // The host 3.22 abilities of the hull's place in the file, one line every 20 pixels;
    // in a PHost game the hull functions of its files.
    if (HullFunctions.PhostGame) {
        DrawHullFunctionsFrame();
    } else {
        int abilityY = 310;
        for (const HullAbility& ability : HullAbilities(Editor.CurrentHull)) {
            DrawFrame(6, 30, abilityY, 1, 1, _(ability.Text), AbilityValue(ability.HostWordOffset));
            abilityY += 20;
        }
    }
    SetDefaultColourScheme();
}

void DrawEnginePanel() {
    const int number = std::clamp<int>(Editor.CurrentEngine, 1, EngineCount);
    const EngineRecord& engine = ShipList.Engines[static_cast<size_t>(number)];
    DrawEmbossedText(engine.DisplayName(), 26, 75);
    ItemNumber(Editor.CurrentEngine);
    Plain(_("Tecnologia:"), 25, 100);
    Plain(NumberText(engine.TechLevel()), 160, 100);
    Plain(_("Tritanio:"), 25, 115);
    Kilotons(engine.Tritanium(), 160, 115);
    Plain(_("Duranio:"), 25, 130);
    Kilotons(engine.Duranium(), 160, 130);
    Plain(_("Molibdeno:"), 25, 145);
    Kilotons(engine.Molybdenum(), 160, 145);
    Plain(_("Costo:"), 25, 160);
    Megacredits(engine.Cost(), 160, 160);
    Plain(_("Warp"), 280, 368);

    SetGraphScheme();
    HideMouse();
    DrawFrame(3, 300, 99, 273, 273, "", 0);
    for (int warp = 1; warp <= 9; ++warp) {
        platform::DrawLine(30 * warp + 302, 102, 30 * warp + 302, 370, 7);
        platform::DrawLine(303, 30 * warp + 101, 571, 30 * warp + 101, 7);
        Plain(i18n::Format(_("Consumo a Warp%1:"), {NumberText(warp)}), 25, 15 * warp + 160);
        Plain(NumberText(engine.FuelUse(warp)), 160, 15 * warp + 160);
        Plain(NumberText(warp), 30 * warp + 293, 368);
    }

    // Fuel per warp squared, scaled so that a typical curve fills the graph; 270 is the
    // bottom grid line in viewport coordinates.
    constexpr double FuelScale = static_cast<double>(3.3333f);
    platform::SetViewport(301, 100, 571, 371);
    double x = 1, y = 270;
    for (int warp = 1; warp <= 9; ++warp) {
        const int32_t v = RoundToInt32(engine.FuelUse(warp) / (static_cast<double>(warp * warp) * FuelScale));
        const double nextY = 270.0 - static_cast<double>(v);
        GraphLine(x, y, x + 30, nextY, 9);
        x += 30;
        y = nextY;
    }
    platform::ResetViewport();
    SetDefaultColourScheme();
    ShowMouse();
}

// Beam weapons and torpedo launchers share the panel; a launcher also has the price of
// one torpedo.
struct WeaponFigures {
    std::string Name;
    int Number;
    int16_t TechLevel, Mass, Tritanium, Duranium, Molybdenum, Cost, DamagePower, KillPower;
    bool Torpedo;
    int16_t TorpedoCost;
};

void DrawWeaponPanel(const WeaponFigures& weapon) {
    DrawEmbossedText(weapon.Name, 26, 75);
    ItemNumber(weapon.Number);
    Plain(NumberText(weapon.TechLevel), 160, 100);
    Kilotons(weapon.Mass, 160, 115);
    Kilotons(weapon.Tritanium, 160, 130);
    Kilotons(weapon.Duranium, 160, 145);
    Kilotons(weapon.Molybdenum, 160, 160);
    Megacredits(weapon.Cost, 160, 175);
    Teraweapons(weapon.DamagePower, 160, 190);
    Teraweapons(weapon.KillPower, 160, 205);
    if (weapon.Torpedo) {
        Plain(_("Costo di ogni siluro:"), 25, 220);
        Megacredits(weapon.TorpedoCost, 160, 220);
    }

    SetGraphScheme();
    HideMouse();
    // The two power labels take the colours of their curves.
    Plain(_("Tecnologia:"), 25, 100);
    Plain(_("Massa:"), 25, 115);
    Plain(_("Tritanio:"), 25, 130);
    Plain(_("Duranio:"), 25, 145);
    Plain(_("Molibdeno:"), 25, 160);
    Plain(_("Costo:"), 25, 175);
    DrawText(_("Forza distruttiva:"), 25, 190, 12, 1, 1, 0, 0);
    DrawText(_("Radiazioni mortali:"), 25, 205, 9, 1, 1, 0, 0);
    DrawFrame(3, 300, 100, 181, 281, "", 0);
    platform::SetViewport(300, 100, 481, 381);

    // Half a sine wave from 180 to 360 degrees: an arch above the baseline at 280, three
    // pixels high per point of power at its top.
    constexpr double Radians = 0.0174532925199433;
    double x = 1, damageY = 280, killY = 280;
    for (int angle = 180; angle <= 360; ++angle) {
        const double s = std::sin(angle * Radians);
        const int32_t d = RoundToInt32(weapon.DamagePower * s * 3.0);
        const int32_t k = RoundToInt32(weapon.KillPower * s * 3.0);
        const double nextX = angle - 180;
        const double nextDamageY = 280.0 + d, nextKillY = 280.0 + k;
        GraphLine(x, damageY, nextX, nextDamageY, 12);
        GraphLine(x, killY, nextX, nextKillY, 9);
        x = nextX;
        damageY = nextDamageY;
        killY = nextKillY;
    }
    platform::ResetViewport();
    SetDefaultColourScheme();
    ShowMouse();
}

}  // namespace

std::string AvailabilityCaption() { return _("&Progetto disponibile a :"); }

void DrawDetailPanel() {
    DrawHead();
    switch (Editor.CurrentTab) {
        case 2: DrawEnginePanel(); break;
        case 3: {
            const int number = std::clamp<int>(Editor.CurrentBeam, 1, BeamCount);
            const BeamRecord& beam = ShipList.Beams[static_cast<size_t>(number)];
            DrawWeaponPanel({beam.DisplayName(), Editor.CurrentBeam, beam.TechLevel(), beam.Mass(),
                             beam.Tritanium(), beam.Duranium(), beam.Molybdenum(), beam.Cost(),
                             beam.DamagePower(), beam.KillPower(), false, 0});
            break;
        }
        case 4: {
            const int number = std::clamp<int>(Editor.CurrentTorpedo, 1, TorpedoCount);
            const TorpedoRecord& torpedo = ShipList.Torpedoes[static_cast<size_t>(number)];
            DrawWeaponPanel({torpedo.DisplayName(), Editor.CurrentTorpedo, torpedo.TechLevel(), torpedo.Mass(),
                             torpedo.Tritanium(), torpedo.Duranium(), torpedo.Molybdenum(),
                             torpedo.LauncherCost(), torpedo.DamagePower(), torpedo.KillPower(), true,
                             torpedo.TorpedoCost()});
            break;
        }
        default: DrawHullPanel(); break;
    }
}
