// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/run_engine.h"

// The straightforward run, one thread, every sample searched from the mouth
// radius down: the yardstick the engine is timed against and must match bit
// for bit. Keep it plain; it is not meant to be fast.

namespace flarenwood::reference {

// Rows 0 .. lastRow in order, with the same stop, zones and range rules as
// flarenwood::RunCalculation.
RunOutcome RunCalculation(const RunRequest& request, const ZonesSource& zones,
                          const std::atomic<bool>& stop, const RowSink& onRow);

// How many profile samples the wall length of a completed run takes with
// the zones fixed: the work a run does, for figures per sample.
std::uint64_t CountSamples(const RunRequest& request, AccuracyZones zones);

} // namespace flarenwood::reference
