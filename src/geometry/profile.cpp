// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/profile.h"

#include <cmath>

namespace flarenwood {

double MouthRadius(double frequencyHz)
{
    const double f = UsedFrequency(frequencyHz);
    // The mouth circumference is one wavelength at the cut-off frequency;
    // written as an area first, in square centimetres.
    const double mouthArea = (1.0 / (4.0 * kPi)) * 10000.0 * (kSpeedOfSound / f) * (kSpeedOfSound / f);
    return std::sqrt(mouthArea / kPi);
}

bool IsUsableMouthRadius(double a)
{
    // a * a must stay a normal, finite double, or the square root in the
    // profile loses all meaning.
    return std::isfinite(a) && a >= 1e-150 && a <= 1e150;
}

std::optional<double> TractrixX(double a, double r)
{
    if (!IsUsableMouthRadius(a) || !(r > 0.0) || !(r <= a))
        return std::nullopt;
    const double x = detail::TractrixXUnchecked(a, r);
    if (!std::isfinite(x))
        return std::nullopt;
    return x;
}

std::optional<double> TractrixRadius(double a, double x)
{
    if (!IsUsableMouthRadius(a) || !std::isfinite(x) || x < 0.0)
        return std::nullopt;

    // Bracketing. The radius shrinks by 0.9 at every step and reaches 0 (whose
    // x is infinite) after a few thousand steps at most, unless the walk gets
    // stuck among the smallest subnormals: then we give up instead of spinning.
    double small = a;
    double big = a;
    double xSmall = 0.0;
    do {
        big = small;
        const auto next = detail::WalkDown(small);
        if (!next)
            return std::nullopt;
        small = *next;
        xSmall = detail::TractrixXUnchecked(a, small);
    } while (x > xSmall);

    return detail::Bisect(a, x, small, big, [](double, double, double, double) {});
}

std::optional<double> MinimumLength(double frequencyHz)
{
    if (!(frequencyHz > 0.0) || !std::isfinite(frequencyHz))
        return std::nullopt;
    const double m = kSpeedOfSoundCm / (frequencyHz * 4.0);
    if (!std::isfinite(m))
        return std::nullopt;
    return m;
}

std::optional<double> WorkingRangeEnd(double a)
{
    if (!IsUsableMouthRadius(a) || !TractrixRadius(a, 0.0))
        return std::nullopt;
    // Where the search gives up depends on how the radii round near the
    // smallest doubles, so no closed form says it exactly; the search itself
    // does. The radius falls with x, so whether a radius is found changes
    // only once along x: double until it fails, then halve the gap. The
    // range never reaches 2^32 cm (about 4e6 cm at 1 Hz), which bounds both.
    double found = 0.0;
    double missing = 1.0;
    while (TractrixRadius(a, missing)) {
        found = missing;
        missing *= 2.0;
        if (missing >= 4294967296.0)
            return found;
    }
    while (missing - found > 1.0) {
        const double mid = std::floor((found + missing) * 0.5);
        if (TractrixRadius(a, mid))
            found = mid;
        else
            missing = mid;
    }
    return found;
}

} // namespace flarenwood
