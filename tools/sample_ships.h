// The ship designs of the sample pictures: one routine per look, each building a ship
// from solids in its own coordinates (nose towards +x, about 96 x 80 units at full
// size), varied by the random numbers of its picture.
#pragma once

#include <cmath>
#include <vector>

#include "sample_data.h"
#include "sample_pictures.h"

namespace sample {

namespace design {

// Engines at the stern: count nozzles spread over the given half width.
inline void Engines(Ship& s, double x, int count, double halfWidth, double r, double plume) {
    for (int i = 0; i < count; ++i) {
        const double y = count == 1 ? 0 : -halfWidth + 2 * halfWidth * i / (count - 1);
        s.Nozzle(x, y, r, plume);
    }
}

inline void WindowRow(Ship& s, double x1, double x2, double y, double step) {
    for (double x = x1; x <= x2 + 1e-9; x += step) s.Window(x, y, 0.6);
}

inline void Freighter(Ship& s, Random& r) {
    const double length = r.Range(36, 44);
    const int pods = r.Int(3, 5);
    const double podW = r.Range(6, 8), podH = r.Range(7, 11);
    const bool twoRows = r.Chance(0.6);
    // The engine block and the spine.
    s.Box(-length - 2, 0, 6, podH * 0.9, 0, 5, 2);
    s.Tube(-length, 0, length, 0, 3.5, 3.5, 2, 3);
    // Cargo pods on both sides.
    const double span = 2 * length - 14;
    for (int i = 0; i < pods; ++i) {
        const double x = -length + 8 + span * (i + 0.5) / pods;
        const int tone = r.Chance(0.35) ? -1 : 0;
        for (int side = -1; side <= 1; side += 2) {
            Solid& pod = s.Box(x, side * (podH + 3), podW, podH, 1, 5, 1.8);
            pod.Tone = tone;
            s.Groove(x - podW + 1, side * (podH + 3), x + podW - 1, side * (podH + 3), 0.35);
            if (twoRows) s.Groove(x, side * 4, x, side * (2 * podH + 2), 0.35);
        }
    }
    // The bridge at the bow.
    s.Ellipse(length + 2, 0, 10, 8, 2, 7);
    s.Ellipse(length + 4, 0, 4, 3.2, 8, 2).Tone = 1;
    WindowRow(s, length + 7, length + 9, -2.5, 1.2);
    WindowRow(s, length + 7, length + 9, 2.5, 1.2);
    Engines(s, -length - 8, 2, podH * 0.5, 3.2, 10);
    s.Window(length + 11, 0, 0.9);
}

inline void Tanker(Ship& s, Random& r) {
    const int tanks = r.Int(2, 4);
    const double length = r.Range(38, 44);
    const double tankR = std::min(15.0, 2 * length / tanks / 2 - 0.5);
    s.Box(-length - 2, 0, 5, 8, 0, 4, 2);
    s.Tube(-length, 0, length, 0, 3, 3, 1, 3);
    for (int i = 0; i < tanks; ++i) {
        const double x = -length + 6 + (2 * length - 10) * (i + 0.5) / tanks;
        Solid& tank = s.Ellipse(x, 0, tankR, tankR * r.Range(0.9, 1.1), 2, 14);
        tank.Tone = i % 2 == 0 ? 0 : -1;
        s.Groove(x, -tankR * 0.95, x, tankR * 0.95, 0.35);
        if (r.Chance(0.5)) s.Groove(x - tankR * 0.95, 0, x + tankR * 0.95, 0, 0.35);
    }
    s.Ellipse(length + 3, 0, 7, 6, 2, 6);
    WindowRow(s, length + 5, length + 7, 0, 1.2);
    Engines(s, -length - 7, 2, 4, 2.8, 9);
}

inline void Scout(Ship& s, Random& r) {
    const double wing = r.Range(16, 24), back = r.Range(-30, -22);
    s.Mirrored({{40, 0}, {8, 5}, {back + 6, wing}, {back, wing}, {back + 4, 5}, {back - 2, 4}}, 0, 6, 4);
    s.Tube(back, 0, 30, 0, 6, 3, 1, 6);
    s.Ellipse(14, 0, 8, 3.5, 6, 3).Tone = 1;
    s.Groove(back + 6, wing - 3, 6, 4, 0.4);
    s.Groove(back + 6, -(wing - 3), 6, -4, 0.4);
    s.Window(back + 6, wing - 1, 1);
    s.Window(back + 6, -(wing - 1), 1);
    Engines(s, back - 3, r.Chance(0.5) ? 1 : 2, 2.5, 3, 12);
}

inline void Wedge(Ship& s, Random& r) {
    const double half = r.Range(28, 36), back = -36;
    s.Mirrored({{46, 0}, {back, half}, {back + 6, half * 0.35}, {back - 4, half * 0.25}}, 0, 6, 6);
    // Stepped decks towards the stern.
    s.Mirrored({{22, 0}, {back + 6, half * 0.55}, {back + 4, 0.1}}, 5, 4, 3).Tone = -1;
    s.Mirrored({{0, 0}, {back + 8, half * 0.3}, {back + 6, 0.1}}, 9, 3, 2);
    // The bridge tower.
    s.Box(back + 12, 0, 5, 4, 12, 4, 1.5).Tone = 1;
    WindowRow(s, back + 14, back + 16, -2, 1.1);
    for (int i = 1; i <= 4; ++i) {
        const double t = i / 5.0;
        s.Groove(46 - t * (46 - back), t * half * 0.9, 46 - t * (46 - back) + 4, t * half * 0.2, 0.35);
        s.Groove(46 - t * (46 - back), -t * half * 0.9, 46 - t * (46 - back) + 4, -t * half * 0.2, 0.35);
    }
    Engines(s, back - 3, r.Int(2, 4), half * 0.22, 2.6, 11);
    s.Beacon(back + 2, half - 1, 1.3);
    s.Beacon(back + 2, -(half - 1), 1.3);
}

inline void Cruiser(Ship& s, Random& r) {
    const bool hammer = r.Chance(0.45);
    const double spine = r.Range(28, 36);
    // Nacelles on pylons.
    const double nacY = r.Range(18, 26), nacX1 = -44, nacX2 = r.Range(-8, 4);
    for (int side = -1; side <= 1; side += 2) {
        s.Polygon({{-20, 0}, {-8, 0}, {-24, side * nacY}, {-32, side * nacY}}, 0, 3, 2);
        s.Tube(nacX1, side * nacY, nacX2, side * nacY, 4.5, 4.5, 2, 5);
        Solid& tip = s.Ellipse(nacX2, side * nacY, 3, 3.5, 0, 0);
        tip.Does = Effect::Light;
        s.Groove(nacX1 + 4, side * nacY, nacX2 - 4, side * nacY, 0.3);
        s.Nozzle(nacX1 - 1, side * nacY, 3, 10);
    }
    // The spine and the engineering hull.
    s.Tube(-36, 0, spine, 0, 6, 5, 2, 7);
    s.Ellipse(-18, 0, 16, 8, 3, 8).Tone = -1;
    // The forward section.
    if (hammer) {
        s.Box(spine + 6, 0, 8, r.Range(14, 20), 4, 7, 3);
        s.Groove(spine + 2, -12, spine + 2, 12, 0.4);
    } else {
        s.Ellipse(spine + 6, 0, 14, r.Range(12, 16), 4, 7);
        s.Ellipse(spine + 8, 0, 5, 4, 10, 3).Tone = 1;
    }
    WindowRow(s, -30, spine - 6, -4, 3);
    WindowRow(s, -30, spine - 6, 4, 3);
    Engines(s, -38, 1, 0, 4, 12);
}

inline void Saucer(Ship& s, Random& r) {
    const double radius = r.Range(30, 38);
    const bool engineering = r.Chance(0.5);
    if (engineering) {
        s.Tube(-radius - 8, 0, 0, 0, 6, 5, 0, 6);
        Engines(s, -radius - 11, 1, 0, 4, 10);
    }
    s.Ellipse(0, 0, radius, radius * 0.92, 1, 7).Rise = Relief::Bevel;
    s.Parts.back().Bevel = radius * 0.6;
    s.Ring(0, 0, radius * 0.62, 1.2, 0, 0).Does = Effect::Groove;
    s.Ellipse(0, 0, radius * 0.35, radius * 0.32, 7, 6).Tone = 1;
    for (int i = 0; i < 16; ++i) {
        const double a = i * 6.283185307179586 / 16;
        s.Window(std::cos(a) * radius * 0.82, std::sin(a) * radius * 0.76, 0.8);
    }
    for (int i = 0; i < 6; ++i) {
        const double a = i * 6.283185307179586 / 6 + 0.3;
        s.Groove(std::cos(a) * radius * 0.36, std::sin(a) * radius * 0.33, std::cos(a) * radius * 0.95,
                 std::sin(a) * radius * 0.88, 0.35);
    }
    if (!engineering) Engines(s, -radius * 0.95, 2, radius * 0.3, 3, 9);
}

inline void Carrier(Ship& s, Random& r) {
    const double half = r.Range(20, 26), length = 46;
    s.Mirrored({{length, half * 0.5}, {length - 8, half}, {-length + 6, half}, {-length, half * 0.7}}, 0, 6, 3);
    // The flight deck.
    s.Box(2, 0, length - 10, half * 0.45, 6, 1.5, 1);
    s.Groove(-length + 10, 0, length - 10, 0, 0.3);
    for (double x = -length + 14; x < length - 12; x += 10) s.Window(x, 0, 0.6);
    // Bays along the sides.
    const int bays = r.Int(4, 6);
    for (int i = 0; i < bays; ++i) {
        const double x = -length + 14 + (2 * length - 26) * (i + 0.5) / bays;
        for (int side = -1; side <= 1; side += 2) {
            s.Hatch(x, side * (half - 3), 3.5, 2.2);
            s.Window(x, side * (half - 2.2), 0.7);
        }
    }
    // The island.
    const double islandX = r.Range(-20, 10);
    s.Box(islandX, -half * 0.7, 7, 4, 8, 6, 1.5).Tone = 1;
    WindowRow(s, islandX - 4, islandX + 4, -half * 0.7 - 1.5, 2);
    Engines(s, -length - 1, 3, half * 0.5, 3, 10);
}

inline void Bird(Ship& s, Random& r) {
    const double span = r.Range(30, 40), sweep = r.Range(14, 26);
    // Wings, swept back, with feathered trailing edges.
    std::vector<Point> wing = {{10, 4}, {-sweep + 4, span}, {-sweep - 6, span - 2}};
    const int feathers = 3;
    for (int i = 1; i <= feathers; ++i) {
        const double t = i / (feathers + 1.0);
        wing.push_back({-sweep - 6 + t * (sweep - 8), span - 2 - t * (span - 6) - 2});
        wing.push_back({-sweep - 10 + t * (sweep - 4), span - 2 - t * (span - 6) - 6});
    }
    wing.push_back({-14, 4});
    s.Mirrored(wing, 0, 5, 4);
    // Body, head and beak.
    s.Ellipse(-6, 0, 26, 7, 2, 7);
    s.Mirrored({{44, 0}, {22, 4}, {18, 0.1}}, 2, 5, 2);
    s.Ellipse(20, 0, 8, 5.5, 4, 6).Tone = 1;
    s.Window(24, -2.2, 1);
    s.Window(24, 2.2, 1);
    // Tail.
    s.Mirrored({{-26, 3}, {-42, 9}, {-38, 0.1}}, 1, 3, 2);
    for (int side = -1; side <= 1; side += 2) {
        s.Groove(4, side * 6, -sweep + 2, side * (span - 3), 0.4);
        s.Groove(0, side * 6, -sweep - 4, side * (span - 8), 0.35);
        s.Beacon(-sweep - 4, side * (span - 1), 1.2);
    }
    Engines(s, -32, 2, 2.5, 2.5, 9);
}

inline void Insect(Ship& s, Random& r) {
    const int segments = r.Int(3, 4);
    // Legs first, under the body.
    for (int i = 0; i < 3; ++i) {
        const double x = 10 - i * 10;
        for (int side = -1; side <= 1; side += 2) {
            const double kneeX = x + r.Range(-6, 4), kneeY = side * r.Range(18, 24);
            s.Tube(x, 0, kneeX, kneeY, 2.2, 1.6, 0, 3);
            s.Tube(kneeX, kneeY, kneeX - 8, kneeY + side * 10, 1.6, 0.7, 0, 3);
        }
    }
    // The segmented abdomen, thorax and head.
    double x = -38;
    for (int i = 0; i < segments; ++i) {
        const double rx = 12 - i * 1.2, ry = 13 - i * 1.8;
        s.Ellipse(x + rx, 0, rx, ry, 1, 9).Tone = i % 2 == 0 ? -1 : 0;
        s.Groove(x + rx * 1.4, -ry * 0.7, x + rx * 1.4, ry * 0.7, 0.35);
        x += rx * 1.6;
    }
    s.Ellipse(x + 6, 0, 9, 8, 2, 8).Tone = 1;
    // Mandibles.
    for (int side = -1; side <= 1; side += 2) {
        s.Tube(x + 10, side * 4, x + 20, side * 7, 2.2, 1.4, 1, 3);
        s.Tube(x + 20, side * 7, x + 26, side * 2, 1.4, 0.6, 1, 3);
        s.Window(x + 9, side * 3.5, 1.2);
    }
    s.Beacon(-40, 0, 3);
}

inline void Crystal(Ship& s, Random& r) {
    // A long main shard with smaller ones grown at angles; linear slopes give facets.
    const int shards = r.Int(3, 5);
    auto shard = [&](double x1, double y1, double x2, double y2, double w, double base) {
        const double dx = x2 - x1, dy = y2 - y1, l = std::sqrt(dx * dx + dy * dy);
        const double nx = -dy / l * w, ny = dx / l * w;
        const double mx = x1 + dx * 0.35, my = y1 + dy * 0.35;
        Solid& p = s.Polygon({{x2, y2}, {mx + nx, my + ny}, {x1, y1}, {mx - nx, my - ny}}, base, 9, w);
        p.Tone = r.Chance(0.3) ? 1 : 0;
    };
    for (int i = 0; i < shards; ++i) {
        const double a = r.Range(-1.2, 1.2), l = r.Range(18, 30), x = r.Range(-24, 8);
        shard(x, 0, x + std::cos(a) * l * (a > 0 ? -0.6 : -0.6), std::sin(a) * l, r.Range(4, 6), 0);
    }
    shard(-40, 0, 46, 0, 11, 2);
    shard(-20, 0, 20, 0, 5, 8);
    s.Beacon(4, 0, 3.5);
    s.Beacon(-38, 0, 2.5);
}

inline void Block(Ship& s, Random& r) {
    const int cubes = r.Int(1, 3);
    const double size = cubes == 1 ? r.Range(24, 30) : r.Range(15, 19);
    for (int i = 0; i < cubes; ++i) {
        const double x = (i - (cubes - 1) / 2.0) * size * 2.1, y = (i % 2 == 0 ? -1 : 1) * r.Range(0, 6);
        if (i > 0) s.Tube(x - size * 2.1, -y, x, y, 3, 3, 0, 3);
        s.Box(x, y, size, size * 0.9, 1, 8, 3);
        // Greebles: boxes and slots on the faces.
        for (int g = 0; g < 7; ++g) {
            const double gx = x + r.Range(-size + 4, size - 4), gy = y + r.Range(-size * 0.9 + 4, size * 0.9 - 4);
            const double gw = r.Range(1.5, size * 0.3), gh = r.Range(1.5, size * 0.3);
            s.Box(gx, gy, gw, gh, 9, r.Range(1, 3), 0.8).Tone = r.Chance(0.5) ? -1 : 1;
        }
        for (int k = -1; k <= 1; ++k) s.Groove(x - size + 2, y + k * size * 0.45, x + size - 2, y + k * size * 0.45, 0.35);
        s.Window(x + size * 0.5, y - size * 0.5, 1);
        Solid& slot = s.Box(x - size * 0.2, y + size * 0.55, size * 0.5, 0.8, 0, 0);
        slot.Does = Effect::Light;
    }
    s.Beacon(((cubes - 1) / 2.0) * size * 2.1 + size + 2, 0, 2);
}

inline void Station(Ship& s, Random& r) {
    const double ring = r.Range(28, 34);
    const int spokes = r.Int(3, 6);
    const double turn = r.Range(0, 1);
    for (int i = 0; i < spokes; ++i) {
        const double a = turn + i * 6.283185307179586 / spokes;
        s.Tube(0, 0, std::cos(a) * ring, std::sin(a) * ring, 2.5, 2.5, 0, 3);
    }
    s.Ring(0, 0, ring, 5, 1, 6);
    s.Ring(0, 0, ring, 1, 0, 0).Does = Effect::Groove;
    for (int i = 0; i < spokes * 3; ++i) {
        const double a = turn + (i + 0.5) * 6.283185307179586 / (spokes * 3);
        s.Window(std::cos(a) * ring, std::sin(a) * ring, 0.8);
    }
    s.Ellipse(0, 0, 13, 13, 2, 10);
    s.Ellipse(0, 0, 6, 6, 10, 4).Tone = 1;
    s.Ring(0, 0, 9.5, 0.6, 0, 0).Does = Effect::Groove;
    s.Beacon(0, 0, 2);
    // Docking arms.
    for (int i = 0; i < 2; ++i) {
        const double a = turn + 3.14159 / spokes + i * 3.14159;
        s.Tube(std::cos(a) * (ring + 4), std::sin(a) * (ring + 4), std::cos(a) * (ring + 12), std::sin(a) * (ring + 12),
               2, 2, 0, 3);
        s.Beacon(std::cos(a) * (ring + 13), std::sin(a) * (ring + 13), 1.5);
    }
}

inline void Twin(Ship& s, Random& r) {
    const double gap = r.Range(13, 18), length = r.Range(36, 44);
    s.Box(-6, 0, 12, gap, 1, 5, 2);
    for (int side = -1; side <= 1; side += 2) {
        s.Tube(-length, side * gap, length, side * gap, 7, 5, 2, 7).Tone = side < 0 ? 0 : -1;
        s.Tube(length, side * gap, length + 9, side * gap, 5, 1.5, 2, 5);
        s.Ellipse(length, side * gap, 6, 4.5, 5, 4).Tone = 1;
        WindowRow(s, -length + 8, length - 8, side * gap - side * 3, 4);
        s.Nozzle(-length - 1, side * gap, 3.5, 11);
    }
    s.Ellipse(4, 0, 8, 6, 5, 5).Tone = 1;
    s.Window(9, 0, 1.2);
}

inline void Dagger(Ship& s, Random& r) {
    const double half = r.Range(11, 15), back = -40;
    s.Mirrored({{48, 0}, {back + 10, half}, {back, half * 1.1}, {back - 2, half * 0.5}}, 0, 6, 4);
    // Fins.
    const double finX = r.Range(-30, -18);
    for (int side = -1; side <= 1; side += 2) {
        s.Polygon({{finX + 10, side * half * 0.8}, {finX - 6, side * (half + 14)}, {finX - 12, side * (half + 14)},
                   {finX - 6, side * half * 0.8}},
                  0, 3, 2);
        s.Beacon(finX - 9, side * (half + 14), 1.2);
    }
    // The superstructure rising in steps to the tower.
    s.Mirrored({{30, 0}, {back + 10, half * 0.55}, {back + 6, 0.1}}, 5, 3, 2).Tone = -1;
    s.Box(back + 16, 0, 8, half * 0.35, 8, 4, 1.5);
    s.Box(back + 13, 0, 4, half * 0.25, 12, 4, 1.2).Tone = 1;
    WindowRow(s, back + 12, back + 16, -half * 0.2, 1.3);
    for (double x = 36; x > back + 24; x -= 9) s.Groove(x, -half * (48 - x) / 90, x, half * (48 - x) / 90, 0.35);
    s.Groove(back + 4, 0, 44, 0, 0.3);
    Engines(s, back - 3, 3, half * 0.45, 2.6, 12);
}

inline void Dish(Ship& s, Random& r) {
    const double dish = r.Range(20, 26);
    // The carrier hull behind the dish.
    s.Tube(-40, 0, 10, 0, 7, 6, 0, 7);
    s.Box(-38, 0, 6, 11, 0, 5, 2);
    Engines(s, -44, 2, 6, 3, 10);
    // Struts and the dish, hollow towards the viewer.
    for (int side = -1; side <= 1; side += 2) s.Tube(0, side * 4, 18, side * dish * 0.7, 2, 2, 2, 3);
    Solid& bowl = s.Ellipse(22, 0, dish * 0.75, dish, 3, 7);
    bowl.Rise = Relief::Dish;
    s.Ring(22, 0, dish * 0.55, 0.5, 0, 0).Does = Effect::Groove;
    s.Tube(22, 0, 40, 0, 1.6, 0.8, 9, 3);
    s.Beacon(41, 0, 3);
    s.Beacon(22, 0, 2.2);
    WindowRow(s, -30, 0, -3, 3);
}

inline void Needle(Ship& s, Random& r) {
    const double ringX = r.Range(-26, -16);
    s.Tube(-44, 0, 48, 0, 5, 1.2, 2, 6);
    s.Ellipse(ringX, 0, 5, 20, 0, 4).Rise = Relief::Bevel;
    s.Ring(ringX, 0, 1, 1, 0, 0).Does = Effect::Groove;
    Solid& ring = s.Ellipse(ringX, 0, 3.2, 17, 0, 0);
    ring.Does = Effect::Light;
    s.Ellipse(ringX, 0, 2.2, 14, 4, 2);
    for (int side = -1; side <= 1; side += 2) {
        s.Tube(-40, side * 9, -12, side * 9, 3, 2.5, 1, 4);
        s.Nozzle(-41, side * 9, 2.4, 9);
        s.Tube(-30, 0, -26, side * 9, 1.2, 1.2, 0, 2);
    }
    s.Ellipse(14, 0, 8, 3, 5, 3).Tone = 1;
    WindowRow(s, -8, 30, 0, 4);
    s.Nozzle(-45, 0, 3, 12);
}

inline void Draw(Shape look, Ship& s, Random& r) {
    switch (look) {
    case Shape::Freighter: Freighter(s, r); break;
    case Shape::Tanker: Tanker(s, r); break;
    case Shape::Scout: Scout(s, r); break;
    case Shape::Wedge: Wedge(s, r); break;
    case Shape::Cruiser: Cruiser(s, r); break;
    case Shape::Saucer: Saucer(s, r); break;
    case Shape::Carrier: Carrier(s, r); break;
    case Shape::Bird: Bird(s, r); break;
    case Shape::Insect: Insect(s, r); break;
    case Shape::Crystal: Crystal(s, r); break;
    case Shape::Block: Block(s, r); break;
    case Shape::Station: Station(s, r); break;
    case Shape::Twin: Twin(s, r); break;
    case Shape::Dagger: Dagger(s, r); break;
    case Shape::Dish: Dish(s, r); break;
    case Shape::Needle: Needle(s, r); break;
    }
}

}  // namespace design

// The five colours of a maker's ships: four hull shades from shadow to light, then the
// colour of their lights.
inline std::array<Colour, 5> MakerColours(Style maker) {
    switch (maker) {
    case Style::Accord: return {{{6, 8, 14}, {14, 18, 28}, {26, 32, 44}, {44, 50, 58}, {40, 58, 63}}};
    case Style::Saurian: return {{{8, 12, 4}, {16, 24, 8}, {28, 38, 14}, {44, 52, 26}, {63, 50, 12}}};
    case Style::Aviari: return {{{8, 6, 16}, {16, 14, 30}, {28, 28, 44}, {44, 46, 56}, {50, 63, 58}}};
    case Style::Korvath: return {{{14, 4, 4}, {28, 8, 6}, {42, 16, 10}, {56, 32, 22}, {63, 56, 20}}};
    case Style::Corsair: return {{{12, 8, 4}, {24, 16, 8}, {38, 28, 14}, {54, 44, 26}, {63, 40, 10}}};
    case Style::Collective: return {{{6, 8, 6}, {14, 18, 14}, {26, 30, 26}, {40, 46, 40}, {20, 63, 24}}};
    case Style::Silica: return {{{10, 6, 18}, {20, 16, 36}, {30, 34, 52}, {46, 56, 63}, {63, 63, 63}}};
    case Style::Imperium: return {{{6, 4, 8}, {14, 10, 18}, {24, 20, 30}, {38, 34, 44}, {63, 20, 16}}};
    case Style::Automata: return {{{8, 8, 8}, {18, 18, 18}, {32, 31, 30}, {48, 47, 44}, {63, 44, 12}}};
    case Style::Insurgent: return {{{12, 10, 6}, {24, 20, 12}, {38, 34, 22}, {52, 50, 38}, {40, 60, 63}}};
    case Style::Frontier: return {{{12, 8, 6}, {26, 20, 14}, {42, 36, 28}, {58, 54, 46}, {63, 60, 30}}};
    }
    return {};
}

// What picture n shows: the pictures of hulls 1..105 show that hull; the rest are
// variants of the same looks in other makers' colours.
struct PictureSubject {
    Shape Look;
    Style Maker;
    double Size;  // 0.55 .. 1, from the hull's mass
};

inline PictureSubject SubjectOf(int pictureNumber) {
    if (pictureNumber <= static_cast<int>(Hulls.size())) {
        const HullFigures& hull = Hulls[static_cast<std::size_t>(pictureNumber - 1)];
        const double mass = hull.Mass;
        const double size = std::clamp(0.55 + 0.45 * std::sqrt(mass / 700.0), 0.55, 1.0);
        return {hull.Look, hull.Maker, size};
    }
    Random r(static_cast<uint64_t>(pictureNumber) * 7919);
    const auto look = static_cast<Shape>((pictureNumber - 106) % 16);
    const auto maker = static_cast<Style>(r.Int(0, 10));
    return {look, maker, r.Range(0.7, 1.0)};
}

inline Picture DrawPicture(int pictureNumber) {
    const PictureSubject subject = SubjectOf(pictureNumber);
    Random r(static_cast<uint64_t>(pictureNumber));
    Ship ship;
    design::Draw(subject.Look, ship, r);
    ship.Scale = subject.Size * 0.98;
    ship.Angle = r.Range(-0.5, 0.15);
    Picture picture;
    picture.Palette = MakerColours(subject.Maker);
    Render(ship, picture, r);
    return picture;
}

}  // namespace sample
