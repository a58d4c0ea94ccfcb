// The hull pictures of the sample ship list, drawn from simple solids.
//
// A ship is a list of solids (discs, boxes, polygons, tubes, rings) in the ship's own
// coordinates: x forward, y to starboard (down in the picture), z towards the viewer.
// Each solid raises a height field; the light comes from the upper left, and the
// height field's slopes give each pixel its brightness, which is cut into the four hull
// colours 1 (shadow) .. 4 (lit) with an ordered dither. Colour 5 is the ship's own
// light: engines, windows, running lights and the glow behind the nozzles. Colour 0 is
// space. Everything is seeded by the picture number, so every run draws the same.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "sample_data.h"

namespace sample {

constexpr int PictureWidth = 105;
constexpr int PictureHeight = 94;
constexpr int PictureCount = 151;

// splitmix64: small, fast and the same everywhere.
class Random {
public:
    explicit Random(uint64_t seed) : State(seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL) {}
    uint64_t Next() {
        uint64_t z = (State += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    double Real() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double Range(double low, double high) { return low + (high - low) * Real(); }
    int Int(int low, int high) {
        return low + static_cast<int>(Next() % static_cast<uint64_t>(high - low + 1));
    }
    bool Chance(double p) { return Real() < p; }

private:
    uint64_t State;
};

// A palette colour as the VGA DAC takes it, 0..63 per component.
struct Colour {
    int Red, Green, Blue;
};

struct Picture {
    std::array<uint8_t, PictureWidth * PictureHeight> Pixels{};  // colour 0..5
    std::array<Colour, 5> Palette{};                             // colours 1..5
};

struct Point {
    double X, Y;
};

// What a solid does where it covers the picture.
enum class Effect : uint8_t {
    Solid,   // raises the hull
    Groove,  // a panel line: the hull one shade darker
    Paint,   // a flat colour on the hull (dark bays and hatches)
    Light,   // colour 5 on the hull: windows, running lights
    Glow,    // colour 5 also over space, fading out: exhaust and emitters
};

// How a solid rises from its edge to its middle.
enum class Relief : uint8_t {
    Dome,   // round: a sphere, a tube
    Bevel,  // a flat top with sloping edges of Bevel pixels
    Dish,   // hollow: low in the middle, high at the rim
};

enum class Form : uint8_t { Ellipse, Box, Polygon, Tube, Ring };

struct Solid {
    Form Kind = Form::Ellipse;
    Effect Does = Effect::Solid;
    Relief Rise = Relief::Dome;
    Point Centre{0, 0};   // ellipse, box, ring
    double A = 0, B = 0;  // radii (ellipse), half sizes (box), ring radius and half thickness
    Point From{0, 0}, To{0, 0};
    double RadiusFrom = 0, RadiusTo = 0;  // tube
    std::vector<Point> Corners;           // polygon
    double Base = 0, Height = 4, Bevel = 2;
    int Tone = 0;     // added to the shade (two-tone paint)
    int Colour = 1;   // Paint
    double Fade = 0;  // Glow along a tube: 0 even, 1 fading to nothing at its end
};

// The ship under construction: its solids in drawing order and where it sits in the
// picture.
struct Ship {
    std::vector<Solid> Parts;
    double Scale = 1;
    double Angle = 0;  // radians, clockwise on the screen
    Point Offset{0, 0};

    Solid& Add(Solid solid) {
        Parts.push_back(std::move(solid));
        return Parts.back();
    }
    Solid& Ellipse(double x, double y, double rx, double ry, double base, double height) {
        Solid s;
        s.Kind = Form::Ellipse;
        s.Centre = {x, y};
        s.A = rx;
        s.B = ry;
        s.Base = base;
        s.Height = height;
        return Add(s);
    }
    Solid& Box(double x, double y, double halfW, double halfH, double base, double height, double bevel = 2) {
        Solid s;
        s.Kind = Form::Box;
        s.Rise = Relief::Bevel;
        s.Centre = {x, y};
        s.A = halfW;
        s.B = halfH;
        s.Base = base;
        s.Height = height;
        s.Bevel = bevel;
        return Add(s);
    }
    Solid& Polygon(std::vector<Point> corners, double base, double height, double bevel = 3) {
        Solid s;
        s.Kind = Form::Polygon;
        s.Rise = Relief::Bevel;
        s.Corners = std::move(corners);
        s.Base = base;
        s.Height = height;
        s.Bevel = bevel;
        return Add(s);
    }
    // A polygon mirrored about the ship's axis: corners from the nose round the
    // starboard side; the port side is added in reverse.
    Solid& Mirrored(const std::vector<Point>& starboard, double base, double height, double bevel = 3) {
        std::vector<Point> all = starboard;
        for (auto it = starboard.rbegin(); it != starboard.rend(); ++it)
            if (std::abs(it->Y) > 1e-9) all.push_back({it->X, -it->Y});
        return Polygon(std::move(all), base, height, bevel);
    }
    Solid& Tube(double x1, double y1, double x2, double y2, double r1, double r2, double base,
                double height) {
        Solid s;
        s.Kind = Form::Tube;
        s.From = {x1, y1};
        s.To = {x2, y2};
        s.RadiusFrom = r1;
        s.RadiusTo = r2;
        s.Base = base;
        s.Height = height;
        return Add(s);
    }
    Solid& Ring(double x, double y, double radius, double halfThickness, double base, double height) {
        Solid s;
        s.Kind = Form::Ring;
        s.Centre = {x, y};
        s.A = radius;
        s.B = halfThickness;
        s.Base = base;
        s.Height = height;
        return Add(s);
    }
    // Details on the hull.
    void Groove(double x1, double y1, double x2, double y2, double width = 0.5) {
        Solid& s = Tube(x1, y1, x2, y2, width, width, 0, 0);
        s.Does = Effect::Groove;
    }
    void Window(double x, double y, double r = 0.7) {
        Solid& s = Ellipse(x, y, r, r, 0, 0);
        s.Does = Effect::Light;
    }
    void Hatch(double x, double y, double halfW, double halfH, int colour = 1) {
        Solid& s = Box(x, y, halfW, halfH, 0, 0);
        s.Does = Effect::Paint;
        s.Colour = colour;
    }
    // An engine nozzle at the stern: a dark ring with a bright core and a plume behind.
    void Nozzle(double x, double y, double r, double plume) {
        Solid& rim = Ellipse(x, y, r * 0.7, r, 0, 0);
        rim.Does = Effect::Paint;
        rim.Colour = 1;
        Solid& core = Ellipse(x - 0.3, y, r * 0.45, r * 0.65, 0, 0);
        core.Does = Effect::Light;
        if (plume > 0) {
            Solid& glow = Tube(x - r * 0.3, y, x - r * 0.3 - plume, y, r * 0.6, r * 0.25, 0, 0);
            glow.Does = Effect::Glow;
            glow.Fade = 1;
        }
    }
    void Beacon(double x, double y, double r = 1.6) {
        Solid& glow = Ellipse(x, y, r, r, 0, 0);
        glow.Does = Effect::Glow;
        glow.Fade = 1;
    }
};

namespace detail {

// 4 x 4 ordered dither thresholds in [0, 1).
inline double Dither(int x, int y) {
    static constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (Bayer[y & 3][x & 3] + 0.5) / 16.0;
}

inline double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

inline double DistanceToSegment(Point p, Point a, Point b, double& t) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double length2 = dx * dx + dy * dy;
    t = length2 > 0 ? Clamp01(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2) : 0;
    const double ex = p.X - (a.X + t * dx), ey = p.Y - (a.Y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// Where a solid covers the point: inside, the rise 0 (edge) .. 1 (top), and for
// glows the strength of the light there.
struct Cover {
    bool Inside = false;
    double Rise = 0;
    double Strength = 0;
};

inline Cover Evaluate(const Solid& s, Point p) {
    Cover c;
    double radial = 1;  // 0 in the middle, 1 at the edge
    double edge = 0;    // distance to the edge in ship units
    double along = 0;   // tubes: 0 at From, 1 at To
    switch (s.Kind) {
        case Form::Ellipse: {
            const double dx = (p.X - s.Centre.X) / s.A, dy = (p.Y - s.Centre.Y) / s.B;
            radial = std::sqrt(dx * dx + dy * dy);
            if (radial >= 1) return c;
            edge = (1 - radial) * std::min(s.A, s.B);
            break;
        }
        case Form::Box: {
            const double ex = s.A - std::abs(p.X - s.Centre.X), ey = s.B - std::abs(p.Y - s.Centre.Y);
            if (ex <= 0 || ey <= 0) return c;
            edge = std::min(ex, ey);
            radial = 1 - edge / std::min(s.A, s.B);
            break;
        }
        case Form::Polygon: {
            bool inside = false;
            double nearest = 1e9;
            const std::size_t n = s.Corners.size();
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                const Point a = s.Corners[i], b = s.Corners[j];
                if ((a.Y > p.Y) != (b.Y > p.Y) && p.X < (b.X - a.X) * (p.Y - a.Y) / (b.Y - a.Y) + a.X)
                    inside = !inside;
                double t;
                nearest = std::min(nearest, DistanceToSegment(p, a, b, t));
            }
            if (!inside) return c;
            edge = nearest;
            radial = 1 - Clamp01(edge / std::max(s.Bevel, 0.5));
            break;
        }
        case Form::Tube: {
            const double d = DistanceToSegment(p, s.From, s.To, along);
            const double r = s.RadiusFrom + (s.RadiusTo - s.RadiusFrom) * along;
            if (r <= 0 || d >= r) return c;
            radial = d / r;
            edge = r - d;
            break;
        }
        case Form::Ring: {
            const double dx = p.X - s.Centre.X, dy = p.Y - s.Centre.Y;
            const double d = std::abs(std::sqrt(dx * dx + dy * dy) - s.A);
            if (d >= s.B) return c;
            radial = d / s.B;
            edge = s.B - d;
            break;
        }
    }
    c.Inside = true;
    switch (s.Rise) {
        case Relief::Dome:
            c.Rise = std::sqrt(std::max(0.0, 1 - radial * radial));
            break;
        case Relief::Bevel:
            c.Rise = std::sqrt(Clamp01(edge / std::max(s.Bevel, 0.5)));
            break;
        case Relief::Dish:
            c.Rise = 0.35 + 0.65 * radial * radial;
            break;
    }
    c.Strength = (1 - radial * radial) * (1 - s.Fade * along);
    return c;
}

}  // namespace detail

namespace detail {

// The box a solid covers once turned by the angle (cosA, sinA), in ship units around
// the ship's origin.
struct Box {
    double X1 = 1e9, Y1 = 1e9, X2 = -1e9, Y2 = -1e9;
};
inline Box TurnedBounds(const Solid& s, double cosA, double sinA) {
    Box box;
    auto extend = [&](double x, double y, double rx, double ry) {
        const double sx = x * cosA - y * sinA, sy = x * sinA + y * cosA;
        box.X1 = std::min(box.X1, sx - rx), box.X2 = std::max(box.X2, sx + rx);
        box.Y1 = std::min(box.Y1, sy - ry), box.Y2 = std::max(box.Y2, sy + ry);
    };
    switch (s.Kind) {
        case Form::Ellipse:
            extend(s.Centre.X, s.Centre.Y, std::sqrt(s.A * s.A * cosA * cosA + s.B * s.B * sinA * sinA),
                   std::sqrt(s.A * s.A * sinA * sinA + s.B * s.B * cosA * cosA));
            break;
        case Form::Box:
            for (int cx = -1; cx <= 1; cx += 2)
                for (int cy = -1; cy <= 1; cy += 2)
                    extend(s.Centre.X + cx * s.A, s.Centre.Y + cy * s.B, 0, 0);
            break;
        case Form::Polygon:
            for (const Point& c : s.Corners) extend(c.X, c.Y, 0, 0);
            break;
        case Form::Tube:
            extend(s.From.X, s.From.Y, s.RadiusFrom, s.RadiusFrom);
            extend(s.To.X, s.To.Y, s.RadiusTo, s.RadiusTo);
            break;
        case Form::Ring:
            extend(s.Centre.X, s.Centre.Y, s.A + s.B, s.A + s.B);
            break;
    }
    return box;
}

}  // namespace detail

// Places the ship in the middle of the picture, turned by its Angle, as large as fits
// times size (0..1): small ships stay small.
inline void Fit(Ship& ship, double size) {
    const double cosA = std::cos(ship.Angle), sinA = std::sin(ship.Angle);
    detail::Box all;
    for (const Solid& s : ship.Parts) {
        if (s.Does != Effect::Solid && s.Does != Effect::Glow) continue;
        const detail::Box box = detail::TurnedBounds(s, cosA, sinA);
        all.X1 = std::min(all.X1, box.X1), all.X2 = std::max(all.X2, box.X2);
        all.Y1 = std::min(all.Y1, box.Y1), all.Y2 = std::max(all.Y2, box.Y2);
    }
    if (all.X2 <= all.X1 || all.Y2 <= all.Y1) return;
    const double fill =
        std::min((PictureWidth - 8) / (all.X2 - all.X1), (PictureHeight - 8) / (all.Y2 - all.Y1));
    ship.Scale = fill * size;
    ship.Offset = {-ship.Scale * (all.X1 + all.X2) / 2, -ship.Scale * (all.Y1 + all.Y2) / 2};
}

// Draws the ship into the picture's pixels (the palette is the caller's business).
inline void Render(const Ship& ship, Picture& picture, Random& random) {
    constexpr int W = PictureWidth, H = PictureHeight;
    constexpr double Space = -1e9;
    std::vector<double> height(W * H, Space);
    std::vector<int> tone(W * H, 0);
    std::vector<int> paint(W * H, 0);  // 0 none, else a fixed colour
    std::vector<int> groove(W * H, 0);
    std::vector<double> glow(W * H, 0);

    const double cosA = std::cos(ship.Angle), sinA = std::sin(ship.Angle);
    auto toShip = [&](int x, int y) {
        const double px = x + 0.5 - W / 2.0 - ship.Offset.X, py = y + 0.5 - H / 2.0 - ship.Offset.Y;
        // Undo the turn, then the scale.
        return Point{(px * cosA + py * sinA) / ship.Scale, (-px * sinA + py * cosA) / ship.Scale};
    };

    for (const Solid& s : ship.Parts) {
        // Only the pixels of the solid's box (one pixel more for rounding).
        const detail::Box box = detail::TurnedBounds(s, cosA, sinA);
        const int xFrom =
            std::max(0, static_cast<int>(std::floor(W / 2.0 + ship.Offset.X + box.X1 * ship.Scale)) - 1);
        const int xTo =
            std::min(W - 1, static_cast<int>(std::ceil(W / 2.0 + ship.Offset.X + box.X2 * ship.Scale)) + 1);
        const int yFrom =
            std::max(0, static_cast<int>(std::floor(H / 2.0 + ship.Offset.Y + box.Y1 * ship.Scale)) - 1);
        const int yTo =
            std::min(H - 1, static_cast<int>(std::ceil(H / 2.0 + ship.Offset.Y + box.Y2 * ship.Scale)) + 1);
        for (int y = yFrom; y <= yTo; ++y) {
            for (int x = xFrom; x <= xTo; ++x) {
                const detail::Cover c = detail::Evaluate(s, toShip(x, y));
                if (!c.Inside) continue;
                const int i = y * W + x;
                switch (s.Does) {
                    case Effect::Solid: {
                        const double z = s.Base + s.Height * c.Rise;
                        if (z >= height[i]) {
                            height[i] = z;
                            tone[i] = s.Tone;
                            paint[i] = 0;
                            groove[i] = 0;
                        }
                        break;
                    }
                    case Effect::Groove:
                        if (height[i] > Space) groove[i] = 1;
                        break;
                    case Effect::Paint:
                        if (height[i] > Space) paint[i] = s.Colour;
                        break;
                    case Effect::Light:
                        if (height[i] > Space) paint[i] = 5;
                        break;
                    case Effect::Glow:
                        glow[i] = std::max(glow[i], c.Strength);
                        break;
                }
            }
        }
    }

    // Light from the upper left and in front.
    const double lx = -0.55, ly = -0.65, lz = 0.75;
    const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    auto heightAt = [&](int x, int y, double own) {
        if (x < 0 || y < 0 || x >= W || y >= H) return own - 4;
        const double h = height[y * W + x];
        return h <= Space ? own - 4 : h;
    };

    picture.Pixels.fill(0);
    // A few stars behind the ship.
    for (int star = 0; star < 18; ++star) {
        const int x = random.Int(0, W - 1), y = random.Int(0, H - 1);
        picture.Pixels[y * W + x] = static_cast<uint8_t>(random.Chance(0.2) ? 3 : 2);
    }

    // The middle of the ship on the screen, for the gentle fall of light across it.
    double sumX = 0, sumY = 0, count = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (height[y * W + x] > Space) sumX += x, sumY += y, count += 1;
    const double midX = count > 0 ? sumX / count : W / 2.0, midY = count > 0 ? sumY / count : H / 2.0;
    const double lightXY = std::sqrt(lx * lx + ly * ly);

    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const int i = y * W + x;
            if (height[i] <= Space) {
                if (glow[i] > 0 && glow[i] * 1.6 > detail::Dither(x, y)) picture.Pixels[i] = 5;
                continue;
            }
            const double h = height[i];
            const double gx = (heightAt(x + 1, y, h) - heightAt(x - 1, y, h)) / 2;
            const double gy = (heightAt(x, y + 1, h) - heightAt(x, y - 1, h)) / 2;
            const double nl = std::sqrt(gx * gx + gy * gy + 1);
            const double lit = (-gx * lx - gy * ly + lz) / (nl * ll);
            // A flat top facing the viewer comes out as plain colour 3; slopes to the
            // light reach 4, slopes away 1 and 2.
            double shade = 0.12 + 0.85 * std::max(0.0, lit) + 0.25 * tone[i] - 0.25 * groove[i];
            shade -= 0.03 * ((x - midX) * -lx + (y - midY) * -ly) / (lightXY * 40);
            // Shadows cast by higher parts between this pixel and the light.
            for (int k = 1; k <= 5; ++k) {
                const int sx = static_cast<int>(std::lround(x + k * lx / lightXY));
                const int sy = static_cast<int>(std::lround(y + k * ly / lightXY));
                if (heightAt(sx, sy, h) > h + 1.5 + k * 0.9) {
                    shade -= 0.25;
                    break;
                }
            }
            // Dither only near the border between two shades, so that the bands stay clean.
            int level = 1 + static_cast<int>(std::floor(shade * 4 + 0.55 * (detail::Dither(x, y) - 0.5)));
            level = std::clamp(level, 1, 4);
            // A dark rim where the hull turns away from the light into space.
            const bool rim = heightAt(x + 1, y, h) < h - 3.5 || heightAt(x, y + 1, h) < h - 3.5;
            if (rim && lit < 0.45) level = 1;
            if (paint[i] != 0) level = paint[i];
            if (glow[i] > 0.6) level = 5;
            picture.Pixels[i] = static_cast<uint8_t>(level);
        }
    }
}

}  // namespace sample
