#pragma once

#include "calculation/run_engine.h"
#include "geometry/units.h"

#include <QObject>

#include <array>
#include <atomic>
#include <string>
#include <thread>

namespace flarenwood {

using RowTexts = std::array<std::string, 6>;

// Runs one calculation at a time on a thread of its own. The thread never
// touches a widget: each finished row, formatted for display, and the end of
// the run leave it as queued signals tagged with the run's number, and the
// receiver drops whatever carries the number of a run it no longer wants.
class CalculationWorker : public QObject {
    Q_OBJECT

public:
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
    void rowReady(quint64 run, quint32 i, const flarenwood::RowTexts& cells);
    void runEnded(quint64 run, int outcome);

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    quint64 m_lastRun = 0;
};

} // namespace flarenwood

Q_DECLARE_METATYPE(flarenwood::RowTexts)
