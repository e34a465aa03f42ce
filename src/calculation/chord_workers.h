// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/centimetre_chords.h"
#include "geometry/wall_length.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Helper threads that work out the centimetres of a run ahead of the calling
// thread, each with the step the zones last read would give it. The calling
// thread still reads the zones itself, once per centimetre, and throws away
// any centimetre whose step turns out different. Rather than sleep while it
// waits for a centimetre, it works on one too: with one helper per core the
// cores stay busy even when the scheduler puts a helper beside it, and the
// caller seldom has to be woken.

namespace flarenwood {

class RadiusLadder;
class RadiusSearch;

class ChordWorkers {
public:
    // Centimetres 0 .. lastRow - 1 of a run of lengthCm. Starts up to
    // `count` threads; started() tells how many did.
    ChordWorkers(const RadiusLadder& ladder, double lengthCm, std::uint32_t lastRow, AccuracyZones guess,
                 const std::atomic<bool>& stop, unsigned count);
    // Ends the work in hand and joins every thread.
    ~ChordWorkers();
    ChordWorkers(const ChordWorkers&) = delete;
    ChordWorkers& operator=(const ChordWorkers&) = delete;

    unsigned started() const { return static_cast<unsigned>(m_threads.size()); }

    // Centimetre i, the next one the caller needs; `zones` is what the caller
    // has just read, the guess for centimetres not yet begun. Until i is
    // ready the caller works, with `search`, on the first centimetre nobody
    // has begun (i itself if need be), and sleeps only when there is none.
    // No value once a stop has been seen. The centimetre stays the caller's
    // (to check its step and redo it if need be) until release(i).
    CentimetreChords* await(std::uint32_t i, AccuracyZones zones, RadiusSearch& search);
    void release(std::uint32_t i);

private:
    enum class SlotState { Free, Working, Ready };
    // Each on its own cache lines: two threads fill neighbouring slots.
    struct alignas(64) Slot {
        SlotState state = SlotState::Free;
        CentimetreChords work;
        std::exception_ptr error;
    };

    void workLoop();
    Slot& slotOf(std::uint32_t i) { return m_slots[i % m_slots.size()]; }
    // With m_mutex held.
    bool canClaim() const;
    // Claims the next centimetre, works it out without the lock and marks it
    // ready; called and returns with `lock` held.
    void workOnNext(std::unique_lock<std::mutex>& lock, RadiusSearch& search);

    const RadiusLadder& m_ladder;
    const double m_lengthCm;
    const std::uint32_t m_lastRow;
    const std::atomic<bool>& m_stop;
    std::atomic<bool> m_quit{false};

    std::mutex m_mutex;
    std::condition_variable m_workAvailable;
    std::condition_variable m_slotReady;
    AccuracyZones m_guess;
    std::uint32_t m_nextToClaim = 0;
    std::uint32_t m_firstHeld = 0;     // centimetres below it are released
    std::vector<Slot> m_slots;         // a window of centimetres ahead of the caller
    std::vector<std::thread> m_threads;
};

} // namespace flarenwood
