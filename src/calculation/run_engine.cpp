// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/run_engine.h"

#include "calculation/centimetre_chords.h"
#include "calculation/chord_workers.h"
#include "calculation/radius_search.h"
#include "geometry/profile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>

namespace flarenwood {

namespace {

// More threads than this only cost memory and switching.
constexpr unsigned kMaxThreads = 64;

// Helper threads for a run; the calling thread works beside them.
unsigned threadsFor(unsigned asked, std::uint32_t centimetres)
{
    unsigned n = asked != 0 ? asked : std::thread::hardware_concurrency();
    n = std::min({std::max(n, 1u), kMaxThreads});
    if (centimetres < n)
        n = std::max(centimetres, std::uint32_t(1));
    return n;
}

} // namespace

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
                          const std::atomic<bool>& stop, const RowSink& onRow, unsigned threads)
{
    const auto lastRow = LastRowOf(request);
    if (!lastRow)
        return RunOutcome::OutOfRange;
    const double a = request.mouthRadius;
    const RadiusLadder ladder(a, static_cast<double>(*lastRow));
    RadiusSearch search(ladder);
    // One thread: everything on the calling thread, no helpers at all.
    unsigned helpers = threadsFor(threads, *lastRow);

    // The sum starts at the mouth with the radius the search finds at x = 0,
    // as the straightforward run's accumulator does.
    WallLengthSum wall;
    wall.lastR = search.radius(0.0).value_or(a);

    // Declared after the ladder they read, so they are joined before it goes.
    std::unique_ptr<ChordWorkers> workers;
    CentimetreChords own;
    const StopFlags flags{&stop, nullptr};
    for (std::uint32_t i = 0;; ++i) {
        if (stop.load(std::memory_order_relaxed))
            return RunOutcome::Stopped;
        const double x = static_cast<double>(i);
        const auto r = search.radius(x);
        if (!r)
            return RunOutcome::OutOfRange;
        // The row takes the wall length before the next centimetre is added.
        onRow(i, MakeResultRow(x, *r, wall.sum, request.sides));
        if (i == *lastRow)
            return RunOutcome::Completed;

        const AccuracyZones z = zones();
        // The single-threaded run looks at the stop request before the first
        // sample of the centimetre, whatever was worked out ahead.
        if (stop.load(std::memory_order_relaxed))
            return RunOutcome::Stopped;
        const double dx = AccuracyStep(i, request.lengthCm, z);

        // Started only now: the first zones read are the first good guess.
        if (helpers > 1 && !workers) {
            workers = std::make_unique<ChordWorkers>(ladder, request.lengthCm, *lastRow, z, stop, helpers);
            if (workers->started() == 0) {
                workers.reset();
                helpers = 0;
            }
        }
        CentimetreChords* c = &own;
        if (workers) {
            c = workers->await(i, z, search);
            if (!c)
                return RunOutcome::Stopped;
            // Worked out with zones that have changed since: redo it here.
            if (c->dx != dx)
                IntegrateCentimetre(search, i, dx, flags, *c);
        } else {
            IntegrateCentimetre(search, i, dx, flags, own);
        }
        switch (c->status) {
        case CentimetreChords::Status::Done:
            break;
        case CentimetreChords::Status::Stopped:
            return RunOutcome::Stopped;
        case CentimetreChords::Status::NoRadius:
        case CentimetreChords::Status::BadStep:
            return RunOutcome::OutOfRange;
        }
        wall.add(*c);
        if (workers)
            workers->release(i);
    }
}

} // namespace flarenwood
