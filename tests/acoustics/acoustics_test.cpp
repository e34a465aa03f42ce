// SPDX-License-Identifier: GPL-3.0-or-later
#include "acoustics/cone_chain.h"
#include "acoustics/cut_horn.h"
#include "acoustics/driver.h"
#include "acoustics/horn_response.h"
#include "acoustics/mouth.h"
#include "acoustics/struve.h"
#include "common/example_driver.h"
#include "common/panel_plans.h"
#include "geometry/profile.h"

#include <QtTest>

#include <cmath>
#include <complex>
#include <numbers>

using namespace flarenwood;
using namespace flarenwood::acoustics;
using Complex = std::complex<double>;

Q_DECLARE_METATYPE(flarenwood::acoustics::MouthModel)

namespace {

constexpr double kRhoC = kAirDensity * kSpeedOfSound;
const Complex j(0.0, 1.0);

CutHorn cutHorn(double frequencyHz, double lengthCm, std::uint32_t sides, std::optional<double> throatRadiusCm = {})
{
    return CutHornOf(PlanOf(frequencyHz, sides, lengthCm, 0.0, throatRadiusCm));
}

// The midrange horn the worked figures are for: 300 Hz, 40 cm, six sides,
// cut at a 2.5 cm throat.
CutHorn midrangeHorn() { return cutHorn(300.0, 40.0, 6, 2.5); }

double relativeError(Complex a, Complex b) { return std::abs(a - b) / std::abs(b); }

// Nodes of a duct of radius r(position), positions chosen unevenly so that
// no segment length is special.
template <class Radius>
std::vector<DuctNode> ductNodes(double length, int segments, Radius radius)
{
    std::vector<DuctNode> nodes;
    for (int i = 0; i <= segments; ++i) {
        // Steps between 0.4 and 1.6 of the mean.
        const double shift = i == 0 || i == segments ? 0.0 : 0.3 * std::sin(7.0 * i);
        const double x = length * (i + shift) / segments;
        nodes.push_back({x, radius(x)});
    }
    return nodes;
}

} // namespace

class AcousticsTest : public QObject {
    Q_OBJECT

private slots:
    void workedThroatImpedance_data();
    void workedThroatImpedance();
    void workedDriver_data();
    void workedDriver();
    void chainConverges_data();
    void chainConverges();
    void infiniteCone_data();
    void infiniteCone();
    void tube_data();
    void tube();
    void exponentialHorn_data();
    void exponentialHorn();
    void powerInEqualsPowerOut_data();
    void powerInEqualsPowerOut();
    void driverEnergyBalance_data();
    void driverEnergyBalance();
    void struve_data();
    void struve();
    void besselLarge_data();
    void besselLarge();
    void mouthLimits_data();
    void mouthLimits();
    void frequencyGrid_data();
    void frequencyGrid();
    void throatModeAndEnds();
    void driverBounds_data();
    void driverBounds();
};

void AcousticsTest::workedThroatImpedance_data()
{
    QTest::addColumn<MouthModel>("mouth");
    QTest::addColumn<double>("f");
    QTest::addColumn<double>("re");
    QTest::addColumn<double>("im");
    QTest::newRow("baffle 150") << MouthModel::Baffle << 150.0 << 0.003455 << 0.257394;
    QTest::newRow("baffle 450") << MouthModel::Baffle << 450.0 << 0.921709 << 1.199312;
    QTest::newRow("baffle 1000") << MouthModel::Baffle << 1000.0 << 1.497147 << 0.480348;
    QTest::newRow("baffle 5000") << MouthModel::Baffle << 5000.0 << 0.972889 << -0.094295;
    QTest::newRow("free 450") << MouthModel::Free << 450.0 << 1.277570 << 1.410779;
    QTest::newRow("free 1000") << MouthModel::Free << 1000.0 << 1.366100 << 0.354704;
}

void AcousticsTest::workedThroatImpedance()
{
    QFETCH(MouthModel, mouth);
    QFETCH(double, f);
    QFETCH(double, re);
    QFETCH(double, im);
    const HornAcoustics horn(midrangeHorn());
    const Complex z = horn.throatImpedance(f, mouth);
    QVERIFY2(std::abs(z - Complex(re, im)) < 1e-3, qPrintable(QString("z = %1 %2").arg(z.real()).arg(z.imag())));
    // The batch path of the whole curve gives the same.
    const double fs[] = {f};
    const auto curve = horn.curve(fs, mouth, std::nullopt);
    QVERIFY(std::abs(curve[0].z - z) < 1e-12);
    QVERIFY(std::isnan(curve[0].powerSpl));
}

void AcousticsTest::workedDriver_data()
{
    QTest::addColumn<double>("f");
    QTest::addColumn<double>("spl");
    QTest::addColumn<double>("ze");
    QTest::addColumn<double>("phase");
    QTest::addColumn<double>("excursion");
    QTest::newRow("500 Hz") << 500.0 << 102.6656 << 18.6362 << 48.321 << 0.069152;
    QTest::newRow("3 kHz") << 3000.0 << 98.2166 << 7.1880 << -27.413 << 0.0084064;
}

void AcousticsTest::workedDriver()
{
    QFETCH(double, f);
    QFETCH(double, spl);
    QFETCH(double, ze);
    QFETCH(double, phase);
    QFETCH(double, excursion);
    const HornAcoustics horn(midrangeHorn());
    const double fs[] = {f};
    const AcousticPoint p = horn.curve(fs, MouthModel::Baffle, ExampleDriverInputs())[0];
    QVERIFY2(std::fabs(p.powerSpl - spl) < 0.02, qPrintable(QString::number(p.powerSpl, 'f', 6)));
    QVERIFY2(std::fabs(p.zeAbs / ze - 1.0) < 1e-3, qPrintable(QString::number(p.zeAbs, 'f', 6)));
    QVERIFY2(std::fabs(p.zePhaseDeg - phase) < 0.1, qPrintable(QString::number(p.zePhaseDeg, 'f', 6)));
    QVERIFY2(std::fabs(p.excursionMm / excursion - 1.0) < 1e-3, qPrintable(QString::number(p.excursionMm, 'g', 8)));
}

void AcousticsTest::chainConverges_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("throatRadius");    // 0: none
    QTest::addColumn<double>("mouthAngle");
    QTest::newRow("midrange, cut at its throat") << 300.0 << 40.0 << 2.5 << 90.0;
    QTest::newRow("midrange, whole length") << 300.0 << 40.0 << 0.0 << 90.0;
    QTest::newRow("60 Hz, 150 cm") << 60.0 << 150.0 << 0.0 << 90.0;
    QTest::newRow("40 Hz, 230 cm") << 40.0 << 230.0 << 0.0 << 90.0;
    QTest::newRow("150 Hz, 100 cm") << 150.0 << 100.0 << 0.0 << 90.0;
    QTest::newRow("1 kHz tweeter") << 1000.0 << 10.0 << 0.5 << 90.0;
    // Started in from the mouth, the horn spans less of τ.
    QTest::newRow("60 Hz, 150 cm, from 60°") << 60.0 << 150.0 << 0.0 << 60.0;
    QTest::newRow("midrange from 30°, cut at its throat") << 300.0 << 40.0 << 2.5 << 30.0;
}

void AcousticsTest::chainConverges()
{
    // The chain the program uses against one eight times as fine, over the
    // whole band: the error falls as the square of the segment length, so
    // the finer chain is some 60 times closer to the exact horn.
    QFETCH(double, frequency);
    QFETCH(double, length);
    QFETCH(double, throatRadius);
    QFETCH(double, mouthAngle);
    PanelRequest request;
    request.frequencyHz = frequency;
    request.lengthCm = length;
    request.sides = 8;
    if (throatRadius > 0.0)
        request.throatRadiusCm = throatRadius;
    request.mouthAngleDeg = mouthAngle;
    const CutHorn h = CutHornOf(PlanOf(request));
    const HornAcoustics used(h);
    const HornAcoustics fine(h, used.segmentCount() * 8);
    const auto grid = DefaultFrequencyGrid(frequency);
    QCOMPARE(grid.back() <= 20000.0, true);
    double worst = 0.0;
    for (MouthModel mouth : {MouthModel::Baffle, MouthModel::Free}) {
        const auto a = used.curve(grid, mouth, std::nullopt);
        const auto b = fine.curve(grid, mouth, std::nullopt);
        for (std::size_t i = 0; i < grid.size(); ++i)
            worst = std::max(worst, relativeError(a[i].z, b[i].z));
    }
    QVERIFY2(worst < 1e-4, qPrintable(QString("worst %1 with %2 segments").arg(worst).arg(used.segmentCount())));
}

void AcousticsTest::infiniteCone_data()
{
    QTest::addColumn<double>("apex");      // distance of the throat from the apex, m
    QTest::addColumn<double>("k");
    QTest::newRow("slow flare, low") << 0.3 << 2.0;
    QTest::newRow("slow flare, high") << 0.3 << 300.0;
    QTest::newRow("wide flare") << 0.02 << 20.0;
}

void AcousticsTest::infiniteCone()
{
    // A spherical wave going out: p = e^{-jkx}/x, so at any x the cone
    // looks into (ρc/S)·jkx/(1 + jkx). Loading the far end with that makes
    // the chain an infinite cone, whatever its segments.
    QFETCH(double, apex);
    QFETCH(double, k);
    const double halfAngle = 0.2;
    const auto radius = [&](double x) { return (apex + x) * std::tan(halfAngle); };
    const double length = 0.7;
    const ConeChain chain(ductNodes(length, 9, radius));
    const auto outgoing = [&](double x) {
        const double r = radius(x);
        const Complex jkx = j * k * (apex + x);
        return kRhoC / (kPi * r * r) * jkx / (1.0 + jkx);
    };
    const Complex z = chain.inputImpedance(outgoing(length), k, kRhoC);
    QVERIFY2(relativeError(z, outgoing(0.0)) < 1e-12, qPrintable(QString::number(relativeError(z, outgoing(0.0)))));
}

void AcousticsTest::tube_data()
{
    QTest::addColumn<double>("k");
    QTest::addColumn<double>("loadRe");
    QTest::addColumn<double>("loadIm");
    QTest::newRow("resistive load") << 3.0 << 0.4 << 0.0;
    QTest::newRow("mass load, high") << 250.0 << 0.1 << 0.8;
    QTest::newRow("closed end") << 17.0 << 1e9 << 0.0;
}

void AcousticsTest::tube()
{
    // Z_in = Z0·(Z_L + j·Z0·tan kL) / (Z0 + j·Z_L·tan kL), Z0 = ρc/S.
    QFETCH(double, k);
    QFETCH(double, loadRe);
    QFETCH(double, loadIm);
    const double r = 0.05, length = 0.9;
    const double z0 = kRhoC / (kPi * r * r);
    const Complex zl = Complex(loadRe, loadIm) * z0;
    const ConeChain chain(ductNodes(length, 6, [&](double) { return r; }));
    const double t = std::tan(k * length);
    const Complex expected = z0 * (zl + j * z0 * t) / (z0 + j * zl * t);
    const Complex z = chain.inputImpedance(zl, k, kRhoC);
    QVERIFY2(relativeError(z, expected) < 1e-12, qPrintable(QString::number(relativeError(z, expected))));
}

void AcousticsTest::exponentialHorn_data()
{
    QTest::addColumn<double>("k");
    QTest::newRow("below cut-off") << 3.0;
    QTest::newRow("near cut-off") << 6.5;
    QTest::newRow("above") << 20.0;
    QTest::newRow("far above") << 400.0;
}

void AcousticsTest::exponentialHorn()
{
    // S = S0·e^{2mx}: p = e^{-mx}(A cos γx + B sin γx), γ² = k² − m², and
    // U = −S p'/(jωρ). The exact matrix from throat to mouth, inverted on
    // the load, against a chain of cones through the same profile.
    QFETCH(double, k);
    const double m = 6.0, r0 = 0.02, length = 0.6;
    const auto radius = [&](double x) { return r0 * std::exp(m * x); };
    const auto area = [&](double x) { return kPi * radius(x) * radius(x); };
    const Complex gamma = std::sqrt(Complex(k * k - m * m, 0.0));
    const Complex jkrc = j * k * kRhoC;     // jωρ
    // State at L from (p0, U0) by superposition of the two unit states.
    const auto atMouth = [&](Complex p0, Complex u0) {
        const Complex dp0 = -u0 * jkrc / area(0.0);
        const Complex A = p0, B = (dp0 + m * p0) / gamma;
        const Complex c = std::cos(gamma * length), s = std::sin(gamma * length);
        const double e = std::exp(-m * length);
        const Complex pL = e * (A * c + B * s);
        const Complex dpL = -m * pL + e * gamma * (-A * s + B * c);
        return std::pair{pL, -area(length) * dpL / jkrc};
    };
    const Complex zl = Complex(0.3, 0.5) * (kRhoC / area(length));
    const auto [p1, u1] = atMouth(1.0, 0.0);
    const auto [p2, u2] = atMouth(0.0, 1.0);
    // Find (p0, U0) = (Z, 1)·U0 with pL = zl·UL: Z·(p1 − zl·u1) = zl·u2 − p2.
    const Complex expected = (zl * u2 - p2) / (p1 - zl * u1);
    const ConeChain chain(ductNodes(length, 4000, radius));
    const Complex z = chain.inputImpedance(zl, k, kRhoC);
    QVERIFY2(relativeError(z, expected) < 1e-4, qPrintable(QString::number(relativeError(z, expected))));
}

void AcousticsTest::powerInEqualsPowerOut_data()
{
    QTest::addColumn<MouthModel>("mouth");
    QTest::addColumn<double>("f");
    QTest::newRow("baffle, below cut-off") << MouthModel::Baffle << 70.0;
    QTest::newRow("baffle, 2 kHz") << MouthModel::Baffle << 2000.0;
    QTest::newRow("free, 18 kHz") << MouthModel::Free << 18000.0;
}

void AcousticsTest::powerInEqualsPowerOut()
{
    // The chain loses nothing: the power Re(p·U*) entering the throat is the
    // power the mouth radiates.
    QFETCH(MouthModel, mouth);
    QFETCH(double, f);
    const CutHorn h = cutHorn(60.0, 150.0, 8);
    const auto nodes = HornNodes(h, SegmentCount(h, 20000.0));
    const ConeChain chain(nodes);
    const double k = 2.0 * kPi * f / kSpeedOfSound;
    const double rm = nodes.back().radius;
    const Complex load = MouthImpedance(mouth, k * rm) * kRhoC / (kPi * rm * rm);
    const WaveState out{load * 0.01, 0.01};
    const WaveState in = chain.carryToStart(out, k, kRhoC);
    const double pOut = (out.p * std::conj(out.U)).real();
    const double pIn = (in.p * std::conj(in.U)).real();
    QVERIFY2(std::fabs(pIn / pOut - 1.0) < 1e-10, qPrintable(QString::number(pIn / pOut - 1.0)));
}

void AcousticsTest::driverEnergyBalance_data()
{
    QTest::addColumn<double>("f");
    QTest::addColumn<double>("rear");
    QTest::addColumn<double>("front");
    QTest::addColumn<double>("rg");
    QTest::newRow("chambers, 300 Hz") << 300.0 << 0.05 << 10.0 << 0.0;
    QTest::newRow("chambers, 8 kHz, source resistance") << 8000.0 << 0.05 << 10.0 << 1.2;
    QTest::newRow("no chambers, 1 kHz") << 1000.0 << 0.0 << 0.0 << 0.5;
}

void AcousticsTest::driverEnergyBalance()
{
    // What the generator gives, Re(e·i*), is what the resistances burn plus
    // the power into the horn, W = Re(p·U*) at the throat, where the
    // throat chamber has taken its share of the volume velocity.
    QFETCH(double, f);
    QFETCH(double, rear);
    QFETCH(double, front);
    QFETCH(double, rg);
    DriverInputs d = ExampleDriverInputs();
    d[DriverField::RearChamber] = rear;
    d[DriverField::ThroatChamber] = front;
    d[DriverField::SourceResistance] = rg;
    const HornAcoustics horn(midrangeHorn());
    const double throatArea = kPi * std::pow(horn.throatRadiusCm() / 100.0, 2);
    const Complex zh = horn.throatImpedance(f, MouthModel::Baffle) * kRhoC / throatArea;
    const double omega = 2.0 * kPi * f;
    const DriverState st = DriveHorn(d, omega, zh, kRhoC, kSpeedOfSound);
    const Complex chamber = j * omega * (front * 1e-6) / (kRhoC * kSpeedOfSound);
    const Complex p = d[DriverField::Sd] * 1e-4 * st.velocity / (1.0 / zh + chamber);
    const double w = (p * std::conj(p / zh)).real();
    const double given = (d[DriverField::Voltage] * std::conj(st.current)).real();
    const double burnt = std::norm(st.current) * (d[DriverField::Re] + rg) + std::norm(st.velocity) * d[DriverField::Rms];
    QVERIFY2(std::fabs((burnt + w) / given - 1.0) < 1e-9, qPrintable(QString::number((burnt + w) / given - 1.0)));
    QVERIFY(std::fabs(st.hornPower / w - 1.0) < 1e-9);
}

void AcousticsTest::struve_data()
{
    // Values from the power series summed in 400-digit decimal arithmetic.
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    QTest::newRow("0.001") << 0.001 << 2.122065766420881e-07;
    QTest::newRow("0.5") << 0.5 << 5.217374424234107e-02;
    QTest::newRow("1") << 1.0 << 1.984573362019444e-01;
    QTest::newRow("2") << 2.0 << 6.467637282835621e-01;
    QTest::newRow("5") << 5.0 << 8.078119457940645e-01;
    QTest::newRow("10") << 10.0 << 8.918324920945381e-01;
    QTest::newRow("15") << 15.0 << 6.604872985119660e-01;
    QTest::newRow("21.9, series") << 21.9 << 7.492939297062617e-01;
    QTest::newRow("22.1, asymptotic") << 22.1 << 7.720899640631642e-01;
    QTest::newRow("30") << 30.0 << 7.217503783469900e-01;
    QTest::newRow("50") << 50.0 << 5.800784479454419e-01;
    QTest::newRow("100") << 100.0 << 6.163111032720134e-01;
    QTest::newRow("500") << 500.0 << 6.707333994452520e-01;
}

void AcousticsTest::struve()
{
    QFETCH(double, x);
    QFETCH(double, expected);
    QVERIFY2(std::fabs(StruveH1(x) - expected) < 1e-8, qPrintable(QString::number(StruveH1(x), 'g', 16)));
    QCOMPARE(StruveH1(-x), StruveH1(x));
}

void AcousticsTest::besselLarge_data()
{
    // J1 from its power series summed in 520-digit decimal arithmetic.
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("j1");
    QTest::newRow("25") << 25.0 << -1.25350249580289896e-01;
    QTest::newRow("61.3") << 61.3 << -7.52366331535592875e-02;
    QTest::newRow("300") << 300.0 << -3.18874313774999488e-02;
    QTest::newRow("999.7") << 999.7 << -2.80756015285265129e-03;
}

void AcousticsTest::besselLarge()
{
    // Hankel's expansion; the standard library's recurrences, which it
    // replaces up there for speed, agree to 1e-12 (they drift by some 1e-13
    // near x = 1000), and so does its Y1.
    QFETCH(double, x);
    QFETCH(double, j1);
    const BesselPair b = BesselJ1Y1Large(x);
    // 999.7 as a double is 999.7 only to 6e-14, which J1 turns into 1e-15.
    QVERIFY2(std::fabs(b.j1 - j1) < 3e-15, qPrintable(QString::number(b.j1 - j1)));
    QCOMPARE(BesselJ1(x), b.j1);
    QVERIFY(std::fabs(b.j1 - std::cyl_bessel_j(1.0, x)) < 1e-12);
    QVERIFY(std::fabs(b.y1 - std::cyl_neumann(1.0, x)) < 1e-12);
}

void AcousticsTest::mouthLimits_data()
{
    QTest::addColumn<MouthModel>("mouth");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("re");
    QTest::addColumn<double>("im");
    QTest::addColumn<double>("tolerance");
    // Small q: the piston's q²/2 − q⁴/12 + j·(8q/(3π) − 32q³/(45π)); the
    // open pipe's j·0.6133·q.
    const double pi = std::numbers::pi;
    QTest::newRow("baffle, small") << MouthModel::Baffle << 1e-3 << 0.5e-6 - 1e-12 / 12.0
                                   << 8e-3 / (3.0 * pi) - 32e-9 / (45.0 * pi) << 1e-12;
    QTest::newRow("baffle, tiny") << MouthModel::Baffle << 1e-6 << 0.5e-12 << 8e-6 / (3.0 * pi) << 1e-15;
    QTest::newRow("baffle, large") << MouthModel::Baffle << 400.0 << 1.0 << 0.0 << 5e-3;
    QTest::newRow("free, small") << MouthModel::Free << 1e-3 << 0.0 << 0.6133e-3 << 1e-6;
    QTest::newRow("free, large") << MouthModel::Free << 400.0 << 1.0 << 0.0 << 1e-6;
}

void AcousticsTest::mouthLimits()
{
    QFETCH(MouthModel, mouth);
    QFETCH(double, q);
    QFETCH(double, re);
    QFETCH(double, im);
    QFETCH(double, tolerance);
    const Complex z = MouthImpedance(mouth, q);
    QVERIFY2(std::abs(z - Complex(re, im)) < tolerance, qPrintable(QString("%1 %2").arg(z.real()).arg(z.imag())));
}

void AcousticsTest::frequencyGrid_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("perOctave");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("last");
    QTest::newRow("bass horn's default") << 10.0 << 20000.0 << 48 << 527 << 10.0 * std::exp2(526.0 / 48.0);
    QTest::newRow("whole octaves end on to") << 100.0 << 800.0 << 3 << 10 << 800.0;
    QTest::newRow("one point") << 1000.0 << 1000.0 << 12 << 1 << 1000.0;
    QTest::newRow("backwards") << 2000.0 << 1000.0 << 12 << 0 << 0.0;
    QTest::newRow("from 0") << 0.0 << 1000.0 << 12 << 0 << 0.0;
}

void AcousticsTest::frequencyGrid()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, perOctave);
    QFETCH(int, count);
    QFETCH(double, last);
    const auto grid = FrequencyGrid(from, to, perOctave);
    QCOMPARE(static_cast<int>(grid.size()), count);
    if (count > 0) {
        QCOMPARE(grid.front(), from);
        QVERIFY(std::fabs(grid.back() / last - 1.0) < 1e-12);
    }
}

void AcousticsTest::throatModeAndEnds()
{
    // The midrange horn: f_c/4 = 75 Hz starts its grid; the cut leaves the
    // 2.5 cm throat and the 18.25 cm mouth, and the first cross mode of a
    // 5 cm tube is at 3.8317·344/(π·0.05) = 8391.3 Hz.
    const HornAcoustics horn(midrangeHorn());
    QVERIFY(std::fabs(horn.throatRadiusCm() - 2.5) < 1e-12);
    QVERIFY(std::fabs(horn.mouthRadiusCm() - MouthRadius(300.0)) < 1e-12);
    QVERIFY(std::fabs(horn.throatModeHz() - 8391.3) < 0.1);
    QCOMPARE(DefaultFrequencyGrid(300.0).front(), 75.0);
    QCOMPARE(DefaultFrequencyGrid(20.0).front(), 10.0);
    // The nodes run from the throat to the mouth along the cut profile.
    const auto nodes = HornNodes(midrangeHorn(), 50);
    QCOMPARE(nodes.front().position, 0.0);
    QVERIFY(std::fabs(nodes.back().position * 100.0 - midrangeHorn().endX) < 1e-12);
    for (const DuctNode& n : nodes) {
        // x from the radius by the closed form: near the mouth, where the
        // wall stands square to the axis, x is the well-conditioned side.
        const auto x = TractrixX(MouthRadius(300.0), n.radius * 100.0);
        QVERIFY(x && std::fabs(*x - (midrangeHorn().endX - n.position * 100.0)) < 1e-9);
    }
}

void AcousticsTest::driverBounds_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("problem");   // empty: fine
    QTest::newRow("Re 0") << int(DriverField::Re) << 0.0 << "Re must be more than 0";
    QTest::newRow("Le 0") << int(DriverField::Le) << 0.0 << "";
    QTest::newRow("Le negative") << int(DriverField::Le) << -0.1 << "Le must be 0 or more";
    QTest::newRow("Sd NaN") << int(DriverField::Sd) << double(NAN) << "Sd must be more than 0";
    QTest::newRow("Cms infinite") << int(DriverField::Cms) << double(INFINITY) << "Cms must be more than 0";
    QTest::newRow("no chambers") << int(DriverField::RearChamber) << 0.0 << "";
    QTest::newRow("voltage 0") << int(DriverField::Voltage) << 0.0 << "voltage must be more than 0";
}

void AcousticsTest::driverBounds()
{
    QFETCH(int, field);
    QFETCH(double, value);
    QFETCH(QString, problem);
    DriverInputs d = ExampleDriverInputs();
    d[static_cast<DriverField>(field)] = value;
    const auto found = DriverProblem(d);
    QCOMPARE(found ? QString::fromStdString(*found) : QString(), problem);
    // A driver with nothing filled in is refused at its first parameter.
    QCOMPARE(DriverProblem(DefaultDriverInputs()).value_or(""), std::string("Re must be more than 0"));
}

QTEST_GUILESS_MAIN(AcousticsTest)
#include "acoustics_test.moc"
