#include "calculation/run_engine.h"

#include "geometry/profile.h"

#include <cmath>
#include <limits>

namespace flarenwood {

std::optional<std::uint32_t> LastRowOf(const RunRequest& request)
{
    const double length = request.lengthCm;
    if (!std::isfinite(length) || length < 0.0
        || length >= static_cast<double>(std::numeric_limits<std::uint32_t>::max()) + 1.0)
        return std::nullopt;
    const auto lastRow = static_cast<std::uint32_t>(length);
    // The radius falls with x, so if the last row has one, every sample has.
    if (!TractrixRadius(request.mouthRadius, static_cast<double>(lastRow)))
        return std::nullopt;
    return lastRow;
}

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
        ResultRow row;
        row.x = static_cast<double>(i);
        const auto r = TractrixRadius(a, row.x);
        if (!r)
            return RunOutcome::OutOfRange;
        row.r = *r;
        const auto section = PolygonSection(row.r, request.sides);
        row.A = section.A;
        row.h = section.h;
        row.b = section.b;
        // The row takes the wall length before the next centimetre is added.
        row.xProj = xProj.value();
        onRow(i, row);
        if (i == *lastRow)
            return RunOutcome::Completed;
        const double dx = AccuracyStep(i, request.lengthCm, zones());
        switch (xProj.advance(i, dx, &stop)) {
        case XProjAccumulator::Advance::Done:
            break;
        case XProjAccumulator::Advance::Stopped:
            return RunOutcome::Stopped;
        case XProjAccumulator::Advance::NoRadius:
        case XProjAccumulator::Advance::BadStep:
            return RunOutcome::OutOfRange;
        }
    }
}

} // namespace flarenwood
