// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>

namespace flarenwood {

// Where along the horn the wall length is integrated with the fine, medium
// and coarse chord step, as fractions of the length from the mouth.
// mediumEnd is the cumulative end of the medium zone.
struct AccuracyZones {
    double highEnd = 0.1;
    double mediumEnd = 0.25;
    bool operator==(const AccuracyZones&) const = default;
};

inline constexpr double kHighStep = 0.0001;
inline constexpr double kMediumStep = 0.001;
inline constexpr double kLowStep = 0.01;
// Finer than this would mean over ten million samples per centimetre.
inline constexpr double kSmallestStep = 1e-7;

// One chord of the wall length: the straight line between the samples
// (x0, r0) and (x1, r1). Every sum of chords in the program goes through
// here, so that all of them round alike.
inline double ChordLength(double x0, double r0, double x1, double r1)
{
    const double dr = r0 - r1;
    const double dx = x1 - x0;
    return std::sqrt(dr * dr + dx * dx);
}

// Whether the samples start, start + dx, ... can cross the centimetre that
// starts at start: dx a number no smaller than kSmallestStep that moves x on.
inline bool IsUsableStep(double start, double dx)
{
    return dx >= kSmallestStep && std::isfinite(dx) && start + dx != start;
}

// The chord step for the interval that starts at the whole centimetre i of a
// run of length lengthCm (a double, after the 2 cm floor).
double AccuracyStep(std::uint32_t i, double lengthCm, AccuracyZones zones);

// The running wall length ("x proj") of one run: the length of the polyline
// through the profile samples, accumulated chord by chord.
class XProjAccumulator {
public:
    enum class Advance { Done, Stopped, NoRadius, BadStep };

    void start(double a);
    double value() const { return m_sum; }
    bool started() const { return m_started; }

    // Adds the chords over [i, i + 1): samples at i, i + dx, i + dx + dx, ...
    // made by repeated addition while below i + 1. The stop request, when
    // given, is looked at before every sample. NoRadius means a sample lay
    // outside the profile's working range; the sum is then left as it was
    // before the failing sample. A step that is not a number, not positive,
    // smaller than kSmallestStep or too small to move x on is refused with
    // BadStep before any sample is taken.
    Advance advance(std::uint32_t i, double dx, const std::atomic<bool>* stop = nullptr);

    double lastX() const { return m_lastX; }
    double lastR() const { return m_lastR; }

private:
    double m_a = 0.0;
    double m_sum = 0.0;
    double m_lastX = 0.0;
    double m_lastR = 0.0;
    bool m_started = false;
};

} // namespace flarenwood
