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
    const double R = std::sqrt(s.A / (n * std::sin(theta) * std::cos(theta)));
    if (!std::isfinite(R))
        return s;   // one side (or no real polygon at all): no R, h, b
    const double h = R * std::cos(theta);
    const double b = 2.0 * R * std::sin(theta);
    if (!std::isfinite(b))
        return s;
    s.R = R;
    s.h = h;
    s.b = b;
    return s;
}

} // namespace flarenwood
