// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The panels that tests and benchmarks draw, write and measure, planned by
// the panel core as the windows and the tool plan them. No Qt, so that the
// benchmarks can use it too.

#include "geometry/panel.h"
#include "geometry/table_format.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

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

// The 45 Hz bass horn of the build's examples: 7 sides, 190 cm of 18 mm
// board to an 8 cm throat, its panels started where the wall is at
// mouthAngleDeg.
inline flarenwood::PanelRequest BassHornRequest(double mouthAngleDeg = 90.0)
{
    flarenwood::PanelRequest r;
    r.frequencyHz = 45.0;
    r.sides = 7;
    r.lengthCm = 190.0;
    r.thicknessCm = 1.8;
    r.throatRadiusCm = 8.0;
    r.mouthAngleDeg = mouthAngleDeg;
    return r;
}

// The panel table as the tool writes it in TSV, in cm to 2 decimals: what the
// benchmarks time.
inline std::string PanelTableTsv(const flarenwood::PanelPlan& plan)
{
    using namespace flarenwood;
    const std::vector<PanelStation> rows = PanelStations(plan);
    std::vector<std::array<std::string, 9>> cells;
    cells.reserve(rows.size());
    for (const PanelStation& st : rows)
        cells.push_back(FormatPanelRow(st, UnitSystem::Metric, 2));
    return FormatTable(TableFormat::Tsv, kPanelColumns, cells.size(),
                       [&](std::size_t row, int column) { return cells[row][column]; });
}
