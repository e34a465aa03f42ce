// SPDX-License-Identifier: GPL-3.0-or-later
#include "acoustics/cut_horn.h"
#include "acoustics/horn_response.h"
#include "geometry/panel.h"
#include "geometry/profile.h"

#include <QtTest>

#include <complex>
#include <variant>

using namespace flarenwood;
using namespace flarenwood::acoustics;
using Complex = std::complex<double>;

namespace {

constexpr double kRhoC = kAirDensity * kSpeedOfSound;

// The exponential of 100 Hz from a 1 cm throat, 100 cm long: its mouth is
// 6.2 cm, far too small to be met without a reflection.
CutHorn exponentialHorn()
{
    PanelRequest r;
    r.frequencyHz = 100.0;
    r.lengthCm = 100.0;
    r.sides = 8;
    r.throatRadiusCm = 1.0;
    ProfileInputs in;
    in.kind = ProfileKind::Exponential;
    r.profile = in;
    return CutHornOf(std::get<PanelPlan>(PlanPanel(r)));
}

CutHorn horn(ProfileKind kind, double fc, double length, double throat, double coverage = 45.0, double t = 1.0)
{
    PanelRequest r;
    r.frequencyHz = fc;
    r.lengthCm = length;
    r.sides = 8;
    r.throatRadiusCm = throat;
    ProfileInputs in;
    in.kind = kind;
    in.coverageDeg = coverage;
    in.hypexT = t;
    r.profile = in;
    return CutHornOf(std::get<PanelPlan>(PlanPanel(r)));
}

double area(double radiusM) { return kPi * radiusM * radiusM; }

// The throat impedance of the chain over rho·c / S_throat with the load
// z_mouth·rho·c / S_mouth at its mouth.
Complex throatZ(const CutHorn& horn, double f, Complex mouthZ)
{
    const auto nodes = HornNodes(horn, SegmentCount(horn, 20000.0));
    const ConeChain chain(nodes);
    const double k = 2.0 * kPi * f / kSpeedOfSound;
    const double throatArea = area(nodes.front().radius);
    const double mouthArea = area(nodes.back().radius);
    return chain.inputImpedance(mouthZ * (kRhoC / mouthArea), k, kRhoC) * (throatArea / kRhoC);
}

// The infinite exponential horn: z = sqrt(1 − (fc/f)²) + j·fc/f above fc.
Complex infiniteExponential(double fc, double f)
{
    return {std::sqrt(1.0 - (fc / f) * (fc / f)), fc / f};
}

} // namespace

class ProfileAcousticsTest : public QObject {
    Q_OBJECT
private slots:
    void infiniteExponential_data();
    void infiniteExponential();
    void websterIntegration_data();
    void websterIntegration();
    void endsFollowTheProfile();
    void nodesAreFineEnough_data();
    void nodesAreFineEnough();
};

void ProfileAcousticsTest::infiniteExponential_data()
{
    QTest::addColumn<double>("f");
    for (double f : {130.0, 200.0, 1000.0, 5000.0, 19000.0})
        QTest::newRow(qPrintable(QString::number(f) + " Hz")) << f;
}

void ProfileAcousticsTest::infiniteExponential()
{
    // Loaded at its mouth as if the horn went on for ever, the cut stretch
    // is the infinite horn's: its throat sees the closed form.
    QFETCH(double, f);
    const Complex expected = ::infiniteExponential(100.0, f);
    const Complex z = throatZ(exponentialHorn(), f, expected);
    QVERIFY2(std::abs(z - expected) < 1e-4 * std::abs(expected),
             qPrintable(QString("%1 %2").arg(z.real(), 0, 'g', 12).arg(z.imag(), 0, 'g', 12)));
}

void ProfileAcousticsTest::websterIntegration_data()
{
    QTest::addColumn<double>("f");
    QTest::addColumn<double>("re");
    QTest::addColumn<double>("im");
    // From tests/acoustics/exponential_webster.py: Runge-Kutta on Webster's
    // equation, the mouth loaded by rho·c / S_mouth.
    QTest::newRow("150 Hz") << 150.0 << 0.646631534 << 1.231976468;
    QTest::newRow("300 Hz") << 300.0 << 1.082985010 << 0.656171682;
    QTest::newRow("1000 Hz") << 1000.0 << 1.099142747 << 0.086934174;
}

void ProfileAcousticsTest::websterIntegration()
{
    QFETCH(double, f);
    QFETCH(double, re);
    QFETCH(double, im);
    const Complex z = throatZ(exponentialHorn(), f, 1.0);
    QVERIFY2(std::abs(z - Complex(re, im)) < 1e-4 * std::abs(Complex(re, im)),
             qPrintable(QString("%1 %2").arg(z.real(), 0, 'g', 12).arg(z.imag(), 0, 'g', 12)));
}

void ProfileAcousticsTest::endsFollowTheProfile()
{
    const CutHorn horn = exponentialHorn();
    const double x0 = 34400.0 / (2.0 * kPi * 100.0);
    QCOMPARE(ThroatEndRadius(horn), 1.0);
    QVERIFY(std::fabs(MouthEndRadius(horn) - std::exp(100.0 / x0)) < 1e-13);
    const HornAcoustics model(horn);
    QVERIFY(std::fabs(model.mouthRadiusCm() - std::exp(100.0 / x0)) < 1e-12);
    // The nodes run from the throat to the mouth, exactly at both ends.
    const auto nodes = HornNodes(horn, 50);
    QCOMPARE(nodes.front().position, 0.0);
    QVERIFY(std::fabs(nodes.back().position - 1.0) < 1e-15);
    QCOMPARE(nodes.back().radius, MouthEndRadius(horn) / 100.0);
}

Q_DECLARE_METATYPE(CutHorn)

void ProfileAcousticsTest::nodesAreFineEnough_data()
{
    QTest::addColumn<CutHorn>("horn");
    // A waveguide bends hard just past its throat, a hypex of T = 0 starts
    // as a tube; the exponential of the tests above flares evenly.
    QTest::newRow("waveguide 80 degrees") << horn(ProfileKind::Waveguide, 150.0, 20.0, 2.5, 80.0);
    QTest::newRow("waveguide 30 degrees") << horn(ProfileKind::Waveguide, 150.0, 40.0, 1.0, 30.0);
    QTest::newRow("hypex T 0") << horn(ProfileKind::Hypex, 200.0, 60.0, 2.0, 45.0, 0.0);
}

void ProfileAcousticsTest::nodesAreFineEnough()
{
    // The count the model takes against eight times as many: within the
    // 1e-4 it promises, across the band.
    QFETCH(CutHorn, horn);
    const std::size_t count = SegmentCount(horn, 20000.0);
    const HornAcoustics model(horn, count);
    const HornAcoustics fine(horn, 8 * count);
    for (double f : {100.0, 700.0, 3000.0, 9000.0, 19500.0}) {
        const Complex z = model.throatImpedance(f, MouthModel::Baffle);
        const Complex zFine = fine.throatImpedance(f, MouthModel::Baffle);
        QVERIFY2(std::abs(z - zFine) < 1e-4 * std::abs(zFine),
                 qPrintable(QString("%1 Hz: %2 against %3").arg(f).arg(std::abs(z - zFine) / std::abs(zFine)).arg(count)));
    }
}

QTEST_GUILESS_MAIN(ProfileAcousticsTest)
#include "profile_acoustics_test.moc"
