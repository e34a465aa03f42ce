// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the saw is set to along a panel's edges and at its ends. The edge's
// bevel changes along the panel; a saw cuts one bevel at a time, so the
// edge is cut at the smallest bevel it has and planed down to lines marked
// across the panel every 5 cm, where the table gives the bevel to reach.

#include "geometry/panel.h"
#include "geometry/panel_board.h"

#include <string>
#include <vector>

namespace flarenwood::build {

inline constexpr double kSawStepCm = 5.0;

struct SawRow {
    double s = 0.0;             // along the middle line from the panel's start, cm
    double x = 0.0;             // on the axis, cm
    double bevelDeg = 0.0;      // the edge's bevel from square
    double bladeDeg = 0.0;      // what the blade is set to: the bevel, or its complement above 45°
    bool complement = false;    // above 45°: the board stands on its edge against the fence
};

struct SawEnd {
    PanelEndCut cut;
    SawSetting saw;
};

struct SawTable {
    std::vector<SawRow> rows;   // every 5 cm of s and both ends
    double smallestDeg = 0.0;
    double largestDeg = 0.0;
    SawEnd start;
    SawEnd end;
};

SawTable SawTableOf(const PanelPlan& plan);

// The edge's method in one line: one setting when the bevel hardly
// changes, else cut at the smallest and plane to the marks.
std::string EdgeMethodText(const SawTable& table);

// "mouth end tilted 30.0°: blade at 30.0°, outer face longer", or for a
// tilt above 45° "... set the blade to 25.4°, cut with the board on end,
// inner face against the fence"; "mouth end square" when it is.
std::string EndCutText(const char* which, const SawEnd& end);

} // namespace flarenwood::build
