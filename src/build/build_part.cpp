// SPDX-License-Identifier: GPL-3.0-or-later
#include "build/build_part.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace flarenwood::build {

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
    Extent e;
    if (ring.empty())
        return e;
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
    return -0.5 * std::numbers::pi + 0.5 * step + corner * step;
}

Path FlatBottomPolygon(std::uint32_t sides, double apothem)
{
    Path ring;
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

} // namespace flarenwood::build
