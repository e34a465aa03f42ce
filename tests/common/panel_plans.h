// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The panels that tests and benchmarks draw, write and measure, planned by
// the panel core as the windows and the tool plan them. No Qt, so that the
// benchmarks can use it too.

#include "geometry/panel.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <variant>

// The plan of a horn the caller names; one the core refuses is a mistake in
// the caller, so it stops the program there.
inline flarenwood::PanelPlan PlanOf(const flarenwood::PanelRequest& request)
{
    auto planned = flarenwood::PlanPanel(request);
    if (const auto* refusal = std::get_if<flarenwood::PanelRefusal>(&planned)) {
        std::fprintf(stderr, "the horn asked for has no panel: %s\n",
                     flarenwood::PanelRefusalText(*refusal, flarenwood::UnitSystem::Metric).c_str());
        std::abort();
    }
    return std::get<flarenwood::PanelPlan>(std::move(planned));
}

inline flarenwood::PanelPlan PlanOf(double frequencyHz, std::uint32_t sides, double lengthCm, double thicknessCm = 0.0,
                                    std::optional<double> throatRadiusCm = std::nullopt)
{
    flarenwood::PanelRequest r;
    r.frequencyHz = frequencyHz;
    r.sides = sides;
    r.lengthCm = lengthCm;
    r.thicknessCm = thicknessCm;
    r.throatRadiusCm = throatRadiusCm;
    return PlanOf(r);
}
