// SPDX-License-Identifier: GPL-3.0-or-later
// The panel window in the real windows, on three horns: the default horn
// (150 Hz, 12 sides, 100 cm), the 230 cm bass horn (40 Hz, 8 sides) and a
// 100 m panel (40 Hz, 8 sides, 9950 cm: its middle line is 99.5 m, just
// within the template limits, so it is drawn whole) seen at 4 px/mm. For
// each: from a
// keystroke in the panel window's thickness box, and from one in the main
// window's frequency box, to the panel window redrawn (figures, preview and
// side view painted); for the two short horns on to the table's x proj
// beside it. Then, on the bass horn, "Export PDF..." confirmed to the file
// written.
//
//   QT_QPA_PLATFORM=offscreen build/bench/panel_window_bench [repetitions]

#include "app/menu_wiring.h"
#include "shown_main_window.h"
#include "mainwindow/main_window.h"
#include "geometry/panel_bend.h"
#include "panelwindow/panel_preview.h"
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
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

void report(const char* horn, const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const std::size_t p95 = std::min(ms.size() - 1, static_cast<std::size_t>(std::ceil(0.95 * ms.size())) - 1);
    std::printf("%s, %s: best %.1f ms, median %.1f ms, 95th percentile %.1f ms, worst %.1f ms (%zu runs)\n", horn,
                what, ms.front(), ms[ms.size() / 2], ms[p95], ms.back(), ms.size());
}

struct Horn {
    const char* name;
    const char* frequencyBefore;   // the frequency box before the keystroke
    Qt::Key frequencyKey;          // that completes the frequency
    const char* length;
    const char* sides;
    double pixelsPerMm;            // 0: fitted
    bool waitForXProj;
};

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
    const auto boxes = ShowMainWindow(form);
    if (!boxes)
        return 1;
    form.findChild<QAction*>(QStringLiteral("panel"))->trigger();
    flarenwood::PanelWindow& panel = *wiring->panelWindow();
    if (!QTest::qWaitForWindowExposed(&panel))
        return 1;
    // The window's controls, by the names they carry.
    auto* thicknessBox = panel.findChild<QLineEdit*>(QStringLiteral("thicknessBox"));
    auto* preview = panel.findChild<flarenwood::PanelPreview*>(QStringLiteral("preview"));
    auto* pdfButton = panel.findChild<QPushButton*>(QStringLiteral("pdfButton"));
    if (!thicknessBox || !preview || !pdfButton)
        return 1;

    const Horn horns[] = {
        {"default horn", "15", Qt::Key_0, "100", "12", 0.0, true},
        {"230 cm bass horn", "4", Qt::Key_0, "230", "8", 0.0, true},
        {"100 m panel at 4 px/mm", "4", Qt::Key_0, "9950", "8", 4.0, false},
    };
    for (const Horn& horn : horns) {
        boxes->sides->setText(QString::fromLatin1(horn.sides));
        boxes->length->setText(QString::fromLatin1(horn.length));
        boxes->frequency->setText(QString::fromLatin1(horn.frequencyBefore) + QTest::keyToAscii(horn.frequencyKey));
        thicknessBox->clear();
        QCoreApplication::processEvents();
        if (horn.pixelsPerMm > 0.0) {
            preview->zoomAbout(preview->viewport()->rect().center(),
                                     horn.pixelsPerMm / preview->pixelsPerMm());
        }
        QTest::qWait(50);

        std::vector<double> board, frequency, xProj;
        for (int k = 0; k < repetitions; ++k) {
            // The board from 1. to 1.8 cm by one keystroke.
            thicknessBox->setText(QStringLiteral("1."));
            QCoreApplication::processEvents();
            thicknessBox->setFocus();
            thicknessBox->end(false);
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(thicknessBox, Qt::Key_8);
            panel.repaint();
            board.push_back(timer.nsecsElapsed() / 1e6);
        }
        for (int k = 0; k < repetitions; ++k) {
            // The frequency completed by one keystroke: a new horn each time.
            boxes->frequency->setText(QString::fromLatin1(horn.frequencyBefore));
            QCoreApplication::processEvents();
            boxes->frequency->setFocus();
            boxes->frequency->end(false);
            QSignalSpy xProjShown(&panel, &flarenwood::PanelWindow::xProjShown);
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(boxes->frequency, horn.frequencyKey);
            panel.repaint();
            frequency.push_back(timer.nsecsElapsed() / 1e6);
            if (horn.waitForXProj) {
                while (xProjShown.isEmpty())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
                xProj.push_back(timer.nsecsElapsed() / 1e6);
            }
            if (!panel.plan() || panel.plan()->shape.sides != QString::fromLatin1(horn.sides).toUInt())
                return 2;
        }
        std::printf("%s: panel %.0f cm long, preview at %.3g px/mm\n", horn.name, panel.plan()->endX,
                    preview->pixelsPerMm());
        report(horn.name, "keystroke in the thickness box to the panel window redrawn", board);
        report(horn.name, "keystroke in the frequency box to the panel window redrawn", frequency);
        if (!xProj.empty())
            report(horn.name, "keystroke in the frequency box to the table's x proj shown", xProj);
        std::fflush(stdout);
    }

    // Export on the bass horn, fitted.
    boxes->sides->setText(QStringLiteral("8"));
    boxes->length->setText(QStringLiteral("230"));
    boxes->frequency->setText(QStringLiteral("40"));
    thicknessBox->clear();
    QCoreApplication::processEvents();
    std::vector<double> exportPdf;
    for (int k = 0; k < repetitions; ++k) {
        QFile::remove(pdf);
        QElapsedTimer timer;
        timer.start();
        pdfButton->click();
        exportPdf.push_back(timer.nsecsElapsed() / 1e6);
        if (!QFileInfo::exists(pdf))
            return 3;
    }
    report("230 cm bass horn", "Export PDF... confirmed to the file written", exportPdf);
    std::printf("PDF: %lld bytes\n", static_cast<long long>(QFileInfo(pdf).size()));

    // The bass horn again with a 12 mm board that bends to 3 m, kerfed 3 mm
    // wide leaving 2 mm: the preview has a hatched stretch and kerfs.
    thicknessBox->setText(QStringLiteral("1.2"));
    for (const auto& [name, text] : {std::pair{"bendBox", "300"}, std::pair{"kerfWidthBox", "0.3"},
                                     std::pair{"kerfSkinBox", "0.2"}})
        panel.findChild<QLineEdit*>(QLatin1String(name))->setText(QLatin1String(text));
    std::vector<double> kerfed;
    for (int k = 0; k < repetitions; ++k) {
        boxes->frequency->setText(QStringLiteral("4"));
        QCoreApplication::processEvents();
        boxes->frequency->setFocus();
        boxes->frequency->end(false);
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(boxes->frequency, Qt::Key_0);
        panel.repaint();
        kerfed.push_back(timer.nsecsElapsed() / 1e6);
        if (!panel.plan() || flarenwood::BendOfPanel(*panel.plan()).kerfs.empty())
            return 4;
    }
    report("230 cm bass horn, kerfed board", "keystroke in the frequency box to the panel window redrawn", kerfed);
    // For looking at: FLARENWOOD_BENCH_SHOT=file.png saves the window as drawn.
    if (const QByteArray shot = qgetenv("FLARENWOOD_BENCH_SHOT"); !shot.isEmpty())
        panel.grab().save(QString::fromLocal8Bit(shot));
    return 0;
}
