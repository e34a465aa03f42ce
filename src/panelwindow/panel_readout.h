// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/panel.h"
#include "geometry/panel_board.h"

#include <cstdint>
#include <optional>

namespace flarenwood {

// The figures a builder reads off before buying the board and setting the
// saw. Lengths in cm, angles in radians.
struct PanelReadout {
    double startX = 0.0;           // where the panel starts on the axis
    double endX = 0.0;             // where it ends
    double length = 0.0;           // s at the end: the panel's middle line, from its start
    // The table has rows at whole centimetres only, each with its x proj
    // from the mouth: it is compared with the panel's s from the mouth too,
    // at the table's last row up to the panel's end. A panel that starts
    // further in has no row, and no x proj, at its start.
    std::uint32_t tableRow = 0;
    double lengthAtTableRow = 0.0; // s from the mouth
    double widestWidth = 0.0;      // b at the start
    double bevelMouth = 0.0;
    double middleX = 0.0;          // halfway between the start and the end, as the templates take it
    double bevelMiddle = 0.0;
    double bevelEnd = 0.0;
    // The bend radius only grows from the mouth, so the panel bends tightest
    // at its start: there it is the whole panel's tightest. At the mouth
    // itself that is 0, which no board follows: bendPast then gives it a
    // little way in, at kBendFromX, so that a person sees how fast it grows.
    double startBend = 0.0;
    std::optional<double> bendPast;
    PanelBoard board;
    std::uint32_t panels = 0;
};

// Where the bend radius is read past the mouth when the panel starts there.
inline constexpr double kBendFromX = 2.0;

PanelReadout ReadOutPanel(const PanelPlan& plan);

} // namespace flarenwood
