// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/panel.h"

#include <cstdint>
#include <optional>

namespace flarenwood {

// The figures a builder reads off before buying the board and setting the
// saw. Lengths in cm, angles in radians.
struct PanelReadout {
    double endX = 0.0;             // where the panel ends on the axis
    double length = 0.0;           // s at the end: the panel's middle line
    // The table has rows at whole centimetres only: its x proj is compared
    // with the panel's s at the table's last row up to the panel's end.
    std::uint32_t tableRow = 0;
    double lengthAtTableRow = 0.0;
    double widestWidth = 0.0;      // b at the mouth
    double bevelMouth = 0.0;
    double bevelMiddle = 0.0;      // at half the end's x
    double bevelEnd = 0.0;
    // The board bends tightest right at the mouth (rho is 0 there), which
    // no board follows anyway; what counts is the tightest bend past it.
    std::optional<double> tightestBend;
    std::optional<double> tightestBendX;
    double boardLength = 0.0;      // along the middle line
    double boardWidth = 0.0;       // the widest of either face
    double boardThickness = 0.0;
    std::uint32_t panels = 0;
};

// How far from the mouth the tightest bend is looked for.
inline constexpr double kBendFromX = 2.0;

PanelReadout ReadOutPanel(const PanelPlan& plan);

} // namespace flarenwood
