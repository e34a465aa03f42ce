#include "mainwindow/calculation_worker.h"

namespace flarenwood {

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
        const RunOutcome outcome = RunCalculation(request, zones, m_stop, [&](std::uint32_t i, const ResultRow& row) {
            post({run, false, i, 0, FormatRow(row, units)});
        });
        post({run, true, 0, static_cast<int>(outcome), {}});
    });
    return run;
}

void CalculationWorker::post(Delivery delivery)
{
    bool wake = false;
    {
        const std::lock_guard lock(m_mutex);
        m_pending.push_back(std::move(delivery));
        wake = !m_wakeQueued;
        m_wakeQueued = true;
    }
    // One wake-up per batch: a fast run does not flood the event queue.
    if (wake)
        QMetaObject::invokeMethod(this, &CalculationWorker::deliver, Qt::QueuedConnection);
}

void CalculationWorker::deliver()
{
    std::deque<Delivery> batch;
    {
        const std::lock_guard lock(m_mutex);
        batch.swap(m_pending);
        m_wakeQueued = false;
    }
    for (const Delivery& d : batch) {
        if (d.end)
            emit runEnded(d.run, d.outcome);
        else
            emit rowReady(d.run, d.i, d.cells);
    }
}

void CalculationWorker::stop()
{
    m_stop.store(true);
}

void CalculationWorker::stopAndJoin()
{
    stop();
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace flarenwood
