// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/calculation_worker.h"

#include <QElapsedTimer>

namespace flarenwood {

namespace {
// How long the window spends on rows before it looks at anything else.
constexpr qint64 kSliceMs = 15;
} // namespace

CalculationWorker::CalculationWorker(QObject* parent) : QObject(parent) {}

CalculationWorker::~CalculationWorker()
{
    stopAndJoin();
}

quint64 CalculationWorker::start(const RunRequest& request, UnitSystem units, ZonesSource zones)
{
    stopAndJoin();
    m_stop.store(false);
    const quint64 run = ++m_lastRun;
    m_thread = std::thread([this, run, request, units, zones = std::move(zones)] {
        // Nothing may leave the thread's function: an exception there would
        // end the whole program. The run ends instead, and says why.
        Delivery end{run, true, 0, static_cast<int>(RunOutcome::Failed), {}, {}};
        try {
            end.outcome = static_cast<int>(RunCalculation(request, zones, m_stop,
                                                          [&](std::uint32_t i, const ResultRow& row) {
                                                              post({run, false, i, 0, FormatRow(row, units), {}});
                                                          }));
        } catch (const std::exception& e) {
            end.failure = e.what();
        } catch (...) {
            end.failure = "unknown exception";
        }
        try {
            post(std::move(end));
        } catch (...) {
            // Out of memory even for the last word: the window cannot hear of it.
        }
    });
    return run;
}

void CalculationWorker::post(Delivery delivery)
{
    bool wake = false;
    {
        std::unique_lock lock(m_mutex);
        m_room.wait(lock, [this] { return m_pending.size() < kMaxPending || m_stop.load(); });
        if (m_stop.load())
            return; // nobody wants what a stopped run still has to say
        m_pending.push_back(std::move(delivery));
        wake = !m_wakeQueued;
        m_wakeQueued = true;
    }
    if (wake)
        QMetaObject::invokeMethod(this, &CalculationWorker::deliver, Qt::QueuedConnection);
}

void CalculationWorker::deliver()
{
    QElapsedTimer slice;
    slice.start();
    for (;;) {
        Delivery d;
        {
            const std::lock_guard lock(m_mutex);
            if (m_pending.empty()) {
                m_wakeQueued = false;
                return;
            }
            if (slice.elapsed() >= kSliceMs) {
                // The rest comes on the next turn of the event loop.
                QMetaObject::invokeMethod(this, &CalculationWorker::deliver, Qt::QueuedConnection);
                return;
            }
            d = std::move(m_pending.front());
            m_pending.pop_front();
        }
        m_room.notify_one();
        if (d.end)
            emit runEnded(d.run, d.outcome, QString::fromStdString(d.failure));
        else
            emit rowReady(d.run, d.i, d.cells);
    }
}

void CalculationWorker::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop.store(true);
    }
    m_room.notify_all();
}

void CalculationWorker::stopAndJoin()
{
    stop();
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace flarenwood
