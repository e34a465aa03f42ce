// SPDX-License-Identifier: GPL-3.0-or-later
#include "acoustics/piston.h"

#include <cmath>
#include <numbers>

namespace flarenwood::acoustics {

namespace {

double besselJ1(double x)
{
    return std::cyl_bessel_j(1.0, x);
}

// Where 2·J1(x)/x falls to 1/2: it falls steadily from 1 at 0 to 0 at the
// first zero of J1 (3.83), so bisection finds the one crossing.
double halfPressureArgument()
{
    double lo = 0.5, hi = 3.8;
    for (int i = 0; i < 200 && hi - lo > 1e-15; ++i) {
        const double mid = 0.5 * (lo + hi);
        (PistonDirectivity(mid) > 0.5 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

} // namespace

double PistonDirectivity(double x)
{
    // 1 − x²/8 + x⁴/192 near 0, where the quotient loses its digits.
    if (std::fabs(x) < 1e-4)
        return 1.0 - x * x / 8.0;
    return 2.0 * besselJ1(x) / x;
}

double PistonDirectivityAt(double ka, double angleDeg)
{
    return PistonDirectivity(ka * std::sin(angleDeg * std::numbers::pi / 180.0));
}

double PistonBeamwidthDeg(double ka)
{
    static const double half = halfPressureArgument();
    if (!(ka > half))
        return 180.0;
    return 2.0 * std::asin(half / ka) * 180.0 / std::numbers::pi;
}

double PistonDirectivityIndex(double ka)
{
    // 1 − J1(2ka)/ka is the piston's radiation resistance over ρc/S; for a
    // small piston the difference loses its digits, and its series
    // (ka)²/2 − (ka)⁴/6 + ... stands in.
    const double x = ka;
    const double resistance = x < 1e-3 ? x * x / 2.0 - x * x * x * x / 6.0 : 1.0 - besselJ1(2.0 * x) / x;
    return 10.0 * std::log10(x * x / resistance);
}

} // namespace flarenwood::acoustics
