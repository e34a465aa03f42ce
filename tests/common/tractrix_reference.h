// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tractrix's radius at x from the mouth, for checking the program's
// figures: its closed form x(r) = a·ln((a + w)/r) − w, w = √(a² − r²),
// turned round by bisection on r, which is not the way the panel core finds
// r. a is the mouth radius.

#include <cmath>

inline double TractrixRadiusByBisection(double a, double x)
{
    double lo = 1e-9 * a;
    double hi = a;
    for (int i = 0; i < 200; ++i) {
        const double r = 0.5 * (lo + hi);
        const double w = std::sqrt(a * a - r * r);
        (a * std::log((a + w) / r) - w > x ? lo : hi) = r;
    }
    return 0.5 * (lo + hi);
}
