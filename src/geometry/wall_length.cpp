// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/wall_length.h"

#include "geometry/profile.h"

#include <cmath>

namespace flarenwood {

double AccuracyStep(std::uint32_t i, double lengthCm, AccuracyZones zones)
{
    // Zone ends are cut to whole centimetres toward zero.
    const double z1 = std::trunc(zones.highEnd * lengthCm);
    const double z2 = std::trunc(zones.mediumEnd * lengthCm);
    const double x = static_cast<double>(i);
    double dx = kLowStep;
    if (x < z2)
        dx = kMediumStep;
    if (x < z1)
        dx = kHighStep;
    return dx;
}

void XProjAccumulator::start(double a)
{
    m_a = a;
    m_sum = 0.0;
    m_lastX = 0.0;
    m_lastR = TractrixRadius(a, 0.0).value_or(a);
    m_started = true;
}

XProjAccumulator::Advance XProjAccumulator::advance(std::uint32_t i, double dx, const std::atomic<bool>* stop)
{
    const double start = static_cast<double>(i);
    const double end = start + 1.0;
    if (!IsUsableStep(start, dx))
        return Advance::BadStep;
    // The samples come from repeated addition, not i + k * dx: the last one of
    // an interval may fall just below i + 1 and is then taken, and the counts
    // (10,001 samples in the first centimetre at the fine step) depend on it.
    for (double xc = start; end > xc; xc = xc + dx) {
        if (stop && stop->load(std::memory_order_relaxed))
            return Advance::Stopped;
        const auto rc = TractrixRadius(m_a, xc);
        if (!rc)
            return Advance::NoRadius;
        m_sum = m_sum + ChordLength(m_lastX, m_lastR, xc, *rc);
        m_lastX = xc;
        m_lastR = *rc;
    }
    return Advance::Done;
}

} // namespace flarenwood
