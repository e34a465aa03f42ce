// SPDX-License-Identifier: GPL-3.0-or-later
// What a listener hears, against answers worked out apart from the model:
// the baffled piston's closed forms and its surface integral, the infinite
// exponential horn's throat, the phase read off a fine grid, a ported
// chamber solved by a separate script, and the driver's two limits.

#include "acoustics/cone_chain.h"
#include "acoustics/horn_output.h"
#include "acoustics/piston.h"
#include "acoustics/rear_port.h"
#include "acoustics/space.h"
#include "common/example_driver.h"
#include "common/panel_plans.h"
#include "geometry/profile.h"

#include <QProcess>
#include <QtTest>

#include <cmath>
#include <complex>
#include <numbers>

using namespace flarenwood;
using namespace flarenwood::acoustics;
using Complex = std::complex<double>;

Q_DECLARE_METATYPE(flarenwood::acoustics::MouthModel)

namespace {

constexpr double kPiD = std::numbers::pi;
constexpr double kC = 344.0;
constexpr double kRho = 1.205;

CutHorn midrangeHorn() { return CutHornOf(PlanOf(300.0, 6, 40.0, 0.0, 2.5)); }

// The piston's far pressure off the axis over that on it, as the mean of
// e^{jk·x·sin θ} over its face, integrated across the face in chords:
// (1/πa²)∫ 2·sqrt(a² − x²)·cos(k·x·sin θ) dx, and with x = a·cos t,
// (2/π)∫0^π sin² t·cos(ka·sin θ·cos t) dt. The integrand is smooth and
// periodic, so the midpoint rule converges faster than any power.
double pistonByIntegral(double ka, double thetaRad)
{
    const int n = 4000;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = (i + 0.5) * kPiD / n;
        sum += std::sin(t) * std::sin(t) * std::cos(ka * std::sin(thetaRad) * std::cos(t));
    }
    return 2.0 / kPiD * sum * kPiD / n;
}

double relative(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

} // namespace

class HornOutputTest : public QObject {
    Q_OBJECT

private slots:
    void pistonAgainstClosedForms_data();
    void pistonAgainstClosedForms();
    void axisAgainstPower_data();
    void axisAgainstPower();
    void exponentialThroatDelay_data();
    void exponentialThroatDelay();
    void delayAgainstPhaseSlope_data();
    void delayAgainstPhaseSlope();
    void ventedAgainstScript_data();
    void ventedAgainstScript();
    void maximumOutput();
    void plainCurveUnchanged();
    void problems_data();
    void problems();
};

void HornOutputTest::pistonAgainstClosedForms_data()
{
    QTest::addColumn<double>("ka");
    for (double ka : {0.5, 1.0, 2.0, 5.0, 10.0})
        QTest::newRow(qPrintable(QString("ka %1").arg(ka))) << ka;
}

void HornOutputTest::pistonAgainstClosedForms()
{
    QFETCH(double, ka);
    // The directivity against the face's integral at several angles.
    for (double deg : {5.0, 20.0, 45.0, 70.0, 90.0}) {
        const double expected = pistonByIntegral(ka, deg * kPiD / 180.0);
        QVERIFY2(std::fabs(PistonDirectivityAt(ka, deg) - expected) < 1e-9,
                 qPrintable(QString("%1 deg: %2 vs %3").arg(deg).arg(PistonDirectivityAt(ka, deg)).arg(expected)));
    }
    // The −6 dB beam: half the pressure at its edge, by the integral.
    const double beam = PistonBeamwidthDeg(ka);
    if (beam < 180.0)
        QVERIFY(std::fabs(pistonByIntegral(ka, beam / 2.0 * kPiD / 180.0) - 0.5) < 1e-9);
    else
        QVERIFY(pistonByIntegral(ka, kPiD / 2.0) >= 0.5);
    // The index: 2 / ∫0^{π/2} D² sin θ dθ over the half space, by Simpson's rule.
    const int n = 20000;
    const double step = (kPiD / 2.0) / n;
    double mean = 0.0;
    for (int i = 0; i <= n; ++i) {
        const double th = i * step;
        const double x = ka * std::sin(th);
        const double d = i == 0 ? 1.0 : 2.0 * std::cyl_bessel_j(1.0, x) / x;
        const double weight = i == 0 || i == n ? 1.0 : i % 2 == 1 ? 4.0 : 2.0;
        mean += weight * d * d * std::sin(th) * step / 3.0;
    }
    const double byIntegral = 10.0 * std::log10(2.0 / mean);
    const double beranek = 10.0 * std::log10(ka * ka / (1.0 - std::cyl_bessel_j(1.0, 2.0 * ka) / ka));
    QVERIFY2(std::fabs(PistonDirectivityIndex(ka) - beranek) < 1e-9, qPrintable(QString::number(PistonDirectivityIndex(ka))));
    QVERIFY2(std::fabs(byIntegral - beranek) < 1e-6, qPrintable(QString::number(byIntegral - beranek)));
}

void HornOutputTest::axisAgainstPower_data()
{
    QTest::addColumn<double>("ka");
    for (double ka : {0.5, 1.0, 2.0, 5.0, 10.0})
        QTest::newRow(qPrintable(QString("ka %1").arg(ka))) << ka;
}

void HornOutputTest::axisAgainstPower()
{
    // A baffled piston's far pressure on the axis, ρ·c·k·a²·u/(2r) with u
    // = U/(π a²), over the intensity its power (Re of the piston's
    // impedance times |U|²) would make spread over the whole sphere, is the
    // directivity factor (ka)²/(1 − J1(2ka)/ka). The horn's mouth is such
    // a piston: its on-axis SPL less its power SPL over 4π is that index.
    QFETCH(double, ka);
    const HornAcoustics model(midrangeHorn());
    const double a = model.mouthRadiusCm() / 100.0;
    const double f = ka * kC / (2.0 * kPiD * a);
    const std::vector<double> at{f};
    OutputOptions options;
    options.space = SolidAngle::FourPi;
    DriverInputs driver = ExampleDriverInputs();
    driver[DriverField::ThroatChamber] = 0.0;       // all of the horn's power leaves the mouth
    const auto out = HornOutput(model, at, MouthModel::Baffle, driver, options);
    const double index = 10.0 * std::log10(ka * ka / (1.0 - std::cyl_bessel_j(1.0, 2.0 * ka) / ka));
    QVERIFY2(std::fabs(out[0].axisSpl - out[0].base.powerSpl - index) < 1e-9,
             qPrintable(QString("%1 vs %2").arg(out[0].axisSpl - out[0].base.powerSpl).arg(index)));
    QCOMPARE(out[0].directivityIndex, PistonDirectivityIndex(ka));
}

void HornOutputTest::exponentialThroatDelay_data()
{
    QTest::addColumn<double>("k");
    QTest::newRow("just above cut-off") << 6.6;
    QTest::newRow("twice") << 12.0;
    QTest::newRow("far above") << 60.0;
}

void HornOutputTest::exponentialThroatDelay()
{
    // S = S0·e^{2mx}, ended in its own wave impedance so that it is as
    // long as it likes: z = sqrt(1 − m²/k²) + j·m/k at every section, whose
    // phase asin(m/k) falls with k, a delay of m/(c·k·sqrt(k² − m²)).
    QFETCH(double, k);
    const double m = 6.0, r0 = 0.02, length = 0.5;
    std::vector<DuctNode> nodes;
    for (int i = 0; i <= 4000; ++i) {
        const double x = length * i / 4000.0;
        nodes.push_back({x, r0 * std::exp(m * x)});
    }
    const ConeChain chain(nodes);
    const double mouthArea = kPiD * nodes.back().radius * nodes.back().radius;
    const double rhoC = kRho * kC;
    const auto throat = [&](double kk) {
        const Complex z = Complex(std::sqrt(1.0 - m * m / (kk * kk)), m / kk);
        return chain.inputImpedance(z * (rhoC / mouthArea), kk, rhoC);
    };
    const double h = 1e-4;
    const double kLow = k * (1.0 - h), kHigh = k * (1.0 + h);
    const double delay = GroupDelaySeconds(throat(kLow), throat(kHigh), kLow * kC / (2.0 * kPiD), kHigh * kC / (2.0 * kPiD));
    const double expected = m / (kC * k * std::sqrt(k * k - m * m));
    QVERIFY2(relative(delay, expected) < 1e-4, qPrintable(QString("%1 vs %2").arg(delay).arg(expected)));
}

void HornOutputTest::delayAgainstPhaseSlope_data()
{
    QTest::addColumn<MouthModel>("mouth");
    QTest::addColumn<bool>("port");
    QTest::newRow("baffle") << MouthModel::Baffle << false;
    QTest::newRow("free") << MouthModel::Free << false;
    QTest::newRow("baffle, ported") << MouthModel::Baffle << true;
}

void HornOutputTest::delayAgainstPhaseSlope()
{
    // The phase on a grid of 2000 a octave, unwrapped, and its slope
    // between each point's neighbours.
    QFETCH(MouthModel, mouth);
    QFETCH(bool, port);
    const HornAcoustics model(midrangeHorn());
    const std::vector<double> grid = FrequencyGrid(80.0, 8000.0, 2000);
    DriverInputs driver = ExampleDriverInputs();
    OutputOptions options;
    if (port) {
        driver[DriverField::RearChamber] = 2.0;
        options.port = RearPort{10.0, 10.0};
    }
    const auto out = HornOutput(model, grid, mouth, driver, options);
    std::vector<double> phase;
    double turns = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double rad = out[i].axisPhaseDeg * kPiD / 180.0;
        if (i > 0) {
            const double previous = phase.back() - turns;
            if (rad - previous > kPiD)
                turns -= 2.0 * kPiD;
            else if (rad - previous < -kPiD)
                turns += 2.0 * kPiD;
        }
        phase.push_back(rad + turns);
    }
    double worst = 0.0;
    for (std::size_t i = 1; i + 1 < out.size(); ++i) {
        const double slope = -(phase[i + 1] - phase[i - 1]) / (2.0 * kPiD * (grid[i + 1] - grid[i - 1])) * 1000.0;
        worst = std::max(worst, std::fabs(slope - out[i].groupDelayMs) / (std::fabs(out[i].groupDelayMs) + 0.01));
    }
    QVERIFY2(worst < 2e-3, qPrintable(QString::number(worst)));
}

void HornOutputTest::ventedAgainstScript_data()
{
    QTest::addColumn<MouthModel>("mouth");
    QTest::addColumn<double>("factor");
    QTest::newRow("baffle, an octave below the tuning") << MouthModel::Baffle << 0.5;
    QTest::newRow("baffle, at the tuning") << MouthModel::Baffle << 1.0;
    QTest::newRow("baffle, an octave above") << MouthModel::Baffle << 2.0;
    QTest::newRow("free, at the tuning") << MouthModel::Free << 1.0;
    QTest::newRow("free, an octave above") << MouthModel::Free << 2.0;
}

void HornOutputTest::ventedAgainstScript()
{
    QFETCH(MouthModel, mouth);
    QFETCH(double, factor);
    const QString script = QFINDTESTDATA("vented_reference.py");
    QVERIFY(!script.isEmpty());
    const RearPort port{10.0, 10.0};
    DriverInputs driver = ExampleDriverInputs();
    driver[DriverField::RearChamber] = 2.0;
    const double f = PortTuningHz(port, 2.0) * factor;
    const HornAcoustics model(midrangeHorn());
    const std::vector<double> at{f};
    const WaveState unit = model.throatStates(at, mouth)[0];
    const Complex zh = unit.p / unit.U;
    const Complex um = 1.0 / unit.p;
    OutputOptions options;
    options.port = port;
    const OutputPoint o = HornOutput(model, at, mouth, driver, options)[0];

    QProcess run;
    const auto num = [](double v) { return QString::number(v, 'g', 17); };
    run.start("/usr/bin/python3", {script, num(f), num(zh.real()), num(zh.imag()), num(um.real()), num(um.imag()),
                                   mouth == MouthModel::Free ? "free" : "baffle"});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    const QStringList v = QString::fromLatin1(run.readAllStandardOutput()).simplified().split(' ');
    QCOMPARE(v.size(), 5);
    const double expected[] = {v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble(), v[4].toDouble()};
    QVERIFY2(relative(o.base.zeAbs, expected[0]) < 1e-9, qPrintable(QString("ze %1 vs %2").arg(o.base.zeAbs).arg(expected[0])));
    QVERIFY2(relative(o.base.excursionMm, expected[1]) < 1e-9, qPrintable(QString("x %1 vs %2").arg(o.base.excursionMm).arg(expected[1])));
    QVERIFY2(relative(o.portVelocity, expected[2]) < 1e-9, qPrintable(QString("port %1 vs %2").arg(o.portVelocity).arg(expected[2])));
    QVERIFY2(std::fabs(o.base.powerSpl - expected[3]) < 1e-9, qPrintable(QString("power %1 vs %2").arg(o.base.powerSpl).arg(expected[3])));
    QVERIFY2(std::fabs(o.axisSpl - expected[4]) < 1e-9, qPrintable(QString("axis %1 vs %2").arg(o.axisSpl).arg(expected[4])));
}

void HornOutputTest::maximumOutput()
{
    // At the largest voltage the figures give, the binding limit is met
    // exactly: the excursion is Xmax, or Re·I² is Pe.
    const HornAcoustics model(midrangeHorn());
    const std::vector<double> grid = FrequencyGrid(60.0, 16000.0, 3);
    const DriverInputs driver = ExampleDriverInputs();
    OutputOptions options;
    options.xmaxMm = 0.5;
    options.peW = 20.0;
    const auto out = HornOutput(model, grid, MouthModel::Baffle, driver, options);
    bool sawXmax = false, sawPe = false;
    for (const OutputPoint& o : out) {
        const double scale = std::pow(10.0, (o.maxSpl - o.axisSpl) / 20.0);
        DriverInputs louder = driver;
        louder[DriverField::Voltage] *= scale;
        const std::vector<double> at{o.base.frequencyHz};
        const OutputPoint l = HornOutput(model, at, MouthModel::Baffle, louder)[0];
        const double current = louder[DriverField::Voltage] / l.base.zeAbs;
        const double heat = driver[DriverField::Re] * current * current;
        if (o.limit == OutputLimit::Xmax) {
            sawXmax = true;
            QVERIFY2(relative(l.base.excursionMm, 0.5) < 1e-6, qPrintable(QString::number(l.base.excursionMm)));
            QVERIFY(heat <= 20.0 * (1.0 + 1e-9));
        } else {
            QCOMPARE(o.limit, OutputLimit::Pe);
            sawPe = true;
            QVERIFY2(relative(heat, 20.0) < 1e-6, qPrintable(QString::number(heat)));
            QVERIFY(l.base.excursionMm <= 0.5 * (1.0 + 1e-9));
        }
        QVERIFY(std::fabs(l.axisSpl - o.maxSpl) < 1e-9);
    }
    QVERIFY(sawXmax && sawPe);
}

void HornOutputTest::plainCurveUnchanged()
{
    // Without new options, the points are the plain curve's to the bit.
    const HornAcoustics model(midrangeHorn());
    const std::vector<double> grid = FrequencyGrid(75.0, 20000.0, 12);
    for (MouthModel mouth : {MouthModel::Baffle, MouthModel::Free}) {
        const auto plain = model.curve(grid, mouth, ExampleDriverInputs());
        const auto out = HornOutput(model, grid, mouth, ExampleDriverInputs());
        for (std::size_t i = 0; i < grid.size(); ++i) {
            QCOMPARE(out[i].base.z, plain[i].z);
            QCOMPARE(out[i].base.powerSpl, plain[i].powerSpl);
            QCOMPARE(out[i].base.zeAbs, plain[i].zeAbs);
            QCOMPARE(out[i].base.excursionMm, plain[i].excursionMm);
        }
    }
}

void HornOutputTest::problems_data()
{
    QTest::addColumn<double>("xmax");
    QTest::addColumn<double>("pe");
    QTest::addColumn<double>("chamber");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Xmax alone") << 1.0 << -1.0 << 2.0 << "go together";
    QTest::newRow("Pe 0") << 1.0 << 0.0 << 2.0 << "Pe must be";
    QTest::newRow("port without a chamber") << -1.0 << -1.0 << 0.0 << "rear chamber";
}

void HornOutputTest::problems()
{
    QFETCH(double, xmax);
    QFETCH(double, pe);
    QFETCH(double, chamber);
    QFETCH(QString, expected);
    OutputOptions o;
    if (xmax >= 0.0)
        o.xmaxMm = xmax;
    if (pe >= 0.0)
        o.peW = pe;
    o.port = RearPort{10.0, 5.0};
    DriverInputs driver = ExampleDriverInputs();
    driver[DriverField::RearChamber] = chamber;
    const auto problem = OutputProblem(o, driver);
    QVERIFY(problem);
    QVERIFY2(QString::fromStdString(*problem).contains(expected), problem->c_str());
}

QTEST_GUILESS_MAIN(HornOutputTest)
#include "horn_output_test.moc"
