// SPDX-License-Identifier: GPL-3.0-or-later
#include "build/nest_core.h"

#include <libnest2d/libnest2d.hpp>

#include <cmath>

namespace flarenwood::build {

namespace {

// libnest2d works on clipper's integer points: micrometres.
constexpr double kUnitsPerMm = 1000.0;

ClipperLib::cInt units(double mm) { return static_cast<ClipperLib::cInt>(std::llround(mm * kUnitsPerMm)); }

} // namespace

std::vector<NestPlacement> NestRings(const std::vector<std::vector<NestPoint>>& rings, double width, double height,
                                     double gap, double trim)
{
    using namespace libnest2d;
    std::vector<Item> items;
    items.reserve(rings.size());
    for (const auto& ring : rings) {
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
    const Box bin({units(trim) - half, units(trim) - half}, {units(width - trim) + half, units(height - trim) + half});

    NestConfig<NfpPlacer, FirstFitSelection> config;
    config.placer_config.rotations = {Radians(0.0), Radians(Pi)};
    config.placer_config.alignment = NfpPlacer::Config::Alignment::DONT_ALIGN;
    config.placer_config.starting_point = NfpPlacer::Config::Alignment::BOTTOM_LEFT;
    // Deterministic: the same parts land in the same places on every run.
    config.placer_config.parallel = false;
    nest(items, bin, 2 * half, config);

    std::vector<NestPlacement> out;
    out.reserve(items.size());
    for (const Item& item : items) {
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
