// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/options.h"
#include "geometry/panel.h"
#include "geometry/table_format.h"

#include <string_view>

// Where the tool's options, typed in the unit asked for, become what the
// panel core works with: every length in centimetres, converted once here.
// The commands behind it plan from that request and never convert a length
// again; only the inputs a table repeats back stay as they were typed.

namespace flarenwood::cli {

// The tool's exit codes.
inline constexpr int kWriteFailed = 1;      // a file or the output could not be written
inline constexpr int kBadInput = 2;
inline constexpr int kBeyondReach = 3;      // a horn beyond the profile's reach

// The horn, the board and its bending, the throat: the panel as asked for.
PanelRequest PanelRequestOf(const Options& options);

// The horn alone, from its mouth to where the throat cuts it: what the
// acoustics are worked out for, whatever board the options name.
PanelRequest HornRequestOf(const Options& options);

// The plates' margin beyond the boards' outer corners, cm: as given, or
// the default of the unit.
double PlateMarginCm(const Options& options);

// Says on standard error, in one line, why there is no panel, and returns
// the exit code: 3 for a horn beyond the profile's reach, else 2.
int RefusePanelPlan(const PanelRefusal& refusal, UnitSystem units);

// The inputs a table of the planned horn repeats at its head, as typed:
// frequency as used, length after the floor, sides, unit and throat.
TableInputs TypedInputsOf(const Options& options, const PanelPlan& plan);

// Writes a table whole to standard output: 0, or kWriteFailed with the
// system's reason said on standard error.
int WriteTableOut(std::string_view text);

} // namespace flarenwood::cli
