// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/panel.h"
#include "geometry/panel_bend.h"
#include "geometry/panel_board.h"
#include "geometry/plate.h"

#include <QtTest>

#include <cmath>
#include <numbers>
#include <variant>

using namespace flarenwood;

namespace {

struct Horn {
    ProfileKind kind = ProfileKind::Exponential;
    double fc = 70.0;
    double length = 150.0;
    double throat = 2.5;
    double coverage = 45.0;
};

Horn exponential70() { return {}; }
Horn waveguide80() { return {ProfileKind::Waveguide, 150.0, 20.0, 2.5, 80.0}; }

PanelRequest request(const Horn& h, std::uint32_t sides, double mouthAngle = 90.0)
{
    PanelRequest r;
    r.frequencyHz = h.fc;
    r.lengthCm = h.length;
    r.sides = sides;
    r.throatRadiusCm = h.throat;
    r.mouthAngleDeg = mouthAngle;
    ProfileInputs in;
    in.kind = h.kind;
    in.coverageDeg = h.coverage;
    r.profile = in;
    return r;
}

PanelPlan planned(const PanelRequest& r)
{
    auto plan = PlanPanel(r);
    if (auto* refusal = std::get_if<PanelRefusal>(&plan))
        qFatal("no panel: %s", PanelRefusalText(*refusal, UnitSystem::Metric).c_str());
    return std::get<PanelPlan>(plan);
}

bool near(double got, double expected, double rel) { return std::fabs(got - expected) <= rel * std::fabs(expected); }

} // namespace

Q_DECLARE_METATYPE(Horn)

class PanelProfileTest : public QObject {
    Q_OBJECT
private slots:
    void stations_data();
    void stations();
    void mouthAngleStart_data();
    void mouthAngleStart();
    void refusedInputsSayWhy();
    void platesSitOnTheProfile();
};

void PanelProfileTest::stations_data()
{
    QTest::addColumn<Horn>("P");
    QTest::addColumn<int>("sides");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("edge");
    QTest::addColumn<double>("bevelDeg");
    QTest::addColumn<double>("rho");
    // From tests/geometry/panel_profile_reference.py: the bevel from the
    // panels' normals in space, ρ from differences, lengths by quadrature.
    const Horn P = exponential70();
    const Horn W = waveguide80();
    QTest::newRow("exponential 70 Hz at 50") << P << 12 << 50.0 << 8.8749832504282 << 50.6476901881001 << 50.693833391088 << 14.9021297779 << 702.631821666;
    QTest::newRow("exponential 70 Hz at 140") << P << 6 << 140.0 << 2.70549401874911 << 140.811447447194 << 141.079994673501 << 29.9802288779 << 2265.13196665;
    QTest::newRow("waveguide 80 at 19.9") << W << 8 << 19.9 << 2.49605690323199 << 109.810297546469 << 118.568693748624 << 14.0281552191 << 0.338671075669;
    QTest::newRow("waveguide 80 at 5") << W << 8 << 5.0 << 82.8662585388553 << 28.0504512563689 << 30.290869985191 << 3.91178749915 << 555895.337726;
}

void PanelProfileTest::stations()
{
    QFETCH(Horn, P);
    QFETCH(int, sides);
    QFETCH(double, x);
    QFETCH(double, h);
    QFETCH(double, s);
    QFETCH(double, edge);
    QFETCH(double, bevelDeg);
    QFETCH(double, rho);
    const PanelPlan plan = planned(request(P, static_cast<std::uint32_t>(sides)));
    QCOMPARE(plan.startX, 0.0);     // the wall is not square at the mouth: the panel starts there
    QCOMPARE(plan.endX, P.length);
    const auto st = PanelStationsAt(plan, {x});
    QCOMPARE(st.size(), std::size_t(1));
    QVERIFY2(near(st[0].h, h, 1e-12), qPrintable(QString::number(st[0].h, 'g', 17)));
    QVERIFY2(near(st[0].s, s, 1e-9), qPrintable(QString::number(st[0].s, 'g', 17)));
    QVERIFY2(near(st[0].edge, edge, 1e-9), qPrintable(QString::number(st[0].edge, 'g', 17)));
    QVERIFY2(near(st[0].bevel * 180.0 / std::numbers::pi, bevelDeg, 1e-10),
             qPrintable(QString::number(st[0].bevel * 180.0 / std::numbers::pi, 'g', 17)));
    QVERIFY2(near(st[0].rho, rho, 1e-5), qPrintable(QString::number(st[0].rho, 'g', 17)));
    // Without a board the outer face is the panel.
    QCOMPARE(st[0].bOut, st[0].b);
}

void PanelProfileTest::mouthAngleStart_data()
{
    QTest::addColumn<Horn>("P");
    QTest::addColumn<int>("sides");
    QTest::addColumn<double>("psi");
    QTest::addColumn<double>("x");
    QTest::newRow("exponential 70 Hz at 10 degrees") << exponential70() << 12 << 10.0 << 15.5245278823;
    QTest::newRow("waveguide 80 at 75 degrees") << waveguide80() << 8 << 75.0 << 19.5957823927;
}

void PanelProfileTest::mouthAngleStart()
{
    QFETCH(Horn, P);
    QFETCH(int, sides);
    QFETCH(double, psi);
    QFETCH(double, x);
    const PanelPlan plan = planned(request(P, static_cast<std::uint32_t>(sides), psi));
    QVERIFY2(near(plan.startX, x, 1e-9), qPrintable(QString::number(plan.startX, 'g', 17)));
    QVERIFY(near(BendOfPanel(plan).startTilt * 180.0 / std::numbers::pi, psi, 1e-9));
}

void PanelProfileTest::refusedInputsSayWhy()
{
    PanelRequest r = request(exponential70(), 12);
    r.throatRadiusCm.reset();
    const auto plan = PlanPanel(r);
    QVERIFY(std::holds_alternative<PanelRefusal>(plan));
    QCOMPARE(PanelRefusalText(std::get<PanelRefusal>(plan), UnitSystem::Metric),
             std::string("the exponential profile needs a throat radius"));
    r = request(exponential70(), 12);
    r.thicknessCm = 17.1;     // the mouth radius is 17.015 cm
    QCOMPARE(PanelRefusalText(std::get<PanelRefusal>(PlanPanel(r)), UnitSystem::Metric),
             std::string("the board thickness must be less than the mouth radius (17.02 cm)"));
}

void PanelProfileTest::platesSitOnTheProfile()
{
    PanelRequest r = request(exponential70(), 12);
    r.thicknessCm = 1.8;
    const PanelPlan plan = planned(r);
    const auto plate = std::get<PlateShape>(PlanPlate(plan, PlatePart::ThroatPlate, 2.0));
    // The exponential's throat: r = 2.5, slope 2.5 / x0, x0 = 34400 / (2π·70).
    const double x0 = 34400.0 / (2.0 * 3.1415926535897 * 70.0);
    const double k = plan.shape.k;
    const double tilt = std::atan(k * 2.5 / x0);
    QVERIFY(near(plate.innerApothem, k * 2.5, 1e-14));
    QVERIFY(near(plate.tilt, tilt, 1e-12));
    QVERIFY(near(plate.outerApothem, k * 2.5 + 1.8 / std::cos(tilt), 1e-12));
    QCOMPARE(plate.exitRadius, 2.5);

    // Off the tractrix the wall is not square at the mouth: the flange sits
    // there with the mouth's tilt, and the board's mouth end is cut at it.
    const double mouth = 2.5 * std::exp(150.0 / x0);
    const double mouthTilt = std::atan(k * mouth / x0);
    const auto flange = std::get<PlateShape>(PlanPlate(plan, PlatePart::MouthFlange, 2.0));
    QVERIFY(near(flange.innerApothem, k * mouth, 1e-13));
    QVERIFY(near(flange.tilt, mouthTilt, 1e-12));
    QVERIFY(near(BendOfPanel(plan).startTilt, mouthTilt, 1e-12));
}

QTEST_GUILESS_MAIN(PanelProfileTest)
#include "panel_profile_test.moc"
