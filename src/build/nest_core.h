// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The nesting library behind a plain interface. libnest2d's headers do not
// build as C++20 (its angle type's comparisons turn ambiguous under the
// rewritten operators), so the one file that includes them is built as
// C++17 and nothing else sees them. Lengths in millimetres.

#include <vector>

namespace flarenwood::build {

struct NestPoint {
    double x = 0.0;
    double y = 0.0;
};

struct NestPlacement {
    int sheet = 0;              // from 0
    bool turned = false;        // by 180 degrees about the part's origin
    double dx = 0.0;            // then moved by this, onto the sheet
    double dy = 0.0;
};

// Lays the closed rings (counter-clockwise) on as few sheets of width x
// height as the library finds, each part kept `gap` from every other and
// inside the sheet less `trim` at every edge. Parts are only ever turned
// end for end, which keeps a panel's grain along the sheet's length.
// Sheet coordinates: the sheet's lower left corner at (0, 0).
std::vector<NestPlacement> NestRings(const std::vector<std::vector<NestPoint>>& rings, double width, double height,
                                     double gap, double trim);

} // namespace flarenwood::build
