// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"
#include "common/find_control.h"
#include "mainwindow/main_window.h"
#include "results/results_window.h"

#include <QCheckBox>

#include <QTimer>
#include <QtTest>

class AppTest : public QObject {
    Q_OBJECT

private slots:
    void closingTheMainWindowEndsWithZero();
    void noMainWindowEndsWithMinusOne();
};

void AppTest::closingTheMainWindowEndsWithZero()
{
    // The results window is open too: it must not keep the program going.
    ApplicationClass app;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        MainWindow* form = app.mainWindow();
        QVERIFY(form);
        shown = form->isVisible();
        Find<QCheckBox>(*form, "showCalculationsCheck")->click();
        QVERIFY(form->results().isVisible());
        form->close();
    });
    QCOMPARE(app.exec(), 0);
    QVERIFY(shown);
    QVERIFY(app.ranEventLoop());
    QVERIFY(!app.mainWindow());
}

void AppTest::noMainWindowEndsWithMinusOne()
{
    ApplicationClass app([] { return std::unique_ptr<MainWindow>(); });
    QCOMPARE(app.exec(), -1);
    QVERIFY(!app.ranEventLoop());
    // Nothing was made or shown on the way: no window at all is left.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

QTEST_MAIN(AppTest)
#include "app_test.moc"
