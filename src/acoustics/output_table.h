// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "acoustics/horn_output.h"
#include "geometry/table_format.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The listener's figures as tables: the plain curve's columns and after
// them the groups that apply; the polar map one row per frequency and
// angle; and the two-column text files crossover programs read.

namespace flarenwood::acoustics {

struct OutputColumns {
    bool driver = false;    // spl ze phase excursion, axis_spl axis_phase group_delay_ms
    bool baffle = false;    // beamwidth di
    bool limits = false;    // max_spl limit (with a driver)
    bool port = false;      // port_velocity, and port_velocity_max with the limits (with a driver)
};

std::vector<std::string_view> OutputColumnNames(const OutputColumns& columns);

// curveNames, when given (one a point): a last column "curve" naming the
// curve each row belongs to, for several curves in one table.
std::string FormatOutputTable(TableFormat format, const std::vector<OutputPoint>& points, const OutputColumns& columns,
                              const std::optional<TableInputs>& inputs = std::nullopt,
                              const std::vector<std::string>& curveNames = {});

// f angle spl, angles 0 to 90 in steps of 5 for each frequency.
std::string FormatPolarTable(TableFormat format, const std::vector<OutputPoint>& points,
                             const std::optional<TableInputs>& inputs = std::nullopt);

// "f dB phase" a line, on the axis at 1 m, the 1 m delay removed.
std::string FormatFrd(const std::vector<OutputPoint>& points);
// "f ohm phase" a line, the driver's electrical impedance.
std::string FormatZma(const std::vector<OutputPoint>& points);

} // namespace flarenwood::acoustics
