// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

// The wall length of one centimetre, worked out apart from the running sum
// so that centimetres can be worked on in any order and on any thread; the
// chords go into the sum afterwards, in sample order, exactly as one
// XProjAccumulator::advance would have added them.

namespace flarenwood {

class RadiusSearch;

struct CentimetreChords {
    enum class Status { Done, Stopped, NoRadius, BadStep };

    std::uint32_t i = 0;
    double dx = 0.0;
    Status status = Status::Done;
    double firstR = 0.0;            // radius of the first sample, at x = i
    std::vector<double> chords;     // from each further sample to the one before
    double lastX = 0.0;             // the last sample of the centimetre
    double lastR = 0.0;
};

// Either flag ends the work before the next sample.
struct StopFlags {
    const std::atomic<bool>* stop = nullptr;
    const std::atomic<bool>* quit = nullptr;
    bool raised() const
    {
        return (stop && stop->load(std::memory_order_relaxed)) || (quit && quit->load(std::memory_order_relaxed));
    }
};

// Samples i, i + dx, i + dx + dx, ... while below i + 1, as the accumulator
// makes them, with the same checks on the step.
void IntegrateCentimetre(RadiusSearch& search, std::uint32_t i, double dx, StopFlags flags, CentimetreChords& out);

// The running wall length; add() takes one finished centimetre.
struct WallLengthSum {
    double sum = 0.0;
    double lastX = 0.0;
    double lastR = 0.0;

    void add(const CentimetreChords& c);
};

} // namespace flarenwood
