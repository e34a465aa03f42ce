// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The driver's bolts through the throat plate: the common compression
// driver flanges by name, or any pattern of equal holes on a circle, and
// the exit hole the driver fires through. Lengths in millimetres.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "build/build_part.h"

namespace flarenwood::build {

struct DriverMount {
    std::string name;               // "1in-2xM6", or the pattern as typed
    int count = 0;
    double circleMm = 0.0;          // the bolt circle's diameter
    double holeMm = 0.0;
    double startDeg = 0.0;          // the first hole's angle from the +x axis, counter-clockwise
};

// An M6 bolt's clearance hole, medium fit.
inline constexpr double kM6ClearanceMm = 6.6;

// "1in-2xM6" (two M6 on 76.2 mm), "1in-3xM6" (three on 57.2 mm), "4xM6"
// (four on 101.6 mm at 45 degrees), or "COUNT,CIRCLE_MM,HOLE_MM,START_DEG".
std::variant<DriverMount, std::string> ParseDriverMount(std::string_view text);

// The holes' centres and radii about the horn's axis at (0, 0).
std::vector<Hole> BoltHoles(const DriverMount& mount);

// Why the holes cannot go through a square plate of that half side with an
// exit of that diameter: a hole runs into the exit or a neighbour, or off
// the plate. No value when they can.
std::optional<std::string> MountProblem(const DriverMount& mount, double exitDiameterMm, double plateHalfSideMm);

} // namespace flarenwood::build
