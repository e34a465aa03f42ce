// SPDX-License-Identifier: GPL-3.0-or-later
// The panel window on the 40 Hz, 8-sided, 230 cm horn, in the real windows:
// from a keystroke in the main window's frequency box to the panel window
// redrawn (figures, preview and side view painted), and on to the table's
// x proj beside it; and from "Export PDF..." confirmed to the file written.
//
//   QT_QPA_PLATFORM=offscreen build/bench/panel_window_bench [repetitions]

#include "app/menu_wiring.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_menu.h"
#include "geometry/panel_bend.h"
#include "panelwindow/board_bending.h"
#include "panelwindow/panel_window.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void report(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%s: best %.1f ms, median %.1f ms, worst %.1f ms (%zu runs)\n", what, ms.front(), ms[ms.size() / 2],
                ms.back(), ms.size());
}

// With the 95th percentile, the figure a frame budget is held against.
void reportP95(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const std::size_t p95 = std::min(ms.size() - 1, (ms.size() * 95 + 99) / 100 - 1);
    std::printf("%s: best %.1f ms, median %.1f ms, 95th percentile %.1f ms, worst %.1f ms (%zu runs)\n", what,
                ms.front(), ms[ms.size() / 2], ms[p95], ms.back(), ms.size());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("panel.pdf"));

    MainWindow form;
    flarenwood::MenuDialogs dialogs = flarenwood::DesktopMenuDialogs();
    // The file dialog answers at once: what is timed is the writing.
    dialogs.panel.saveFileName = [&](QWidget*, const QString&, const QString&, const QString&, const QString&) {
        return pdf;
    };
    auto* wiring = new flarenwood::MenuWiring(form, dialogs);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    form.sidesBox->setText(QStringLiteral("8"));
    form.lengthBox->setText(QStringLiteral("230"));
    form.frequencyBox->setText(QStringLiteral("4"));
    form.menu->panel->trigger();
    flarenwood::PanelWindow& panel = *wiring->panelWindow();
    if (!QTest::qWaitForWindowExposed(&panel))
        return 1;

    std::vector<double> redraw, xProj, exportPdf;
    for (int k = 0; k < repetitions; ++k) {
        // From "4" to "40" by one keystroke; the horn is 40 Hz, 8 sides, 230 cm.
        form.frequencyBox->setText(QStringLiteral("4"));
        QCoreApplication::processEvents();
        form.frequencyBox->setFocus();
        form.frequencyBox->end(false);
        QSignalSpy xProjShown(&panel, &flarenwood::PanelWindow::xProjShown);
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(form.frequencyBox, Qt::Key_0);
        panel.repaint();
        redraw.push_back(timer.nsecsElapsed() / 1e6);
        while (xProjShown.isEmpty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        xProj.push_back(timer.nsecsElapsed() / 1e6);
        if (panel.plan()->frequencyHz != 40.0 || panel.plan()->shape.sides != 8 || panel.plan()->lengthCm != 230.0)
            return 2;
    }
    for (int k = 0; k < repetitions; ++k) {
        QFile::remove(pdf);
        QElapsedTimer timer;
        timer.start();
        panel.pdfButton->click();
        exportPdf.push_back(timer.nsecsElapsed() / 1e6);
        if (!QFileInfo::exists(pdf))
            return 3;
    }
    // The same keystroke with a 12 mm board that bends to 3 m, kerfed 3 mm
    // wide leaving 2 mm: the preview has a hatched stretch and kerfs.
    panel.thicknessBox->setText(QStringLiteral("1.2"));
    panel.boardBending->bendBox->setText(QStringLiteral("300"));
    panel.boardBending->kerfWidthBox->setText(QStringLiteral("0.3"));
    panel.boardBending->kerfSkinBox->setText(QStringLiteral("0.2"));
    std::vector<double> boardRedraw;
    for (int k = 0; k < repetitions; ++k) {
        form.frequencyBox->setText(QStringLiteral("4"));
        QCoreApplication::processEvents();
        form.frequencyBox->setFocus();
        form.frequencyBox->end(false);
        QSignalSpy xProjShown(&panel, &flarenwood::PanelWindow::xProjShown);
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(form.frequencyBox, Qt::Key_0);
        panel.repaint();
        boardRedraw.push_back(timer.nsecsElapsed() / 1e6);
        while (xProjShown.isEmpty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (!panel.plan() || panel.plan()->frequencyHz != 40.0 || flarenwood::BendOfPanel(*panel.plan()).kerfs.empty())
            return 4;
    }
    // For looking at: FLARENWOOD_BENCH_SHOT=file.png saves the window as drawn.
    if (const QByteArray shot = qgetenv("FLARENWOOD_BENCH_SHOT"); !shot.isEmpty())
        panel.grab().save(QString::fromLocal8Bit(shot));

    report("keystroke in the frequency box to the panel window redrawn", redraw);
    reportP95("the same with a 12 mm board, its hatched stretch and kerfs", boardRedraw);
    report("keystroke to the table's x proj shown beside the panel", xProj);
    report("Export PDF... confirmed to the file written", exportPdf);
    std::printf("PDF: %lld bytes\n", static_cast<long long>(QFileInfo(pdf).size()));
    return 0;
}
