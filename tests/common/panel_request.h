// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A horn's panel as the tests ask for it: the request from the table's
// inputs, and the plan of a request that must have one.

#include "geometry/panel.h"

#include <QtGlobal>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <variant>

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

// The test stops, saying why, when there is no plan.
[[maybe_unused]] flarenwood::PanelPlan PlanOf(const flarenwood::PanelRequest& request)
{
    auto planned = flarenwood::PlanPanel(request);
    if (const auto* refusal = std::get_if<flarenwood::PanelRefusal>(&planned))
        qFatal("no plan: %s", flarenwood::PanelRefusalText(*refusal, flarenwood::UnitSystem::Metric).c_str());
    return std::get<flarenwood::PanelPlan>(planned);
}

} // namespace
