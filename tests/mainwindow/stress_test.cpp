// SPDX-License-Identifier: GPL-3.0-or-later
// Calculate, Stop, ruler drags and unit clicks in quick random succession,
// and closes of the whole program during a run. Replay a failure with
// FLARENWOOD_STRESS_SEED=<the seed printed>.

#include "app/application.h"
#include "geometry/number_text.h"
#include "geometry/profile.h"
#include "mainwindow/main_window.h"
#include "results/results_window.h"
#include "results/results_model.h"

#include "common/main_window_driving.h"
#include "common/modal_window.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace flarenwood;

namespace {

constexpr int kCycles = 200;
constexpr int kCloses = 50;
constexpr int kCycleBoundMs = 120000;

quint32 seed()
{
    bool ok = false;
    const quint32 fromEnv = qEnvironmentVariable("FLARENWOOD_STRESS_SEED").toUInt(&ok);
    return ok ? fromEnv : 20261212u;
}

// The rows in the table must be a prefix 0, 1, 2, ... of the current run:
// x in order, and the radius of that run's frequency (another run's rows
// would carry another frequency's radii).
QString checkRows(const ResultsModel& model, double a, UnitSystem units, int* filled)
{
    const double f = LengthFactor(units);
    int row = 0;
    for (; row < model.rowCount() && !model.cellText(row, 0).isEmpty(); ++row) {
        const QString x = QString::fromStdString(FormatCell(row * f));
        if (model.cellText(row, 0) != x)
            return QStringLiteral("row %1 has x %2, expected %3").arg(row).arg(model.cellText(row, 0), x);
        const QString r = QString::fromStdString(FormatCell(*TractrixRadius(a, row) * f));
        if (model.cellText(row, 1) != r)
            return QStringLiteral("row %1 has r %2, expected %3").arg(row).arg(model.cellText(row, 1), r);
        for (int c = 2; c < 6; ++c)
            if (model.cellText(row, c).isEmpty())
                return QStringLiteral("row %1 is half written").arg(row);
    }
    for (int rest = row; rest < model.rowCount(); ++rest)
        for (int c = 0; c < 6; ++c)
            if (!model.cellText(rest, c).isEmpty())
                return QStringLiteral("row %1 written after a gap at %2").arg(rest).arg(row);
    *filled = row;
    return {};
}

} // namespace

class StressTest : public QObject {
    Q_OBJECT

private slots:
    void runCycles();
    void closesDuringRuns();
};

void StressTest::runCycles()
{
    const quint32 s = seed();
    qInfo("stress seed %u, %d cycles", s, kCycles);
    QRandomGenerator rng(s);
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const ResultsModel& model = form.results().model();
    int completed = 0, stopped = 0;

    for (int cycle = 0; cycle < kCycles; ++cycle) {
        const QString tag = QStringLiteral("cycle %1 (seed %2)").arg(cycle).arg(s);
        QVERIFY2(idle(form), qPrintable(tag));
        if (rng.bounded(4) == 0)
            QTest::mouseClick(Find<QCheckBox>(form, "metricCheck"), Qt::LeftButton);
        const double frequency = 60.0 + rng.bounded(3000);
        Find<QLineEdit>(form, "frequencyBox")->setText(QString::fromStdString(FormatFixed(frequency, 0)));
        Find<QLineEdit>(form, "lengthBox")->setText(QString::number(2 + rng.bounded(40)));
        Find<QLineEdit>(form, "sidesBox")->setText(QString::number(1 + rng.bounded(16)));
        const UnitSystem units = form.units();

        QTest::mouseClick(Find<QPushButton>(form, "calculateButton"), Qt::LeftButton);
        QVERIFY2(runningState(form), qPrintable(tag));
        QTest::qWait(static_cast<int>(rng.bounded(25)));
        switch (rng.bounded(4)) {
        case 0:
            QTest::mouseClick(Find<QPushButton>(form, "stopButton"), Qt::LeftButton);
            break;
        case 1: {
            QHeaderView* ruler = Find<QHeaderView>(form, "accuracyRuler");
            ruler->resizeSection(static_cast<int>(rng.bounded(2)), static_cast<int>(rng.bounded(ruler->width() + 40)));
            break;
        }
        case 2: {
            // Disabled while running: then the click does nothing. After the
            // run it switches units and empties the table.
            const bool runningNow = form.running();
            QTest::mouseClick(Find<QCheckBox>(form, "metricCheck"), Qt::LeftButton);
            if (runningNow)
                QVERIFY2(form.units() == units, qPrintable(tag));
            break;
        }
        default:
            break;
        }
        QVERIFY2(idle(form) || runningState(form), qPrintable(tag));
        if (form.running() && rng.bounded(4) != 0)
            QTest::mouseClick(Find<QPushButton>(form, "stopButton"), Qt::LeftButton);
        // Still running now means nothing will stop it: it must finish.
        const bool leftToFinish = form.running();
        QTRY_VERIFY2_WITH_TIMEOUT(!form.running(), qPrintable(tag), kCycleBoundMs);
        // Give late rows of a stopped run every chance to show up wrongly.
        QTest::qWait(5);
        QVERIFY2(idle(form), qPrintable(tag));
        int filled = 0;
        const QString problem = checkRows(model, MouthRadius(frequency), units, &filled);
        QVERIFY2(problem.isEmpty(), qPrintable(tag + QStringLiteral(": ") + problem));
        if (leftToFinish)
            QVERIFY2(filled == model.rowCount() && filled > 0,
                     qPrintable(tag + QStringLiteral(": a run left alone ended at row %1 of %2")
                                          .arg(filled)
                                          .arg(model.rowCount())));
        if (filled == model.rowCount())
            ++completed;
        else
            ++stopped;
    }
    qInfo("stress: %d cycles, %d runs completed, %d stopped", kCycles, completed, stopped);
}

void StressTest::closesDuringRuns()
{
    const quint32 s = seed();
    QRandomGenerator rng(s ^ 0x5eedu);
    for (int i = 0; i < kCloses; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--close-during-run"), QString::number(rng.bounded(60))});
        QVERIFY(child.waitForFinished(kCycleBoundMs));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, qPrintable(QStringLiteral("close %1 (seed %2): exit code %3")
                                                       .arg(i)
                                                       .arg(s)
                                                       .arg(child.exitCode())));
    }
    qInfo("stress: %d closes during a run ended with exit code 0", kCloses);
}

// The child: the real program, closed by its close box while a run goes.
static int closeDuringRun(int argc, char** argv, int delayMs)
{
    QApplication app(argc, argv);
    ApplicationClass application;
    QTimer::singleShot(0, [&application, delayMs] {
        MainWindow* form = application.mainWindow();
        Find<QLineEdit>(*form, "lengthBox")->setText(QStringLiteral("20000"));
        Find<QPushButton>(*form, "calculateButton")->click();
        QTimer::singleShot(delayMs, form, [form] {
            // The length typed is a change to the design: asked whether to
            // save it, the user discards it, and the close goes on while
            // the run still does.
            WhenModalOpens(form, [](QWidget* w) {
                if (auto* box = qobject_cast<QMessageBox*>(w))
                    box->button(QMessageBox::Discard)->click();
                else
                    w->close();
            });
            form->close();
        });
    });
    return application.exec();
}

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--close-during-run") == 0)
        return closeDuringRun(1, argv, QByteArray(argv[2]).toInt());
    QApplication app(argc, argv);
    StressTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "stress_test.moc"
