// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/run_engine.h"
#include "geometry/units.h"

#include <cstdint>
#include <optional>
#include <string>

// A run worked out from what was typed, before anything on the screen
// changes: the window's Calculate, its unit switch and the command-line tool
// all start here, so they floor the length, count the rows and refuse a run
// in the same way and with the same words.

namespace flarenwood {

enum class RunRefusal {
    None,
    LengthBeyondRange,  // a shorter length would do: reachableLastRow says how long
    Frequency,          // not even the shortest run has a profile at this frequency
};

struct RunPlan {
    double frequencyHz = 0.0;   // as typed, for the refusal text
    // The mouth radius of the frequency, the length in cm after the
    // kMinimumRunLength floor, the sides.
    RunRequest request;
    // The typed length was below the floor: a window writes the floored
    // length (request.lengthCm, in cm) back into its length box.
    bool lengthRaised = false;
    // The last row of the run; no value when it is refused.
    std::optional<std::uint32_t> lastRow;
    RunRefusal refusal = RunRefusal::None;
    // The last row this length reaches: lastRow when the run can go,
    // otherwise the last whole centimetre of the profile's working range
    // (0 when there is none).
    std::uint32_t reachableLastRow = 0;
};

// typedLength is in the given unit system; sides as the sides box reads them.
// Costs one radius search when the run can go, a few dozen when refused.
RunPlan PlanRun(double frequencyHz, double typedLength, UnitSystem units, std::uint32_t sides);

// Why the plan is refused, one sentence, and what to change, one sentence;
// both empty when it is not refused. Numbers are written compactly, however
// large they were typed.
std::string RefusalReason(const RunPlan& plan);
std::string RefusalAdvice(const RunPlan& plan);

} // namespace flarenwood
