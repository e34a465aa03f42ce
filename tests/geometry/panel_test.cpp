// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/panel.h"
#include "geometry/profile.h"

#include <QtTest>

#include <cfloat>
#include <cmath>
#include <limits>

#include "common/panel_request.h"

using namespace flarenwood;

namespace {

const double kDefaultA = MouthRadius(150.0);

double degrees(double radians) { return radians * 180.0 / kPi; }

PanelShape shapeOf(double frequencyHz, std::uint32_t sides)
{
    const auto shape = MakePanelShape(MouthRadius(frequencyHz), sides);
    return shape.value_or(PanelShape{});
}

// The values below are given to nine decimals, so they hold to half a unit
// in the last place; a little more leaves room for the last bit of the sums.
constexpr double kNineDecimals = 6e-10;

} // namespace

class PanelTest : public QObject {
    Q_OBJECT

private slots:
    void stations_data();
    void stations();
    void mouth();
    void throatStation();
    void refusals_data();
    void refusals();
    void sidesAtTheLimits();
    void profileGuards_data();
    void profileGuards();
    void tinyXNearTheMouth_data();
    void tinyXNearTheMouth();
    void bevelTendsToHalfTheCornerDownTheThroat_data();
    void bevelTendsToHalfTheCornerDownTheThroat();
    void radiusAgreesWithTheTableSearch();
    void scalesWithTheMouth_data();
    void scalesWithTheMouth();
    void stationList_data();
    void stationList();
    void widestOuterFace_data();
    void widestOuterFace();
};

void PanelTest::stations_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<uint>("sides");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("thickness");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("edge");
    QTest::addColumn<double>("bevelDeg");
    QTest::addColumn<double>("bOut");
    QTest::addColumn<double>("rho");

    QTest::newRow("150 Hz, 12 sides, x = 100") << 150.0 << 12u << 100.0 << 1.2 << 110.969789949 << 111.606547515
                                                << 14.983035445 << 1.561643129 << 775.686158974;
    QTest::newRow("150 Hz, 12 sides, x = 10, bare") << 150.0 << 12u << 10.0 << 0.0 << 17.380985973 << 17.774260853
                                                     << 11.781885437 << 11.966701443 << 46.242669257;
    QTest::newRow("87.5 Hz, 4 sides, x = 57") << 87.5 << 4u << 57.0 << 1.2 << 71.603021244 << 82.323294182
                                               << 42.893482895 << 35.893604438 << 215.681909193;
}

void PanelTest::stations()
{
    QFETCH(double, frequency);
    QFETCH(uint, sides);
    QFETCH(double, x);
    QFETCH(double, thickness);
    QFETCH(double, s);
    QFETCH(double, edge);
    QFETCH(double, bevelDeg);
    QFETCH(double, bOut);
    QFETCH(double, rho);

    const auto shape = MakePanelShape(MouthRadius(frequency), sides);
    QVERIFY(shape);
    const auto st = PanelStationAtX(*shape, x, thickness);
    QVERIFY(st);
    QCOMPARE(st->x, x);

    const struct {
        const char* name;
        double got;
        double expected;
    } values[] = {
        {"s", st->s, s},         {"edge", st->edge, edge}, {"bevel", degrees(st->bevel), bevelDeg},
        {"bOut", st->bOut, bOut}, {"rho", st->rho, rho},
    };
    for (const auto& v : values) {
        // Nine decimals are nine decimals up to 100; beyond, the last digit
        // given stands for relatively less.
        const double tolerance = kNineDecimals * std::max(1.0, std::fabs(v.expected) / 100.0);
        QVERIFY2(std::fabs(v.got - v.expected) <= tolerance,
                 qPrintable(QStringLiteral("%1 = %2, expected %3")
                                .arg(QLatin1String(v.name))
                                .arg(v.got, 0, 'f', 12)
                                .arg(v.expected, 0, 'f', 9)));
    }

    // The panel is the polygon's flat face: h = k·r and b = 2h·tan(pi/N).
    QCOMPARE(st->h, shape->k * st->r);
    QCOMPARE(st->b, 2.0 * st->h * std::tan(kPi / sides));
    // The edge runs further out than the middle line, so it is longer.
    QVERIFY(st->edge > st->s);
}

void PanelTest::mouth()
{
    // At the mouth the wall stands square to the axis: nothing has a length
    // yet, the edges meet flat, and the board does not bend at all.
    for (double thickness : {0.0, 1.2, 50.0, DBL_MAX}) {
        const auto st = PanelStationAtX(shapeOf(150.0, 12), 0.0, thickness);
        QVERIFY(st);
        QCOMPARE(st->r, kDefaultA);
        QCOMPARE(st->s, 0.0);
        QCOMPARE(st->edge, 0.0);
        QCOMPARE(st->bevel, 0.0);
        QCOMPARE(st->rho, 0.0);
        QVERIFY(std::fabs(st->b - 19.334273171) <= kNineDecimals);
        QCOMPARE(st->bOut, st->b);
    }
    const auto p = ExactProfilePoint(kDefaultA, 0.0);
    QVERIFY(p);
    QCOMPARE(p->r, kDefaultA);
    QCOMPARE(p->w, 0.0);
}

void PanelTest::throatStation()
{
    const auto x = ThroatStation(kDefaultA, 2.54);
    QVERIFY(x);
    QVERIFY(std::fabs(*x - 86.120430790) <= kNineDecimals);
    const auto st = PanelStationAtX(shapeOf(150.0, 12), *x, 0.0);
    QVERIFY(st);
    QVERIFY(std::fabs(st->s - 97.067179238) <= kNineDecimals);
    QVERIFY(std::fabs(st->r - 2.54) <= 1e-12);

    // A throat before the length ends the panel there; one beyond it does not.
    const auto plan = PlanPanel(HornRequest(150.0, 100.0, 12, 0.0, 2.54));
    QVERIFY(std::holds_alternative<PanelPlan>(plan));
    QCOMPARE(std::get<PanelPlan>(plan).endX, *x);
    QVERIFY(std::get<PanelPlan>(plan).endsAtThroat);
    const auto longer = PlanPanel(HornRequest(150.0, 50.0, 12, 0.0, 2.54));
    QVERIFY(std::holds_alternative<PanelPlan>(longer));
    QCOMPARE(std::get<PanelPlan>(longer).endX, 50.0);
    QVERIFY(!std::get<PanelPlan>(longer).endsAtThroat);

    for (double rt : {0.0, -1.0, kDefaultA * 1.0001, std::numeric_limits<double>::quiet_NaN()})
        QVERIFY2(!ThroatStation(kDefaultA, rt), qPrintable(QString::number(rt)));
    QCOMPARE(ThroatStation(kDefaultA, kDefaultA), std::optional<double>(0.0));
}

void PanelTest::refusals_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("length");
    QTest::addColumn<uint>("sides");
    QTest::addColumn<double>("thickness");
    QTest::addColumn<double>("throat");     // NaN: none asked for
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("text");      // the tool's words, in cm

    const double none = std::numeric_limits<double>::quiet_NaN();
    using R = PanelRefusal::Reason;
    const QString sides = "a horn of flat panels needs 3 to 1000 sides, not ";
    const QString negative = "the board thickness must be 0 or more";
    const QString thick = "the board thickness must be less than the mouth radius (36.50 cm)";
    const QString throat = "the throat radius must be more than 0 and less than the mouth radius (36.50 cm)";
    const QString reach = " is beyond the reach of the tractrix profile at this frequency";
    // The sides box keeps 0 as 1 and a negative count without its sign.
    QTest::newRow("one side") << 150.0 << 100.0 << 1u << 0.0 << none << int(R::SidesOutOfRange) << sides + "1";
    QTest::newRow("two sides") << 150.0 << 100.0 << 2u << 0.0 << none << int(R::SidesOutOfRange) << sides + "2";
    QTest::newRow("1001 sides") << 150.0 << 100.0 << 1001u << 0.0 << none << int(R::SidesOutOfRange)
                                << sides + "1001";
    QTest::newRow("-7 sides, wrapped") << 150.0 << 100.0 << 4294967289u << 0.0 << none << int(R::SidesOutOfRange)
                                       << sides + "4294967289 (-7 wrapped around)";
    QTest::newRow("largest count") << 150.0 << 100.0 << 4294967295u << 0.0 << none << int(R::SidesOutOfRange)
                                   << sides + "4294967295 (-1 wrapped around)";
    QTest::newRow("largest signed count") << 150.0 << 100.0 << 2147483647u << 0.0 << none
                                          << int(R::SidesOutOfRange) << sides + "2147483647";
    QTest::newRow("negative board") << 150.0 << 100.0 << 12u << -0.1 << none << int(R::NegativeThickness) << negative;
    QTest::newRow("infinite board") << 150.0 << 100.0 << 12u << HUGE_VAL << none << int(R::NegativeThickness)
                                    << negative;
    QTest::newRow("board as thick as the mouth") << 150.0 << 100.0 << 12u << kDefaultA << none << int(R::BoardTooThick)
                                                 << thick;
    QTest::newRow("board of a metre") << 150.0 << 100.0 << 12u << 100.0 << none << int(R::BoardTooThick) << thick;
    QTest::newRow("board of 1e308 cm") << 150.0 << 100.0 << 12u << 1e308 << none << int(R::BoardTooThick) << thick;
    QTest::newRow("throat 0") << 150.0 << 100.0 << 12u << 0.0 << 0.0 << int(R::ThroatOutOfRange) << throat;
    QTest::newRow("throat below 0") << 150.0 << 100.0 << 12u << 0.0 << -2.0 << int(R::ThroatOutOfRange) << throat;
    QTest::newRow("throat at the mouth") << 150.0 << 100.0 << 12u << 0.0 << kDefaultA << int(R::ThroatOutOfRange)
                                         << throat;
    QTest::newRow("throat beyond the mouth") << 150.0 << 100.0 << 12u << 0.0 << 40.0 << int(R::ThroatOutOfRange)
                                             << throat;
    QTest::newRow("beyond reach") << 150.0 << 1e6 << 12u << 0.0 << none << int(R::BeyondReach)
                                  << "a length of 1000000.00 cm" + reach;
    QTest::newRow("beyond reach, compact") << 150.0 << 2e9 << 12u << 0.0 << none << int(R::BeyondReach)
                                           << "a length of 2e+09 cm" + reach;
    QTest::newRow("infinite length") << 150.0 << HUGE_VAL << 12u << 0.0 << none << int(R::BeyondReach)
                                     << "a length of inf cm" + reach;
    QTest::newRow("no profile") << 1e200 << 100.0 << 12u << 0.0 << none << int(R::UnusableFrequency)
                                << "this frequency gives no usable horn profile";
}

// The sides a panel takes run from 3 to 1000, both included.
void PanelTest::sidesAtTheLimits()
{
    for (const std::uint32_t sides : {3u, 1000u}) {
        const auto planned = PlanPanel(HornRequest(150.0, 100.0, sides));
        QVERIFY2(std::holds_alternative<PanelPlan>(planned), qPrintable(QString::number(sides)));
        QCOMPARE(std::get<PanelPlan>(planned).shape.sides, sides);
    }
}

void PanelTest::refusals()
{
    QFETCH(double, frequency);
    QFETCH(double, length);
    QFETCH(uint, sides);
    QFETCH(double, thickness);
    QFETCH(double, throat);
    QFETCH(int, reason);
    QFETCH(QString, text);

    const auto plan = PlanPanel(HornRequest(frequency, length, sides, thickness, throat));
    const auto* refusal = std::get_if<PanelRefusal>(&plan);
    QVERIFY(refusal);
    QCOMPARE(int(refusal->reason), reason);
    const std::string message = PanelRefusalText(*refusal, UnitSystem::Metric);
    QVERIFY(!message.empty());
    QVERIFY(message.find('\n') == std::string::npos);
    QVERIFY(message.size() < 160);
    QCOMPARE(QString::fromStdString(message), text);
}

void PanelTest::profileGuards_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("x");
    QTest::newRow("negative x") << kDefaultA << -1e-300;
    QTest::newRow("NaN x") << kDefaultA << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinite x") << kDefaultA << HUGE_VAL;
    QTest::newRow("r underflows") << kDefaultA << 1e6;
    QTest::newRow("largest x") << kDefaultA << DBL_MAX;
    QTest::newRow("largest x, small mouth") << 1e-100 << DBL_MAX;
    QTest::newRow("no mouth") << 0.0 << 1.0;
    QTest::newRow("NaN mouth") << std::numeric_limits<double>::quiet_NaN() << 1.0;
}

void PanelTest::profileGuards()
{
    QFETCH(double, a);
    QFETCH(double, x);
    QVERIFY(!ExactProfilePoint(a, x));
    if (const auto shape = MakePanelShape(kDefaultA, 12))
        QVERIFY(!PanelStationAtX(*shape, x, 0.0) || a != kDefaultA);

    // No panel without a polygon.
    QVERIFY(!MakePanelShape(kDefaultA, 0));
    QVERIFY(!MakePanelShape(kDefaultA, 1));
    QVERIFY(!MakePanelShape(kDefaultA, 2));
    QVERIFY(MakePanelShape(kDefaultA, 3));
    QVERIFY(MakePanelShape(kDefaultA, 4294967295u));
}

void PanelTest::tinyXNearTheMouth_data()
{
    QTest::addColumn<double>("x");
    for (double x : {1e-300, 1e-15, 1e-9, 1e-6, 1e-3, 0.1})
        QTest::newRow(qPrintable(QString::number(x))) << x;
}

void PanelTest::tinyXNearTheMouth()
{
    // Just below the mouth the profile runs almost straight in: the arc is
    // all but its chord, and the chord is tiny. Lengths taken as differences
    // of large numbers lose every digit here (or come out negative).
    QFETCH(double, x);
    const auto shape = shapeOf(150.0, 12);
    const auto p = ExactProfilePoint(kDefaultA, x);
    QVERIFY(p);
    QVERIFY(p->r < kDefaultA || x < 1e-12);
    QVERIFY(p->w > 0.0);
    const double dr = p->w * p->w / (kDefaultA + p->r);    // a − r without cancellation
    // The curve bends away from its chord by a relative amount of the
    // order (w/a)², w being the distance from the mouth's rim.
    const double bend = (p->w / kDefaultA) * (p->w / kDefaultA);
    for (double kappa : {shape.k, shape.kR, 1.0}) {
        const double chord = std::hypot(x, kappa * dr);
        const double arc = PanelArcLength(kDefaultA, kappa, *p);
        QVERIFY2(arc >= chord * (1.0 - 1e-12) && arc <= chord * (1.0 + bend + 1e-12),
                 qPrintable(QStringLiteral("kappa %1: arc %2, chord %3").arg(kappa).arg(arc, 0, 'g', 17).arg(chord, 0, 'g', 17)));
    }
    const auto st = PanelStationAt(shape, *p, 1.2);
    // Square at the mouth, so the bevel starts out as the slope of the seam.
    QVERIFY(st.bevel > 0.0);
    QVERIFY(std::fabs(st.bevel - std::atan(std::sin(shape.theta) * p->w / (shape.k * p->r))) <= 2.0 * bend * st.bevel + 1e-300);
    QVERIFY(st.rho > 0.0 && std::isfinite(st.rho));
    QVERIFY(st.bOut >= st.b);
}

void PanelTest::bevelTendsToHalfTheCornerDownTheThroat_data()
{
    QTest::addColumn<uint>("sides");
    for (uint n : {3u, 4u, 8u, 12u, 100u})
        QTest::newRow(qPrintable(QStringLiteral("%1 sides").arg(n))) << n;
}

void PanelTest::bevelTendsToHalfTheCornerDownTheThroat()
{
    QFETCH(uint, sides);
    const auto shape = shapeOf(150.0, sides);
    double previous = -1.0;
    for (double x : {0.0, 1.0, 10.0, 100.0, 500.0, 2000.0}) {
        const auto st = PanelStationAtX(shape, x, 0.0);
        QVERIFY(st);
        QVERIFY2(st->bevel > previous, qPrintable(QString::number(x)));
        QVERIFY(st->bevel <= kPi / sides * (1.0 + 1e-15));
        previous = st->bevel;
    }
    QVERIFY(std::fabs(previous - kPi / sides) < 1e-12);
    // Printed in degrees, the limit is 180/N.
    QVERIFY(std::fabs(degrees(previous) - 180.0 / sides) < 1e-10);
}

void PanelTest::radiusAgreesWithTheTableSearch()
{
    // The table stops its search once the x of its radius is within
    // 0.000001 cm of x: its radius must lie between the exact radii of
    // x − 0.000001 and x + 0.000001 (near the mouth that band is wide, as
    // r hardly moves x there), and the exact radius must give back x.
    for (double x = 0.0; x <= 300.0; x += 7.25) {
        const auto exact = ExactProfilePoint(kDefaultA, x);
        const auto table = TractrixRadius(kDefaultA, x);
        const auto above = ExactProfilePoint(kDefaultA, std::max(0.0, x - kTractrixTolerance));
        const auto below = ExactProfilePoint(kDefaultA, x + kTractrixTolerance);
        QVERIFY(exact && table && above && below);
        const double slack = 1e-14 * kDefaultA;
        QVERIFY2(*table <= above->r + slack && *table >= below->r - slack,
                 qPrintable(QStringLiteral("x %1: table %2 outside [%3, %4]")
                                .arg(x)
                                .arg(*table, 0, 'g', 17)
                                .arg(below->r, 0, 'g', 17)
                                .arg(above->r, 0, 'g', 17)));
        const auto back = TractrixX(kDefaultA, exact->r);
        QVERIFY(back);
        QVERIFY2(std::fabs(*back - x) <= 1e-13 * std::max(x, kDefaultA),
                 qPrintable(QStringLiteral("x %1 back %2").arg(x).arg(*back, 0, 'g', 17)));
        QVERIFY(std::fabs(exact->w - std::sqrt(kDefaultA * kDefaultA - exact->r * exact->r)) <= 1e-12 * kDefaultA);
    }
}

void PanelTest::scalesWithTheMouth_data()
{
    QTest::addColumn<double>("a");
    for (double a : {1e-140, 1e-100, 1e-60, 1e60, 1e100, 1e140})
        QTest::newRow(qPrintable(QString::number(a))) << a;
}

void PanelTest::scalesWithTheMouth()
{
    // The tractrix of mouth radius a is the one of radius 1 drawn a times
    // larger: every length of the panel scales with a, the bevel not at all.
    // That must hold over the whole range of mouth radii the profile takes,
    // with no product of lengths running out of the doubles on the way.
    QFETCH(double, a);
    const auto unit = MakePanelShape(1.0, 8);
    const auto big = MakePanelShape(a, 8);
    QVERIFY(unit && big);
    for (double t : {1e-3, 0.5, 5.0}) {
        const auto one = PanelStationAtX(*unit, t, 0.1);
        const auto st = PanelStationAtX(*big, t * a, 0.1 * a);
        QVERIFY(one && st);
        const struct {
            const char* name;
            double got;
            double expected;
        } values[] = {{"r", st->r / a, one->r},          {"b", st->b / a, one->b},
                      {"s", st->s / a, one->s},          {"edge", st->edge / a, one->edge},
                      {"bevel", st->bevel, one->bevel},  {"bOut", st->bOut / a, one->bOut},
                      {"rho", st->rho / a, one->rho}};
        for (const auto& v : values)
            QVERIFY2(std::fabs(v.got - v.expected) <= 1e-12 * v.expected,
                     qPrintable(QStringLiteral("x/a %1: %2 = %3, expected %4")
                                    .arg(t)
                                    .arg(QLatin1String(v.name))
                                    .arg(v.got, 0, 'g', 17)
                                    .arg(v.expected, 0, 'g', 17)));
    }
}

void PanelTest::stationList_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("throat");   // NaN: none
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("lastX");

    const double none = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("whole length") << 100.0 << none << 101 << 100.0;
    QTest::newRow("part cm") << 10.5 << none << 12 << 10.5;
    QTest::newRow("below the floor") << 0.5 << none << 3 << 2.0;
    QTest::newRow("throat first") << 100.0 << 2.54 << 88 << 86.120430790;
    QTest::newRow("length first") << 20.0 << 2.54 << 21 << 20.0;
}

void PanelTest::stationList()
{
    QFETCH(double, length);
    QFETCH(double, throat);
    QFETCH(int, count);
    QFETCH(double, lastX);

    const auto plan = PlanPanel(HornRequest(150.0, length, 12, 1.2, throat));
    QVERIFY(std::holds_alternative<PanelPlan>(plan));
    const auto stations = PanelStations(std::get<PanelPlan>(plan));
    QCOMPARE(int(stations.size()), count);
    for (int i = 0; i + 1 < count; ++i)
        QCOMPARE(stations[std::size_t(i)].x, double(i));
    QVERIFY(std::fabs(stations.back().x - lastX) <= kNineDecimals);
    if (!std::isnan(throat))
        QVERIFY(stations.back().r >= throat - 1e-12);
}

void PanelTest::widestOuterFace_data()
{
    // Expected from a separate brute-force scan over the tractrix parameter
    // t (x = a(t − tanh t), r = a / cosh t) in steps of 7.5e-8 near the mouth,
    // with the outer face taken from the geometry of the offset board,
    // b + 2·T·tan θ / sqrt(1 + (k·dr/dx)²) and dr/dx = −1 / sinh t.
    QTest::addColumn<double>("frequency");
    QTest::addColumn<uint>("sides");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("throat");     // NaN: none
    QTest::addColumn<double>("thickness");
    QTest::addColumn<double>("bOut");
    QTest::addColumn<double>("x");

    const double none = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("midrange, a hair inside the mouth") << 300.0 << 6u << 40.0 << 2.5 << 1.2 << 20.120753217 << 0.002302161;
    QTest::newRow("bass") << 60.0 << 8u << 150.0 << none << 1.8 << 73.619592125 << 0.000273855;
    // The outer face still widens where a throat just inside the mouth cuts
    // the panel off: the end is the widest place.
    QTest::newRow("thick board, cut short") << 150.0 << 12u << 100.0 << 0.99 * kDefaultA << 30.0 << 21.434810306
                                            << 0.034568013;
    QTest::newRow("no board: the mouth") << 150.0 << 12u << 100.0 << none << 0.0 << 19.334273171 << 0.0;
}

void PanelTest::widestOuterFace()
{
    QFETCH(double, frequency);
    QFETCH(uint, sides);
    QFETCH(double, length);
    QFETCH(double, throat);
    QFETCH(double, thickness);
    QFETCH(double, bOut);
    QFETCH(double, x);

    const auto planned = PlanPanel(HornRequest(frequency, length, sides, thickness, throat));
    QVERIFY(std::holds_alternative<PanelPlan>(planned));
    const PanelPlan& plan = std::get<PanelPlan>(planned);
    const OuterFaceMaximum widest = WidestOuterFace(plan);
    QVERIFY2(std::fabs(widest.bOut - bOut) <= kNineDecimals,
             qPrintable(QStringLiteral("bOut %1").arg(widest.bOut, 0, 'g', 17)));
    QVERIFY2(std::fabs(widest.x - x) <= 1e-7, qPrintable(QStringLiteral("x %1").arg(widest.x, 0, 'g', 17)));
    QVERIFY(widest.x >= 0.0 && widest.x <= plan.endX);

    // No place of the panel is wider: the table rows, and a fine scan that
    // crowds towards the mouth, where the widest place usually is.
    const double slack = 1e-13 * widest.bOut;
    for (const PanelStation& st : PanelStations(plan))
        QVERIFY2(st.bOut <= widest.bOut + slack, qPrintable(QString::number(st.x)));
    constexpr int kSamples = 200000;
    for (int i = 0; i <= kSamples; ++i) {
        const double u = double(i) / kSamples;
        const auto st = PanelStationAtX(plan.shape, plan.endX * u * u * u, plan.thicknessCm);
        QVERIFY(st);
        QVERIFY2(st->bOut <= widest.bOut + slack, qPrintable(QString::number(st->x, 'g', 17)));
    }
}

QTEST_GUILESS_MAIN(PanelTest)
#include "panel_test.moc"
