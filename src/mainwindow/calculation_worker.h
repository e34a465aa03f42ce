// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/run_engine.h"
#include "geometry/units.h"

#include <QObject>

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace flarenwood {

using RowTexts = std::array<std::string, 6>;

// Runs one calculation at a time on a thread of its own. The thread never
// touches a widget: it formats each finished row and queues it, with the end
// of the run, under a lock of this object; one queued call wakes the
// interface thread, which announces the rows and the end there, tagged with
// the run's number, a slice of time at a go so that painting and input come
// in between. The receiver drops whatever carries the number of a run it no
// longer wants. A run far faster than the window can show its rows waits
// for room in the queue; a stop releases it at once.
class CalculationWorker : public QObject {
    Q_OBJECT

public:
    // Rows waiting for the window at most, about a megabyte of text: beyond
    // that the run waits for room.
    static constexpr std::size_t kMaxPending = 4096;

    explicit CalculationWorker(QObject* parent = nullptr);
    ~CalculationWorker() override;

    // Starts a run and returns its number (never 0). A previous run must have
    // been stopped or have ended; its thread is joined first, which takes at
    // most one sample's work since it never waits for this thread.
    quint64 start(const RunRequest& request, UnitSystem units, ZonesSource zones);

    // Asks the current run to end; does not wait for it.
    void stop();

    // Stops the current run and waits for its thread to end.
    void stopAndJoin();

signals:
    // Both are emitted on the thread this object lives on. outcome is a
    // RunOutcome; failure is empty unless an exception ended the run, which
    // is caught at the edge of the run's thread and reported as Failed.
    void rowReady(quint64 run, quint32 i, const flarenwood::RowTexts& cells);
    void runEnded(quint64 run, int outcome, const QString& failure);

private:
    struct Delivery {
        quint64 run = 0;
        bool end = false;
        quint32 i = 0;
        int outcome = 0;
        RowTexts cells;
        std::string failure;
    };
    void post(Delivery delivery);   // worker thread
    void deliver();                 // this object's thread

    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    quint64 m_lastRun = 0;

    std::mutex m_mutex;
    std::condition_variable m_room;   // the queue has room again, or a stop came
    std::deque<Delivery> m_pending;   // guarded by m_mutex
    bool m_wakeQueued = false;        // guarded by m_mutex
};

} // namespace flarenwood
