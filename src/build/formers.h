// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Formers: square frames that hold the panels at their true place while
// the glue sets. Each has the horn's inner N-gon as its hole (apothem h at
// its station), so the panels' inner faces lie on the hole's flats, and the
// outer N-gon (apothem h + T / cos psi) marked around it, where the boards'
// outer faces come. The hole's edge is bevelled by psi, the wall's angle
// with the axis there, so the panel bears on the whole edge.
//
// Lengths in centimetres, angles in radians, as the panel has them.

#include "geometry/panel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace flarenwood::build {

// Where the formers go: so many evenly between the panel's ends, or one
// every `spacingCm` along the axis from the panel's start.
struct FormerChoice {
    std::uint32_t count = 3;
    std::optional<double> spacingCm;
};

inline constexpr std::uint32_t kMaxFormers = 200;

struct FormerShape {
    std::uint32_t number = 0;       // 1 from the mouth side
    double x = 0.0;                 // on the axis, from the tractrix's mouth
    double tilt = 0.0;              // psi
    double innerApothem = 0.0;      // h: the hole
    double outerApothem = 0.0;      // h + T / cos psi
    double halfSide = 0.0;          // of the square: outer corner radius plus the margin
};

struct BuildRefusal {
    std::string message;            // one line, for a person
};

// The stations strictly between the panel's ends.
std::variant<std::vector<double>, BuildRefusal> FormerStations(const PanelPlan& plan, const FormerChoice& choice);

// The former at x (startX < x < endX), with the plates' margin beyond the
// outer N-gon's corners.
std::optional<FormerShape> FormerAt(const PanelPlan& plan, double x, double marginCm);

} // namespace flarenwood::build
