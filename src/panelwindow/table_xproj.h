// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/run_engine.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

namespace flarenwood {

// The table's x proj in one row, worked out as a run of the table would,
// bit for bit, on a thread of its own: a long horn takes seconds, and the
// panel window must follow every keystroke at once. A newer question
// abandons the older one; only the newest answer is announced.
class TableXProj : public QObject {
    Q_OBJECT

public:
    explicit TableXProj(QObject* parent = nullptr);
    ~TableXProj() override;

    // Starts on row `row` of the run; returns the job's number (never 0).
    quint64 ask(const RunRequest& run, std::uint32_t row, AccuracyZones zones);
    // Abandons the current job, if any.
    void cancel();

signals:
    // On this object's thread. ok is false when the run cannot reach the row.
    void answered(quint64 job, bool ok, double xProj);

private:
    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_stop;
    quint64 m_lastJob = 0;
};

} // namespace flarenwood
