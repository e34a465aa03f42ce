// SPDX-License-Identifier: GPL-3.0-or-later
// File > Export Build Book... writes the design's horn as a build book.

#include "app/design_document.h"
#include "app/menu_wiring.h"
#include "app/window_buttons.h"
#include "mainwindow/main_window.h"

#include <QAction>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace flarenwood;

namespace {

// Runs pdftotext over the first 12 pages ("-l 12") and sends the text to standard output ("-"),
// waiting up to a minute. If the tool cannot start or does not finish, the output is empty, so the
// heading checks below fail instead of the test stopping.
QByteArray pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-l"), QStringLiteral("12"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

} // namespace

class BuildBookMenuTest : public QObject {
    Q_OBJECT
private slots:
    void exportsTheDesign_data();
    void exportsTheDesign();
};

// Two rows: in one the path question returns a file name; in the other it returns an empty string,
// which the export takes as a cancel (no file is written, as the check below confirms).
void BuildBookMenuTest::exportsTheDesign_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("written") << false;
    QTest::newRow("cancelled") << true;
}

void BuildBookMenuTest::exportsTheDesign()
{
    QFETCH(bool, cancel);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.pdf"));
    QStringList asked;
    QStringList problems;
    MainWindow form;
    MenuDialogs dialogs;
    // The stubbed questions record each call, so the test can see that the menu asked exactly once
    // and reported no problem, without a real file dialog.
    dialogs.buildBook.askPath = [&](QWidget*) {
        asked << QStringLiteral("book");
        return cancel ? QString() : path;
    };
    dialogs.buildBook.problem = [&](QWidget*, const QString& text) { problems << text; };
    ConnectWindowButtons(form);
    auto* wiring = new MenuWiring(form, dialogs);
    // A board to build from: the default horn with 18 mm panels.
    Design design = wiring->document().state().design;
    design.thickness = 1.8;
    wiring->document().reset(design);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    auto* action = form.findChild<QAction*>(QStringLiteral("exportBuildBook"));
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("Export &Build Book..."));
    // Nothing is waited for after this call, so the checks that follow rely on the question and
    // the write finishing before trigger returns.
    action->trigger();
    QCOMPARE(asked, QStringList{QStringLiteral("book")});
    QCOMPARE(problems, QStringList());
    QCOMPARE(QFileInfo::exists(path), !cancel);
    // A cancelled export leaves no file, so there is nothing to read.
    if (cancel)
        return;
    const QByteArray text = pdfText(path);
    for (const char* heading : {"Build book", "Cut list (mm)", "Sheet 1 of", "Saw settings", "Kerfs", "Formers",
                                "Assembly"})
        QVERIFY2(text.contains(heading), heading);
    // The design's board is the one in the book.
    QVERIFY(text.contains("former 1"));
    // The design's 1.8 thickness appears as 18.0 in the millimetre cut list. This shows the book
    // used the board set above.
    QVERIFY(text.contains("18.0"));
}

QTEST_MAIN(BuildBookMenuTest)
#include "build_book_menu_test.moc"
