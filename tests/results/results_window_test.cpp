// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/results_window.h"
#include "results/results_model.h"
#include "ui/dialog_template.h"

#include "common/find_control.h"
#include "common/default_horn.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace flarenwood;

namespace {

ui::DialogUnits windowUnits()
{
    return ui::DialogUnits(ui::FontFromDescription(QString::fromLatin1(ui::kWindowFont)));
}

QStringList columnTitles(const QTableView* grid)
{
    QStringList titles;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        titles << grid->model()->headerData(c, Qt::Horizontal).toString();
    return titles;
}

bool columnsEqualSixth(const QTableView* grid)
{
    const int sixth = grid->viewport()->width() / 6;
    for (int c = 0; c < 6; ++c)
        if (grid->columnWidth(c) != sixth)
            return false;
    return true;
}

enum class CloseBy { HideButton, EscapeKey, EnterKey, Reject, Close };

} // namespace

Q_DECLARE_METATYPE(CloseBy)

class ResultsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startsEmptyUnderTitles_data();
    void startsEmptyUnderTitles();
    void firstSizeAndPlace();
    void closingOnlyHidesAndNotifies_data();
    void closingOnlyHidesAndNotifies();
    void columnsShareTheWidthAfterEachResize_data();
    void columnsShareTheWidthAfterEachResize();
    void cellsCannotBeEdited();
    void tabMovesBetweenCells();
    void ctrlCCopiesTheSelectedRows();
    void enterPressesTheFocusedButton();
    void columnsFitTheirLongestValue();
    void opensBesideTheWindowThatShowsIt_data();
    void opensBesideTheWindowThatShowsIt();
    void copyButtonExportsTheGrid_data();
    void copyButtonExportsTheGrid();
};

void ResultsWindowTest::startsEmptyUnderTitles_data()
{
    QTest::addColumn<bool>("switchToInches");
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("as created")
        << false << QStringList{"x", "Radius (cm)", "Area (cm^2)", "x proj (cm)", "h (cm)", "b (cm)"};
    QTest::newRow("inches") << true
                            << QStringList{"x", "Radius (\")", "Area (\"^2)", "x proj (\")", "h (\")", "b (\")"};
}

void ResultsWindowTest::startsEmptyUnderTitles()
{
    QFETCH(bool, switchToInches);
    QFETCH(QStringList, titles);

    ResultsWindow w;
    QCOMPARE(w.objectName(), QStringLiteral("ResultsWindow"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Calculated result"));
    QCOMPARE(w.model().units(), UnitSystem::Metric);
    QVERIFY(w.findChild<QTableView*>("grid"));
    QVERIFY(w.findChild<QPushButton*>("hideButton"));
    QCOMPARE(Find<QPushButton>(w, "copyButton")->text(), QStringLiteral("Copy to Clipboard"));
    QVERIFY(Find<QPushButton>(w, "hideButton")->isDefault());
    QCOMPARE(Find<QProgressBar>(w, "progressBar")->maximum(), 255);
    QCOMPARE(Find<QProgressBar>(w, "progressBar")->value(), 0);

    if (switchToInches)
        w.model().setUnitTitles(UnitSystem::Inches);
    const QAbstractItemModel* shown = Find<QTableView>(w, "grid")->model();
    QCOMPARE(shown, &w.model());
    QCOMPARE(shown->rowCount(), 255);
    QCOMPARE(shown->columnCount(), 6);
    QCOMPARE(columnTitles(Find<QTableView>(w, "grid")), titles);
    for (int row : {0, 254})
        for (int c = 0; c < 6; ++c)
            QCOMPARE(shown->data(shown->index(row, c)).toString(), QString());
}

void ResultsWindowTest::firstSizeAndPlace()
{
    ResultsWindow w;
    const ui::DialogUnits units = windowUnits();
    const QSize smallest = units.toPixels(190, 126);
    const QSize first(3 * smallest.width() / 2, 2 * smallest.height());
    QCOMPARE(w.minimumSize(), smallest);
    QCOMPARE(w.size(), first);
    QCOMPARE(w.pos(), QPoint(units.toPixelsX(10), units.toPixelsY(79)));

    // The controls have followed the enlargement by their rules.
    const int dw = first.width() - smallest.width();
    const int dh = first.height() - smallest.height();
    QCOMPARE(Find<QTableView>(w, "grid")->geometry(), units.toPixels({5, 10, 181, 92}).adjusted(0, 0, dw, dh));
    QCOMPARE(Find<QProgressBar>(w, "progressBar")->geometry(), units.toPixels({5, 5, 181, 3}).adjusted(0, 0, dw, 0));
    QCOMPARE(Find<QPushButton>(w, "copyButton")->geometry(), units.toPixels({5, 108, 85, 13}).translated(0, dh));
    QCOMPARE(Find<QPushButton>(w, "hideButton")->geometry(), units.toPixels({99, 108, 87, 12}).translated(dw, dh));

    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.size(), first);
    w.resize(10, 10);
    QTRY_COMPARE(w.size(), smallest);
    QCOMPARE(Find<QPushButton>(w, "hideButton")->geometry(), units.toPixels({99, 108, 87, 12}));
}

void ResultsWindowTest::closingOnlyHidesAndNotifies_data()
{
    QTest::addColumn<CloseBy>("how");
    QTest::newRow("Hide button") << CloseBy::HideButton;
    QTest::newRow("Esc in the grid") << CloseBy::EscapeKey;
    QTest::newRow("Enter in the grid: Hide is the default") << CloseBy::EnterKey;
    QTest::newRow("reject") << CloseBy::Reject;
    QTest::newRow("close box") << CloseBy::Close;
}

void ResultsWindowTest::closingOnlyHidesAndNotifies()
{
    QFETCH(CloseBy, how);

    auto* w = new ResultsWindow;
    const QScopedPointer<ResultsWindow> cleanup(w);
    QPointer<ResultsWindow> alive(w);
    QSignalSpy hidden(w, &ResultsWindow::hiddenByItself);
    w->model().setRow(3, kRow0Cells);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QRect place = w->geometry();

    switch (how) {
    case CloseBy::HideButton:
        QTest::mouseClick(Find<QPushButton>(*w, "hideButton"), Qt::LeftButton);
        break;
    case CloseBy::EscapeKey:
        QTest::keyClick(Find<QTableView>(*w, "grid"), Qt::Key_Escape);
        break;
    case CloseBy::EnterKey:
        QTest::keyClick(Find<QTableView>(*w, "grid"), Qt::Key_Return);
        break;
    case CloseBy::Reject:
        w->reject();
        break;
    case CloseBy::Close:
        w->close();
        break;
    }

    QVERIFY(w->isHidden());
    QCOMPARE(hidden.count(), 1);
    QVERIFY(alive);
    QCoreApplication::processEvents();
    QCOMPARE(hidden.count(), 1);

    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->geometry(), place);
    QCOMPARE(w->model().rowCount(), 255);
    QCOMPARE(w->model().cellText(3, 2), QStringLiteral("4185.23"));
}

void ResultsWindowTest::columnsShareTheWidthAfterEachResize_data()
{
    QTest::addColumn<QSize>("grow");   // added to the first size; empty: maximize
    QTest::newRow("wider and taller") << QSize(215, 90);
    QTest::newRow("taller only") << QSize(0, 40);
    QTest::newRow("down to the smallest") << QSize(-1000, -1000);
    QTest::newRow("maximized") << QSize();
}

void ResultsWindowTest::columnsShareTheWidthAfterEachResize()
{
    QFETCH(QSize, grow);

    ResultsWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(columnsEqualSixth(Find<QTableView>(w, "grid")));

    // A width set the way dragging a column border sets it lasts until the
    // window's size changes.
    Find<QTableView>(w, "grid")->horizontalHeader()->resizeSection(2, 300);
    QCOMPARE(Find<QTableView>(w, "grid")->columnWidth(2), 300);

    const QSize before = Find<QTableView>(w, "grid")->size();
    if (grow.isValid())
        w.resize(w.size() + grow);
    else
        w.showMaximized();
    QTRY_VERIFY(Find<QTableView>(w, "grid")->size() != before);
    QTRY_VERIFY(columnsEqualSixth(Find<QTableView>(w, "grid")));
    QVERIFY(Find<QTableView>(w, "grid")->columnWidth(0) > 0);
}

void ResultsWindowTest::cellsCannotBeEdited()
{
    ResultsWindow w;
    w.model().setRow(0, kRow0Cells);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTableView* grid = Find<QTableView>(w, "grid");
    const QModelIndex cell = grid->model()->index(0, 2);
    grid->setFocus();
    grid->setCurrentIndex(cell);

    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClicks(grid, QStringLiteral("77"));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());

    QVERIFY(!grid->viewport()->findChild<QLineEdit*>());
    QVERIFY(!(grid->model()->flags(cell) & Qt::ItemIsEditable));
    QVERIFY(!grid->model()->setData(cell, QStringLiteral("77")));
    QCOMPARE(w.model().cellText(0, 2), QStringLiteral("4185.23"));
    QVERIFY(w.isVisible());
}

void ResultsWindowTest::tabMovesBetweenCells()
{
    ResultsWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTableView* grid = Find<QTableView>(w, "grid");
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));

    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(grid->currentIndex(), grid->model()->index(0, 1));
    QCOMPARE(QApplication::focusWidget(), grid);
    // The whole row of the current cell is the selection.
    QVERIFY(grid->selectionModel()->isRowSelected(0, {}));
}

void ResultsWindowTest::ctrlCCopiesTheSelectedRows()
{
    ResultsWindow w;
    const std::array<std::string, 6> row1 = {"1.00", "33.15", "3451.84", "3.52", "32.76", "17.56"};
    const std::array<std::string, 6> row3 = {"3.00", "29.70", "2771.07", "7.47", "29.36", "15.73"};
    w.model().setRow(0, kRow0Cells);
    w.model().setRow(1, row1);
    w.model().setRow(3, row3);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTableView* grid = Find<QTableView>(w, "grid");
    const auto click = [grid](int row, int column, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                          grid->visualRect(grid->model()->index(row, column)).center());
    };
    const auto copied = [grid] {
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        return mime ? mime->data(QStringLiteral("text/plain")) : QByteArray();
    };

    // One cell clicked: its whole row, as the highlight shows it.
    click(1, 2, Qt::NoModifier);
    QCOMPARE(copied(), QByteArray("1.00\t33.15\t3451.84\t3.52\t32.76\t17.56\n"));

    // Rows picked out of order come in the table's order.
    click(3, 4, Qt::NoModifier);
    click(0, 0, Qt::ControlModifier);
    QCOMPARE(copied(), QByteArray("0.00\t36.50\t4185.23\t0.00\t36.08\t19.33\n"
                                  "3.00\t29.70\t2771.07\t7.47\t29.36\t15.73\n"));
}

void ResultsWindowTest::enterPressesTheFocusedButton()
{
    ResultsWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QGuiApplication::clipboard()->clear();
    Find<QPushButton>(w, "copyButton")->setFocus();
    QTest::keyClick(Find<QPushButton>(w, "copyButton"), Qt::Key_Return);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime && mime->data(QStringLiteral("text/plain")).startsWith("Flarenwood -- v2.0\n"));
    QVERIFY(w.isVisible());   // "Copy to Clipboard" was pressed, not "Hide"
    Find<QTableView>(w, "grid")->setFocus();
    QVERIFY(Find<QPushButton>(w, "hideButton")->isDefault());
}

void ResultsWindowTest::columnsFitTheirLongestValue()
{
    // The mouth row of a 1 Hz horn: an area of nearly a hundred million.
    const std::array<std::string, 6> huge = {"0.00", "5474.90", "94168760.39", "0.00", "5411.71", "2900.10"};
    ResultsWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTableView* grid = Find<QTableView>(w, "grid");
    const auto fits = [grid] {
        for (int c = 0; c < 6; ++c)
            if (grid->columnWidth(c) < grid->sizeHintForIndex(grid->model()->index(0, c)).width())
                return false;
        return true;
    };

    // A row arriving while the window shows.
    w.model().setRow(0, huge);
    QVERIFY(fits());
    // The widths shared out again on a resize still leave room for it.
    w.resize(w.size() + QSize(1, 0));
    QTRY_VERIFY(grid->columnWidth(0) == grid->viewport()->width() / 6);
    QVERIFY(fits());
    QVERIFY(grid->columnWidth(2) > grid->columnWidth(0));
}

void ResultsWindowTest::opensBesideTheWindowThatShowsIt_data()
{
    // The offscreen screen is 800 x 600; the results window opens some 430
    // pixels wide.
    QTest::addColumn<QRect>("other");
    QTest::addColumn<QString>("side");   // "right", "left" or "" for no room
    QTest::newRow("room on the right") << QRect(20, 40, 250, 300) << "right";
    QTest::newRow("room on the left only") << QRect(520, 40, 250, 300) << "left";
    QTest::newRow("no room either side") << QRect(200, 40, 400, 300) << "";
}

void ResultsWindowTest::opensBesideTheWindowThatShowsIt()
{
    QFETCH(QRect, other);
    QFETCH(QString, side);

    QWidget mainWindow;
    mainWindow.setGeometry(other);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    ResultsWindow w;
    const QPoint templatePlace = w.pos();

    w.showBeside(&mainWindow);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect room = w.screen()->availableGeometry();
    const QRect mainFrame = mainWindow.frameGeometry();
    const QRect frame = w.frameGeometry();
    if (side.isEmpty()) {
        QCOMPARE(w.pos(), templatePlace);
    } else {
        QVERIFY(room.contains(frame));
        QVERIFY(!frame.intersects(mainFrame));
        QCOMPARE(frame.top(), mainFrame.top());
        QCOMPARE(frame.left() > mainFrame.left(), side == QLatin1String("right"));
    }

    // Later showings keep the place the user gave it.
    w.hide();
    w.move(30, 30);
    w.showBeside(&mainWindow);
    QCOMPARE(w.pos(), QPoint(30, 30));
}

void ResultsWindowTest::copyButtonExportsTheGrid_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QByteArray>("unitWord");
    QTest::newRow("metric") << true << QByteArray("metrics (cm)");
    QTest::newRow("inches") << false << QByteArray("inches (\")");
}

void ResultsWindowTest::copyButtonExportsTheGrid()
{
    QFETCH(bool, metric);
    QFETCH(QByteArray, unitWord);

    ResultsWindow w;
    QSignalSpy hidden(&w, &ResultsWindow::hiddenByItself);
    w.model().setUnitTitles(metric ? UnitSystem::Metric : UnitSystem::Inches);
    QGuiApplication::clipboard()->clear();

    // Works whether or not the window is shown.
    QTest::mouseClick(Find<QPushButton>(w, "copyButton"), Qt::LeftButton);

    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime);
    const QByteArray expected = "Flarenwood -- v2.0\n" + unitWord + "\nx\tr\tA\txProj\th\tb\n"
                                + QByteArray("\t\t\t\t\t\n").repeated(255);
    QCOMPARE(mime->data(QStringLiteral("text/plain")), expected);
    QCOMPARE(hidden.count(), 0);
}

QTEST_MAIN(ResultsWindowTest)
#include "results_window_test.moc"
