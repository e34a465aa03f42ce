// SPDX-License-Identifier: GPL-3.0-or-later
#include "acoustics/cut_horn.h"

#include "geometry/profile.h"

#include <algorithm>
#include <cmath>

namespace flarenwood::acoustics {

namespace {

// The chain's error has two sources. The kinks between cones reflect a
// little, as the profile's curvature over a segment: 100 segments per unit
// of τ keep that below 1e-4. And evenly spaced kinks reflect in step when
// a segment is half a wavelength long (a Bragg reflection, which shows as
// a sharp error peak): no segment may be longer than 0.8·pi/k at the top
// frequency. Both found by the convergence test, with margin.
constexpr double kSegmentsPerUnitTau = 100.0;
constexpr double kLongestPhase = 0.8 * 3.14159;
constexpr std::size_t kMinimumSegments = 16;

// τ − tanh τ, without the cancellation of the two near the mouth.
double tMinusTanh(double t)
{
    if (t < 0.1) {
        const double t2 = t * t;
        // The series to τ¹³; the next term is below 5e-15 of the sum for
        // τ < 0.1, where subtracting would lose more.
        return t * t2 *
               (1.0 / 3.0 +
                t2 * (-2.0 / 15.0 +
                      t2 * (17.0 / 315.0 +
                            t2 * (-62.0 / 2835.0 + t2 * (1382.0 / 155925.0 + t2 * (-21844.0 / 6081075.0))))));
    }
    return t - std::tanh(t);
}

} // namespace

CutHorn CutHornOf(const PanelPlan& plan)
{
    CutHorn horn;
    horn.a = plan.shape.a;
    // A mouth angle below 90° starts the panels in from the tractrix's
    // mouth: the horn as built ends there, narrower than the tractrix.
    horn.startX = plan.startX;
    horn.endX = plan.endX;
    horn.cutoffHz = plan.frequencyHz;
    return horn;
}

double TractrixParameter(const CutHorn& horn, double x)
{
    const auto p = ExactProfilePoint(horn.a, x);
    if (!p)
        return 0.0;
    // sinh τ = tanh τ · cosh τ = w / r, exact at the mouth where w = 0.
    return std::asinh(p->w / p->r);
}

double MouthEndRadius(const CutHorn& horn)
{
    return horn.a / std::cosh(TractrixParameter(horn, horn.startX));
}

double ThroatEndRadius(const CutHorn& horn)
{
    return horn.a / std::cosh(TractrixParameter(horn, horn.endX));
}

std::vector<DuctNode> HornNodes(const CutHorn& horn, std::size_t segments)
{
    segments = std::max<std::size_t>(segments, 1);
    const double t0 = TractrixParameter(horn, horn.startX);
    const double t1 = TractrixParameter(horn, horn.endX);
    const double x1 = horn.a * tMinusTanh(t1);
    std::vector<DuctNode> nodes(segments + 1);
    for (std::size_t i = 0; i <= segments; ++i) {
        // From the throat (i = 0) to the mouth end; both ends exactly.
        const double t = i == segments ? t0 : t1 + (t0 - t1) * static_cast<double>(i) / static_cast<double>(segments);
        nodes[i].position = (x1 - horn.a * tMinusTanh(t)) / 100.0;
        nodes[i].radius = horn.a / std::cosh(t) / 100.0;
    }
    return nodes;
}

std::size_t SegmentCount(const CutHorn& horn, double topFrequencyHz)
{
    const double t1 = TractrixParameter(horn, horn.endX);
    const double span = t1 - TractrixParameter(horn, horn.startX);
    const double curvature = kSegmentsPerUnitTau * span;
    // dx/dτ = a·tanh²τ grows towards the throat, so the segment there is
    // the longest.
    const double kTop = 2.0 * kPi * (topFrequencyHz > 0.0 ? topFrequencyHz : 0.0) / kSpeedOfSoundCm;
    const double th = std::tanh(t1);
    const double bragg = kTop * horn.a * th * th * span / kLongestPhase;
    const double n = std::ceil(std::max(curvature, bragg));
    // A horn so long at so high a frequency that the count would exhaust
    // the memory is still computed, coarsely, rather than not at all.
    return static_cast<std::size_t>(std::min(n, 200000.0)) + kMinimumSegments;
}

double ThroatModeHz(double throatRadiusCm)
{
    // 3.8317 is the first zero of J1', where the first axisymmetric mode of
    // a round duct begins to carry.
    return 3.8317 * kSpeedOfSound / (2.0 * kPi * throatRadiusCm / 100.0);
}

} // namespace flarenwood::acoustics
