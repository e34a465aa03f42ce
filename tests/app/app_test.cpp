// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"
#include "design/design_file.h"
#include "common/find_control.h"
#include "common/main_window_driving.h"
#include "common/modal_window.h"
#include "mainwindow/main_window.h"
#include "results/results_window.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace {

// Opens one of the program's windows the way a user does: "results" by
// ticking Show calculations, "panel" and "acoustics" from the File menu.
// Returns the window opened.
QWidget* openWindow(MainWindow& form, const QString& which)
{
    if (which == QLatin1String("results")) {
        Find<QCheckBox>(form, "showCalculationsCheck")->click();
        return &form.results();
    }
    Find<QAction>(form, which == QLatin1String("panel") ? "panel" : "acoustics")->trigger();
    return QApplication::activeWindow();
}

// Ends the program the way a user does: the File menu's Quit, its keys in
// the window last opened, or the main window's close box.
void quit(MainWindow& form, QWidget* lastOpened, const QString& how)
{
    if (how == QLatin1String("File > Quit"))
        Find<QAction>(form, "quit")->trigger();
    else if (how == QLatin1String("Ctrl+Q")) {
        // Keys go to the window that has them: the one in front.
        QWidget* target = lastOpened ? lastOpened : &form;
        target->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(target));
        QTest::keySequence(target, QKeySequence(Qt::CTRL | Qt::Key_Q));
    }
    else
        form.windowHandle()->close();   // as the window manager asks it
}

QStringList visibleWindows()
{
    QStringList names;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            names << w->objectName();
    names.sort();
    return names;
}

// How long the program may take to end after Quit before the test gives
// up on it: a bound on the wait, so that a program that stays open fails
// the test instead of hanging it. The program ends within milliseconds;
// the bound is generous for the sanitizer builds on a loaded machine.
constexpr int kEndBoundMs = 5000;

} // namespace

class AppTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void closingTheMainWindowEndsWithZero();
    void noMainWindowEndsWithMinusOne();
    void quitEndsEveryWindow_data();
    void quitEndsEveryWindow();
    void quitAsksAboutChangesFirst();
    void opensTheDesignGivenAtStart_data();
    void opensTheDesignGivenAtStart();
};

void AppTest::initTestCase()
{
    // The design session's recent designs go to the tests' own settings.
    QStandardPaths::setTestModeEnabled(true);
    QSettings(QStringLiteral("Flarenwood"), QStringLiteral("Flarenwood")).clear();
}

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

void AppTest::quitEndsEveryWindow_data()
{
    QTest::addColumn<QStringList>("opened");   // in this order
    QTest::addColumn<QString>("how");
    // Which window stays open depends on the order in which Qt lists them,
    // which changes from run to run: each case is tried three times.
    const struct {
        const char* name;
        QStringList opened;
        const char* how;
    } cases[] = {
        {"results, panel; Ctrl+Q", {"results", "panel"}, "Ctrl+Q"},
        {"panel, results; Ctrl+Q", {"panel", "results"}, "Ctrl+Q"},
        {"results, panel; File > Quit", {"results", "panel"}, "File > Quit"},
        {"results, panel, acoustics; File > Quit", {"results", "panel", "acoustics"}, "File > Quit"},
        {"acoustics, panel, results; Ctrl+Q", {"acoustics", "panel", "results"}, "Ctrl+Q"},
        {"results, panel; close box", {"results", "panel"}, "close box"},
        {"panel, acoustics; close box", {"panel", "acoustics"}, "close box"},
        {"nothing else; Ctrl+Q", {}, "Ctrl+Q"},
    };
    for (const auto& c : cases)
        for (int attempt = 1; attempt <= 3; ++attempt)
            QTest::addRow("%s #%d", c.name, attempt) << c.opened << QString::fromLatin1(c.how);
}

void AppTest::quitEndsEveryWindow()
{
    QFETCH(QStringList, opened);
    QFETCH(QString, how);
    QStringList open, left;
    bool gaveUp = false;
    QObject guard;   // its timers go with it
    ApplicationClass app;
    QTimer::singleShot(0, &guard, [&] {
        MainWindow& form = *app.mainWindow();
        QWidget* last = nullptr;
        for (const QString& which : opened)
            last = openWindow(form, which);
        open = visibleWindows();
        quit(form, last, how);
        QTimer::singleShot(kEndBoundMs, &guard, [&] {
            gaveUp = true;
            left = visibleWindows();
            QCoreApplication::exit(1);
        });
    });
    const int exitCode = app.exec();

    QStringList expected{QStringLiteral("MainWindow")};
    for (const QString& which : opened)
        expected << (which == QLatin1String("results")  ? QStringLiteral("ResultsWindow")
                     : which == QLatin1String("panel") ? QStringLiteral("PanelWindow")
                                                       : QStringLiteral("AcousticsWindow"));
    expected.sort();
    QCOMPARE(open, expected);
    QVERIFY2(!gaveUp, qPrintable(QStringLiteral("still running after Quit, open: ") + left.join(u',')));
    QCOMPARE(exitCode, 0);
    QVERIFY(!app.mainWindow());
    QCOMPARE(visibleWindows(), QStringList());
}

void AppTest::quitAsksAboutChangesFirst()
{
    // Changes not saved: Quit asks; Cancel keeps every window and the
    // program, Discard ends them.
    QStringList asked, afterCancel;
    bool gaveUp = false;
    QObject guard;
    ApplicationClass app;
    const auto answer = [&](QMessageBox::StandardButton button) {
        WhenModalOpens(&guard, [&asked, button](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            asked << (box ? box->text() : w->objectName());
            if (box)
                box->button(button)->click();
            else
                w->close();
        });
    };
    QTimer::singleShot(0, &guard, [&] {
        MainWindow& form = *app.mainWindow();
        openWindow(form, QStringLiteral("results"));
        QWidget* panel = openWindow(form, QStringLiteral("panel"));
        setText(Find<QLineEdit>(form, "sidesBox"), QStringLiteral("10"));
        answer(QMessageBox::Cancel);
        quit(form, panel, QStringLiteral("Ctrl+Q"));
        QApplication::processEvents();
        afterCancel = visibleWindows();
        answer(QMessageBox::Discard);
        quit(form, panel, QStringLiteral("close box"));
        QTimer::singleShot(kEndBoundMs, &guard, [&] {
            gaveUp = true;
            QCoreApplication::exit(1);
        });
    });
    const int exitCode = app.exec();
    QCOMPARE(asked, QStringList(2, QStringLiteral("Save the changes to this design?")));
    QCOMPARE(afterCancel, (QStringList{"MainWindow", "PanelWindow", "ResultsWindow"}));
    QVERIFY(!gaveUp);
    QCOMPARE(exitCode, 0);
    QCOMPARE(visibleWindows(), QStringList());
}


void AppTest::opensTheDesignGivenAtStart_data()
{
    // What the file holds (empty: a design of 10 sides saved by the
    // program; "-": no file at all), the sides box once the program is up,
    // and the message of the refusal (empty: none). Refused, the program
    // goes on with a new design (empty sides).
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("sides");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a design") << QByteArray() << "10" << QString();
    QTest::newRow("not JSON") << QByteArray("<html>") << QString()
                              << "was not opened: not a design file: not JSON (line 1, column 1: not a JSON value)";
    QTest::newRow("foreign JSON") << QByteArray(R"({"frequency": 40})") << QString()
                                  << "was not opened: format: missing: this is not a Flarenwood design";
    QTest::newRow("no such file") << QByteArray("-") << QString() << "was not opened: ";
}

void AppTest::opensTheDesignGivenAtStart()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, sides);
    QFETCH(QString, refusal);
    const QString fresh = QString::number(flarenwood::Design().sides);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("given.flarenwood"));
    if (content.isEmpty()) {
        flarenwood::Design design;
        design.sides = 10;
        QCOMPARE(QString::fromStdString(flarenwood::WriteDesignFile(QFile::encodeName(path).toStdString(), design)), QString());
    } else if (content != "-") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString shownSides, title, text, boxName;
    QObject guard;
    ApplicationClass app;
    app.openAtStart(path);
    // The refusal is the message box of File > Open, over the main window.
    WhenModalOpens(&guard, [&](QWidget* w) {
        boxName = w->objectName();
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            title = box->windowTitle();
            text = box->text();
        }
        w->close();
    });
    // The program is done with the file once the design is on screen or
    // the refusal has been answered; the bound only keeps a program that
    // does neither from hanging the test.
    QTimer poll(&guard);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, &guard, [&] {
        const QString now = Find<QLineEdit>(*app.mainWindow(), "sidesBox")->text();
        if (boxName.isEmpty() && now == fresh && waited.elapsed() < kEndBoundMs)
            return;
        poll.stop();
        shownSides = now;
        app.mainWindow()->close();
    });
    poll.start(10);
    QCOMPARE(app.exec(), 0);
    QCOMPARE(shownSides, sides.isEmpty() ? fresh : sides);
    if (refusal.isEmpty()) {
        QCOMPARE(boxName, QString());
        return;
    }
    QCOMPARE(boxName, QStringLiteral("designProblemBox"));
    QCOMPARE(title, QStringLiteral("Open Design"));
    QVERIFY2(text.startsWith(path + QLatin1Char(' ') + refusal), qPrintable(text));
}

QTEST_MAIN(AppTest)
#include "app_test.moc"
