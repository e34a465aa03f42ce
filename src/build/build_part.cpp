// SPDX-License-Identifier: GPL-3.0-or-later
#include "build/build_part.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace flarenwood::build {

// Shoelace sum over each edge, the modulo closing the ring back to its first point; for the square
// (0,0) (1,0) (1,1) (0,1) the terms are 0, 1, 1, 0, so twice is 2 and the area is 1. An empty ring
// gives 0.
double RingArea(const Path& ring)
{
    double twice = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Pt& a = ring[i];
        const Pt& b = ring[(i + 1) % ring.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5 * twice;
}

Extent ExtentOf(const Path& ring)
{
    // An empty ring leaves every bound at zero.
    Extent e;
    if (ring.empty())
        return e;
    // Seeded from the first point, not from zero, so a ring lying wholly off the origin gets its
    // true bounds.
    e.minX = e.maxX = ring.front().x;
    e.minY = e.maxY = ring.front().y;
    for (const Pt& p : ring) {
        e.minX = std::min(e.minX, p.x);
        e.maxX = std::max(e.maxX, p.x);
        e.minY = std::min(e.minY, p.y);
        e.maxY = std::max(e.maxY, p.y);
    }
    return e;
}

double PolygonCornerAngle(std::uint32_t sides, std::uint32_t corner)
{
    // The bottom flat's right-hand corner sits pi/N past straight down.
    const double step = 2.0 * std::numbers::pi / sides;
    // With step 2pi/N, corner 0 lies at -pi/2 + pi/N; for N = 4 that is -45 degrees, the bottom
    // right, and corner 1 at +45.
    return -0.5 * std::numbers::pi + 0.5 * step + corner * step;
}

Path FlatBottomPolygon(std::uint32_t sides, double apothem)
{
    Path ring;
    // The corners lie on the circumscribed circle, apothem / cos(pi/N); apothem 10 with 4 sides
    // gives about 14.14.
    const double corner = apothem / std::cos(std::numbers::pi / sides);
    for (std::uint32_t i = 0; i < sides; ++i) {
        const double a = PolygonCornerAngle(sides, i);
        ring.push_back({corner * std::cos(a), corner * std::sin(a)});
    }
    return ring;
}

Path SquareRing(double halfSide)
{
    return {{-halfSide, -halfSide}, {halfSide, -halfSide}, {halfSide, halfSide}, {-halfSide, halfSide}};
}

Path TurnedBy(const Path& path, double degrees)
{
    // The usual rotation matrix, degrees turned to radians.
    const double c = std::cos(degrees * std::numbers::pi / 180.0);
    const double s = std::sin(degrees * std::numbers::pi / 180.0);
    Path out;
    out.reserve(path.size());
    for (const Pt& p : path)
        out.push_back({c * p.x - s * p.y, s * p.x + c * p.y});
    return out;
}

BuildPart TurnedBy(const BuildPart& part, double degrees)
{
    const double c = std::cos(degrees * std::numbers::pi / 180.0);
    const double s = std::sin(degrees * std::numbers::pi / 180.0);
    const auto turn = [&](Pt p) { return Pt{c * p.x - s * p.y, s * p.x + c * p.y}; };
    const auto turnAll = [&](Path& path) {
        for (Pt& p : path)
            p = turn(p);
    };
    // A copy with every point turned; circle radii and text heights stay as they are, and each
    // text's angle grows by the same turn.
    BuildPart out = part;
    turnAll(out.outline);
    for (Path& h : out.holes)
        turnAll(h);
    for (Path& m : out.marks)
        turnAll(m);
    for (Path& k : out.kerfs)
        turnAll(k);
    for (Hole& c : out.circles)
        c.centre = turn(c.centre);
    for (PartText& t : out.texts) {
        t.at = turn(t.at);
        t.angleDeg += degrees;
    }
    return out;
}

} // namespace flarenwood::build
