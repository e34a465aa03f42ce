// SPDX-License-Identifier: GPL-3.0-or-later
// The default horn in the real main window: from the click on Calculate to
// the last row in the results table, on the interface thread's clock.
//
//   QT_QPA_PLATFORM=offscreen build/bench/gui_run_bench [repetitions]

#include "mainwindow/main_window.h"
#include "results/results_window.h"
#include "results/results_model.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    MainWindow form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    const flarenwood::ResultsModel& model = form.results().model();

    std::vector<double> ms;
    for (int k = 0; k < repetitions; ++k) {
        QElapsedTimer timer;
        timer.start();
        form.findChild<QPushButton*>(QStringLiteral("calculateButton"))->click();
        while (form.running() || model.cellText(100, 5).isEmpty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("default horn, click to last row on screen: best %.1f ms, median %.1f ms, worst %.1f ms (%d runs)\n",
                ms.front(), ms[ms.size() / 2], ms.back(), repetitions);
    return 0;
}
