// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <numbers>
#include <optional>

// The profile of the ideal circular tractrix horn: x measured from the mouth
// towards the throat, r the radius of the circular horn at x. "No value" is
// always an empty std::optional<double> in this program.

namespace flarenwood {

// Every formula of the program uses this value of pi, not the full double.
inline constexpr double kPi = 3.1415926535897;
// Radians to degrees with the program's pi, so that a bevel's limit pi/N
// reads 180/N.
inline constexpr double Degrees(double radians) { return radians * (180.0 / kPi); }
// An angle that comes from the standard library's functions (atan2, a
// plate's tilt, a board's end tilt) is in radians of the full pi, and goes
// to degrees and back with that; the two meet only in the last digits.
inline constexpr double DegreesFullPi(double radians) { return radians * (180.0 / std::numbers::pi); }
inline constexpr double RadiansFullPi(double degrees) { return degrees * (std::numbers::pi / 180.0); }
inline constexpr double kSpeedOfSound = 344.0;       // m/s

// Every horn is worked out for at least 1 Hz; a lower frequency, or none,
// is taken as 1 Hz.
inline constexpr double kMinimumFrequency = 1.0;
inline constexpr double UsedFrequency(double frequencyHz)
{
    return frequencyHz >= kMinimumFrequency ? frequencyHz : kMinimumFrequency;
}
inline constexpr double kSpeedOfSoundCm = 34400.0;   // cm/s
inline constexpr double kTractrixTolerance = 0.000001; // on x, in cm

// Mouth radius in cm for a low cut-off frequency in Hz; below 1 Hz the
// frequency is taken as 1 Hz. NaN is taken as 1 Hz as well.
double MouthRadius(double frequencyHz);

// x of the radius r on the profile with mouth radius a; 0 when r == a.
// No value where the formula has none (r > a, r <= 0, a degenerate mouth).
std::optional<double> TractrixX(double a, double r);

// The radius at x, found by the bracketing walk down from a by factors of
// 0.9 and the bisection to within 0.000001 cm of x. No value for x < 0,
// a non-finite x, a degenerate mouth radius, or an x whose radius lies
// beyond what a double can resolve. Always returns after a bounded number
// of steps.
std::optional<double> TractrixRadius(double a, double x);

// A quarter wavelength in cm; no value for f <= 0 or a non-finite f.
std::optional<double> MinimumLength(double frequencyHz);

// True when a mouth radius can carry a profile at all.
bool IsUsableMouthRadius(double a);

// The last whole centimetre of x at which TractrixRadius still finds a
// radius for this mouth radius: a run can reach it and no further. No value
// for a degenerate a. Costs a few dozen radius searches.
std::optional<double> WorkingRangeEnd(double a);

namespace detail {
// TractrixX without the checks, for the hot loop of the search: the caller
// guarantees a usable a and 0 <= r <= a. Inline, as are the steps below:
// a run calls them some ten million times, and a call the compiler cannot
// see through costs more than the arithmetic around it.
inline double TractrixXUnchecked(double a, double r)
{
    if (r == a)
        return 0.0;
    const double s = std::sqrt(a * a - r * r);
    return a * std::log((a + s) / r) - s;
}

// The search for a radius comes in two phases, written once here so that
// TractrixRadius and the run's faster search (which keeps what it can of
// earlier searches) take exactly the same steps.

// The bracketing walk's next radius below r, or no value where 0.9 r rounds
// back to r among the smallest subnormals: the walk could never move again.
inline std::optional<double> WalkDown(double r)
{
    const double next = 0.9 * r;
    if (next == r)
        return std::nullopt;
    return next;
}

enum class Bisection { Go, Found, NoValue };

// Whether the midpoint's xm ends the search for x: within the tolerance, or
// not a number (which ends it with no value).
inline bool EndsSearch(double x, double xm)
{
    return !(std::fabs(xm - x) > kTractrixTolerance);
}

// One step of the bisection towards x: m is the midpoint of [small, big]
// and xm its x. The bracket keeps the half that holds x. The search ends
// with m once xm lies within the tolerance of x (with no value when xm is
// not a number), and with no value when the bracket did not move, since it
// would then repeat itself for ever; any search that can meet the tolerance
// meets it before that.
inline Bisection BisectionStep(double x, double m, double xm, double& small, double& big)
{
    const double oldSmall = small;
    const double oldBig = big;
    if (xm >= x)
        small = m;
    else
        big = m;
    if (EndsSearch(x, xm))
        return std::isnan(xm) ? Bisection::NoValue : Bisection::Found;
    if (small == oldSmall && big == oldBig)
        return Bisection::NoValue;
    return Bisection::Go;
}

// Bisects [small, big] towards x to the end: the radius found, or no value.
// Each midpoint is shown to seen(m, xm, small, big) with the bracket it
// halves before the step, so that a caller can keep the path it took.
template <class Seen>
inline std::optional<double> Bisect(double a, double x, double small, double big, Seen&& seen)
{
    for (;;) {
        const double m = (small + big) * 0.5;
        const double xm = TractrixXUnchecked(a, m);
        seen(m, xm, small, big);
        switch (BisectionStep(x, m, xm, small, big)) {
        case Bisection::Go:
            break;
        case Bisection::Found:
            return m;
        case Bisection::NoValue:
            return std::nullopt;
        }
    }
}
} // namespace detail

} // namespace flarenwood
