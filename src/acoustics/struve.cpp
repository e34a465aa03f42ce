// SPDX-License-Identifier: GPL-3.0-or-later
#include "acoustics/struve.h"

#include <cmath>
#include <numbers>

namespace flarenwood::acoustics {

namespace {

// Below this the power series is summed; above it the asymptotic form is
// used. The series' largest term grows like e^x / x, so in long double (19
// digits) it still leaves some 12 digits at 22; the asymptotic form's
// smallest term there is below 1e-10.
constexpr double kSeriesLimit = 22.0;

double series(double x)
{
    // H1(x) = (2/pi) sum_k (-1)^k (x/2)^(2k+2) / ((1·3·5···(2k+1)) (1·3·5···(2k+3)))
    // written as a recurrence on the terms: each is the last times
    // -x² / ((2k+3)(2k+5)).
    const long double x2 = static_cast<long double>(x) * x;
    long double term = x2 / 3.0L;
    long double sum = term;
    for (int k = 0; k < 200; ++k) {
        term *= -x2 / ((2.0L * k + 3.0L) * (2.0L * k + 5.0L));
        sum += term;
        if (std::fabs(term) < 1e-21L * std::fabs(sum))
            break;
    }
    return static_cast<double>(sum * (2.0L / std::numbers::pi_v<long double>));
}

double asymptotic(double x)
{
    // H1(x) − Y1(x) ~ (2/pi)(1 + 1/x² − 3/x⁴ + 45/x⁶ − ...), each term the
    // last times (2k+1)(1−2k)/x²; an asymptotic series, so it stops at its
    // smallest term.
    const double x2 = x * x;
    double term = 1.0;
    double sum = 1.0;
    for (int k = 0; k < 100; ++k) {
        const double next = term * (2.0 * k + 1.0) * (1.0 - 2.0 * k) / x2;
        if (std::fabs(next) >= std::fabs(term))
            break;
        term = next;
        sum += term;
        if (std::fabs(term) < 1e-17)
            break;
    }
    return BesselJ1Y1Large(x).y1 + (2.0 / std::numbers::pi) * sum;
}

} // namespace

BesselPair BesselJ1Y1Large(double x)
{
    // J1 = sqrt(2/(pi x))·(P cos χ − Q sin χ), Y1 = sqrt(2/(pi x))·(P sin χ + Q cos χ),
    // χ = x − 3pi/4, with P and Q the even and odd terms (alternating in
    // sign by pairs) of sum_k a_k / x^k, a_k = a_{k−1}·(4 − (2k−1)²) / (8k).
    // The terms fall until k is near 2x; they stop well before that here.
    double term = 1.0;
    double p = 1.0;
    double q = 0.0;
    for (int k = 1; k < 80; ++k) {
        const double odd = 2.0 * k - 1.0;
        term *= (4.0 - odd * odd) / (8.0 * k * x);
        // k = 1: +Q, k = 2: −P, k = 3: −Q, k = 4: +P, ...
        const int phase = k % 4;
        if (phase == 1)
            q += term;
        else if (phase == 2)
            p -= term;
        else if (phase == 3)
            q -= term;
        else
            p += term;
        if (std::fabs(term) < 1e-17)
            break;
    }
    // cos χ and sin χ from x itself, so that nothing of x is lost to the
    // subtraction of 3pi/4 when x is large.
    const double s = std::sin(x);
    const double c = std::cos(x);
    const double r = std::numbers::sqrt2 / 2.0;
    const double cosChi = (s - c) * r;
    const double sinChi = -(s + c) * r;
    const double amplitude = std::sqrt(2.0 / (std::numbers::pi * x));
    return {amplitude * (p * cosChi - q * sinChi), amplitude * (p * sinChi + q * cosChi)};
}

double BesselJ1(double x)
{
    return x < 25.0 ? std::cyl_bessel_j(1.0, x) : BesselJ1Y1Large(x).j1;
}

double StruveH1(double x)
{
    if (!(x >= 0.0))
        return std::isnan(x) ? x : StruveH1(-x); // H1 is even
    if (x == 0.0)
        return 0.0;
    return x < kSeriesLimit ? series(x) : asymptotic(x);
}

} // namespace flarenwood::acoustics
