// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/accuracy_ruler.h"
#include "mainwindow/main_window.h"

#include "common/ink.h"
#include "common/main_window_driving.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace flarenwood;

// Drives a real MainWindow for the x and radius calculator, and tests the accuracy ruler both
// through its pure width rules and inside the window.
class CalculatorRulerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void calculator_data();
    void calculator();
    void calculatorRoundTrip();
    void longResultsShowFromTheirFirstDigit();

    void rulerRules_data();
    void rulerRules();
    void rulerInWindow();
    void rulerCaptionsShowWhole();

private:
    // Owned by the fixture and rebuilt in init for every test, so no typed text, unit or ruler
    // change carries over from one test to the next.
    std::unique_ptr<MainWindow> m_form;
};

void CalculatorRulerTest::init()
{
    m_form = std::make_unique<MainWindow>();
    m_form->show();
    // Waiting for exposure means widths, font metrics and grabs in the tests below come from a
    // laid-out window.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void CalculatorRulerTest::cleanup()
{
    m_form.reset();
}

// An empty x gives the same radius, 36.50, as x 0 in the results table. Negative x or r leaves all
// three outputs empty. With one side the radius is still worked out, but h and b stay empty.
void CalculatorRulerTest::calculator_data()
{
    QTest::addColumn<bool>("fromX");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sides");
    QTest::addColumn<bool>("inches");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("b");
    QTest::newRow("x = 1") << true << "1" << "12" << false << "33.147473" << "32.764875" << "17.558643";
    QTest::newRow("x = 0,5") << true << "0,5" << "12" << false << "34.365038" << "33.968387" << "18.203603";
    QTest::newRow("x empty") << true << "" << "12" << false << "36.499311" << "36.078025" << "19.334155";
    QTest::newRow("r = 30") << false << "30" << "12" << false << "2.822370" << "29.653731" << "15.891386";
    QTest::newRow("inches x = 1") << true << "1" << "12" << true << "11.974951" << "11.836732" << "6.343286";
    QTest::newRow("negative x") << true << "-1" << "12" << false << "" << "" << "";
    QTest::newRow("negative r") << false << "-5" << "12" << false << "" << "" << "";
    QTest::newRow("one side") << true << "1" << "1" << false << "33.147473" << "" << "";
}

void CalculatorRulerTest::calculator()
{
    QFETCH(bool, fromX);
    QFETCH(QString, typed);
    QFETCH(QString, sides);
    QFETCH(bool, inches);
    QFETCH(QString, value);
    QFETCH(QString, h);
    QFETCH(QString, b);
    MainWindow& f = *m_form;
    // Sides are set before the calculator button is clicked, since h and b depend on them.
    setText(Find<QLineEdit>(f, "sidesBox"), sides);
    // metricCheck starts ticked, so one click switches the window to inches.
    if (inches)
        QTest::mouseClick(Find<QCheckBox>(f, "metricCheck"), Qt::LeftButton);
    QLineEdit* in = fromX ? Find<QLineEdit>(f, "xBox") : Find<QLineEdit>(f, "radiusBox");
    QLineEdit* out = fromX ? Find<QLineEdit>(f, "radiusBox") : Find<QLineEdit>(f, "xBox");
    setText(in, typed);
    QTest::mouseClick(Find<QPushButton>(f, fromX ? "radiusFromXButton" : "xFromRadiusButton"), Qt::LeftButton);
    QCOMPARE(out->text(), value);
    QCOMPARE(Find<QLineEdit>(f, "apothemBox")->text(), h);
    QCOMPARE(Find<QLineEdit>(f, "widthBox")->text(), b);
    // The calculator writes only into the opposite box and the h and b boxes, never back into the
    // box that was typed in.
    QCOMPARE(in->text(), typed); // the typed text stays as it was
}

// The radius 30 is turned into x and then back. r reads 30.000000 again, but b ends in 7 here and
// in 6 in the "r = 30" row of calculator_data, so the two paths may differ in the last shown
// digit.
void CalculatorRulerTest::calculatorRoundTrip()
{
    MainWindow& f = *m_form;
    setText(Find<QLineEdit>(f, "radiusBox"), QStringLiteral("30"));
    QTest::mouseClick(Find<QPushButton>(f, "xFromRadiusButton"), Qt::LeftButton);
    QCOMPARE(Find<QLineEdit>(f, "xBox")->text(), QStringLiteral("2.822370"));
    QTest::mouseClick(Find<QPushButton>(f, "radiusFromXButton"), Qt::LeftButton);
    QCOMPARE(Find<QLineEdit>(f, "radiusBox")->text(), QStringLiteral("30.000000"));
    QCOMPARE(Find<QLineEdit>(f, "apothemBox")->text(), QStringLiteral("29.653731"));
    QCOMPARE(Find<QLineEdit>(f, "widthBox")->text(), QStringLiteral("15.891387"));
}

// At 1 Hz and x 100 the apothem needs more width than its box has.
void CalculatorRulerTest::longResultsShowFromTheirFirstDigit()
{
    MainWindow& f = *m_form;
    setText(Find<QLineEdit>(f, "frequencyBox"), QStringLiteral("1"));
    setText(Find<QLineEdit>(f, "xBox"), QStringLiteral("100"));
    QTest::mouseClick(Find<QPushButton>(f, "radiusFromXButton"), Qt::LeftButton);
    QCOMPARE(Find<QLineEdit>(f, "apothemBox")->text(), QStringLiteral("5029.825944"));
    // Wider than its box: what shows starts at the cursor.
    const QLineEdit* apothem = Find<QLineEdit>(f, "apothemBox");
    // This check makes sure the text really overflows; otherwise a cursor at 0 would prove
    // nothing.
    QVERIFY(apothem->fontMetrics().horizontalAdvance(apothem->text()) > apothem->width());
    for (const char* box : {"radiusBox", "apothemBox", "widthBox"})
        QCOMPARE(Find<QLineEdit>(f, box)->cursorPosition(), 0);
}

void CalculatorRulerTest::rulerRules_data()
{
    // A ruler 200 pixels wide, laid out as 20, 50, 130.
    QTest::addColumn<int>("high");
    // highEnd and mediumEnd are divider positions as fractions of 200. Dragging the first divider
    // to 60 gives 60/200 = 0.3 and (60+50)/200 = 0.55.
    QTest::addColumn<int>("medium");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<double>("highEnd");
    QTest::addColumn<double>("mediumEnd");
    QTest::newRow("first divider to 60") << 60 << 50 << QList<int>{60, 50, 90} << 0.3 << 0.55;
    QTest::newRow("first divider to 0") << 0 << 50 << QList<int>{0, 50, 150} << 0.0 << 0.25;
    // 250 is clamped to the full 200, which leaves medium and low at 0 and both ends at 1.0.
    QTest::newRow("first divider past the end") << 250 << 50 << QList<int>{200, 0, 0} << 1.0 << 1.0;
    // The second divider at 230 lies 210 past the first, but medium is clamped to 200 - 20 = 180,
    // so low is 0 and mediumEnd 1.0.
    QTest::newRow("second divider to 230") << 20 << 210 << QList<int>{20, 180, 0} << 0.1 << 1.0;
    // Sizes equal to the start layout change nothing: 20/200 = 0.1 and 70/200 = 0.35.
    QTest::newRow("Low edge snaps back") << 20 << 50 << QList<int>{20, 50, 130} << 0.1 << 0.35;
}

void CalculatorRulerTest::rulerRules()
{
    QFETCH(int, high);
    QFETCH(int, medium);
    QFETCH(QList<int>, widths);
    QFETCH(double, highEnd);
    QFETCH(double, mediumEnd);
    // Default zones on 200 pixels give 20, 50, 130, that is 0.1 and 0.25 of the width with the
    // rest to low.
    const RulerWidths initial = InitialRulerWidths(200, AccuracyZones{});
    QCOMPARE(QList<int>({initial.high, initial.medium, initial.low}), QList<int>({20, 50, 130}));
    // ApplyRulerChange takes the whole width and the wished sizes of the high and medium sections,
    // and returns both the clamped widths and the new zones.
    const RulerChange c = ApplyRulerChange(200, high, medium, AccuracyZones{});
    QCOMPARE(QList<int>({c.widths.high, c.widths.medium, c.widths.low}), widths);
    QCOMPARE(c.zones.highEnd, highEnd);
    QCOMPARE(c.zones.mediumEnd, mediumEnd);
}

void CalculatorRulerTest::rulerInWindow()
{
    MainWindow& f = *m_form;
    QHeaderView* ruler = Find<QHeaderView>(f, "accuracyRuler");
    const int w = ruler->width();
    QCOMPARE(ruler->count(), 3);
    // Sections are int(fraction * width), and the low section takes what is left, so the three
    // always add up to w.
    QCOMPARE(ruler->sectionSize(0), int(0.1 * w));
    QCOMPARE(ruler->sectionSize(1), int(0.25 * w));
    QCOMPARE(ruler->sectionSize(0) + ruler->sectionSize(1) + ruler->sectionSize(2), w);
    QCOMPARE(f.zones().highEnd, 0.1); // untouched until the first change
    QCOMPARE(f.zones().mediumEnd, 0.25);

    // A drag ends in the same resize of a section as the program makes.
    ruler->resizeSection(0, w + 50);
    // A section set wider than the ruler is clamped to w, the same as the "past the end" row of
    // rulerRules.
    QCOMPARE(ruler->sectionSize(0), w);
    QCOMPARE(ruler->sectionSize(1), 0);
    QCOMPARE(ruler->sectionSize(2), 0);
    QCOMPARE(f.zones().highEnd, 1.0);
    QCOMPARE(f.zones().mediumEnd, 1.0);

    // Medium is already 0 after the clamp above, so a high of 0 hands the whole width to low and
    // puts both ends at 0.0.
    ruler->resizeSection(0, 0);
    QCOMPARE(ruler->sectionSize(2), w);
    QCOMPARE(f.zones().highEnd, 0.0);
    QCOMPARE(f.zones().mediumEnd, 0.0);
}

void CalculatorRulerTest::rulerCaptionsShowWhole()
{
    QHeaderView* ruler = Find<QHeaderView>(*m_form, "accuracyRuler");
    // The grab is in device pixels, so section sizes are scaled by devicePixelRatio before they
    // are used on the image.
    const QImage shown = ruler->grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    // "High", inside the dividers of its section.
    const QRect high(1, 0, static_cast<int>(ruler->sectionSize(0) * ratio) - 2, shown.height());
    // The ink height found in the first section must equal FreeInkHeight for the same word, font
    // and ratio, so no part of the caption may be cut off.
    QCOMPARE(InkHeight(shown, high), FreeInkHeight(QStringLiteral("High"), ruler->font(), ratio));
}

// QTEST_MAIN makes the application object these widget tests need.
QTEST_MAIN(CalculatorRulerTest)
#include "calculator_ruler_test.moc"
