// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/section.h"

#include "geometry/profile.h"

#include <cmath>

namespace flarenwood {

PolygonSectionResult PolygonSection(double r, std::uint32_t sides)
{
    PolygonSectionResult s;
    s.A = kPi * r * r;
    const double n = static_cast<double>(sides);
    const double theta = kPi / n;
    // A regular N-gon with circumradius R has the area N * R^2 * sin * cos.
    const double unitArea = n * std::sin(theta) * std::cos(theta);
    // One side (or none) makes no polygon: the area factor is not positive
    // and there is no real R, h or b, whatever the radius.
    if (!(unitArea > 0.0))
        return s;
    const double R = std::sqrt(s.A / unitArea);
    if (!std::isfinite(R))
        return s;
    const double h = R * std::cos(theta);
    const double b = 2.0 * R * std::sin(theta);
    if (!std::isfinite(b))
        return s;
    s.R = R;
    s.h = h;
    s.b = b;
    return s;
}

ResultRow MakeResultRow(double x, double r, double xProj, std::uint32_t sides)
{
    const auto section = PolygonSection(r, sides);
    ResultRow row;
    row.x = x;
    row.r = r;
    row.A = section.A;
    row.xProj = xProj;
    row.h = section.h;
    row.b = section.b;
    return row;
}

} // namespace flarenwood
