#include "app/application.h"
#include "mainwindow/form1.h"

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
    ApplicationClass app;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        QVERIFY(mainForm);
        shown = mainForm->isVisible();
        mainForm->close();
    });
    QCOMPARE(app.exec(), 0);
    QVERIFY(shown);
    QVERIFY(!mainForm);
}

void AppTest::noMainWindowEndsWithMinusOne()
{
    ApplicationClass app([] { return std::unique_ptr<Form1>(); });
    QCOMPARE(app.exec(), -1);
    QVERIFY(!app.ranEventLoop());
    QVERIFY(QApplication::topLevelWidgets().isEmpty() || !QApplication::activeWindow());
}

QTEST_MAIN(AppTest)
#include "app_test.moc"
