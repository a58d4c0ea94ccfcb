// The ship designs of the sample pictures: one routine per look, each building a ship
// from solids in its own coordinates (nose towards +x, about 96 x 80 units), varied by
// the random numbers of its picture and by the hull's figures: as many nozzles as
// engines, a turret for each pair of beams, a hatch for each torpedo tube, the fighter
// bays, and more cargo pods for more cargo.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "sample_data.h"
#include "sample_pictures.h"

namespace sample {

// What a picture has to show of its hull.
struct Traits {
    // SubjectOf fills in all of these before a design sees them. The counts are raw figures, so
    // the helpers below clamp them to what fits on a drawing; a design must not use one as a
    // divisor without checking it for 0.
    int Engines = 2, Beams = 2, Tubes = 0, Bays = 0;
    // SubjectOf clamps this to 0..1. Freighter adds 1.5 times it to the pod count, and Freighter
    // and Block both switch to their heavier build above 0.6.
    double Bulk = 0.3;  // cargo and fuel against mass: 0 warship .. 1 pure freighter
};

namespace design {

constexpr double Pi = 3.141592653589793;

// Engines at the stern: count nozzles spread over the given half width.
inline void Engines(Ship& s, double x, int count, double halfWidth, double r, double plume) {
    // At least one nozzle is drawn even for a count of 0, and more than six are cut to six.
    count = std::clamp(count, 1, 6);
    for (int i = 0; i < count; ++i) {
        // A single nozzle goes on the axis, which also keeps count - 1 from being a zero divisor.
        // Three nozzles over a half width of 6 land at y = -6, 0 and 6.
        const double y = count == 1 ? 0 : -halfWidth + 2 * halfWidth * i / (count - 1);
        // Outer nozzles sit a little further aft: at y = 6 the shift is 0.9 units. The rim and
        // core of a nozzle show only where there is hull beneath them, so x has to lie on or just
        // inside the stern; only the plume is visible over space.
        s.Nozzle(x - std::abs(y) * 0.15, y, r, plume);
    }
}

inline void WindowRow(Ship& s, double x1, double x2, double y, double step) {
    // The small tolerance keeps the last window when repeated addition leaves x a hair above x2.
    // The step must be positive or the loop never ends. Windows mark only hull that is already
    // there, and a later solid at the same height or higher wipes them, so call this after the
    // solids it decorates.
    for (double x = x1; x <= x2 + 1e-9; x += step) s.Window(x, y, 0.6);
}

// A gun turret on a deck of height base: a small dome with one or two barrels forward.
inline void Turret(Ship& s, double x, double y, double base, double r = 2.4, bool twin = false) {
    // A single barrel uses only the first entry, so that entry is 0 then and -0.8 for a twin
    // mount.
    const double offsets[2] = {twin ? -0.8 : 0, 0.8};
    for (int b = 0; b < (twin ? 2 : 1); ++b)
        s.Tube(x, y + offsets[b], x + r * 2.3, y + offsets[b], 0.55, 0.45, base, 1.2 + r * 0.2);
    // The dome's foot is at base, so base should be close to the top of the deck below, or the
    // deck hides the turret. Tone 1 adds 0.25 to the shade, which Render multiplies by 4: exactly
    // one hull colour lighter.
    s.Ellipse(x, y, r, r, base, r * 0.9).Tone = 1;
}

// Turrets for beams along a line on a deck.
inline void Turrets(Ship& s, int beams, double x1, double x2, double y, double base, double r = 2.4) {
    // Rounding up gives an odd beam a turret of its own: 1 beam gives 1 turret, 5 give 3, and 10
    // or more give 5. With 0 beams the loop does not run.
    const int count = std::clamp((beams + 1) / 2, 0, 5);
    for (int i = 0; i < count; ++i) {
        // One turret goes in the middle of the line, which also avoids dividing by count - 1 = 0.
        // Three turrets from -4 to 20 stand at -4, 8 and 20.
        const double x = count == 1 ? (x1 + x2) / 2 : x1 + (x2 - x1) * i / (count - 1);
        // Twin barrels start at 6 beams as passed in. Callers that split the beams over two sides
        // pass half, so there they start at 12.
        Turret(s, x, y, base, r, beams >= 6);
    }
}

// Torpedo tubes: dark hatches near the bow, one for each tube, up to three a side.
inline void Tubes(Ship& s, int tubes, double x, double y, double step) {
    // Both sides get the same number, rounded up: 3 tubes give 2 a side, so four hatches are
    // painted. No tubes give no hatches.
    const int perSide = std::clamp((tubes + 1) / 2, 0, 3);
    // Each further pair is step units nearer the stern than x. A hatch is only paint, so any part
    // of it beyond the hull's outline leaves no mark.
    for (int i = 0; i < perSide; ++i)
        for (int side = -1; side <= 1; side += 2) s.Hatch(x - i * step, side * y, 1.2, 0.9);
}

inline void Freighter(Ship& s, Random& r, const Traits& t) {
    // The draws from r run in a fixed sequence that goes on into the ship's angle and the stars.
    // Adding, dropping or moving a draw here changes everything after it in each freighter
    // picture.
    const double length = r.Range(36, 42);
    // The result is 3 or 4. Bulk 0 gives 3, bulk 1 gives 3 + 1 or 3 + 2, cut to 4, and in between
    // the random part decides.
    const int pods = std::clamp(3 + static_cast<int>(t.Bulk * 1.5 + r.Range(0, 1)), 3, 4);
    // podW is a half width: the space for one pod, halved, less 0.8 for the gap. With length 40
    // and 4 pods that is 64 / 4 / 2 - 0.8 = 7.2, so the pods are 14.4 long and 1.6 apart.
    const double podH = r.Range(8, 11), podW = (2 * length - 16) / pods / 2 - 0.8;
    // Chance is called only when the bulk is above 0.6, so crossing that limit also shifts all
    // later random values of the picture.
    const bool stacked = t.Bulk > 0.6 && r.Chance(0.7);
    const int cab = r.Int(0, 2);
    // The engine block and the spine.
    s.Box(-length - 2, 0, 6, podH + 2, 0, 6, 2.5);
    s.Tube(-length, 0, length, 0, 3.5, 3.5, 2, 3);
    // Cargo pods on both sides, in two colours of container.
    const double span = 2 * length - 16;
    for (int i = 0; i < pods; ++i) {
        // Each pod is centred in its share of the span. With length 40 and 4 pods the centres are
        // -23, -7, 9 and 25.
        const double x = -length + 9 + span * (i + 0.5) / pods;
        for (int side = -1; side <= 1; side += 2) {
            const int tone = r.Chance(0.35) ? 1 : 0;
            // The inner edge of a pod comes to 2.5 units from the axis, inside the spine's radius
            // of 3.5, so the pods join the spine with no space showing between them.
            const double y = side * (podH + 2.5);
            s.Box(x, y, podW, podH, 1, 6, 2).Tone = tone;
            // Grooves and hatches have to follow their pod: a solid clears the marks on the pixels
            // it takes over.
            s.Groove(x - podW + 1.5, y, x + podW - 1.5, y, 0.35);
            if (stacked) s.Groove(x, y - podH + 1.5, x, y + podH - 1.5, 0.35);
            if (r.Chance(0.3)) s.Hatch(x, y + side * (podH - 2), podW * 0.5, 0.8, 2);
        }
    }
    // A dish antenna and a mast on the engine block.
    s.Ellipse(-length - 2, -podH * 0.5, 3.2, 3.2, 6, 2).Rise = Relief::Dish;
    // Base 6 is the height of the engine block's flat top, so the mast stands on it; a lower base
    // would sink it into the block.
    s.Tube(-length - 2, podH * 0.4, -length + 6, podH * 0.4, 0.6, 0.5, 6, 1);
    // The bridge at the bow: a ball, a wedge or a flat cab.
    if (cab == 0) {
        s.Ellipse(length + 2, 0, 10, 8, 2, 7);
        s.Ellipse(length + 5, 0, 4, 3, 8, 2).Tone = 1;
    } else if (cab == 1) {
        // Mirrored copies the corners to port but skips one with Y = 0, so the nose occurs once.
        // The last corner has Y = 0.1 and is copied to -0.1, which closes the rear with a tiny
        // edge: 4 corners become 7. The other mirrored outlines that end in 0.1 work the same way.
        s.Mirrored({{length + 14, 0}, {length + 4, 8}, {length - 6, 8}, {length - 6, 0.1}}, 2, 6, 3);
        s.Box(length - 1, 0, 3, 4, 8, 2.5, 1).Tone = 1;
    } else {
        s.Box(length + 2, 0, 9, 9, 2, 6, 3);
        s.Box(length + 6, 0, 3, 6, 8, 2, 1).Tone = 1;
    }
    WindowRow(s, length + 6, length + 9, -3, 1.4);
    WindowRow(s, length + 6, length + 9, 3, 1.4);
    // The engine block reaches from -length - 8 to -length + 4, so the nozzles straddle its rear
    // edge and the plumes run out over space.
    Engines(s, -length - 8, t.Engines, podH * 0.6, 3, 10);
    // Over the hull a glow shows only where its strength exceeds 0.6, about the inner 63% of its
    // radius: 0.76 of these 1.2 units. Over space it fades outwards through the dither.
    s.Beacon(-length - 4, podH + 2.5, 1.2);
    s.Beacon(-length - 4, -(podH + 2.5), 1.2);
}

inline void Tanker(Ship& s, Random& r, const Traits& t) {
    const int tanks = r.Int(2, 4);
    const bool paired = r.Chance(0.45);
    const double length = r.Range(38, 44);
    // Half the distance between tank centres, and so the largest radius at which neighbours just
    // touch. With length 40 and 4 tanks it is 68 / 4 / 2 = 8.5.
    const double room = (2 * length - 12) / tanks / 2;
    // The amount taken off leaves a gap between tanks, and the caps keep 2 or 3 tanks from growing
    // too wide. For room 8.5 a single row gets 8.2; for room 17 it gets the cap of 15.
    const double tankR = paired ? std::min(11.0, room - 0.5) : std::min(15.0, room - 0.3);
    s.Box(-length - 2, 0, 5, paired ? 14 : 9, 0, 4, 2);
    s.Tube(-length, 0, length, 0, 3, 3, 1, 3);
    for (int i = 0; i < tanks; ++i) {
        const double x = -length + 8 + (2 * length - 12) * (i + 0.5) / tanks;
        const int tone = i % 2 == 0 ? 0 : -1;
        const int rows = paired ? 2 : 1;
        for (int k = 0; k < rows; ++k) {
            // A pair is set 1 unit off the axis on each side, which leaves a strip 2 units wide
            // where the spine shows.
            const double y = paired ? (k == 0 ? -tankR - 1 : tankR + 1) : 0;
            s.Ellipse(x, y, tankR, tankR, 2, tankR).Tone = tone;
            // With base and height 0 this ring raises nothing. It only darkens the tank below it,
            // so it must come after the tank.
            s.Ring(x, y, tankR * 0.55, 0.4, 0, 0).Does = Effect::Groove;
            // The tank is a dome from 2 up to 2 + tankR, so this base puts the cap right at its
            // peak.
            s.Ellipse(x, y, tankR * 0.22, tankR * 0.22, 2 + tankR, 1.5).Tone = 1;
        }
        if (paired) s.Box(x, 0, 2, tankR, 3, 2, 0.8);
    }
    s.Ellipse(length + 3, 0, 7, 6, 2, 6);
    s.Ellipse(length + 5, 0, 3, 2.5, 7, 2).Tone = 1;
    WindowRow(s, length + 5, length + 7, -2.6, 1.2);
    Engines(s, -length - 7, t.Engines, paired ? 8 : 4, 2.8, 9);
}

inline void Scout(Ship& s, Random& r, const Traits& t) {
    const int kind = r.Int(0, 2);
    // The stern lies at negative x, and all three kinds and the body below measure from it, so the
    // parts stay joined whatever value is drawn.
    const double back = r.Range(-30, -24);
    if (kind == 0) {  // a dart
        const double wing = r.Range(16, 24);
        s.Mirrored({{40, 0}, {8, 5}, {back + 6, wing}, {back, wing}, {back + 4, 5}, {back - 2, 4}}, 0, 6, 4);
        s.Groove(back + 6, wing - 3, 6, 4, 0.4);
        s.Groove(back + 6, -(wing - 3), 6, -4, 0.4);
        s.Beacon(back + 2, wing, 1.2);
        s.Beacon(back + 2, -wing, 1.2);
    } else if (kind == 1) {  // forward-swept wings
        const double wing = r.Range(18, 24);
        s.Mirrored({{40, 0}, {10, 5}, {6, wing}, {0, wing}, {back + 6, 6}, {back - 2, 5}}, 0, 5, 3);
        s.Groove(3, wing - 2, back + 8, 6, 0.4);
        s.Groove(3, -(wing - 2), back + 8, -6, 0.4);
        s.Beacon(3, wing + 0.5, 1.2);
        s.Beacon(3, -wing - 0.5, 1.2);
    } else {  // twin booms
        for (int side = -1; side <= 1; side += 2) {
            // The booms are 22 units apart and do not touch the body. The polygon on the next line
            // reaches from y = 2 to the boom's axis at 11 and ties them together.
            s.Tube(back, side * 11, 16, side * 11, 3.5, 2.5, 0, 5);
            s.Polygon({{14, side * 2.0}, {6, side * 11.0}, {-14, side * 11.0}, {-16, side * 2.0}}, 0, 3, 3);
            s.Groove(2, side * 5.0, -12, side * 5.0, 0.35);
            s.Beacon(17, side * 11, 1.1);
            // These nozzles come on top of those at the body's stern, so a twin-boom scout shows
            // up to four.
            s.Nozzle(back - 1, side * 11, 2.4, 8);
        }
    }
    // The body is added after the wings and rises to 7, above their tops at 6, 5 or 3, so it
    // covers their roots.
    s.Tube(back, 0, 30, 0, 6, 3, 1, 6);
    s.Ellipse(14, 0, 8, 3.5, 6, 3).Tone = 1;
    s.Window(19, 0, 1);
    Engines(s, back - 3, std::min(t.Engines, 2), 2.5, 3, 12);
}

inline void Wedge(Ship& s, Random& r, const Traits& t) {
    const int kind = r.Int(0, 2);
    const double half = r.Range(26, 34), back = -36;
    if (kind == 0) {  // an arrowhead with a notched stern
        // The third corner lies 8 units forward of the two beside it, which cuts the notch into
        // the stern on each side.
        s.Mirrored({{46, 0}, {back, half}, {back + 8, half * 0.4}, {back - 2, half * 0.3}}, 0, 6, 6);
    } else if (kind == 1) {  // two prongs forward
        // Multiplying by side reverses the direction of the outline for port. That does no harm,
        // as Evaluate counts edge crossings and does not depend on winding.
        for (int side = -1; side <= 1; side += 2)
            s.Polygon({{46, side * half * 0.3},
                       {back, side * half},
                       {back + 4, side * half * 0.2},
                       {20, side * half * 0.12}},
                      0, 6, 4);
        s.Mirrored({{24, 0}, {back + 4, half * 0.5}, {back - 2, 0.1}}, 0, 6, 5);
    } else {  // a chevron with engine pods at the tips
        s.Mirrored({{40, 0}, {back + 4, half}, {back + 12, half * 0.45}, {back + 2, half * 0.2}}, 0, 6, 5);
        for (int side = -1; side <= 1; side += 2) {
            s.Tube(back + 2, side * half * 0.88, back + 18, side * half * 0.8, 4, 3, 1, 5);
            s.Nozzle(back + 1, side * half * 0.88, 2.6, 9);
        }
    }
    // Stepped decks towards the stern.
    s.Mirrored({{22, 0}, {back + 6, half * 0.5}, {back + 4, 0.1}}, 5, 4, 3).Tone = -1;
    // The decks are stacked by height: hull top 6, first deck 5 to 9, this one 9 to 12, then the
    // tower from 12. Changing one height means moving the bases above it, or a deck floats or
    // disappears.
    s.Mirrored({{2, 0}, {back + 8, half * 0.28}, {back + 6, 0.1}}, 9, 3, 2);
    // The bridge tower.
    s.Box(back + 12, 0, 5, 4, 12, 4, 1.5).Tone = 1;
    WindowRow(s, back + 14, back + 16, -2, 1.1);
    for (int i = 1; i <= 4; ++i) {
        // f is the fraction of the way from nose to stern. On the arrowhead the edge at f is f *
        // half from the axis, so the outer end at 0.9 of that stays just inside. For i = 1, x is
        // 46 - 0.2 * 82 = 29.6. On the other kinds, parts that fall outside the hull are not
        // drawn.
        const double f = i / 5.0, x = 46 - f * (46 - back);
        s.Groove(x, f * half * 0.9, x + 5, f * half * 0.25, 0.35);
        s.Groove(x, -f * half * 0.9, x + 5, -f * half * 0.25, 0.35);
    }
    // Each side gets half the beams: 8 beams make 4 a side and so 2 turrets a side. A single beam
    // is halved to 0 and shows no turret.
    for (int side = -1; side <= 1; side += 2)
        Turrets(s, t.Beams / 2, back + 20, 10, side * half * 0.42, 6.5, 2);
    Tubes(s, t.Tubes, 26, 3.5, 4);
    Engines(s, kind == 2 ? back + 1 : back - 3, t.Engines, half * 0.22, 2.6, 11);
}

inline void Cruiser(Ship& s, Random& r, const Traits& t) {
    const int bow = r.Int(0, 2);
    const double spine = r.Range(26, 32);
    // The engine count only chooses between two and four nacelles. With the one nozzle on the
    // spine below, the ship shows three or five.
    const int nacelles = t.Engines >= 5 ? 4 : 2;
    // Nacelles on pylons.
    const double nacY = r.Range(18, 24), nacX1 = -44, nacX2 = r.Range(-6, 4);
    for (int k = 0; k < nacelles; ++k) {
        const int side = k % 2 == 0 ? -1 : 1;
        // The first two passes make the outer pair. Passes 2 and 3 make an inner pair at 55% of
        // the distance, ending 12 units further aft.
        const double y = side * (k < 2 ? nacY : nacY * 0.55), x2 = k < 2 ? nacX2 : nacX2 - 12;
        // The pylon runs from the axis to the middle line of the nacelle. Both ends are covered by
        // the higher nacelle and spine, which are added after it.
        s.Polygon({{-20, 0}, {-8, 0}, {-24, y}, {-32, y}}, 0, 3, 2);
        s.Tube(nacX1, y, x2, y, 4.5, 4.5, 2, 5);
        // tip refers to an element of the ship's part list, and adding another part may move the
        // whole list. Its fields have to be set before the next call on s; the same holds for the
        // other named Solid references in these designs.
        Solid& tip = s.Ellipse(x2, y, 3, 3.5, 0, 0);
        tip.Does = Effect::Light;
        s.Groove(nacX1 + 4, y, x2 - 4, y, 0.3);
        s.Nozzle(nacX1 - 1, y, 3, 10);
    }
    // The spine and the engineering hull.
    s.Tube(-36, 0, spine, 0, 6, 5, 2, 7);
    s.Ellipse(-18, 0, 16, 8, 3, 8).Tone = -1;
    s.Groove(-30, 0, -6, 0, 0.3);
    // The forward section: a disc, a hammerhead or an arrow.
    if (bow == 0) {
        const double rr = r.Range(13, 16);
        Solid& disc = s.Ellipse(spine + 8, 0, rr, rr, 4, 6);
        disc.Rise = Relief::Bevel;
        // The slope takes up half the radius, so the inner half of the disc is flat, at height 4 +
        // 6 = 10. The bridge dome below starts at that height.
        disc.Bevel = rr * 0.5;
        s.Ellipse(spine + 8, 0, rr * 0.4, rr * 0.4, 10, 3).Tone = 1;
        s.Ring(spine + 8, 0, rr * 0.72, 0.4, 0, 0).Does = Effect::Groove;
        // Ten windows at steps of 36 degrees, on the slope between the groove at 0.72 and the
        // edge.
        for (int i = 0; i < 10; ++i)
            s.Window(spine + 8 + std::cos(i * Pi / 5) * rr * 0.86, std::sin(i * Pi / 5) * rr * 0.86, 0.6);
    } else if (bow == 1) {
        const double hh = r.Range(14, 20);
        s.Box(spine + 6, 0, 8, hh, 4, 7, 3);
        s.Groove(spine + 2, -hh + 2, spine + 2, hh - 2, 0.4);
        // The hammerhead is the one bow that shows torpedo hatches, near its two ends; the other
        // two bows ignore the tube count.
        Tubes(s, t.Tubes, spine + 12, hh - 3, 4);
    } else {
        s.Mirrored({{spine + 24, 0}, {spine - 2, 14}, {spine - 6, 6}, {spine - 6, 0.1}}, 4, 7, 4);
        s.Groove(spine - 3, 0, spine + 20, 0, 0.35);
    }
    Turrets(s, t.Beams, -4, spine - 6, 0, 8, 2);
    WindowRow(s, -30, spine - 6, -4, 3);
    WindowRow(s, -30, spine - 6, 4, 3);
    Engines(s, -38, 1, 0, 4, 12);
}

inline void Saucer(Ship& s, Random& r, const Traits& t) {
    const double radius = r.Range(30, 36);
    const int kind = r.Int(0, 2);
    if (kind == 1) {  // an engineering hull behind
        // The parts behind are added before the disc, whose higher surface then covers their front
        // ends. The nozzle counts here follow from the kind, not from the engine figure.
        s.Tube(-radius - 10, 0, 0, 0, 6, 5, 0, 6);
        Engines(s, -radius - 13, 1, 0, 4, 10);
    } else if (kind == 2) {  // engines on pylons
        for (int side = -1; side <= 1; side += 2) {
            s.Tube(-radius * 0.3, side * radius * 0.5, -radius - 6, side * radius * 0.8, 2, 2, 0, 3);
            s.Tube(-radius - 14, side * radius * 0.8, -radius + 4, side * radius * 0.8, 4, 3.5, 1, 5);
            s.Nozzle(-radius - 15, side * radius * 0.8, 2.8, 9);
        }
    }
    Solid& disc = s.Ellipse(0, 0, radius, radius * 0.94, 1, 7);
    disc.Rise = Relief::Bevel;
    // Slopes are measured with the smaller radius. For radius 30 that is 28.2 and the slope is
    // 16.5 wide, so the disc is flat out to about 41% of its radius and falls gently from there.
    disc.Bevel = radius * 0.55;
    s.Ring(0, 0, radius * 0.64, 1.1, 0, 0).Does = Effect::Groove;
    s.Ellipse(0, 0, radius * 0.36, radius * 0.34, 7, 6).Tone = 1;
    s.Ellipse(-radius * 0.05, -radius * 0.05, radius * 0.12, radius * 0.12, 12, 2).Tone = 1;
    for (int i = 0; i < 18; ++i) {
        const double a = i * 2 * Pi / 18;
        // 0.79 is about 0.84 * 0.94, so the ring of windows has the same proportions as the disc
        // and keeps the same relative distance from its edge.
        s.Window(std::cos(a) * radius * 0.84, std::sin(a) * radius * 0.79, 0.7);
    }
    for (int i = 0; i < 8; ++i) {
        const double a = i * 2 * Pi / 8 + 0.2;
        // The panel lines run from 0.38 to 0.62 of the radius, just outside the dome at 0.36 and
        // just inside the groove at 0.64.
        s.Groove(std::cos(a) * radius * 0.38, std::sin(a) * radius * 0.36, std::cos(a) * radius * 0.62,
                 std::sin(a) * radius * 0.6, 0.35);
    }
    const int turrets = std::clamp((t.Beams + 1) / 2, 0, 6);
    for (int i = 0; i < turrets; ++i) {
        // The turrets share the forward half circle, each in the middle of its sector: three stand
        // at -60, 0 and 60 degrees. With no turrets the loop is skipped, so there is no division
        // by 0.
        const double a = -Pi / 2 + (i + 0.5) * Pi / turrets;
        Turret(s, std::cos(a) * radius * 0.5, std::sin(a) * radius * 0.5, 8, 2);
    }
    if (kind == 0) Engines(s, -radius * 0.96, 2, radius * 0.3, 3, 9);
}

inline void Carrier(Ship& s, Random& r, const Traits& t) {
    const double half = r.Range(13, 16), length = 46;
    const double sponson = r.Range(7, 10);
    const bool angled = r.Chance(0.5);
    // The hull: a long body with a pointed bow and a broad stern.
    s.Mirrored(
        {{length + 4, 0}, {length - 14, half}, {-length + 8, half}, {-length, half * 0.7}, {-length, 0.1}}, 0,
        7, 4);
    // Hangar sponsons along both sides, their bays open and lit.
    const int bays = std::clamp((t.Bays + 1) / 2, 2, 6);
    // Bays and sponsons share these ends, -32 and 24. At the limit of six bays a side each has 9.3
    // units, enough for a hatch 6 units wide.
    const double x1 = -length + 14, x2 = length - 22;
    for (int side = -1; side <= 1; side += 2) {
        s.Box((x1 + x2) / 2, side * (half + sponson * 0.5), (x2 - x1) / 2 + 3, sponson * 0.55, 0, 5, 2).Tone =
            -1;
        for (int i = 0; i < bays; ++i) {
            const double x = x1 + (x2 - x1) * (i + 0.5) / bays;
            s.Hatch(x, side * (half + sponson * 0.75), std::min(3.0, (x2 - x1) / bays / 2 - 1),
                    sponson * 0.28);
            // Hatch and window write to the same paint layer and the later one wins. The light
            // lies inside the dark opening, so it has to come second.
            s.Window(x, side * (half + sponson * 0.85), 0.6);
        }
    }
    // The flight deck, straight or angled off to port, with its centre line.
    if (angled) {
        // Port is negative y, so this deck reaches out to -0.85 half in front but only to 0.6 half
        // on starboard, which leaves room for the island. It starts at 7, the top of the hull.
        s.Polygon({{length - 6, -half * 0.1},
                   {length - 16, -half * 0.85},
                   {-length + 10, -half * 0.5},
                   {-length + 10, half * 0.6},
                   {length - 16, half * 0.6}},
                  7, 1.5, 1);
        s.Groove(-length + 12, 0, length - 10, -half * 0.45, 0.3);
    } else {
        s.Mirrored(
            {{length - 4, 0}, {length - 14, half * 0.7}, {-length + 10, half * 0.7}, {-length + 10, 0.1}}, 7,
            1.5, 1);
        s.Groove(-length + 12, 0, length - 8, 0, 0.3);
    }
    // From -32 in steps of 7 up to 31: ten lights. At 0.55 half they lie within either deck, whose
    // starboard edge is at 0.6 or 0.7 half.
    for (double x = -length + 14; x < length - 14; x += 7) s.Window(x, half * 0.55, 0.45);
    // The island with its mast, on the starboard edge.
    const double islandX = r.Range(-20, 0);
    s.Box(islandX, half * 0.8, 6, 2.6, 8, 6, 1.5).Tone = 1;
    s.Box(islandX - 2, half * 0.8, 2.5, 1.6, 14, 3, 1);
    WindowRow(s, islandX - 4, islandX + 4, half * 0.8 - 1.2, 2);
    s.Beacon(islandX - 2, half * 0.8, 1);
    // The engine block at the stern.
    s.Box(-length - 2, 0, 5, half * 0.9, 0, 6, 2);
    Turrets(s, t.Beams, -length + 12, -length + 22, -half * 0.8, 8, 1.6);
    // A carrier shows at least three nozzles, even for a hull with fewer engines; Engines still
    // cuts the number at six.
    Engines(s, -length - 7, std::max(t.Engines, 3), half * 0.6, 2.8, 10);
}

inline void Bird(Ship& s, Random& r, const Traits& t) {
    const int kind = r.Int(0, 3);
    const double span = r.Range(30, 40);
    const double sweep = r.Range(12, 26);
    // One starboard outline is built from the figures passed in and then added twice, with Y
    // negated for port. A tipX greater than rootX makes wings that reach forward.
    auto wing = [&](double rootX, double rootW, double tipX, double tipY, int feathers, double base,
                    int tone) {
        // The leading edge from the root to the tip, then the trailing edge back to the
        // root, bowed backwards and cut into feathers.
        std::vector<Point> w = {{rootX + rootW, 3}, {tipX + 3, tipY}, {tipX - 2, tipY + 0.5}};
        const double rearX = rootX - rootW;
        for (int i = 1; i <= feathers; ++i) {
            // f leaves out 0 and 1, so the feathers do not coincide with the tip or the root:
            // three of them sit at 0.25, 0.5 and 0.75.
            const double f = i / (feathers + 1.0);
            // The first terms go in a straight line from the tip at tipX - 2 to the root at rearX.
            // The sine pulls the middle aft by up to half of rootW and is 0 at both ends, so the
            // curve meets them.
            const double bx = tipX - 2 + f * (rearX - tipX + 2) - std::sin(f * Pi) * rootW * 0.5;
            const double by = tipY + f * (3 - tipY);
            // Each feather is a pair of corners, a point 5 units behind the curve and a notch 1
            // unit ahead of it, which together give the saw-toothed edge.
            w.push_back({bx - 5, by + 1});
            w.push_back({bx + 1, by - 2.5});
        }
        w.push_back({rearX, 3});
        for (int side = -1; side <= 1; side += 2) {
            std::vector<Point> one;
            for (const Point& p : w) one.push_back({p.X, side * p.Y});
            s.Polygon(one, base, 5, 4).Tone = tone;
            s.Groove(rootX, side * 5, tipX + 1, side * (tipY - 2), 0.4);
            s.Beacon(tipX, side * (tipY + 1), 1.1);
        }
    };
    if (kind == 0) {  // swept hawk
        wing(2, 12, -sweep, span, 3, 0, 0);
    } else if (kind == 1) {  // crescent wings reaching forward
        wing(-4, 12, 10, span, 3, 0, 0);
    } else if (kind == 2) {  // two pairs
        wing(10, 8, -sweep * 0.5, span, 2, 0, 0);
        // The rear pair is smaller, starts half a unit higher and is one shade darker, so that the
        // two pairs can be told apart where they overlap.
        wing(-16, 7, -sweep - 12, span * 0.65, 2, 0.5, -1);
    } else {  // broad delta with a great head
        wing(4, 16, -sweep - 8, span * 0.9, 4, 0, 0);
    }
    // Body, head and beak.
    s.Ellipse(-6, 0, 26, kind == 3 ? 9 : 7, 2, 7);
    s.Mirrored({{44, 0}, {22, 4}, {18, 0.1}}, 2, 5, 2);
    s.Ellipse(20, 0, kind == 3 ? 10 : 8, kind == 3 ? 7 : 5.5, 4, 6).Tone = 1;
    s.Window(24, -2.2, 1);
    s.Window(24, 2.2, 1);
    // Tail.
    s.Mirrored({{-26, 3}, {-44, 10}, {-39, 0.1}}, 1, 3, 2);
    s.Groove(-30, 0, 12, 0, 0.3);
    // Base 9 is the peak of the body, 2 + 7. Half the beams are passed, so 10 beams give three
    // turrets along the back.
    Turrets(s, t.Beams / 2, -14, 6, 0, 9, 1.8);
    Engines(s, -32, std::min(t.Engines, 3), 2.5, 2.5, 9);
}

inline void Insect(Ship& s, Random& r, const Traits&) {
    const int kind = r.Int(0, 2);
    // Legs first, under the body.
    for (int i = 0; i < 3; ++i) {
        const double x = 10 - i * 10;
        for (int side = -1; side <= 1; side += 2) {
            // The last term spreads the legs: +3 for the front pair, 0 for the middle one and -3
            // for the rear one. Each side draws its own values, so the two legs of a pair differ.
            const double kneeX = x + r.Range(-6, 4) - (i - 1) * 3, kneeY = side * r.Range(18, 24);
            s.Tube(x, 0, kneeX, kneeY, 2.2, 1.6, 0, 3);
            s.Tube(kneeX, kneeY, kneeX - 8 + (1 - i) * 6, kneeY + side * 10, 1.6, 0.7, 0, 3);
        }
    }
    // x marks how far forward the body has got. Either branch moves it, and the head and jaws are
    // placed from it, so it must be final before they are added.
    double x = -38;
    if (kind == 1) {  // a beetle: two wing cases over the body
        for (int side = -1; side <= 1; side += 2) {
            s.Ellipse(-12, side * 7, 26, 10, 2, 9).Tone = side < 0 ? 0 : -1;
        }
        s.Groove(-36, 0, 12, 0, 0.6);
        for (int side = -1; side <= 1; side += 2) s.Groove(-30, side * 9, 4, side * 11, 0.35);
        x = 12;
    } else {  // a segmented abdomen, thorax and head
        const int segments = r.Int(3, 4);
        for (int i = 0; i < segments; ++i) {
            const double rx = 12 - i * 1.2, ry = 13 - i * 1.8;
            s.Ellipse(x + rx, 0, rx, ry, 1, 9).Tone = i % 2 == 0 ? -1 : 0;
            // The groove is at 1.4 rx and the next segment begins at 1.6 rx. Any further forward,
            // that segment could cover and erase it.
            s.Groove(x + rx * 1.4, -ry * 0.7, x + rx * 1.4, ry * 0.7, 0.35);
            // A segment is 2 rx long but x moves on by only 1.6 rx, so neighbours overlap. With
            // four segments x goes -38, -18.8, -1.5, 13.8, 27.3.
            x += rx * 1.6;
        }
        if (kind == 2) {  // a stinging tail curled over the back
            // The three pieces start at heights 9, 10 and 11, so each lies over the one before and
            // the tail seems to rise towards its tip.
            s.Tube(-38, 0, -46, -10, 3, 2.4, 9, 3);
            s.Tube(-46, -10, -40, -20, 2.4, 1.6, 10, 3);
            s.Tube(-40, -20, -30, -22, 1.6, 0.6, 11, 3);
            s.Beacon(-30, -22, 1.6);
        }
    }
    s.Ellipse(x + 6, 0, 9, 8, 2, 8).Tone = 1;
    // Mandibles or claws.
    for (int side = -1; side <= 1; side += 2) {
        if (kind == 2) {
            s.Tube(x + 8, side * 6, x + 18, side * 14, 2.4, 2, 1, 3);
            s.Ellipse(x + 22, side * 15, 5, 3.5, 1, 4);
            s.Tube(x + 24, side * 13, x + 30, side * 10, 1.4, 0.6, 1, 3);
        } else {
            s.Tube(x + 10, side * 4, x + 20, side * 7, 2.2, 1.4, 1, 3);
            s.Tube(x + 20, side * 7, x + 26, side * 2, 1.4, 0.6, 1, 3);
        }
        s.Window(x + 9, side * 3.5, 1.2);
    }
    if (kind != 2) s.Beacon(kind == 1 ? -38 : -40, 0, 3);
}

inline void Crystal(Ship& s, Random& r, const Traits&) {
    const int kind = r.Int(0, 2);
    // Shards with straight slopes: each face takes one shade, like a cut stone.
    auto shard = [&](double x1, double y1, double x2, double y2, double w, double base, int tone) {
        // A shard runs from its root (x1, y1) to its tip (x2, y2) and is widest, w to each side,
        // at 35% of its length. The two ends must differ, because the next line divides by l.
        const double dx = x2 - x1, dy = y2 - y1, l = std::sqrt(dx * dx + dy * dy);
        const double nx = -dy / l * w, ny = dx / l * w;
        const double mx = x1 + dx * 0.35, my = y1 + dy * 0.35;
        // The bevel equals the half width, and no inner point is further than that from an edge,
        // so the slopes meet in a ridge without a flat top.
        Solid& p = s.Polygon({{x2, y2}, {mx + nx, my + ny}, {x1, y1}, {mx - nx, my - ny}}, base, 9, w);
        p.Tone = tone;
    };
    if (kind == 0) {  // a spindle with shards grown along it
        const int shards = r.Int(3, 5);
        for (int i = 0; i < shards; ++i) {
            // The sign of the angle alternates, so the shards grow on opposite sides in turn. They
            // start on the axis, and the large spindle added afterwards covers their roots.
            const double a = r.Range(0.5, 1.3) * (i % 2 == 0 ? 1 : -1), l = r.Range(18, 28),
                         x = r.Range(-24, 6);
            shard(x, 0, x - std::cos(a) * l * 0.6, std::sin(a) * l, r.Range(4, 6), 0, r.Chance(0.3) ? 1 : 0);
        }
        shard(-40, 0, 46, 0, 11, 2, 0);
        shard(-20, 0, 20, 0, 5, 8, 1);
    } else if (kind == 1) {  // a star of shards round a core
        const int points = r.Int(5, 7);
        const double turn = r.Range(0, 1);
        for (int i = 0; i < points; ++i) {
            // The first ray has a fixed length of 44, longer than any other, which gives the star
            // a clear long point. It takes no random value for its length.
            const double a = turn + i * 2 * Pi / points, l = i == 0 ? 44 : r.Range(26, 38);
            shard(0, 0, std::cos(a) * l, std::sin(a) * l, r.Range(6, 9), 0, i % 2);
        }
        s.Ellipse(0, 0, 9, 9, 4, 6).Rise = Relief::Bevel;
    } else {  // twin diamonds on a bar
        s.Tube(-20, 0, 20, 0, 3, 3, 0, 3);
        shard(-44, 0, 44, 0, 16, 2, 0);
        shard(-30, -20, 10, -18, 8, 0, 1);
        shard(-30, 20, 10, 18, 8, 0, 1);
    }
    s.Beacon(4, 0, 3.5);
    s.Beacon(-38, 0, 2.5);
}

inline void Block(Ship& s, Random& r, const Traits& t) {
    // One to three blocks, and at least two when the bulk is above 0.6.
    const int cubes = std::clamp(r.Int(1, 3) + (t.Bulk > 0.6 ? 1 : 0), 1, 3);
    const double size = cubes == 1 ? r.Range(24, 30) : r.Range(15, 19);
    const bool lattice = r.Chance(0.4);
    for (int i = 0; i < cubes; ++i) {
        // Blocks are 2 * size long and 2.1 * size apart, so a narrow gap stays between them. Three
        // of size 17 are centred at -35.7, 0 and 35.7, set off the axis to alternating sides.
        const double x = (i - (cubes - 1) / 2.0) * size * 2.1, y = (i % 2 == 0 ? -1 : 1) * r.Range(0, 6);
        // The bar starts one block back, on the other side of the axis, to meet the previous
        // block. It is only 3 high, so the blocks at up to 9 hide its ends.
        if (i > 0) s.Tube(x - size * 2.1, -y, x, y, 3, 3, 0, 3);
        s.Box(x, y, size, size * 0.9, 1, 8, 3);
        if (lattice) {  // a grid of panels
            for (int k = -2; k <= 2; ++k) {
                s.Groove(x - size + 2, y + k * size * 0.36, x + size - 2, y + k * size * 0.36, 0.35);
                s.Groove(x + k * size * 0.4, y - size * 0.9 + 2, x + k * size * 0.4, y + size * 0.9 - 2,
                         0.35);
            }
            for (int g = 0; g < 4; ++g)
                s.Hatch(x + r.Int(-2, 2) * size * 0.4 + size * 0.2,
                        y + r.Int(-2, 1) * size * 0.36 + size * 0.18, size * 0.15, size * 0.13,
                        r.Chance(0.5) ? 1 : 5);
        } else {  // greebles: boxes and slots on the faces
            for (int g = 0; g < 7; ++g) {
                const double gx = x + r.Range(-size + 4, size - 4),
                             gy = y + r.Range(-size * 0.9 + 4, size * 0.9 - 4);
                const double gw = r.Range(1.5, size * 0.3), gh = r.Range(1.5, size * 0.3);
                // The block's flat top is at 1 + 8 = 9, so these boxes stand on it and rise 1 to 3
                // units.
                s.Box(gx, gy, gw, gh, 9, r.Range(1, 3), 0.8).Tone = r.Chance(0.5) ? -1 : 1;
            }
            for (int k = -1; k <= 1; ++k)
                s.Groove(x - size + 2, y + k * size * 0.45, x + size - 2, y + k * size * 0.45, 0.35);
        }
        s.Window(x + size * 0.5, y - size * 0.5, 1);
        Solid& slot = s.Box(x - size * 0.2, y + size * 0.6, size * 0.5, 0.8, 0, 0);
        slot.Does = Effect::Light;
    }
    // Centre of the foremost block. For a single block it is 0, and the turrets and both beacons
    // still come out right.
    const double last = ((cubes - 1) / 2.0) * size * 2.1;
    Turrets(s, t.Beams, last - size * 0.5, last + size * 0.5, -size * 0.55, 9, 1.8);
    s.Beacon(last + size + 2, 0, 2);
    s.Beacon(-last - size - 2, 0, 2);
}

inline void Station(Ship& s, Random& r, const Traits& t) {
    const int kind = r.Int(0, 2);
    const double ring = r.Range(28, 33);
    const int spokes = r.Int(3, 6);
    const double turn = r.Range(0, 1);
    if (kind == 2) {  // a hub with radial pods instead of a ring
        // This kind has two more arms than the ring kinds have spokes: 5 to 8. The arms start at
        // the centre, where the hub added later covers them.
        for (int i = 0; i < spokes + 2; ++i) {
            const double a = turn + i * 2 * Pi / (spokes + 2);
            s.Tube(0, 0, std::cos(a) * ring, std::sin(a) * ring, 2.5, 2.5, 0, 3);
            s.Ellipse(std::cos(a) * ring, std::sin(a) * ring, 7, 7, 1, 7).Tone = i % 2 == 0 ? 0 : -1;
            s.Window(std::cos(a) * ring, std::sin(a) * ring, 1.2);
        }
    } else {
        for (int i = 0; i < spokes; ++i) {
            const double a = turn + i * 2 * Pi / spokes;
            s.Tube(0, 0, std::cos(a) * ring, std::sin(a) * ring, 2.5, 2.5, 0, 3);
        }
        s.Ring(0, 0, ring, 5, 1, 6);
        s.Ring(0, 0, ring, 1, 0, 0).Does = Effect::Groove;
        if (kind == 1) s.Ring(0, 0, ring * 0.55, 2.5, 1, 4).Tone = -1;
        for (int i = 0; i < spokes * 3; ++i) {
            // Three windows to each spoke, shifted by half a step so that none falls on a spoke.
            // With 4 spokes they are 30 degrees apart, starting 15 degrees past the first spoke.
            const double a = turn + (i + 0.5) * 2 * Pi / (spokes * 3);
            s.Window(std::cos(a) * ring, std::sin(a) * ring, 0.8);
        }
    }
    s.Ellipse(0, 0, 13, 13, 2, 10);
    s.Ellipse(0, 0, 6, 6, 10, 4).Tone = 1;
    s.Ring(0, 0, 9.5, 0.6, 0, 0).Does = Effect::Groove;
    s.Beacon(0, 0, 2);
    // Docking arms and their engines.
    for (int i = 0; i < 2; ++i) {
        // Half a spoke's spacing past the first spoke, and then the point opposite. The arms start
        // at ring + 4, inside the ring's outer edge at ring + 5, so on the ring kinds they are
        // attached.
        const double a = turn + Pi / spokes + i * Pi;
        const double c = std::cos(a), d = std::sin(a);
        s.Tube(c * (ring + 4), d * (ring + 4), c * (ring + 12), d * (ring + 12), 2, 2, 0, 3);
        s.Beacon(c * (ring + 13), d * (ring + 13), 1.5);
    }
    if (t.Beams > 0) Turret(s, 0, -7, 14, 2);
}

inline void Twin(Ship& s, Random& r, const Traits& t) {
    const int kind = r.Int(0, 1);
    const double gap = r.Range(13, 18), length = r.Range(34, 40);
    // The joining block reaches to the axis of each hull. The hulls are added next and stand
    // higher, so they hide its ends.
    s.Box(-6, 0, 12, gap, 1, 5, 2);
    for (int side = -1; side <= 1; side += 2) {
        s.Tube(-length, side * gap, length, side * gap, 7, 5, 2, 7).Tone = side < 0 ? 0 : -1;
        s.Tube(length, side * gap, length + 9, side * gap, 5, 1.5, 2, 5);
        s.Ellipse(length - 4, side * gap, 6, 4.5, 6, 4).Tone = 1;
        WindowRow(s, -length + 8, length - 10, side * gap - side * 3, 4);
        s.Groove(-length + 4, side * gap, length - 12, side * gap, 0.3);
        s.Nozzle(-length - 1, side * gap, 3.5, 11);
    }
    if (kind == 1) {  // a third hull in the middle
        s.Tube(-length + 10, 0, length - 6, 0, 5, 4, 3, 7);
        s.Nozzle(-length + 9, 0, 3, 9);
    }
    s.Ellipse(4, 0, 8, 6, 6, 5).Tone = 1;
    s.Window(9, 0, 1.2);
    // A middle hull would be in the way of turrets on the axis, so they move to port onto the
    // joining block, whose top is at 6. Otherwise they stand at 11, the top of the raised cabin.
    Turrets(s, t.Beams, -10, 10, kind == 1 ? -gap * 0.5 : 0, kind == 1 ? 7 : 11, 1.8);
}

inline void Dagger(Ship& s, Random& r, const Traits& t) {
    const int kind = r.Int(0, 2);
    const double half = r.Range(11, 15), back = -40;
    s.Mirrored({{48, 0}, {back + 10, half}, {back, half * 1.1}, {back - 2, half * 0.5}}, 0, 6, 4);
    // Fins, or wings forward like a cross guard.
    const double finX = kind == 1 ? r.Range(4, 12) : r.Range(-30, -18);
    const double finSpan = kind == 1 ? 20 : 14;
    for (int side = -1; side <= 1; side += 2) {
        s.Polygon({{finX + 10, side * half * 0.7},
                   {finX - 6, side * (half + finSpan)},
                   {finX - 12, side * (half + finSpan)},
                   {finX - 6, side * half * 0.7}},
                  0, 3, 2);
        s.Beacon(finX - 9, side * (half + finSpan), 1.2);
    }
    // The superstructure rising in steps to the tower.
    s.Mirrored({{30, 0}, {back + 10, half * 0.55}, {back + 6, 0.1}}, 5, 3, 2).Tone = -1;
    s.Box(back + 16, 0, 8, half * 0.35, 8, 4, 1.5);
    // The tower starts at 12, the top of the step below it. It ends at 16, or at 20 in the kind
    // with a mast, and the mast's base of 20 depends on that.
    s.Box(back + 13, 0, 4, half * 0.25, 12, kind == 2 ? 8 : 4, 1.2).Tone = 1;
    if (kind == 2) s.Tube(back + 13, 0, back + 26, 0, 0.6, 0.4, 20, 1);  // mast
    WindowRow(s, back + 12, back + 16, -half * 0.2, 1.3);
    // Cross lines at x = 36, 27, 18, 9, 0 and -9. The hull's half width there is half * (48 - x) /
    // 78; dividing by 90 keeps the ends inside it. At x = 0 that is 0.53 against 0.62 of half.
    for (double x = 36; x > back + 24; x -= 9)
        s.Groove(x, -half * (48 - x) / 90, x, half * (48 - x) / 90, 0.35);
    s.Groove(back + 4, 0, 44, 0, 0.3);
    for (int side = -1; side <= 1; side += 2)
        Turrets(s, t.Beams / 2, back + 26, 14, side * half * 0.45, 6, 1.6);
    Tubes(s, t.Tubes, 34, 2.2, 3.5);
    Engines(s, back - 3, t.Engines, half * 0.45, 2.6, 12);
}

inline void Dish(Ship& s, Random& r, const Traits& t) {
    const double dish = r.Range(20, 26);
    const bool emitterRing = r.Chance(0.4);
    // The hull behind the dish.
    s.Tube(-40, 0, 10, 0, 7, 6, 0, 7);
    s.Box(-38, 0, 6, 11, 0, 5, 2);
    s.Groove(-34, 0, 4, 0, 0.3);
    Engines(s, -44, t.Engines, 6, 3, 10);
    // Struts and the dish, hollow towards the viewer.
    for (int side = -1; side <= 1; side += 2) s.Tube(0, side * 4, 18, side * dish * 0.7, 2, 2, 2, 3);
    Solid& bowl = s.Ellipse(22, 0, dish * 0.75, dish, 3, 7);
    // Turns the ellipse into a bowl: the middle is at 3 + 7 * 0.35 = 5.45 and the rim at 10, so
    // the light falls on the far inner side.
    bowl.Rise = Relief::Dish;
    s.Ring(22, 0, dish * 0.55, 0.5, 0, 0).Does = Effect::Groove;
    s.Ring(22, 0, dish * 0.3, 0.4, 0, 0).Does = Effect::Groove;
    if (emitterRing) {
        s.Ring(40, 0, 5, 1.6, 8, 2);
        s.Beacon(40, 0, 3.5);
    } else {
        // The feed starts at height 9, well above the bowl's middle at 5.45, and its crest at 12
        // clears the rim, so it shows all the way out.
        s.Tube(22, 0, 40, 0, 1.6, 0.8, 9, 3);
        s.Beacon(41, 0, 3);
    }
    // Glows are kept in a layer of their own that solids do not clear, so unlike a window a beacon
    // may be added at any point.
    s.Beacon(22, 0, 2.2);
    WindowRow(s, -30, 0, -3, 3);
}

inline void Needle(Ship& s, Random& r, const Traits& t) {
    const double ringX = r.Range(-26, -16);
    s.Tube(-44, 0, 48, 0, 5, 1.2, 2, 6);
    s.Ellipse(ringX, 0, 5, 20, 0, 4).Rise = Relief::Bevel;
    Solid& ring = s.Ellipse(ringX, 0, 3.2, 17, 0, 0);
    ring.Does = Effect::Light;
    // The light above fills the whole ellipse. This solid lies at 4 to 6, over a ring no higher
    // than 4, and so clears the light in the middle and leaves a lit band round it. Where the
    // spine is higher the light stays. The order of the three ellipses makes the effect.
    s.Ellipse(ringX, 0, 2.2, 14, 4, 2);
    for (int side = -1; side <= 1; side += 2) {
        s.Tube(-40, side * 9, -12, side * 9, 3, 2.5, 1, 4);
        s.Nozzle(-41, side * 9, 2.4, 9);
        s.Tube(-30, 0, -26, side * 9, 1.2, 1.2, 0, 2);
    }
    s.Ellipse(14, 0, 8, 3, 5, 3).Tone = 1;
    WindowRow(s, -8, 30, 0, 4);
    Turrets(s, t.Beams, -6, 6, 0, 8, 1.6);
    s.Nozzle(-45, 0, 3, 12);
}

// Adds the parts of one look to s. A value not listed adds nothing; Fit then leaves the ship as it
// is and Render draws only the stars. A new look needs a case here and a larger divisor in
// SubjectOf.
inline void Draw(Shape look, Ship& s, Random& r, const Traits& t) {
    switch (look) {
        case Shape::Freighter:
            Freighter(s, r, t);
            break;
        case Shape::Tanker:
            Tanker(s, r, t);
            break;
        case Shape::Scout:
            Scout(s, r, t);
            break;
        case Shape::Wedge:
            Wedge(s, r, t);
            break;
        case Shape::Cruiser:
            Cruiser(s, r, t);
            break;
        case Shape::Saucer:
            Saucer(s, r, t);
            break;
        case Shape::Carrier:
            Carrier(s, r, t);
            break;
        case Shape::Bird:
            Bird(s, r, t);
            break;
        case Shape::Insect:
            Insect(s, r, t);
            break;
        case Shape::Crystal:
            Crystal(s, r, t);
            break;
        case Shape::Block:
            Block(s, r, t);
            break;
        case Shape::Station:
            Station(s, r, t);
            break;
        case Shape::Twin:
            Twin(s, r, t);
            break;
        case Shape::Dagger:
            Dagger(s, r, t);
            break;
        case Shape::Dish:
            Dish(s, r, t);
            break;
        case Shape::Needle:
            Needle(s, r, t);
            break;
    }
}

}  // namespace design

// The five colours of a maker's ships: four hull shades from shadow to light, then the
// colour of their lights.
inline std::array<Colour, 5> MakerColours(Style maker) {
    switch (maker) {
        case Style::Accord:
            return {{{5, 7, 14}, {14, 20, 32}, {30, 38, 50}, {50, 56, 62}, {40, 60, 63}}};
        case Style::Saurian:
            return {{{6, 11, 4}, {15, 25, 8}, {30, 40, 14}, {48, 56, 28}, {63, 48, 10}}};
        case Style::Aviari:
            return {{{8, 5, 18}, {18, 14, 34}, {32, 30, 50}, {50, 50, 62}, {48, 63, 56}}};
        case Style::Korvath:
            return {{{14, 3, 3}, {30, 8, 5}, {46, 18, 10}, {60, 36, 24}, {63, 58, 22}}};
        case Style::Corsair:
            return {{{12, 7, 3}, {26, 16, 7}, {42, 30, 14}, {58, 48, 28}, {63, 36, 8}}};
        case Style::Collective:
            return {{{5, 8, 6}, {13, 19, 15}, {26, 32, 28}, {42, 48, 42}, {16, 63, 22}}};
        case Style::Silica:
            return {{{10, 5, 20}, {20, 16, 40}, {30, 36, 56}, {46, 58, 63}, {63, 63, 63}}};
        case Style::Imperium:
            return {{{6, 4, 9}, {15, 11, 20}, {27, 22, 34}, {42, 38, 48}, {63, 18, 14}}};
        case Style::Automata:
            return {{{7, 7, 8}, {18, 18, 19}, {33, 32, 31}, {50, 49, 46}, {63, 42, 10}}};
        case Style::Insurgent:
            return {{{12, 9, 5}, {25, 21, 12}, {40, 36, 22}, {55, 52, 38}, {36, 58, 63}}};
        case Style::Frontier:
            return {{{12, 8, 5}, {27, 20, 13}, {44, 37, 27}, {60, 56, 46}, {63, 60, 28}}};
    }
    // Reached only for a value outside the list; the palette is then black throughout.
    return {};
}

// What picture n shows: the pictures of hulls 1..105 show that hull; the rest are
// variants of the same looks in other makers' colours.
struct PictureSubject {
    Shape Look;
    Style Maker;
    double Size;  // 0.6 .. 1 of the picture, from the hull's mass
    Traits Has;
};

// Numbers start at 1, since the table index is the number less one. The same number gives the same
// subject each time.
inline PictureSubject SubjectOf(int pictureNumber) {
    if (pictureNumber <= static_cast<int>(Hulls.size())) {
        const HullFigures& hull = Hulls[static_cast<std::size_t>(pictureNumber - 1)];
        const double mass = hull.Mass;
        // The square root keeps light hulls from becoming too small: mass 175 gives 0.6 + 0.4 *
        // 0.5 = 0.8, and 700 or more fills the picture.
        const double size = std::clamp(0.6 + 0.4 * std::sqrt(mass / 700.0), 0.6, 1.0);
        Traits traits;
        traits.Engines = hull.EngineCount;
        traits.Beams = hull.MaxBeams;
        traits.Tubes = hull.MaxLaunchers;
        traits.Bays = hull.FighterBays;
        // Fuel counts for less than a third of cargo. Cargo 100, fuel 100 and mass 100 give 130 /
        // 250 = 0.52. The mass must not be 0.
        traits.Bulk = std::clamp((hull.Cargo + hull.FuelTank * 0.3) / (hull.Mass * 2.5), 0.0, 1.0);
        return {hull.Look, hull.Maker, size, traits};
    }
    // The seed differs from the one DrawPicture uses for the same number, so the traits and the
    // shape come from separate random sequences.
    Random r(static_cast<uint64_t>(pictureNumber) * 7919);
    // Picture 106 has look 0, 121 has look 15, and 122 starts again at 0. The 106 goes with a
    // table of 105 hulls: with a shorter one, lower numbers would come here and give a negative
    // remainder.
    const auto look = static_cast<Shape>((pictureNumber - 106) % 16);
    const auto maker = static_cast<Style>(r.Int(0, 10));
    Traits traits;
    traits.Engines = r.Int(1, 6);
    traits.Beams = r.Int(0, 10);
    traits.Tubes = r.Int(0, 6);
    // Only a carrier takes a random value here, so its bulk and size come from later in the
    // sequence than those of the other looks.
    traits.Bays = look == Shape::Carrier ? r.Int(4, 12) : 0;
    traits.Bulk = r.Range(0, 1);
    return {look, maker, r.Range(0.75, 1.0), traits};
}

// Makes the whole picture from its number. The steps depend on each other: the parts must exist
// and the angle be set before Fit measures them, and Render needs the scale and offset that Fit
// stores in the ship.
inline Picture DrawPicture(int pictureNumber) {
    const PictureSubject subject = SubjectOf(pictureNumber);
    // This one generator serves the design, then the angle, then the stars, in that order.
    Random r(static_cast<uint64_t>(pictureNumber));
    Ship ship;
    design::Draw(subject.Look, ship, r, subject.Has);
    // From about 32 degrees anticlockwise to 11 clockwise, so the nose mostly points right and
    // somewhat upwards.
    ship.Angle = r.Range(-0.55, 0.2);
    Fit(ship, subject.Size);
    Picture picture;
    picture.Palette = MakerColours(subject.Maker);
    Render(ship, picture, r);
    return picture;
}

}  // namespace sample
