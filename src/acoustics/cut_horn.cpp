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

// Off the tractrix the nodes follow the profile's own flare: a segment may
// be no longer than 0.8·pi/k at the top frequency (the Bragg limit, as on
// the tractrix), nor than 0.01 / sqrt(|r''| / r), the length over which the
// profile's flare bends enough for the kinks between cones to reflect. On
// the tractrix's throat, where r''/r is 1/a², the second is the tractrix's
// own 100 segments per unit of τ. The nodes split the integral of the
// density 1/Δ(u) in equal parts, found on a fine grid.
struct ProfileDensity {
    double maxStep = 0.0;
    double at(const HornProfile& p, double u) const
    {
        const ProfileValues v = p.at(u);
        return std::max(1.0 / maxStep, kSegmentsPerUnitTau * std::sqrt(std::fabs(v.d2r) / v.r));
    }
};

constexpr std::size_t kDensityGrid = 20000;
// The nodes are spread as the density is at the top of the audible band;
// SegmentCount says how many for the top frequency asked for.
constexpr double kNodeShapeHz = 20000.0;

std::vector<double> cumulativeDensity(const CutHorn& horn, double topFrequencyHz, double u0, double u1)
{
    const double kTop = 2.0 * kPi * (topFrequencyHz > 0.0 ? topFrequencyHz : 0.0) / kSpeedOfSoundCm;
    const ProfileDensity density{kTop > 0.0 ? kLongestPhase / kTop : HUGE_VAL};
    std::vector<double> sum(kDensityGrid + 1, 0.0);
    const double step = (u1 - u0) / kDensityGrid;
    double last = density.at(*horn.profile, u0);
    for (std::size_t i = 1; i <= kDensityGrid; ++i) {
        const double next = density.at(*horn.profile, u0 + step * static_cast<double>(i));
        sum[i] = sum[i - 1] + 0.5 * (last + next) * step;
        last = next;
    }
    return sum;
}

CutHorn CutHornOf(const PanelPlan& plan)
{
    CutHorn horn;
    horn.a = plan.shape.a;
    // A mouth angle below 90° starts the panels in from the tractrix's
    // mouth: the horn as built ends there, narrower than the tractrix.
    horn.startX = plan.startX;
    horn.endX = plan.endX;
    horn.cutoffHz = plan.frequencyHz;
    horn.profile = plan.shape.profile;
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
    if (horn.profile)
        return horn.profile->radius(horn.profile->length() - horn.startX);
    return horn.a / std::cosh(TractrixParameter(horn, horn.startX));
}

double ThroatEndRadius(const CutHorn& horn)
{
    if (horn.profile)
        return horn.profile->radius(horn.profile->length() - horn.endX);
    return horn.a / std::cosh(TractrixParameter(horn, horn.endX));
}

std::vector<DuctNode> HornNodes(const CutHorn& horn, std::size_t segments)
{
    segments = std::max<std::size_t>(segments, 1);
    if (horn.profile)
        return ProfileNodes(horn, segments, kNodeShapeHz);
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

std::vector<DuctNode> ProfileNodes(const CutHorn& horn, std::size_t segments, double topFrequencyHz)
{
    const double length = horn.profile->length();
    const double u0 = length - horn.endX;
    const double u1 = length - horn.startX;
    const std::vector<double> sum = cumulativeDensity(horn, topFrequencyHz, u0, u1);
    const double step = (u1 - u0) / kDensityGrid;
    std::vector<DuctNode> nodes(segments + 1);
    std::size_t cell = 0;
    for (std::size_t i = 0; i <= segments; ++i) {
        double u = u1;
        if (i < segments) {
            const double target = sum.back() * static_cast<double>(i) / static_cast<double>(segments);
            while (cell + 1 < kDensityGrid && sum[cell + 1] < target)
                ++cell;
            const double span = sum[cell + 1] - sum[cell];
            const double part = span > 0.0 ? std::clamp((target - sum[cell]) / span, 0.0, 1.0) : 0.0;
            u = i == 0 ? u0 : u0 + step * (static_cast<double>(cell) + part);
        }
        nodes[i].position = (u - u0) / 100.0;
        nodes[i].radius = horn.profile->radius(u) / 100.0;
    }
    return nodes;
}

std::size_t SegmentCount(const CutHorn& horn, double topFrequencyHz)
{
    if (horn.profile) {
        const double length = horn.profile->length();
        const double n = std::ceil(cumulativeDensity(horn, topFrequencyHz, length - horn.endX, length - horn.startX).back());
        return static_cast<std::size_t>(std::min(n, 200000.0)) + kMinimumSegments;
    }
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
