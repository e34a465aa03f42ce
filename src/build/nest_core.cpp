// SPDX-License-Identifier: GPL-3.0-or-later
#include "build/nest_core.h"

#include <libnest2d/libnest2d.hpp>

#include <algorithm>
#include <cmath>

namespace flarenwood::build {

namespace {

// libnest2d works on clipper's integer points: micrometres.
constexpr double kUnitsPerMm = 1000.0;

ClipperLib::cInt units(double mm) { return static_cast<ClipperLib::cInt>(std::llround(mm * kUnitsPerMm)); }

// The library's no-fit polygons are right for convex parts only: two
// concave ones (a tapered panel's curved edges, a plate's piece around the
// hole) come out overlapping. Each part goes in as its convex hull, which
// costs the hollows but never lets two parts meet. Counter-clockwise,
// from Andrew's monotone chain.
std::vector<NestPoint> convexHull(std::vector<NestPoint> pts)
{
    std::sort(pts.begin(), pts.end(), [](const NestPoint& a, const NestPoint& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    if (pts.size() < 3)
        return pts;
    const auto cross = [](const NestPoint& o, const NestPoint& a, const NestPoint& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<NestPoint> hull(2 * pts.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0.0)
            --k;
        hull[k++] = pts[i];
    }
    for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0.0)
            --k;
        hull[k++] = pts[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

} // namespace

std::vector<NestPlacement> NestRings(const std::vector<std::vector<NestPoint>>& rings, double width, double height,
                                     double gap, double trim)
{
    using namespace libnest2d;
    std::vector<Item> items;
    items.reserve(rings.size());
    for (const auto& part : rings) {
        const std::vector<NestPoint> ring = convexHull(part);
        // Clipper's outer rings run clockwise; the first point closes it.
        ClipperLib::Path path;
        for (auto it = ring.rbegin(); it != ring.rend(); ++it)
            path.push_back({units(it->x), units(it->y)});
        path.push_back(path.front());
        items.emplace_back(path);
    }
    // Each part is grown by half the gap before it is placed, so the sheet
    // less its trim is grown by that half too: a part may then come right
    // up to the trim line.
    const ClipperLib::cInt half = units(0.5 * gap) + 1;
    // A few micrometres less, for the rounding of the grown outlines.
    const ClipperLib::cInt grown = half - 5;
    const Box bin({units(trim) - grown, units(trim) - grown},
                  {units(width - trim) + grown, units(height - trim) + grown});

    NestConfig<NfpPlacer, FirstFitSelection> config;
    config.placer_config.rotations = {Radians(0.0), Radians(Pi)};
    // Each sheet's pile kept to its lower left corner, so what is left of a
    // sheet is one piece. (Without alignment the placer's objective lets
    // nothing join the first part on a sheet.)
    config.placer_config.alignment = NfpPlacer::Config::Alignment::BOTTOM_LEFT;
    // Deterministic: the same parts land in the same places on every run.
    config.placer_config.parallel = false;
    nest(items, bin, 2 * half, config);

    std::vector<NestPlacement> out;
    out.reserve(items.size());
    for (const Item& item : items) {
        // The library turns a part about the origin, then moves it.
        NestPlacement p;
        p.sheet = item.binId();
        p.turned = std::abs(static_cast<double>(item.rotation())) > 1.0;
        p.dx = getX(item.translation()) / kUnitsPerMm;
        p.dy = getY(item.translation()) / kUnitsPerMm;
        out.push_back(p);
    }
    return out;
}

} // namespace flarenwood::build
