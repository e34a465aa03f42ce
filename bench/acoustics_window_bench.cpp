// SPDX-License-Identifier: GPL-3.0-or-later
// The acoustics window on the 40 Hz, 8-sided, 230 cm bass horn with a driver,
// in the real windows: from a keystroke in the main window's frequency box
// to the acoustics window redrawn (the whole curve computed, four plots
// laid out and painted). The figure that matters is the 95th percentile.
// On a busy machine the wall clock also counts the time other programs had
// the core, so the CPU time of the interface thread is given as well.
//
//   QT_QPA_PLATFORM=offscreen taskset -c 1 build/bench/acoustics_window_bench [repetitions]

#include "acousticswindow/acoustics_window.h"
#include "app/menu_wiring.h"
#include "shown_main_window.h"
#include "mainwindow/main_window.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

double threadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void report(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
    std::printf("%s: best %.1f ms, median %.1f ms, 95th percentile %.1f ms, worst %.1f ms (%zu runs)\n", what,
                ms.front(), at(0.5), at(0.95), ms.back(), ms.size());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 100;

    MainWindow form;
    auto* wiring = new flarenwood::MenuWiring(form);
    const auto boxes = ShowMainWindow(form);
    if (!boxes)
        return 1;
    boxes->sides->setText(QStringLiteral("8"));
    boxes->length->setText(QStringLiteral("230"));
    boxes->frequency->setText(QStringLiteral("4"));
    form.findChild<QAction*>(QStringLiteral("acoustics"))->trigger();
    flarenwood::AcousticsWindow& w = *wiring->acousticsWindow();
    if (!QTest::qWaitForWindowExposed(&w))
        return 1;
    const char* driver[] = {"6", "0.05", "15", "3", "0.03", "1.5", "40", "0.05", "10"};
    for (int i = 0; i < 9; ++i) {
        const auto field = static_cast<flarenwood::acoustics::DriverField>(i);
        w.findChild<QLineEdit*>(QLatin1String(flarenwood::DriverBoxName(field)))->setText(QString::fromLatin1(driver[i]));
    }

    std::vector<double> wall, cpu;
    for (int k = 0; k < repetitions; ++k) {
        // From "4" to "40" by one keystroke.
        boxes->frequency->setText(QStringLiteral("4"));
        QCoreApplication::processEvents();
        w.repaint();
        boxes->frequency->setFocus();
        boxes->frequency->end(false);
        QElapsedTimer timer;
        timer.start();
        const double cpu0 = threadMs();
        QTest::keyClick(boxes->frequency, Qt::Key_0);
        // What the charts post to themselves (layout, the scene's update)
        // is part of the redraw.
        QCoreApplication::processEvents();
        w.repaint();
        wall.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        cpu.push_back(threadMs() - cpu0);
        if (w.horn().frequencyHz != 40.0 || w.curve().size() != 527 || !w.driver())
            return 2;
    }
    report("keystroke in the frequency box to the acoustics window redrawn, wall clock", wall);
    report("the same, CPU time of the interface thread", cpu);
    return 0;
}
