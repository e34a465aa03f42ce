// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelwindow/table_xproj.h"

namespace flarenwood {

TableXProj::TableXProj(QObject* parent) : QObject(parent) {}

TableXProj::~TableXProj()
{
    cancel();
}

void TableXProj::cancel()
{
    if (m_stop)
        m_stop->store(true);
    // The run looks at its stop request before every sample, so this wait
    // is one sample's work at most.
    if (m_thread.joinable())
        m_thread.join();
    m_stop.reset();
}

quint64 TableXProj::ask(const RunRequest& run, std::uint32_t row, AccuracyZones zones)
{
    cancel();
    const quint64 job = ++m_lastJob;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    m_stop = stop;
    m_thread = std::thread([this, job, run, row, zones, stop] {
        bool found = false;
        double xProj = 0.0;
        // One thread: the interface and the rest of the desktop keep the
        // other cores.
        RunCalculation(
            run, [zones] { return zones; }, *stop,
            [&](std::uint32_t i, const ResultRow& r) {
                if (i == row) {
                    xProj = r.xProj;
                    found = true;
                    stop->store(true);   // nothing further is needed
                }
            },
            1);
        if (found || !stop->load()) {
            // Queued to this object's thread; cancel() joins this thread
            // before the object can go, so `this` is still there.
            QMetaObject::invokeMethod(
                this, [this, job, found, xProj] { emit answered(job, found, xProj); }, Qt::QueuedConnection);
        }
    });
    return job;
}

} // namespace flarenwood
