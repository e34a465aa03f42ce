// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/chord_workers.h"

#include "calculation/radius_search.h"

#include <system_error>
#include <utility>

namespace flarenwood {

namespace {
// How far ahead of the caller each thread may work. Centimetres near the mouth
// cost a hundred times more than those further on; a few per thread keep
// every thread busy across that change and spare the caller from being woken
// for each coarse one. A centimetre at the finest step holds 10,000 chords
// (80 kB), so the window stays at a few megabytes on a few cores.
constexpr std::size_t kAheadPerThread = 8;
} // namespace

ChordWorkers::ChordWorkers(const RadiusLadder& ladder, double lengthCm, std::uint32_t lastRow,
                           AccuracyZones guess, const std::atomic<bool>& stop, unsigned count)
    : m_ladder(ladder), m_lengthCm(lengthCm), m_lastRow(lastRow), m_stop(stop), m_guess(guess)
{
    m_slots.resize(kAheadPerThread * (count + 1));
    m_threads.reserve(count);
    try {
        for (unsigned t = 0; t < count; ++t)
            m_threads.emplace_back([this] { workLoop(); });
    } catch (const std::system_error&) {
        // Fewer threads than asked for still do the same work.
    }
}

ChordWorkers::~ChordWorkers()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit.store(true, std::memory_order_relaxed);
    }
    m_workAvailable.notify_all();
    for (auto& t : m_threads)
        t.join();
}

bool ChordWorkers::canClaim() const
{
    return m_nextToClaim < m_lastRow && m_nextToClaim - m_firstHeld < m_slots.size();
}

void ChordWorkers::workOnNext(std::unique_lock<std::mutex>& lock, RadiusSearch& search)
{
    const std::uint32_t i = m_nextToClaim++;
    const double dx = AccuracyStep(i, m_lengthCm, m_guess);
    Slot& slot = slotOf(i);
    slot.state = SlotState::Working;
    lock.unlock();
    try {
        IntegrateCentimetre(search, i, dx, StopFlags{&m_stop, &m_quit}, slot.work);
    } catch (...) {
        slot.error = std::current_exception();
    }
    lock.lock();
    slot.state = SlotState::Ready;
}

void ChordWorkers::workLoop()
{
    RadiusSearch search(m_ladder);
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_workAvailable.wait(lock, [&] { return m_quit.load(std::memory_order_relaxed) || canClaim(); });
        if (m_quit.load(std::memory_order_relaxed))
            return;
        workOnNext(lock, search);
        // A stop seen here wakes the caller too, whichever centimetre it waits for.
        m_slotReady.notify_all();
    }
}

CentimetreChords* ChordWorkers::await(std::uint32_t i, AccuracyZones zones, RadiusSearch& search)
{
    std::unique_lock lock(m_mutex);
    m_guess = zones;
    Slot& slot = slotOf(i);
    for (;;) {
        if (m_stop.load(std::memory_order_relaxed))
            return nullptr;
        if (slot.state == SlotState::Ready && slot.work.i == i)
            break;
        if (canClaim())
            workOnNext(lock, search);
        else
            m_slotReady.wait(lock);
    }
    if (slot.error)
        std::rethrow_exception(std::exchange(slot.error, nullptr));
    return &slot.work;
}

void ChordWorkers::release(std::uint32_t i)
{
    {
        std::lock_guard lock(m_mutex);
        slotOf(i).state = SlotState::Free;
        m_firstHeld = i + 1;
    }
    m_workAvailable.notify_all();
}

} // namespace flarenwood
