// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A horn's panel as the tests ask for it: the request from the table's
// inputs; PlanOf gives the plan of a request that must have one.

#include "common/panel_plans.h"
#include "geometry/panel.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

// Lengths in cm; a NaN throat radius asks for none, so that a table column
// of doubles can say so.
[[maybe_unused]] flarenwood::PanelRequest HornRequest(double frequencyHz, double lengthCm, std::uint32_t sides,
                                                      double thicknessCm = 0.0,
                                                      double throatCm = std::numeric_limits<double>::quiet_NaN())
{
    flarenwood::PanelRequest r;
    r.frequencyHz = frequencyHz;
    r.lengthCm = lengthCm;
    r.sides = sides;
    r.thicknessCm = thicknessCm;
    if (!std::isnan(throatCm))
        r.throatRadiusCm = throatCm;
    return r;
}

} // namespace
