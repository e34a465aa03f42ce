// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/run_engine.h"
#include "geometry/profile.h"
#include "mainwindow/calculation_worker.h"
#include "mainwindow/main_window.h"
#include "results/results_window.h"
#include "results/results_model.h"
#include "ui/input_mark.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include "common/default_horn.h"
#include "common/main_window_driving.h"

#include <QtTest>

#include <memory>

using namespace flarenwood;

namespace {

// Sixty seconds in milliseconds, the longest any QTRY wait for a run may take.
constexpr int kRunTimeout = 60000;

// Joins the first six cells with single spaces. A row with no text reads as five spaces, which is
// how blank rows are recognised below.
QString rowText(const ResultsModel& model, int row)
{
    QStringList cells;
    for (int c = 0; c < 6; ++c)
        cells << model.cellText(row, c);
    return cells.join(' ');
}

// Running must be true right after the click, so a run starts at once on Calculate. The helper
// then serves events until it ends. A failed QVERIFY here returns only from this helper, not from
// the calling test.
void calculateAndWait(MainWindow& form)
{
    QTest::mouseClick(Find<QPushButton>(form, "calculateButton"), Qt::LeftButton);
    QVERIFY(form.running());
    QTRY_VERIFY_WITH_TIMEOUT(!form.running(), kRunTimeout);
}

// Returns the clipboard's text/plain bytes, or an empty array when the clipboard holds no data.
QByteArray clipboardBytes()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? data->data(QStringLiteral("text/plain")) : QByteArray();
}

// The quiet mark: the left edge of the box's frame takes the mark colour.
bool marked(QLineEdit* box)
{
    // Reads the pixel at x 0 halfway down the grabbed box and needs an exact colour match, so a
    // blended or shaded edge reads as unmarked.
    const QImage shown = box->grab().toImage();
    return QColor(shown.pixel(0, shown.height() / 2)) == QColor(ui::kInputMarkColour);
}

} // namespace

// Tests the main window from outside, through its named child widgets, its results window and the
// worker that calculates on another thread.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpState();
    void calculateDefaults_data();
    void calculateDefaults();
    void stopDuringLongRun();
    void clipboardTexts();
    void inchesRun();
    void inchesFloorIsWrittenInInches();
    void unitToggle_data();
    void unitToggle();
    void inputMarks_data();
    void inputMarks();
    void markGoesAsSoonAsTheTextReadsWhole();
    void numberOfSides_data();
    void numberOfSides();
    void typingResetsProgress();
    void resultsWindowHideUnticks();
    void tabFollowsTheReadingOrder();
    void enterInAnInput_data();
    void enterInAnInput();
    void lengthBeyondWorkingRangeIsRefused_data();
    void lengthBeyondWorkingRangeIsRefused();
    void closeDuringRun();
    void stopWhileRowsBackUp();
    void workerExceptionEndsTheRun();
    void failedRunIsReported();

private:
    // Rebuilt in init for each test, so each one starts from the start-up defaults that
    // startUpState checks.
    std::unique_ptr<MainWindow> m_form;
};

void MainWindowTest::init()
{
    m_form = std::make_unique<MainWindow>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void MainWindowTest::cleanup()
{
    m_form.reset();
}

void MainWindowTest::startUpState()
{
    MainWindow& f = *m_form;
    QCOMPARE(f.windowTitle(), QStringLiteral("Flarenwood"));
    QCOMPARE(Find<QLineEdit>(f, "frequencyBox")->text(), QStringLiteral("150"));
    QCOMPARE(Find<QLineEdit>(f, "lengthBox")->text(), QStringLiteral("100"));
    QCOMPARE(Find<QLineEdit>(f, "sidesBox")->text(), QStringLiteral("12"));
    QCOMPARE(f.sides(), 12u);
    // The floor label depends on the frequency: at 15 Hz typingResetsProgress reads "573.3cm", ten
    // times this.
    QCOMPARE(Find<QLabel>(f, "minLengthValue")->text(), QStringLiteral(" 57.3cm"));
    QVERIFY(idle(f));
    QVERIFY(Find<QCheckBox>(f, "metricCheck")->isChecked());
    QVERIFY(!Find<QCheckBox>(f, "showCalculationsCheck")->isChecked());
    QCOMPARE(Find<QProgressBar>(f, "progressBar")->value(), 0);
    QVERIFY(!f.results().isVisible());
    const ResultsModel& model = f.results().model();
    // Before any run the model already holds 255 blank rows; later tests compare against this
    // count to show that no run replaced the table.
    QCOMPARE(model.rowCount(), 255);
    QCOMPARE(rowText(model, 254), QStringLiteral("     "));
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Radius (cm)"));
    QCOMPARE(Find<QLineEdit>(f, "frequencyBox")->accessibleName(), QStringLiteral("Low freq (Hz)"));
    QVERIFY(Find<QLineEdit>(f, "apothemBox")->isReadOnly() && Find<QLineEdit>(f, "widthBox")->isReadOnly());
}

void MainWindowTest::calculateDefaults_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("expected");
    // One data row per entry of kDefaultHornRows, named by its x, so a failing station is named in
    // the output.
    for (const DefaultHornRow& row : kDefaultHornRows)
        QTest::newRow(qPrintable(QString::number(row.x))) << row.x << QString::fromLatin1(row.cells);
}

void MainWindowTest::calculateDefaults()
{
    QFETCH(int, x);
    QFETCH(QString, expected);
    MainWindow& f = *m_form;
    calculateAndWait(f);
    const ResultsModel& model = f.results().model();
    // The default 100 cm horn gives 101 rows, x 0 to 100. Both progress bars end at 100 of 100 and
    // the label names the last x.
    QCOMPARE(model.rowCount(), 101);
    QCOMPARE(rowText(model, x), expected);
    QCOMPARE(Find<QProgressBar>(f, "progressBar")->maximum(), 100);
    QCOMPARE(Find<QProgressBar>(f, "progressBar")->value(), 100);
    QCOMPARE(Find<QProgressBar>(f.results(), "progressBar")->maximum(), 100);
    QCOMPARE(Find<QProgressBar>(f.results(), "progressBar")->value(), 100);
    QCOMPARE(Find<QLabel>(f, "progressLabel")->text(), QStringLiteral("x : 100"));
    QVERIFY(idle(f));
}

void MainWindowTest::stopDuringLongRun()
{
    MainWindow& f = *m_form;
    const ResultsModel& model = f.results().model();
    setText(Find<QLineEdit>(f, "lengthBox"), QStringLiteral("20000"));
    QTest::mouseClick(Find<QPushButton>(f, "calculateButton"), Qt::LeftButton);
    // While a run is on, Calculate and the inputs are disabled and only Stop is enabled.
    QVERIFY(!Find<QPushButton>(f, "calculateButton")->isEnabled() && Find<QPushButton>(f, "stopButton")->isEnabled()
            && !Find<QLineEdit>(f, "frequencyBox")->isEnabled());
    // Waits until row 3 has arrived, so the run is well under way before events stop being served.
    QTRY_VERIFY_WITH_TIMEOUT(!model.cellText(3, 0).isEmpty(), kRunTimeout);
    // Serve no events for a while, so that rows wait in the worker's queue
    // when Stop comes: none of them may reach the table or the label.
    QThread::msleep(300);
    // Stop must leave the window idle at once, without waiting for the worker to drain.
    QTest::mouseClick(Find<QPushButton>(f, "stopButton"), Qt::LeftButton);
    QVERIFY(idle(f));
    int filled = 0;
    while (filled < model.rowCount() && !model.cellText(filled, 5).isEmpty())
        ++filled;
    const QString label = Find<QLabel>(f, "progressLabel")->text();
    QCOMPARE(label, QStringLiteral("x : %1").arg(filled - 1));
    // After 300 ms of served events, no further row or label change may show up.
    QTest::qWait(300);
    QVERIFY(model.cellText(filled, 0).isEmpty()); // nothing arrived after Stop
    QCOMPARE(Find<QLabel>(f, "progressLabel")->text(), label);

    // Stop and Calculate at once: late rows of the stopped run must not land
    // in the new table. The new run is a short horn at another frequency.
    QTest::mouseClick(Find<QPushButton>(f, "calculateButton"), Qt::LeftButton);
    // Waits for row 1 of the long run, so this Stop falls in mid-run too.
    QTRY_VERIFY_WITH_TIMEOUT(!model.cellText(1, 0).isEmpty(), kRunTimeout);
    QTest::mouseClick(Find<QPushButton>(f, "stopButton"), Qt::LeftButton);
    setText(Find<QLineEdit>(f, "lengthBox"), QStringLiteral("5"));
    setText(Find<QLineEdit>(f, "frequencyBox"), QStringLiteral("300"));
    calculateAndWait(f);
    // A 5 cm horn has six rows, x 0 to 5. Any late row from the 150 Hz run would be out of place
    // here.
    QCOMPARE(model.rowCount(), 6);
    std::vector<ResultRow> expected;
    std::atomic<bool> stop{false};
    // The expected rows come from RunCalculation called directly with the same inputs and a stop
    // flag that stays false. FormatRow in metric then turns them into cell texts, so the window's
    // table must match the core cell for cell.
    RunCalculation({MouthRadius(300.0), 5.0, 12}, [] { return AccuracyZones{}; }, stop,
                   [&](std::uint32_t, const ResultRow& row) { expected.push_back(row); });
    for (int x = 0; x <= 5; ++x) {
        QStringList cells;
        for (const auto& c : FormatRow(expected[std::size_t(x)], UnitSystem::Metric))
            cells << QString::fromStdString(c);
        QCOMPARE(rowText(model, x), cells.join(' '));
    }
    QCOMPARE(Find<QLabel>(f, "progressLabel")->text(), QStringLiteral("x : 5"));
}

void MainWindowTest::clipboardTexts()
{
    MainWindow& f = *m_form;
    QTest::mouseClick(Find<QPushButton>(f, "copyButton"), Qt::LeftButton);
    // Before any run the main copy is 1570 bytes and the results-window copy 1578. The results
    // copy starts with a longer heading line and one line of empty tab-separated cells.
    QCOMPARE(clipboardBytes().size(), 1570);
    QTest::mouseClick(Find<QPushButton>(f.results(), "copyButton"), Qt::LeftButton);
    QCOMPARE(clipboardBytes().size(), 1578);
    QVERIFY(clipboardBytes().startsWith("Flarenwood -- v2.0\nmetrics (cm)\nx\tr\tA\txProj\th\tb\n\t\t\t\t\t\n"));

    calculateAndWait(f);
    QTest::mouseClick(Find<QPushButton>(f, "copyButton"), Qt::LeftButton);
    const QByteArray text = clipboardBytes();
    const QByteArray firstFive = "Flarenwood\nmetrics (cm)\nx\tr\tA\txProj\th\tb\n"
                                 "0.00\t36.50\t4185.23\t0.00\t36.08\t19.33\n"
                                 "1.00\t33.15\t3451.84\t3.52\t32.76\t17.56\n";
    // 112 bytes is the heading (11 + 13 + 16) plus the first two rows of 36 bytes each. Here x
    // goes out as "0.00".
    QCOMPARE(text.left(112), firstFive);
    // Three heading lines plus one line for each of the 101 rows.
    QCOMPARE(text.count('\n'), 3 + 101);
}

void MainWindowTest::inchesRun()
{
    MainWindow& f = *m_form;
    QTest::mouseClick(Find<QCheckBox>(f, "metricCheck"), Qt::LeftButton);
    QVERIFY(!Find<QCheckBox>(f, "metricCheck")->isChecked());
    calculateAndWait(f);
    const ResultsModel& model = f.results().model();
    QCOMPARE(model.rowCount(), 255); // 100 inches are 254 cm
    // Row 1 is 1 cm, shown as 0.39 inches, and every other cell is in inch units too.
    QCOMPARE(rowText(model, 1), QStringLiteral("0.39 13.05 535.04 1.38 12.90 6.91"));
    QTest::mouseClick(Find<QPushButton>(f, "copyButton"), Qt::LeftButton);
    QVERIFY(clipboardBytes().startsWith("Flarenwood\ninches (\")\n"));
}

void MainWindowTest::inchesFloorIsWrittenInInches()
{
    // The box holds the length the run used, so the same click again gives
    // the same horn.
    MainWindow& f = *m_form;
    // One click unticks metric, so the length below is read in inches.
    QTest::mouseClick(Find<QCheckBox>(f, "metricCheck"), Qt::LeftButton);
    // 0.5 inches is below the 2 cm floor, so the run uses 2 cm and writes it back as 0.79 (2 /
    // 2.54 = 0.787). The table gets 3 rows, x 0 to 2 cm.
    setText(Find<QLineEdit>(f, "lengthBox"), QStringLiteral("0.5"));
    for (int click = 0; click < 2; ++click) {
        calculateAndWait(f);
        QCOMPARE(Find<QLineEdit>(f, "lengthBox")->text(), QStringLiteral("0.79"));
        QCOMPARE(f.results().model().rowCount(), 3);
        QCOMPARE(f.results().model().cellText(2, 0), QStringLiteral("0.79"));
    }
    // Back in metric, a typed 1 cm is raised to the same 2 cm floor and written back as "2".
    QTest::mouseClick(Find<QCheckBox>(f, "metricCheck"), Qt::LeftButton);
    setText(Find<QLineEdit>(f, "lengthBox"), QStringLiteral("1"));
    calculateAndWait(f);
    QCOMPARE(Find<QLineEdit>(f, "lengthBox")->text(), QStringLiteral("2"));
}

void MainWindowTest::unitToggle_data()
{
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("lengthAfter");
    QTest::addColumn<int>("rowsInInches");
    QTest::addColumn<int>("rowsBackInMetric");
    // lengthAfter is what the box shows once the unit is toggled. The two counts are the blank
    // rows laid out in inches, then again in metric.
    QTest::newRow("100") << "100" << "100" << 255 << 101;
    // 0.5 is first raised to 2 cm by the radius click, so the box already reads 0.79 when the unit
    // is toggled.
    QTest::newRow("0.5 raised to 2 cm, written in inches") << "0.5" << "0.79" << 3 << 3;
    // 50800 cm: only the 25871 rows of the working range at 150 Hz.
    QTest::newRow("20000 beyond the range in inches") << "20000" << "20000" << 25871 << 20001;
}

void MainWindowTest::unitToggle()
{
    QFETCH(QString, length);
    QFETCH(QString, lengthAfter);
    QFETCH(int, rowsInInches);
    QFETCH(int, rowsBackInMetric);
    MainWindow& f = *m_form;
    setText(Find<QLineEdit>(f, "lengthBox"), length);
    setText(Find<QLineEdit>(f, "xBox"), QStringLiteral("1"));
    // The calculator is filled first, so the toggle below has something to clear.
    QTest::mouseClick(Find<QPushButton>(f, "radiusFromXButton"), Qt::LeftButton);
    QVERIFY(!Find<QLineEdit>(f, "radiusBox")->text().isEmpty());

    // Switching units clears the calculator boxes and both progress bars. The model is relaid as
    // blank rows for the same length in the new unit, with inch headers.
    QTest::mouseClick(Find<QCheckBox>(f, "metricCheck"), Qt::LeftButton);
    QCOMPARE(f.units(), UnitSystem::Inches);
    QCOMPARE(Find<QLineEdit>(f, "lengthBox")->text(), lengthAfter);
    QCOMPARE(Find<QLabel>(f, "lengthLabel")->text(), QStringLiteral("Length (\")"));
    QCOMPARE(Find<QLabel>(f, "minLengthValue")->text(), QStringLiteral("22.57\""));
    for (const char* box : {"xBox", "radiusBox", "apothemBox", "widthBox"})
        QVERIFY(Find<QLineEdit>(f, box)->text().isEmpty());
    QCOMPARE(Find<QProgressBar>(f, "progressBar")->value(), 0);
    QCOMPARE(Find<QProgressBar>(f.results(), "progressBar")->value(), 0);
    const ResultsModel& model = f.results().model();
    QCOMPARE(model.rowCount(), rowsInInches);
    QCOMPARE(rowText(model, 0), QStringLiteral("     "));
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Radius (\")"));
    QCOMPARE(f.results().model().units(), UnitSystem::Inches);

    QTest::mouseClick(Find<QCheckBox>(f, "metricCheck"), Qt::LeftButton);
    QCOMPARE(model.rowCount(), rowsBackInMetric);
    QCOMPARE(Find<QLabel>(f, "lengthLabel")->text(), QStringLiteral("Length (cm)"));
    QCOMPARE(Find<QLabel>(f, "minLengthValue")->text(), QStringLiteral(" 57.3cm"));
    QCOMPARE(f.results().model().units(), UnitSystem::Metric);
}

void MainWindowTest::inputMarks_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("note");
    // Each row is a text that the box reads other than as written, with the note it must show.
    // "-3" gives 4294967293, that is 2^32 - 3.
    QTest::newRow("frequency with a comma") << "frequencyBox" << "12,5" << "read as 12 Hz";
    QTest::newRow("frequency empty") << "frequencyBox" << "" << "taken as 1 Hz";
    QTest::newRow("length with its unit") << "lengthBox" << "100 cm" << "read as 100 cm";
    QTest::newRow("sides negative") << "sidesBox" << "-3" << "taken as 4294967293 sides";
    QTest::newRow("calculator x with its unit") << "xBox" << "5 cm" << "read as 5 cm";
    QTest::newRow("calculator r with letters") << "radiusBox" << "r=30" << "read as 0 cm";
}

void MainWindowTest::inputMarks()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, note);
    MainWindow& f = *m_form;
    auto* input = f.findChild<QLineEdit*>(box);
    const QString ownTip = input->toolTip();
    // Nothing is marked before typing; the default texts read whole.
    QVERIFY(!marked(input));
    setText(input, typed);
    QVERIFY(marked(input));
    // The same note goes to the tool tip and to the accessible description, so screen readers get
    // it too.
    QCOMPARE(input->toolTip(), note);
    QCOMPARE(input->accessibleDescription(), note);
    QVERIFY(!f.findChild<QMessageBox*>());   // quiet: nothing to dismiss
    QCOMPARE(input->text(), typed);          // and the text is left as typed

    // A clean value removes the mark and brings back the tool tip the box had at the start.
    setText(input, QStringLiteral("30"));
    QVERIFY(!marked(input));
    QCOMPARE(input->toolTip(), ownTip);
}

void MainWindowTest::markGoesAsSoonAsTheTextReadsWhole()
{
    MainWindow& f = *m_form;
    Find<QLineEdit>(f, "frequencyBox")->clear();
    // Typed key by key: "1" and "12" read whole, while "12," and "12,5" are read as 12 and stay
    // marked.
    const QList<QPair<QString, bool>> steps = {{"1", false}, {"12", false}, {"12,", true}, {"12,5", true}};
    for (const auto& [text, mark] : steps) {
        QTest::keyClick(Find<QLineEdit>(f, "frequencyBox"), text.back().toLatin1());
        QCOMPARE(Find<QLineEdit>(f, "frequencyBox")->text(), text);
        QCOMPARE(marked(Find<QLineEdit>(f, "frequencyBox")), mark);
    }
    QCOMPARE(Find<QLineEdit>(f, "frequencyBox")->toolTip(), QStringLiteral("read as 12 Hz"));
    // One Backspace leaves "12,", which is still marked; the second leaves "12", which clears the
    // mark and brings back the box's own tip.
    QTest::keyClick(Find<QLineEdit>(f, "frequencyBox"), Qt::Key_Backspace);
    QVERIFY(marked(Find<QLineEdit>(f, "frequencyBox")));
    QTest::keyClick(Find<QLineEdit>(f, "frequencyBox"), Qt::Key_Backspace);
    QVERIFY(!marked(Find<QLineEdit>(f, "frequencyBox")));
    QCOMPARE(Find<QLineEdit>(f, "frequencyBox")->toolTip(), QStringLiteral("Influences mouth size"));

    // A length is noted in the unit it is read in: 1 cm is below the floor,
    // 1 inch is not.
    setText(Find<QLineEdit>(f, "lengthBox"), QStringLiteral("1"));
    // 1 cm is below the 2 cm floor, so the note names the raised value.
    QCOMPARE(Find<QLineEdit>(f, "lengthBox")->toolTip(), QStringLiteral("taken as 2 cm"));
    QTest::mouseClick(Find<QCheckBox>(f, "metricCheck"), Qt::LeftButton);
    QCOMPARE(Find<QLineEdit>(f, "lengthBox")->text(), QStringLiteral("1"));
    QVERIFY(!marked(Find<QLineEdit>(f, "lengthBox")));
}

void MainWindowTest::numberOfSides_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<uint>("sides");
    // The reading rule itself is tabled with the core; these prove the box
    // is read through it, both where 0 becomes 1 and where -3 wraps.
    QTest::newRow("0") << "0" << 1u;
    // -3 wraps round 2^32: 4294967296 - 3 = 4294967293.
    QTest::newRow("-3") << "-3" << 4294967293u;
}

void MainWindowTest::numberOfSides()
{
    QFETCH(QString, typed);
    QFETCH(uint, sides);
    setText(Find<QLineEdit>(*m_form, "sidesBox"), typed);
    QCOMPARE(m_form->sides(), sides);
}

void MainWindowTest::typingResetsProgress()
{
    MainWindow& f = *m_form;
    // 3 cm gives a short run whose bar ends at 3.
    setText(Find<QLineEdit>(f, "lengthBox"), QStringLiteral("3"));
    calculateAndWait(f);
    QCOMPARE(Find<QProgressBar>(f, "progressBar")->value(), 3);
    // Keys that change no text leave the display as it is.
    f.activateWindow();
    // Key clicks need an active window with real focus, or Tab would not move between boxes.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    Find<QLineEdit>(f, "lengthBox")->setFocus();
    // Ctrl+A, Tab and End each leave every text unchanged.
    QTest::keyClick(Find<QLineEdit>(f, "lengthBox"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Find<QLineEdit>(f, "lengthBox"), Qt::Key_Tab);
    QTest::keyClick(Find<QLineEdit>(f, "frequencyBox"), Qt::Key_End);
    QCOMPARE(Find<QProgressBar>(f, "progressBar")->value(), 3);
    QCOMPARE(Find<QLabel>(f, "progressLabel")->text(), QStringLiteral("x : 3"));
    // Backspace takes the last 0 off 150, giving "15". This real edit clears the main bar and
    // label, and the floor is worked out again for 15 Hz.
    QTest::keyClick(Find<QLineEdit>(f, "frequencyBox"), Qt::Key_Backspace);
    QCOMPARE(Find<QProgressBar>(f, "progressBar")->value(), 0);
    QCOMPARE(Find<QLabel>(f, "progressLabel")->text(), QStringLiteral("x : "));
    QCOMPARE(Find<QLineEdit>(f, "frequencyBox")->text(), QStringLiteral("15"));
    QCOMPARE(Find<QLabel>(f, "minLengthValue")->text(), QStringLiteral("573.3cm"));
    QCOMPARE(Find<QProgressBar>(f.results(), "progressBar")->value(), 3); // the results window keeps its bar
    // A letter is taken into the text as typed, not refused.
    QTest::keyClicks(Find<QLineEdit>(f, "frequencyBox"), QStringLiteral("x"));
    QCOMPARE(Find<QLineEdit>(f, "frequencyBox")->text(), QStringLiteral("15x"));
}

void MainWindowTest::resultsWindowHideUnticks()
{
    MainWindow& f = *m_form;
    ResultsWindow& results = f.results();
    // Ticking the box shows the results window; the window's Hide button and its close both untick
    // it again.
    QTest::mouseClick(Find<QCheckBox>(f, "showCalculationsCheck"), Qt::LeftButton);
    QVERIFY(results.isVisible());
    QTest::mouseClick(Find<QPushButton>(results, "hideButton"), Qt::LeftButton);
    QVERIFY(!results.isVisible());
    // QTRY_VERIFY gives the untick time to arrive through the event loop.
    QTRY_VERIFY(!Find<QCheckBox>(f, "showCalculationsCheck")->isChecked());

    QTest::mouseClick(Find<QCheckBox>(f, "showCalculationsCheck"), Qt::LeftButton);
    QVERIFY(results.isVisible());
    results.close();
    QVERIFY(!results.isVisible());
    QTRY_VERIFY(!Find<QCheckBox>(f, "showCalculationsCheck")->isChecked());
    QCOMPARE(results.model().rowCount(), 255); // hiding loses nothing

    // Two clicks show the window and hide it again through the check box itself.
    QTest::mouseClick(Find<QCheckBox>(f, "showCalculationsCheck"), Qt::LeftButton);
    QTest::mouseClick(Find<QCheckBox>(f, "showCalculationsCheck"), Qt::LeftButton);
    QVERIFY(!results.isVisible());
}

void MainWindowTest::tabFollowsTheReadingOrder()
{
    // A user types the frequency, Tab, the length, Tab, the sides, Tab, and
    // Space runs; then on through the window as it reads.
    MainWindow& f = *m_form;
    // The window must be active before focus and Tab keys take effect.
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    Find<QLineEdit>(f, "frequencyBox")->setFocus();
    QStringList visited;
    // 18 Tabs take focus round the whole cycle and back to frequencyBox, the last entry expected.
    for (int i = 0; i < 18; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        QVERIFY(w);
        visited << w->objectName();
    }
    // "Stop" is skipped while it is disabled.
    QCOMPARE(visited, QStringList({"lengthBox", "sidesBox", "calculateButton", "accuracyRuler", "metricCheck", "copyButton", "picturesButton",
                                   "showCalculationsCheck", "commentsButton", "infoButton", "xBox", "radiusBox", "apothemBox", "xFromRadiusButton", "radiusFromXButton",
                                   "widthBox", "termsButton", "frequencyBox"}));

    // Typed as a user would: the length lands in the length box.
    Find<QLineEdit>(f, "frequencyBox")->setFocus();
    // Ctrl+A selects all, so the typed "80" replaces the default 150 rather than being added to
    // it.
    QTest::keyClick(Find<QLineEdit>(f, "frequencyBox"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("80"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // After Tab, focus is in lengthBox; selecting all again makes "120" replace 100.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("120"));
    QCOMPARE(Find<QLineEdit>(f, "frequencyBox")->text(), QStringLiteral("80"));
    QCOMPARE(Find<QLineEdit>(f, "lengthBox")->text(), QStringLiteral("120"));

    // The ruler, reached by Tab, moves by the arrow keys like by the mouse.
    QHeaderView* ruler = Find<QHeaderView>(f, "accuracyRuler");
    // The ruler takes focus here so its key handling gets the arrows.
    ruler->setFocus();
    const int high = ruler->sectionSize(0), medium = ruler->sectionSize(1);
    const AccuracyZones before = f.zones();
    // Right moves the first divider: the high section grows and highEnd follows at once.
    QTest::keyClick(ruler, Qt::Key_Right);
    QVERIFY(ruler->sectionSize(0) > high);
    QVERIFY(f.zones().highEnd > before.highEnd);
    // Shift+Left must leave the medium section narrower than it was before both keys.
    QTest::keyClick(ruler, Qt::Key_Left, Qt::ShiftModifier);
    QVERIFY(ruler->sectionSize(1) < medium);
}

void MainWindowTest::enterInAnInput_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("calculates");
    // Return in one of the three horn inputs starts a run; in a calculator box it converts into
    // the opposite box instead.
    QTest::addColumn<QString>("converted");   // the calculator box that shows a result
    QTest::newRow("frequency") << "frequencyBox" << true << "";
    QTest::newRow("length") << "lengthBox" << true << "";
    QTest::newRow("sides") << "sidesBox" << true << "";
    QTest::newRow("calculator x") << "xBox" << false << "radiusBox";
    QTest::newRow("calculator r") << "radiusBox" << false << "xBox";
}

void MainWindowTest::enterInAnInput()
{
    QFETCH(QString, box);
    QFETCH(bool, calculates);
    QFETCH(QString, converted);
    MainWindow& f = *m_form;
    // 3 cm keeps the run short. x 1 and r 30 give the results the calculator test knows: 33.147473
    // and 2.822370.
    setText(Find<QLineEdit>(f, "lengthBox"), QStringLiteral("3"));
    setText(Find<QLineEdit>(f, "xBox"), QStringLiteral("1"));
    setText(Find<QLineEdit>(f, "radiusBox"), QStringLiteral("30"));
    auto* input = f.findChild<QLineEdit*>(box);
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(f.running(), calculates);
    if (calculates) {
        QTRY_VERIFY_WITH_TIMEOUT(!f.running(), kRunTimeout);
        QCOMPARE(f.results().model().cellText(3, 0), QStringLiteral("3.00"));
        for (QLineEdit* result : {Find<QLineEdit>(f, "apothemBox"), Find<QLineEdit>(f, "widthBox")})
            QVERIFY(result->text().isEmpty());
    } else {
        // 255 blank rows are still there, so no run replaced the start-up table.
        QCOMPARE(f.results().model().rowCount(), 255);   // no run
        QCOMPARE(f.findChild<QLineEdit*>(converted)->text(),
                 box == QLatin1String("xBox") ? QStringLiteral("33.147473") : QStringLiteral("2.822370"));
    }
}

void MainWindowTest::lengthBeyondWorkingRangeIsRefused_data()
{
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("message");
    QTest::newRow("1e9 cm") << "150" << "1e9"
                            << "The length of 1e+09 cm is beyond the working range of the tractrix profile at this "
                               "frequency (about 25870 cm).\n\nPlease enter a shorter length.";
    // "1e999" overflows to the largest double, which the message shows as 1.79769e+308.
    QTest::newRow("largest length") << "150" << "1e999"
                                    << "The length of 1.79769e+308 cm is beyond the working range of the tractrix "
                                       "profile at this frequency (about 25870 cm).\n\nPlease enter a shorter length.";
    // At this frequency the refusal names the frequency, not the length.
    QTest::newRow("no length helps") << "99999999" << "100"
                                     << "A frequency of 99999999 Hz gives no tractrix profile that can be calculated, "
                                        "whatever the length.\n\nPlease enter a lower frequency.";
}

void MainWindowTest::lengthBeyondWorkingRangeIsRefused()
{
    QFETCH(QString, frequency);
    QFETCH(QString, length);
    QFETCH(QString, message);
    MainWindow& f = *m_form;
    setText(Find<QLineEdit>(f, "frequencyBox"), frequency);
    setText(Find<QLineEdit>(f, "lengthBox"), length);
    QTest::mouseClick(Find<QPushButton>(f, "calculateButton"), Qt::LeftButton);
    // The refusal comes before any run starts: the window stays idle and the table is not emptied.
    QVERIFY(!f.running());
    QVERIFY(idle(f));
    QCOMPARE(f.results().model().rowCount(), 255); // nothing was emptied
    auto* box = f.findChild<QMessageBox*>();
    QVERIFY(box);
    // The message box is found as a child of the window, and accepting it closes it so the next
    // test starts clean.
    QCOMPARE(box->text(), message);
    box->accept();
}

void MainWindowTest::closeDuringRun()
{
    // Closing during a run ends the run there and then: the rows still on
    // their way never reach the table, although the window stays on screen
    // in the test and its events are served.
    MainWindow& f = *m_form;
    // 20000 cm at 150 Hz makes a run long enough to still be going when the window closes.
    const ResultsModel& model = f.results().model();
    setText(Find<QLineEdit>(f, "lengthBox"), QStringLiteral("20000"));
    QTest::mouseClick(Find<QPushButton>(f, "calculateButton"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!model.cellText(1, 0).isEmpty(), kRunTimeout);
    QThread::msleep(300); // rows queue up behind the close
    // close() must be accepted, and the run must have ended by the time it returns.
    QVERIFY(f.close());
    QVERIFY(!f.running());
    int filled = 0;
    // Counts the rows filled at the moment of closing; after 300 ms more of served events, neither
    // the next row nor the label may change.
    while (filled < model.rowCount() && !model.cellText(filled, 0).isEmpty())
        ++filled;
    const QString label = Find<QLabel>(f, "progressLabel")->text();
    QTest::qWait(300);
    QVERIFY(model.cellText(filled, 0).isEmpty());
    QCOMPARE(Find<QLabel>(f, "progressLabel")->text(), label);
    m_form.reset(); // the worker is gone before the window
}

void MainWindowTest::stopWhileRowsBackUp()
{
    // A fast run (1 Hz, every centimetre at the coarse step) while the
    // window takes none of its rows: the worker must wait for room instead
    // of piling up rows without end. After Stop the window drains what was
    // queued, and that can never be more than the queue holds.
    MainWindow& f = *m_form;
    // The worker is a child object of the window, so the spy below can watch its signals.
    auto* worker = f.findChild<CalculationWorker*>();
    QVERIFY(worker);
    // Both sections at 0 make all of the ruler the low zone, as mediumEnd 0.0 confirms.
    Find<QHeaderView>(f, "accuracyRuler")->resizeSection(0, 0);
    Find<QHeaderView>(f, "accuracyRuler")->resizeSection(1, 0);
    QCOMPARE(f.zones().mediumEnd, 0.0);
    setText(Find<QLineEdit>(f, "frequencyBox"), QStringLiteral("1"));
    setText(Find<QLineEdit>(f, "lengthBox"), QStringLiteral("1000000"));
    // Counts each rowReady the worker emits, whether or not the window takes the row.
    QSignalSpy rows(worker, &CalculationWorker::rowReady);
    QTest::mouseClick(Find<QPushButton>(f, "calculateButton"), Qt::LeftButton);
    QThread::msleep(500); // no events served: the rows back up
    // No rowReady is emitted while the main thread serves no events.
    QCOMPARE(rows.count(), 0);
    QTest::mouseClick(Find<QPushButton>(f, "stopButton"), Qt::LeftButton);
    // Stop ends the run at once, even with rows waiting.
    QVERIFY(!f.running());
    QTest::qWait(500);
    // After Stop the waiting rows come out, at least one and at most kMaxPending, so the worker
    // has bounded what it held.
    QVERIFY2(rows.count() > 0 && rows.count() <= int(CalculationWorker::kMaxPending),
             qPrintable(QString::number(rows.count())));
    // The drained rows belong to the stopped run, so none of them is written into the table.
    QCOMPARE(f.results().model().cellText(0, 0), QString()); // dropped by their run

    // Closing while they back up ends the run at once as well.
    QTest::mouseClick(Find<QPushButton>(f, "calculateButton"), Qt::LeftButton);
    // The rows are given 200 ms to back up again before the close.
    QThread::msleep(200);
    QVERIFY(f.close());
    QVERIFY(!f.running());
}

void MainWindowTest::workerExceptionEndsTheRun()
{
    // The zones source is called on the run's thread, after each row: its
    // exception must end the run there, not the program.
    CalculationWorker worker;
    // This worker has no window, so its rows and its end are seen only through these spies.
    QSignalSpy rows(&worker, &CalculationWorker::rowReady);
    QSignalSpy ended(&worker, &CalculationWorker::runEnded);
    int reads = 0; // touched by the run's thread only
    // start returns the id that runEnded carries, which tells this run's end from that of the
    // next.
    const quint64 run = worker.start({MouthRadius(150.0), 100.0, 12}, UnitSystem::Metric, [&reads] {
        if (++reads == 3)
            throw std::runtime_error("zones gone");
        return AccuracyZones{};
    });
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, kRunTimeout);
    QCOMPARE(ended[0][0].value<quint64>(), run);
    // The run ends as Failed, and the exception's message is passed on as the third argument.
    QCOMPARE(ended[0][1].toInt(), int(RunOutcome::Failed));
    QCOMPARE(ended[0][2].toString(), QStringLiteral("zones gone"));
    QCOMPARE(rows.count(), 3); // rows 0 to 2; the third reading follows row 2

    // Nothing else is lost: the worker takes the next run as usual.
    const quint64 next = worker.start({MouthRadius(150.0), 3.0, 12}, UnitSystem::Metric, [] { return AccuracyZones{}; });
    // The second start gets a new id, and the run completes normally.
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 2, kRunTimeout);
    QCOMPARE(ended[1][0].value<quint64>(), next);
    QCOMPARE(ended[1][1].toInt(), int(RunOutcome::Completed));
    // 3 cm gives 4 rows, x 0 to 3, on top of the 3 rows of the failed run.
    QCOMPARE(rows.count(), 3 + 4);
}

// The window must end a failed run quietly: keep its rows, report the error in a message box and
// never emit calculationFinished.
void MainWindowTest::failedRunIsReported()
{
    MainWindow& f = *m_form;
    auto* worker = f.findChild<CalculationWorker*>();
    QVERIFY(worker);
    QSignalSpy rows(worker, &CalculationWorker::rowReady);
    QSignalSpy finished(&f, &MainWindow::calculationFinished);
    setText(Find<QLineEdit>(f, "lengthBox"), QStringLiteral("20000"));
    QTest::mouseClick(Find<QPushButton>(f, "calculateButton"), Qt::LeftButton);
    // Waits until a row has reached the table, so there are kept rows to check after the failure.
    QTRY_VERIFY_WITH_TIMEOUT(rows.count() > 0 && !f.results().model().cellText(0, 0).isEmpty(), kRunTimeout);
    // The run's thread ends as one whose run threw does.
    worker->stop();
    // The run id is taken from the first rowReady's first argument, so the hand-made runEnded
    // names the run in progress and is not dropped as a stale one.
    emit worker->runEnded(rows[0][0].value<quint64>(), int(RunOutcome::Failed), QStringLiteral("zones gone"));
    QVERIFY(!f.running());
    QVERIFY(idle(f));
    // calculationFinished is never emitted for a failed run.
    QCOMPARE(finished.count(), 0);
    // The rows already shown are kept; row 0 still reads x 0.00.
    QCOMPARE(f.results().model().cellText(0, 0), QStringLiteral("0.00"));
    auto* box = f.findChild<QMessageBox*>();
    QVERIFY(box);
    // The message quotes the worker's text and says that the rows calculated so far are kept.
    QCOMPARE(box->text(), QStringLiteral("The calculation stopped before its last row because of an error: zones gone."
                                         "\n\nThe rows calculated so far are kept."));
    box->accept();
}

// QTEST_MAIN makes the application object these widget tests need.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
