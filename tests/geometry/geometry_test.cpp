// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/export_text.h"
#include "geometry/input_reading.h"
#include "geometry/number_text.h"
#include "geometry/point_calculator.h"
#include "geometry/profile.h"
#include "geometry/section.h"
#include "geometry/units.h"
#include "geometry/wall_length.h"

#include <QtTest>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <limits>

using namespace flarenwood;

Q_DECLARE_METATYPE(flarenwood::UnitSystem)

namespace {
const double kDefaultA = MouthRadius(150.0);

QString six(double v) { return QString::fromStdString(FormatFixed(v, 6)); }
QString six(const std::optional<double>& v) { return v ? six(*v) : QStringLiteral("<none>"); }
} // namespace

class GeometryTest : public QObject {
    Q_OBJECT

private slots:
    void lengthFloorReadsBack_data();
    void lengthFloorReadsBack();
    void initTestCase();

    void mouthRadius_data();
    void mouthRadius();
    void tractrixX();
    void radiusAtX_data();
    void radiusAtX();
    void radiusRoundTrip();
    void radiusWithoutValue_data();
    void radiusWithoutValue();
    void workingRangeEnd_data();
    void workingRangeEnd();

    void section_data();
    void section();
    void degenerateSections();

    void accuracyStep_data();
    void accuracyStep();
    void wallLengthFirstCentimetre_data();
    void wallLengthFirstCentimetre();
    void wallLengthRefusesBadSteps();

    void readNumber_data();
    void readNumber();
    void inputNotes_data();
    void inputNotes();
    void boxRules_data();
    void boxRules();
    void readWholeNumber_data();
    void readWholeNumber();
    void sidesFromText_data();
    void sidesFromText();

    void formats_data();
    void formats();
    void lengthTexts_data();
    void lengthTexts();
    void minimumLength_data();
    void minimumLength();
    void commaLocale();

    void pointCalculator_data();
    void pointCalculator();
    void pointRoundTrip();

    void exportText();
};

void GeometryTest::initTestCase()
{
    // CTest runs this under a German locale; QCoreApplication has adopted it.
    std::setlocale(LC_ALL, "");
}

void GeometryTest::mouthRadius_data()
{
    QTest::addColumn<double>("f");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("150 Hz") << 150.0 << 7 << "36.4995336";
    QTest::newRow("20 kHz") << 20000.0 << 7 << "0.2737465";
    QTest::newRow("1 Hz") << 1.0 << 5 << "5474.93004";
    QTest::newRow("below 1 Hz is 1 Hz") << 0.5 << 5 << "5474.93004";
    QTest::newRow("0 is 1 Hz") << 0.0 << 5 << "5474.93004";
    QTest::newRow("negative is 1 Hz") << -20.0 << 5 << "5474.93004";
    QTest::newRow("NaN is 1 Hz") << std::nan("") << 5 << "5474.93004";
}

void GeometryTest::mouthRadius()
{
    QFETCH(double, f);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(FormatFixed(MouthRadius(f), decimals)), expected);
}

void GeometryTest::tractrixX()
{
    QCOMPARE(six(TractrixX(kDefaultA, 30.0)), QStringLiteral("2.822370"));
    QCOMPARE(six(TractrixX(kDefaultA, 10.0)), QStringLiteral("36.748020"));
    QCOMPARE(TractrixX(kDefaultA, kDefaultA), std::optional<double>(0.0)); // exactly, no formula
    QVERIFY(!TractrixX(kDefaultA, kDefaultA * 1.01));
    QVERIFY(!TractrixX(kDefaultA, 0.0));
    QVERIFY(!TractrixX(kDefaultA, -3.0));
    QVERIFY(!TractrixX(0.0, 0.0));
}

void GeometryTest::radiusAtX_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("expected");
    QTest::newRow("mouth") << 0.0 << "36.499311";
    QTest::newRow("1 cm") << 1.0 << "33.147473";
    QTest::newRow("2 cm") << 2.0 << "31.269788";
    QTest::newRow("10 cm") << 10.0 << "22.590920";
    QTest::newRow("50 cm") << 50.0 << "6.886098";
    QTest::newRow("throat") << 100.0 << "1.735423";
}

void GeometryTest::radiusAtX()
{
    QFETCH(double, x);
    QFETCH(QString, expected);
    QCOMPARE(six(TractrixRadius(kDefaultA, x)), expected);
}

void GeometryTest::radiusRoundTrip()
{
    // Over the whole working range, from the mouth to where the radius is
    // some 1e-300 cm, the found radius lies on the profile within tolerance.
    for (double x : {0.0, 1e-7, 0.5, 3.0, 100.0, 1000.0, 10000.0, 25000.0}) {
        const auto r = TractrixRadius(kDefaultA, x);
        QVERIFY2(r.has_value(), qPrintable(QString::number(x)));
        const auto back = TractrixX(kDefaultA, *r);
        QVERIFY(back.has_value());
        QVERIFY2(std::fabs(*back - x) <= kTractrixTolerance, qPrintable(QString::number(x)));
    }
    QVERIFY(*TractrixRadius(kDefaultA, 0.0) < kDefaultA); // one bisection step always
}

void GeometryTest::radiusWithoutValue_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("x");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("negative x") << kDefaultA << -1.0;
    QTest::newRow("tiny negative x") << kDefaultA << -2e-6;
    QTest::newRow("NaN x") << kDefaultA << std::nan("");
    QTest::newRow("infinite x") << kDefaultA << inf;
    QTest::newRow("x beyond the double range") << kDefaultA << 30000.0;
    QTest::newRow("huge x") << kDefaultA << 1e300;
    QTest::newRow("mouth 0") << 0.0 << 1.0;
    QTest::newRow("negative mouth") << -5.0 << 1.0;
    QTest::newRow("infinite mouth") << inf << 1.0;
    QTest::newRow("NaN mouth") << std::nan("") << 1.0;
    QTest::newRow("subnormal mouth") << 5e-324 << 1.0;
    QTest::newRow("largest mouth") << DBL_MAX << 1.0;
}

void GeometryTest::radiusWithoutValue()
{
    QFETCH(double, a);
    QFETCH(double, x);
    QVERIFY(!TractrixRadius(a, x).has_value());
}

void GeometryTest::workingRangeEnd_data()
{
    // Below r = 2a / DBL_MAX the quotient in x(r) overflows, so the search
    // can bracket no x beyond x(2a / DBL_MAX) = a ln(DBL_MAX) - a: the last
    // whole centimetre before that is where a run ends.
    QTest::addColumn<double>("f");
    QTest::addColumn<double>("expected");
    for (double f : {1.0, 150.0, 5000.0, 1e5, 1e6}) {
        const double a = MouthRadius(f);
        QTest::addRow("%g Hz", f) << f << std::floor(a * std::log(DBL_MAX) - a);
    }
    QTest::newRow("10 MHz, not one centimetre") << 1e7 << 0.0;
}

void GeometryTest::workingRangeEnd()
{
    QFETCH(double, f);
    QFETCH(double, expected);
    const auto end = WorkingRangeEnd(MouthRadius(f));
    QVERIFY(end.has_value());
    QCOMPARE(*end, expected);
    QVERIFY(TractrixRadius(MouthRadius(f), *end).has_value());
    QVERIFY(!TractrixRadius(MouthRadius(f), *end + 1.0).has_value());
}

void GeometryTest::section_data()
{
    QTest::addColumn<uint>("sides");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("b");
    QTest::newRow("triangle") << 3u << "7.775602" << "26.935474";
    QTest::newRow("square") << 4u << "8.862269" << "17.724539";
    QTest::newRow("hexagon") << 6u << "9.523128" << "10.996361";
    QTest::newRow("12-gon") << 12u << "9.884577" << "5.297129";
}

void GeometryTest::section()
{
    QFETCH(uint, sides);
    QFETCH(QString, h);
    QFETCH(QString, b);
    const auto s = PolygonSection(10.0, sides);
    QCOMPARE(six(s.A), QStringLiteral("314.159265"));
    QCOMPARE(six(s.h), h);
    QCOMPARE(six(s.b), b);
}

void GeometryTest::degenerateSections()
{
    for (double r : {10.0, 0.0}) {
        const auto one = PolygonSection(r, 1);
        QVERIFY(!one.R && !one.h && !one.b);
    }
    const auto two = PolygonSection(10.0, 2);
    QVERIFY(two.b && std::fabs(*two.b / 1.16e8 - 1.0) < 0.01);
    QVERIFY(*two.h < 1e-5);
    const std::uint32_t many = 4294967291u;
    const auto big = PolygonSection(10.0, many);
    QVERIFY(big.h && std::fabs(*big.h - 10.0) < 1e-9);
    QVERIFY(std::fabs(*big.b - 2.0 * kPi * 10.0 / many) < 1e-15);
    const auto none = PolygonSection(10.0, 0);
    QVERIFY(!none.h && !none.b);
}

void GeometryTest::accuracyStep_data()
{
    QTest::addColumn<uint>("i");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("highEnd");
    QTest::addColumn<double>("mediumEnd");
    QTest::addColumn<double>("expected");
    QTest::newRow("mouth, high") << 0u << 100.0 << 0.1 << 0.25 << kHighStep;
    QTest::newRow("last high") << 9u << 100.0 << 0.1 << 0.25 << kHighStep;
    QTest::newRow("first medium") << 10u << 100.0 << 0.1 << 0.25 << kMediumStep;
    QTest::newRow("last medium") << 24u << 100.0 << 0.1 << 0.25 << kMediumStep;
    QTest::newRow("first low") << 25u << 100.0 << 0.1 << 0.25 << kLowStep;
    QTest::newRow("zone ends truncated") << 10u << 109.9 << 0.1 << 0.25 << kMediumStep;
    QTest::newRow("zones 0,0") << 0u << 100.0 << 0.0 << 0.0 << kLowStep;
    QTest::newRow("zones 1,1") << 99u << 100.0 << 1.0 << 1.0 << kHighStep;
    QTest::newRow("2 cm: both ends 0") << 0u << 2.0 << 0.1 << 0.25 << kLowStep;
}

void GeometryTest::accuracyStep()
{
    QFETCH(uint, i);
    QFETCH(double, length);
    QFETCH(double, highEnd);
    QFETCH(double, mediumEnd);
    QFETCH(double, expected);
    QCOMPARE(AccuracyStep(i, length, {highEnd, mediumEnd}), expected);
}

void GeometryTest::wallLengthFirstCentimetre_data()
{
    QTest::addColumn<double>("dx");
    QTest::addColumn<QString>("expected");
    QTest::newRow("high") << kHighStep << "3.515894";
    QTest::newRow("medium") << kMediumStep << "3.513497";
    QTest::newRow("low") << kLowStep << "3.491918";
}

void GeometryTest::wallLengthFirstCentimetre()
{
    QFETCH(double, dx);
    QFETCH(QString, expected);
    XProjAccumulator acc;
    acc.start(kDefaultA);
    QCOMPARE(acc.value(), 0.0);
    QCOMPARE(acc.advance(0, dx), XProjAccumulator::Advance::Done);
    QCOMPARE(six(acc.value()), expected);
    // The next centimetre starts with a sample at exactly 1.
    QVERIFY(acc.lastX() < 1.0);
    QCOMPARE(acc.advance(1, dx), XProjAccumulator::Advance::Done);
    QVERIFY(acc.lastX() >= 1.0);
}

void GeometryTest::wallLengthRefusesBadSteps()
{
    for (double dx : {0.0, -0.01, std::nan(""), 1e-300, std::numeric_limits<double>::infinity()}) {
        XProjAccumulator acc;
        acc.start(kDefaultA);
        QCOMPARE(acc.advance(0, dx), XProjAccumulator::Advance::BadStep);
        QCOMPARE(acc.value(), 0.0);
    }
    XProjAccumulator acc;
    acc.start(kDefaultA);
    std::atomic<bool> stop{true};
    QCOMPARE(acc.advance(0, kHighStep, &stop), XProjAccumulator::Advance::Stopped);
    XProjAccumulator far;
    far.start(kDefaultA);
    QCOMPARE(far.advance(40000, kLowStep), XProjAccumulator::Advance::NoRadius);
}

void GeometryTest::readNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("consumed");
    QTest::newRow("plain") << "150" << 150.0 << 3;
    QTest::newRow("trailing letters") << "12abc" << 12.0 << 2;
    QTest::newRow("leading blank and unit") << " 7.5 cm" << 7.5 << 4;
    QTest::newRow("no number") << "cm" << 0.0 << 0;
    QTest::newRow("empty") << "" << 0.0 << 0;
    QTest::newRow("comma stops") << "1,5" << 1.0 << 1;
    QTest::newRow("sign and exponent") << "-2.5e1x" << -25.0 << 6;
    QTest::newRow("plus sign") << "+4" << 4.0 << 2;
    QTest::newRow("point first") << ".5" << 0.5 << 2;
    QTest::newRow("point last") << "5." << 5.0 << 2;
    QTest::newRow("lone point") << "." << 0.0 << 0;
    QTest::newRow("lone sign") << "-" << 0.0 << 0;
    QTest::newRow("exponent without digits") << "1e+" << 1.0 << 1;
    QTest::newRow("hex is not read") << "0x10" << 0.0 << 1;
    QTest::newRow("inf is not a number here") << "inf" << 0.0 << 0;
    QTest::newRow("nan is not a number here") << "nan" << 0.0 << 0;
    QTest::newRow("overflow") << "1e999" << DBL_MAX << 5;
    QTest::newRow("negative overflow") << "-123456e400" << -DBL_MAX << 11;
    QTest::newRow("underflow") << "1e-999" << 0.0 << 6;
    QTest::newRow("long mantissa underflow") << "0.000000000000000000001e-400" << 0.0 << 28;
    QTest::newRow("tab and newline") << "\t\n3" << 3.0 << 3;
    // Long mantissas move the magnitude as much as the exponent does.
    const QString zeros(100000, QLatin1Char('0'));
    QTest::newRow("long mantissa, tiny exponent")
        << QStringLiteral("1") + zeros + QStringLiteral("e-1000000000") << 0.0 << 100013;
    QTest::newRow("long fraction, huge exponent")
        << QStringLiteral("0.") + zeros + QStringLiteral("1e1000000000") << DBL_MAX << 100014;
}

void GeometryTest::readNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QFETCH(int, consumed);
    const auto n = ReadNumberPrefix(text.toStdString());
    QCOMPARE(n.value, expected);
    QCOMPARE(int(n.consumed), consumed);
}

void GeometryTest::inputNotes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inches");
    QTest::addColumn<QString>("note");   // empty: used as typed
    QTest::newRow("frequency whole") << "frequency" << "150" << false << "";
    QTest::newRow("frequency with blanks") << "frequency" << " 150 " << false << "";
    QTest::newRow("frequency comma") << "frequency" << "12,5" << false << "read as 12 Hz";
    QTest::newRow("frequency split") << "frequency" << "1 50" << false << "read as 1 Hz";
    QTest::newRow("frequency with unit") << "frequency" << "12.5Hz" << false << "read as 12.5 Hz";
    QTest::newRow("frequency empty") << "frequency" << "" << false << "taken as 1 Hz";
    QTest::newRow("frequency letters") << "frequency" << "abc" << false << "taken as 1 Hz";
    QTest::newRow("frequency below 1") << "frequency" << "0.5" << false << "taken as 1 Hz";
    QTest::newRow("frequency 1") << "frequency" << "1" << false << "";
    QTest::newRow("frequency too large") << "frequency" << "1e999" << false << "read as 1.79769e+308 Hz";
    QTest::newRow("length whole") << "length" << "100" << false << "";
    QTest::newRow("length with unit") << "length" << "100 cm" << false << "read as 100 cm";
    QTest::newRow("length in inches") << "length" << "40in" << true << "read as 40 in";
    QTest::newRow("length below the floor") << "length" << "1" << false << "taken as 2 cm";
    QTest::newRow("length below the floor, inches") << "length" << "0.5" << true << "taken as 0.79 in";
    QTest::newRow("length at the floor, inches") << "length" << "0.79" << true << "";
    QTest::newRow("length empty") << "length" << "" << false << "taken as 2 cm";
    QTest::newRow("sides whole") << "sides" << "12" << false << "";
    QTest::newRow("sides with a point") << "sides" << "7.9" << false << "read as 7 sides";
    QTest::newRow("sides 0") << "sides" << "0" << false << "taken as 1 side";
    QTest::newRow("sides empty") << "sides" << "" << false << "taken as 1 side";
    QTest::newRow("sides negative") << "sides" << "-3" << false << "taken as 4294967293 sides";
    QTest::newRow("sides beyond 32 bits") << "sides" << "5000000000" << false << "taken as 4294967295 sides";
    QTest::newRow("calculator comma") << "calculator" << "0,5" << false << "";
    QTest::newRow("calculator empty") << "calculator" << "" << false << "";
    QTest::newRow("calculator with unit") << "calculator" << "5 cm" << false << "read as 5 cm";
    QTest::newRow("calculator two marks") << "calculator" << "1,000.5" << true << "read as 1 in";
    QTest::newRow("calculator letters") << "calculator" << "x" << false << "read as 0 cm";
}

void GeometryTest::inputNotes()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(bool, inches);
    QFETCH(QString, note);
    const std::string t = text.toStdString();
    const UnitSystem units = inches ? UnitSystem::Inches : UnitSystem::Metric;
    InputReading r;
    if (box == QLatin1String("frequency"))
        r = ReadFrequencyInput(t);
    else if (box == QLatin1String("length"))
        r = ReadLengthInput(t, units);
    else if (box == QLatin1String("sides"))
        r = ReadSidesInput(t);
    else
        r = ReadCalculatorInput(t, units);
    QCOMPARE(QString::fromStdString(r.note), note);
    QCOMPARE(r.asTyped(), note.isEmpty());
}

void GeometryTest::boxRules_data()
{
    // One reader, two rules: the horn's boxes stop at a comma and ignore
    // what follows the number; the panel's take the comma and the whole text.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<int>("state");     // BoxNumber::State
    QTest::addColumn<double>("value");
    using S = BoxNumber::State;
    QTest::newRow("comma, horn box") << "12,5" << false << int(S::Number) << 12.0;
    QTest::newRow("comma, panel box") << "1,8" << true << int(S::Number) << 1.8;
    QTest::newRow("point, panel box") << " 1.8 " << true << int(S::Number) << 1.8;
    QTest::newRow("unit, horn box") << "12 mm" << false << int(S::Number) << 12.0;
    QTest::newRow("unit, panel box") << "12 mm" << true << int(S::Bad) << 0.0;
    QTest::newRow("two commas, panel box") << "1,2,3" << true << int(S::Bad) << 0.0;
    QTest::newRow("beyond doubles, panel box") << "1e400" << true << int(S::Bad) << 0.0;
    QTest::newRow("letters, horn box") << "x" << false << int(S::Bad) << 0.0;
    QTest::newRow("blanks, horn box") << "  " << false << int(S::Empty) << 0.0;
    QTest::newRow("empty, panel box") << "" << true << int(S::Empty) << 0.0;
    QTest::newRow("negative, panel box") << "-2" << true << int(S::Number) << -2.0;
}

void GeometryTest::boxRules()
{
    QFETCH(QString, text);
    QFETCH(bool, panel);
    QFETCH(int, state);
    QFETCH(double, value);
    const BoxNumber n = ReadBox(text.toStdString(), panel ? kPanelBoxRules : kHornBoxRules);
    QCOMPARE(int(n.state), state);
    QCOMPARE(n.value, value);
    // A frequency to build a panel of: a number above 0 at the start.
    if (!panel)
        QCOMPARE(HoldsFrequency(text.toStdString()), state == int(BoxNumber::State::Number) && value > 0.0);
}

void GeometryTest::readWholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("decimal point stops") << "7.9" << qint64(7);
    QTest::newRow("negative") << "-3" << qint64(-3);
    QTest::newRow("minus zero") << "-0" << qint64(0);
    QTest::newRow("leading blank") << " 8" << qint64(8);
    QTest::newRow("letters") << "abc" << qint64(0);
    QTest::newRow("plus") << "+5" << qint64(5);
    QTest::newRow("saturates") << "99999999999999999999" << std::numeric_limits<qint64>::max();
    QTest::newRow("saturates negative") << "-99999999999999999999" << std::numeric_limits<qint64>::min();
    QTest::newRow("int64 minimum") << "-9223372036854775808" << std::numeric_limits<qint64>::min();
}

void GeometryTest::readWholeNumber()
{
    QFETCH(QString, text);
    QFETCH(qint64, expected);
    QCOMPARE(qint64(ReadWholeNumber(text.toStdString())), expected);
}

void GeometryTest::sidesFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("expected");
    QTest::newRow("0") << "0" << 1u;
    QTest::newRow("empty") << "" << 1u;
    QTest::newRow("abc") << "abc" << 1u;
    QTest::newRow("-0") << "-0" << 1u;
    QTest::newRow("7.9") << "7.9" << 7u;
    QTest::newRow("leading blank") << " 8" << 8u;
    QTest::newRow("-3 wraps") << "-3" << 4294967293u;
    QTest::newRow("above 32 bits") << "4294967296" << 4294967295u;
}

void GeometryTest::sidesFromText()
{
    QFETCH(QString, text);
    QFETCH(uint, expected);
    QCOMPARE(uint(SidesFromText(text.toStdString())), expected);
}

void GeometryTest::formats_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cell") << QString::fromStdString(FormatCell(3.515894)) << "3.52";
    QTest::newRow("cell zero") << QString::fromStdString(FormatCell(0.0)) << "0.00";
    QTest::newRow("cell wide") << QString::fromStdString(FormatCell(4185.2345)) << "4185.23";
    QTest::newRow("cell negative zero") << QString::fromStdString(FormatCell(-0.001)) << "-0.00";
    QTest::newRow("cell binary rounding") << QString::fromStdString(FormatCell(1.005)) << "1.00";
    QTest::newRow("cell no value") << QString::fromStdString(FormatCell(std::optional<double>())) << "n/a";
    QTest::newRow("padding") << QString::fromStdString(FormatFixed(0.4, 1, 5)) << "  0.4";
    QTest::newRow("half to even") << QString::fromStdString(FormatFixed(2.5, 0)) << "2";
    QTest::newRow("point") << QString::fromStdString(FormatPoint(33.1474734)) << "33.147473";
    QTest::newRow("point no value") << QString::fromStdString(FormatPoint(std::nullopt)) << "";
    QTest::newRow("point NaN") << QString::fromStdString(FormatPoint(std::nan(""))) << "";
    QTest::newRow("progress") << QString::fromStdString(FormatProgress(100)) << "x : 100";
    QTest::newRow("compact whole") << QString::fromStdString(FormatCompact(25870.0, 2)) << "25870";
    QTest::newRow("compact decimals") << QString::fromStdString(FormatCompact(254.0 * 0.3937, 2)) << "100";
    QTest::newRow("compact some decimals") << QString::fromStdString(FormatCompact(12.5, 2)) << "12.5";
    QTest::newRow("compact below 1e9") << QString::fromStdString(FormatCompact(999999999.0, 0)) << "999999999";
    QTest::newRow("compact 1e9") << QString::fromStdString(FormatCompact(1e9, 2)) << "1e+09";
    QTest::newRow("compact huge") << QString::fromStdString(FormatCompact(1e308, 2)) << "1e+308";
    QTest::newRow("compact largest") << QString::fromStdString(FormatCompact(DBL_MAX, 2)) << "1.79769e+308";
    QTest::newRow("compact huge negative") << QString::fromStdString(FormatCompact(-2.5e300, 2)) << "-2.5e+300";
    QTest::newRow("compact negative zero") << QString::fromStdString(FormatCompact(-0.001, 2)) << "0";
    QTest::newRow("inches beyond whole 32nds") << QString::fromStdString(FormatInches(1e17)) << "100000000000000000.000 in";
    QTest::newRow("inch fraction, 4/32") << QString::fromStdString(InchFraction(0.125)) << "1/8";
}

void GeometryTest::formats()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void GeometryTest::lengthTexts_data()
{
    // Inches as a rule reads them: three decimals and the nearest 1/32,
    // reduced. The fractions are worked out by hand: 0.048 · 32 = 1.54, so
    // 2/32 = 1/16; 18.89 cm = 7.437 in, · 32 = 237.98, so 238/32 = 7 7/16.
    QTest::addColumn<double>("cm");
    QTest::addColumn<UnitSystem>("units");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    const auto in = [](double inches) { return inches * 2.54; };
    QTest::newRow("1/8 in kerf") << in(0.125) << UnitSystem::Inches << 2 << "0.125 in (1/8)";
    QTest::newRow("3/8 in deep") << in(0.375) << UnitSystem::Inches << 2 << "0.375 in (3/8)";
    QTest::newRow("mixed") << in(1.875) << UnitSystem::Inches << 2 << "1.875 in (1 7/8)";
    QTest::newRow("whole") << in(2.0) << UnitSystem::Inches << 2 << "2.000 in (2)";
    QTest::newRow("rounds up to whole") << in(0.99) << UnitSystem::Inches << 2 << "0.990 in (1)";
    QTest::newRow("31/32 stays") << in(0.984) << UnitSystem::Inches << 2 << "0.984 in (31/32)";
    QTest::newRow("overlap to 1/16") << in(0.048) << UnitSystem::Inches << 2 << "0.048 in (1/16)";
    QTest::newRow("bass horn's end") << 18.89 << UnitSystem::Inches << 2 << "7.437 in (7 7/16)";
    QTest::newRow("below 1/64") << in(0.01) << UnitSystem::Inches << 2 << "0.010 in (0)";
    QTest::newRow("negative") << in(-0.1) << UnitSystem::Inches << 2 << "-0.100 in (-3/32)";
    QTest::newRow("negative zero") << in(-0.0001) << UnitSystem::Inches << 2 << "0.000 in (0)";
    QTest::newRow("decimals are for cm") << in(0.125) << UnitSystem::Inches << 0 << "0.125 in (1/8)";
    QTest::newRow("not a number") << std::nan("") << UnitSystem::Inches << 2 << "nan in";
    QTest::newRow("cm") << 12.3456 << UnitSystem::Metric << 2 << "12.35 cm";
    QTest::newRow("cm, none") << 40.0 << UnitSystem::Metric << 0 << "40 cm";
    QTest::newRow("cm negative zero") << -0.001 << UnitSystem::Metric << 2 << "0.00 cm";
    QTest::newRow("cm negative") << -0.5 << UnitSystem::Metric << 1 << "-0.5 cm";
}

void GeometryTest::lengthTexts()
{
    QFETCH(double, cm);
    QFETCH(UnitSystem, units);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(FormatLength(cm, units, decimals)), expected);
}

void GeometryTest::minimumLength_data()
{
    QTest::addColumn<double>("f");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("expected");
    QTest::newRow("150 cm") << 150.0 << true << " 57.3cm";
    QTest::newRow("150 inch") << 150.0 << false << "22.57\"";
    QTest::newRow("20000 cm") << 20000.0 << true << "  0.4cm";
    QTest::newRow("20000 inch") << 20000.0 << false << " 0.17\"";
    QTest::newRow("no 1 Hz floor") << 0.5 << true << "17200.0cm";
    QTest::newRow("zero") << 0.0 << true << "";
    QTest::newRow("negative") << -3.0 << false << "";
    QTest::newRow("too small to show") << 1e-310 << true << "";
}

void GeometryTest::minimumLength()
{
    QFETCH(double, f);
    QFETCH(bool, metric);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(FormatMinimumLength(f, metric ? UnitSystem::Metric : UnitSystem::Inches)),
             expected);
}

void GeometryTest::lengthFloorReadsBack_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("text");
    QTest::newRow("cm") << true << "2";
    QTest::newRow("inches") << false << "0.79";
}

void GeometryTest::lengthFloorReadsBack()
{
    QFETCH(bool, metric);
    QFETCH(QString, text);
    const UnitSystem units = metric ? UnitSystem::Metric : UnitSystem::Inches;
    const std::string floor = FormatLengthFloor(units);
    QCOMPARE(QString::fromStdString(floor), text);
    // Read back from the box, the floor is a length the floor leaves alone.
    const LengthInput back = LengthFromTyped(ReadNumber(floor), units);
    QVERIFY(!back.raised);
    QVERIFY(back.cm < kMinimumRunLength + 0.01);
}

void GeometryTest::commaLocale()
{
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    QVERIFY2(current && std::localeconv()->decimal_point[0] == ',',
             "tests must run under a comma locale (de_DE.UTF-8: run `make locale`)");
    QCOMPARE(ReadNumber("1.5"), 1.5);
    QCOMPARE(ReadNumber("1,5"), 1.0);
    QCOMPARE(QString::fromStdString(FormatCell(1.5)), QStringLiteral("1.50"));
    QCOMPARE(QString::fromStdString(FormatMinimumLength(150.0, UnitSystem::Metric)), QStringLiteral(" 57.3cm"));
}

void GeometryTest::pointCalculator_data()
{
    QTest::addColumn<bool>("fromX");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<uint>("sides");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("b");
    QTest::newRow("x = 1") << true << "1" << 12u << true << "33.147473" << "32.764875" << "17.558643";
    QTest::newRow("x = 0,5") << true << "0,5" << 12u << true << "34.365038" << "33.968387" << "18.203603";
    QTest::newRow("x empty") << true << "" << 12u << true << "36.499311" << "36.078025" << "19.334155";
    QTest::newRow("r = 30") << false << "30" << 12u << true << "2.822370" << "29.653731" << "15.891386";
    QTest::newRow("r = 20") << false << "20" << 12u << true << "13.611567" << "19.769154" << "10.594258";
    QTest::newRow("inches x = 1") << true << "1" << 12u << false << "11.974951" << "11.836732" << "6.343286";
    QTest::newRow("inches r = 13.05") << false << "13,05" << 12u << false << "0.393787" << "12.899373" << "6.912753";
    QTest::newRow("4 sides r = 30") << false << "30" << 4u << true << "2.822370" << "26.586808" << "53.173616";
    QTest::newRow("just below the mouth") << false << "36.499533" << 12u << true << "0.000000" << "36.078244" << "19.334273";
    QTest::newRow("negative x") << true << "-1" << 12u << true << "" << "" << "";
    QTest::newRow("x beyond range") << true << "1e9" << 12u << true << "" << "" << "";
    QTest::newRow("r above the mouth") << false << "40" << 12u << true << "" << "" << "";
    QTest::newRow("r = 0") << false << "0" << 12u << true << "" << "" << "";
    QTest::newRow("negative r") << false << "-5" << 12u << true << "" << "" << "";
    QTest::newRow("one side") << true << "1" << 1u << true << "33.147473" << "" << "";
}

void GeometryTest::pointCalculator()
{
    QFETCH(bool, fromX);
    QFETCH(QString, typed);
    QFETCH(uint, sides);
    QFETCH(bool, metric);
    QFETCH(QString, value);
    QFETCH(QString, h);
    QFETCH(QString, b);
    const auto units = metric ? UnitSystem::Metric : UnitSystem::Inches;
    const double n = ReadCalculatorNumber(typed.toStdString());
    const auto c = fromX ? ConvertXToR(kDefaultA, n, sides, units) : ConvertRToX(kDefaultA, n, sides, units);
    const auto t = FormatConversion(c);
    QCOMPARE(QString::fromStdString(t.value), value);
    QCOMPARE(QString::fromStdString(t.h), h);
    QCOMPARE(QString::fromStdString(t.b), b);
}

void GeometryTest::pointRoundTrip()
{
    const auto toX = FormatConversion(ConvertRToX(kDefaultA, 30.0, 12, UnitSystem::Metric));
    QCOMPARE(QString::fromStdString(toX.value), QStringLiteral("2.822370"));
    const auto back = FormatConversion(
        ConvertXToR(kDefaultA, ReadCalculatorNumber(toX.value), 12, UnitSystem::Metric));
    QCOMPARE(QString::fromStdString(back.value), QStringLiteral("30.000000"));
    QCOMPARE(QString::fromStdString(back.h), QStringLiteral("29.653731"));
    QCOMPARE(QString::fromStdString(back.b), QStringLiteral("15.891387"));
}

void GeometryTest::exportText()
{
    const auto empty = [](std::size_t, int) { return std::string_view(); };
    QCOMPARE(BuildExportText(kMainTitleLine, UnitSystem::Metric, 0, empty).size(), std::size_t(40));
    QCOMPARE(BuildExportText(kResultsTitleLine, UnitSystem::Metric, 0, empty).size(), std::size_t(48));
    QCOMPARE(BuildExportText(kMainTitleLine, UnitSystem::Metric, 255, empty).size(), std::size_t(1570));
    QCOMPARE(BuildExportText(kResultsTitleLine, UnitSystem::Metric, 255, empty).size(), std::size_t(1578));
    const auto cells = [](std::size_t row, int column) {
        static const char* const rows[2][6] = {{"0.00", "36.50", "4185.23", "0.00", "36.08", "19.33"},
                                               {"0.39", "13.05", "535.04", "1.38", "12.90", "6.91"}};
        return std::string_view(rows[row][column]);
    };
    QCOMPARE(QString::fromStdString(BuildExportText(kMainTitleLine, UnitSystem::Inches, 2, cells)),
             QStringLiteral("Flarenwood\ninches (\")\nx\tr\tA\txProj\th\tb\n"
                            "0.00\t36.50\t4185.23\t0.00\t36.08\t19.33\n"
                            "0.39\t13.05\t535.04\t1.38\t12.90\t6.91\n"));
}

QTEST_GUILESS_MAIN(GeometryTest)
#include "geometry_test.moc"
