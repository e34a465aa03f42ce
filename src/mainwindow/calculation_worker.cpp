#include "mainwindow/calculation_worker.h"

namespace flarenwood {

CalculationWorker::CalculationWorker(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<RowTexts>("flarenwood::RowTexts");
}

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
            emit rowReady(run, i, FormatRow(row, units));
        });
        emit runEnded(run, static_cast<int>(outcome));
    });
    return run;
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
