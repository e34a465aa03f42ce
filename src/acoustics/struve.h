// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Struve function H1, which the baffled piston's reactance needs, to an
// absolute accuracy of 1e-8 for every x >= 0 (and much better below 20),
// and the Bessel functions of order 1 for large arguments.

namespace flarenwood::acoustics {

double StruveH1(double x);

// J1 and Y1 by Hankel's asymptotic expansion, to about 1e-15 for x >= 20.
// The standard library's cyl_bessel_j and cyl_neumann walk a recurrence
// whose length grows with x; at the mouth of a bass horn at 20 kHz (x near
// 1000) each call costs microseconds, which was most of a whole curve.
struct BesselPair {
    double j1 = 0.0;
    double y1 = 0.0;
};
BesselPair BesselJ1Y1Large(double x);

// J1 for any x >= 0: the standard library's below 25, Hankel's above.
double BesselJ1(double x);

} // namespace flarenwood::acoustics
