// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/reference_run.h"

#include "geometry/profile.h"

namespace flarenwood::reference {

RunOutcome RunCalculation(const RunRequest& request, const ZonesSource& zones,
                          const std::atomic<bool>& stop, const RowSink& onRow)
{
    const auto lastRow = LastRowOf(request);
    if (!lastRow)
        return RunOutcome::OutOfRange;
    const double a = request.mouthRadius;

    XProjAccumulator xProj;
    xProj.start(a);
    for (std::uint32_t i = 0;; ++i) {
        if (stop.load(std::memory_order_relaxed))
            return RunOutcome::Stopped;
        const double x = static_cast<double>(i);
        const auto r = TractrixRadius(a, x);
        if (!r)
            return RunOutcome::OutOfRange;
        // The row takes the wall length before the next centimetre is added.
        onRow(i, MakeResultRow(x, *r, xProj.value(), request.sides));
        if (i == *lastRow)
            return RunOutcome::Completed;
        // Zones are read once per centimetre, before its step is chosen, so a change made during a
        // run takes effect from the next centimetre on.
        const double dx = AccuracyStep(i, request.lengthCm, zones());
        switch (xProj.advance(i, dx, &stop)) {
        case XProjAccumulator::Advance::Done:
            break;
        case XProjAccumulator::Advance::Stopped:
            return RunOutcome::Stopped;
        // A failed radius search and an unusable step both end the run as OutOfRange, the same as
        // an unusable length does.
        case XProjAccumulator::Advance::NoRadius:
        case XProjAccumulator::Advance::BadStep:
            return RunOutcome::OutOfRange;
        }
    }
}

// Counts a fixed-zone run's samples without computing any radius.
std::uint64_t CountSamples(const RunRequest& request, AccuracyZones zones)
{
    const auto lastRow = LastRowOf(request);
    if (!lastRow)
        return 0;
    std::uint64_t samples = 0;
    // Stops below lastRow because the last row adds no centimetre after it.
    for (std::uint32_t i = 0; i < *lastRow; ++i) {
        const double start = static_cast<double>(i);
        const double dx = AccuracyStep(i, request.lengthCm, zones);
        // Adds dx repeatedly, as the run does, so rounding gives the same count; dx = 0.25 gives
        // samples at 0, 0.25, 0.5 and 0.75, which makes four.
        for (double xc = start; start + 1.0 > xc; xc = xc + dx)
            ++samples;
    }
    return samples;
}

} // namespace flarenwood::reference
