// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelwindow/table_xproj.h"

#include <exception>
#include <string>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace flarenwood {

namespace {
// The x proj thread's niceness on Linux (0 is the usual, 19 the least).
[[maybe_unused]] constexpr int kBackgroundNice = 5;
} // namespace

TableXProj::TableXProj(QObject* parent) : QObject(parent)
{
    connect(
        this, &TableXProj::workerFailed, this,
        [this](quint64 job, const QString& why) {
            if (job == m_lastJob)
                m_question.reset();   // the same question may be tried again
            emit failed(job, why);
        },
        Qt::QueuedConnection);
    connect(
        this, &TableXProj::workerAnswered, this,
        [this](quint64 job, bool found, double xProj) {
            if (job == m_lastJob && m_question)
                m_answer = Answer{found, xProj};
            emit answered(job, found, xProj);
        },
        Qt::QueuedConnection);
}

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
    m_done.reset();
    m_question.reset();
    m_answer.reset();
}

bool TableXProj::working() const
{
    return m_done && !m_done->load();
}

std::optional<TableXProj::Answer> TableXProj::answer(quint64 job) const
{
    if (job != m_lastJob || !m_question)
        return std::nullopt;
    return m_answer;
}

quint64 TableXProj::ask(const RunRequest& run, std::uint32_t row, AccuracyZones zones)
{
    const Question question{run, row, zones};
    if (m_question && *m_question == question)
        return m_lastJob;
    cancel();
    const quint64 job = ++m_lastJob;
    m_question = question;
    auto stop = std::make_shared<std::atomic<bool>>(false);
    auto done = std::make_shared<std::atomic<bool>>(false);
    m_stop = stop;
    m_done = done;
    m_thread = std::thread([this, job, run, row, zones, stop, done] {
#ifdef __linux__
        // Behind the interface thread when the cores are busy: the window
        // must follow every keystroke, the figure can come a moment later.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBackgroundNice);
#endif
        bool found = false;
        double xProj = 0.0;
        std::string failure;
        try {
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
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "unknown exception";
        }
        done->store(true);
        // Queued to this object's thread; cancel() joins this thread before
        // the object can go, so `this` is still there. A job cancelled
        // meanwhile is told apart there by its number.
        try {
            if (!failure.empty())
                emit workerFailed(job, QString::fromStdString(failure), QPrivateSignal());
            else if (found || !stop->load())
                emit workerAnswered(job, found, xProj, QPrivateSignal());
        } catch (...) {
            // Out of memory even for the last word: the window keeps waiting.
        }
    });
    return job;
}

} // namespace flarenwood
