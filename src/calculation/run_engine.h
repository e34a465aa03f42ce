// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/section.h"
#include "geometry/wall_length.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

namespace flarenwood {

struct RunRequest {
    double mouthRadius = 0.0;
    double lengthCm = 2.0;      // after the 2 cm floor
    std::uint32_t sides = 12;
};

// Read once before each row: the ruler may move the zones during a run.
using ZonesSource = std::function<AccuracyZones()>;
// Called for every finished row, in order 0 .. lastRow.
using RowSink = std::function<void(std::uint32_t i, const ResultRow& row)>;

// Failed: an exception ended the run. RunCalculation itself lets exceptions
// through; a caller that runs it on a thread of its own reports them so.
enum class RunOutcome { Completed, Stopped, OutOfRange, Failed };

// The last row (the whole part of the length) of a run that can complete,
// or no value when its length lies beyond the profile's working range for
// this mouth radius. Costs one radius search: call it before any work.
std::optional<std::uint32_t> LastRowOf(const RunRequest& request);

// Produces rows 0 .. lastRow in order, on the calling thread, which is also
// the only thread that calls the zones source (once per centimetre, after
// the row that starts it). The wall length is worked out by up to `threads`
// helper threads (0: one per core), with the calling thread joining in while
// it waits; 1 means the calling thread alone. Every row is the same, to the
// last bit, whatever the count. The stop request is looked
// at before each row and before each sample of the wall length, so a stop
// takes effect within about one sample; every thread started is joined
// before this returns. A run beyond the working range does no work at all
// and reports OutOfRange.
RunOutcome RunCalculation(const RunRequest& request, const ZonesSource& zones,
                          const std::atomic<bool>& stop, const RowSink& onRow, unsigned threads = 0);

} // namespace flarenwood
