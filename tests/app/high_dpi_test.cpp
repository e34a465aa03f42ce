// SPDX-License-Identifier: GPL-3.0-or-later
// The windows on a desktop scaled to twice its size (QT_SCALE_FACTOR=2), on
// a screen of 1200 x 1000 device pixels: 600 x 500 device-independent ones,
// less room than the main window's template place needs.

#include "app/windows/pictures_window.h"
#include "mainwindow/main_window.h"

#include "common/find_control.h"
#include "common/ink.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace flarenwood;

class HighDpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void mainWindowLiesOnTheScreen();
    void picturesAreDrawnForTheScreen();
    void rulerCaptionsShowWhole();
};

void HighDpiTest::initTestCase()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    QCOMPARE(screen->devicePixelRatio(), 2.0);
    QCOMPARE(screen->geometry().size(), QSize(600, 500));
}

void HighDpiTest::mainWindowLiesOnTheScreen()
{
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect room = form.screen()->availableGeometry();
    QVERIFY2(room.contains(form.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(form.frameGeometry().x())
                            .arg(form.frameGeometry().y())
                            .arg(form.frameGeometry().width())
                            .arg(form.frameGeometry().height())));
}

void HighDpiTest::picturesAreDrawnForTheScreen()
{
    MainWindow form;
    PicturesWindow pictures(nullptr);
    for (const QLabel* box : {Find<QLabel>(form, "logoPicture"), Find<QLabel>(pictures, "frontViewPicture")}) {
        const QPixmap shown = box->pixmap();
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        // Twice the pixels, the same size on the screen.
        QCOMPARE(shown.size(), 2 * shown.deviceIndependentSize().toSize());
        QCOMPARE(box->size(), shown.deviceIndependentSize().toSize());
    }
    QCOMPARE(Find<QLabel>(form, "logoPicture")->size(), QSize(90, 68));
}

void HighDpiTest::rulerCaptionsShowWhole()
{
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QHeaderView* ruler = Find<QHeaderView>(form, "accuracyRuler");
    const QImage shown = ruler->grab().toImage();
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    const QRect high(2, 0, 2 * ruler->sectionSize(0) - 4, shown.height());
    QCOMPARE(InkHeight(shown, high), FreeInkHeight(QStringLiteral("High"), ruler->font(), 2.0));
}

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens": [{"name": "scaled", "x": 0, "y": 0, "width": 1200, "height": 1000,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "2");

    QApplication app(argc, argv);
    HighDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "high_dpi_test.moc"
