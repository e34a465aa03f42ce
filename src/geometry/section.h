// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

namespace flarenwood {

// The regular N-gon with the area of the circle of radius r.
struct PolygonSectionResult {
    double A = 0.0;                // area, pi * r^2
    std::optional<double> R;       // circumradius
    std::optional<double> h;       // apothem: axis to the middle line of a side
    std::optional<double> b;       // width of a side
};

// With one side the polygon has no real size: R, h and b have no value.
PolygonSectionResult PolygonSection(double r, std::uint32_t sides);

// One row of results, in centimetres and square centimetres; converted to
// display units only when shown. The order is the order of the columns.
struct ResultRow {
    double x = 0.0;
    double r = 0.0;
    double A = 0.0;
    double xProj = 0.0;
    std::optional<double> h;
    std::optional<double> b;
};

// The row at x, whose radius is r, with the wall length up to x and the
// section of the given number of sides.
ResultRow MakeResultRow(double x, double r, double xProj, std::uint32_t sides);

} // namespace flarenwood
