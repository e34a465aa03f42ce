// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/run_engine.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>

namespace flarenwood {

// The table's x proj in one row, worked out as a run of the table would,
// bit for bit, on a thread of its own: a long horn takes seconds, and the
// panel window must follow every keystroke at once. A newer question
// abandons the older one; only the newest answer is announced. The same
// question asked again (the board or the throat box changed, not the horn)
// starts nothing: it keeps the job that is working on it or its answer.
class TableXProj : public QObject {
    Q_OBJECT

public:
    explicit TableXProj(QObject* parent = nullptr);
    ~TableXProj() override;

    // Starts on row `row` of the run, unless this is the question of the
    // current job; returns the job's number (never 0).
    quint64 ask(const RunRequest& run, std::uint32_t row, AccuracyZones zones);
    // Abandons the current job, if any; the next question starts afresh.
    void cancel();

    struct Answer {
        bool ok = false;       // false: the run cannot reach the row
        double xProj = 0.0;
    };
    // The current job's answer once it has been announced.
    std::optional<Answer> answer(quint64 job) const;
    // Whether the current job's thread is still at work.
    bool working() const;
    // How many jobs have been started so far.
    quint64 jobsStarted() const { return m_lastJob; }

signals:
    // On this object's thread. ok is false when the run cannot reach the row.
    void answered(quint64 job, bool ok, double xProj);
    // On this object's thread: the job ended by an exception (out of memory,
    // say), which would otherwise have ended the program.
    void failed(quint64 job, const QString& why);

    // The worker's words, queued to this object's thread: Qt copies a
    // signal's arguments itself, where a queued functor would be built in
    // the worker and read here with no lock a thread checker can see.
    void workerAnswered(quint64 job, bool found, double xProj, QPrivateSignal);
    void workerFailed(quint64 job, const QString& why, QPrivateSignal);

private:
    struct Question {
        RunRequest run;
        std::uint32_t row = 0;
        AccuracyZones zones;
        bool operator==(const Question& o) const
        {
            return run.mouthRadius == o.run.mouthRadius && run.lengthCm == o.run.lengthCm
                   && run.sides == o.run.sides && row == o.row && zones == o.zones;
        }
    };

    std::thread m_thread;
    std::shared_ptr<std::atomic<bool>> m_stop;
    std::shared_ptr<std::atomic<bool>> m_done;
    quint64 m_lastJob = 0;
    std::optional<Question> m_question;   // of the current job
    std::optional<Answer> m_answer;       // of the current job, once announced
};

} // namespace flarenwood
