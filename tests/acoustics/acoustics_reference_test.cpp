// SPDX-License-Identifier: GPL-3.0-or-later
// The acoustic model against answers worked out another way, with nothing of
// the model's own code: the horn as its panels are cut, by a Runge-Kutta
// integration of Webster's equation along the radius; and the free mouth
// against Levine and Schwinger's exact open pipe, by quadrature.

#include "acoustics/cut_horn.h"
#include "acoustics/horn_response.h"
#include "acoustics/mouth.h"
#include "common/panel_plans.h"

#include <QtTest>

#include <cmath>
#include <complex>
#include <numbers>

using namespace flarenwood;
using namespace flarenwood::acoustics;
using Complex = std::complex<double>;

namespace {

constexpr double kPiD = std::numbers::pi;
constexpr double kC = 344.0;         // m/s, the speed of sound that sets the mouth
constexpr double kRho = 1.205;       // kg/m³
const Complex j(0.0, 1.0);

// The tractrix of mouth radius a: x from the mouth at radius r.
double tractrixX(double a, double r)
{
    const double w = std::sqrt(a * a - r * r);
    return a * std::log((a + w) / r) - w;
}

// Its radius at x, by bisection of the closed form above.
double tractrixRadius(double a, double x)
{
    double lo = 1e-9 * a, hi = a;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (tractrixX(a, mid) > x ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// The radius where the panel's middle line meets the axis at psi degrees.
// The N-gon of the circle's area has the apothem h = k·r with
// k² = pi / (N·tan(pi/N)); the middle line's slope is k·|dr/dx| = k·r/w, so
// tan psi = k·r/sqrt(a² − r²) and r = a·tan psi / sqrt(k² + tan² psi).
double startRadius(double a, int sides, double psiDeg)
{
    if (psiDeg == 90.0)
        return a;
    const double k2 = kPiD / (sides * std::tan(kPiD / sides));
    const double t = std::tan(psiDeg * kPiD / 180.0);
    return a * t / std::sqrt(k2 + t * t);
}

// The baffled piston, 1 − J1(2q)/q + j·H1(2q)/q, with the Struve function
// from its power series in long double (its terms reach 1e11 by 2q = 30).
Complex piston(double q)
{
    const long double x = 2.0L * q;
    long double h1 = 0.0L;
    long double term = (x / 2.0L) * (x / 2.0L) / (std::tgamma(1.5L) * std::tgamma(2.5L));
    for (int m = 0; m < 200; ++m) {
        h1 += term;
        term *= -(x / 2.0L) * (x / 2.0L) / ((m + 1.5L) * (m + 2.5L));
    }
    return {1.0 - std::cyl_bessel_j(1.0, 2.0 * q) / q, static_cast<double>(h1) / q};
}

// Webster's equation along the horn, with the radius r as the variable:
// the axis runs dξ = (w/r)·dr towards the mouth (w = sqrt(a² − r²)), so
//   dp/dr = (w/r)·(−jωρ·U/S),  dU/dr = (w/r)·(−jω·S·p/(ρc²)),  S = π r².
// From the mouth, loaded by the piston on its own radius, down to the
// throat by classical Runge-Kutta; the throat impedance over ρc/S.
Complex websterThroat(double a, double mouthR, double throatR, double f)
{
    const double omega = 2.0 * kPiD * f;
    const double k = omega / kC;
    const auto slope = [&](double r, Complex p, Complex u) {
        const double g = std::sqrt(a * a - r * r) / r;
        const double s = kPiD * r * r;
        return std::pair{g * (-j * omega * kRho * u / s), g * (-j * omega * s * p / (kRho * kC * kC))};
    };
    Complex p = piston(k * mouthR) * kRho * kC / (kPiD * mouthR * mouthR);
    Complex u = 1.0;
    const int steps = 20000;
    const double h = (throatR - mouthR) / steps;
    for (int i = 0; i < steps; ++i) {
        const double r = mouthR + i * h;
        const auto [p1, u1] = slope(r, p, u);
        const auto [p2, u2] = slope(r + h / 2, p + h / 2 * p1, u + h / 2 * u1);
        const auto [p3, u3] = slope(r + h / 2, p + h / 2 * p2, u + h / 2 * u2);
        const auto [p4, u4] = slope(r + h, p + h * p3, u + h * u3);
        p += h / 6 * (p1 + 2.0 * p2 + 2.0 * p3 + p4);
        u += h / 6 * (u1 + 2.0 * u2 + 2.0 * u3 + u4);
    }
    return p / u * (kPiD * throatR * throatR) / (kRho * kC);
}

// Composite Simpson over [lo, hi] in n (even) steps.
template <class F>
double simpson(F f, double lo, double hi, int n)
{
    const double h = (hi - lo) / n;
    double sum = f(lo) + f(hi);
    for (int i = 1; i < n; ++i)
        sum += (i % 2 ? 4.0 : 2.0) * f(lo + i * h);
    return sum * h / 3.0;
}

struct OpenPipe {
    double reflection;      // |R|
    double endCorrection;   // l/a
};

// Levine and Schwinger's exact unflanged pipe, for 0 < ka < 3.83:
//   ln|R| = −(2ka/π) ∫₀^ka atan(−J1/Y1) / (x·sqrt(k²a² − x²)) dx
//   l/a   = (1/π) ∫₀^ka ln(π·J1·sqrt(J1² + Y1²)) / (x·sqrt(k²a² − x²)) dx
//         + (1/π) ∫₀^∞ ln(1 / (2·I1·K1)) / (x·sqrt(x² + k²a²)) dx
// With x = ka·sin t in the first two and x = ka·sinh u in the last, the
// square roots leave and the integrands are smooth.
OpenPipe levineSchwinger(double ka)
{
    const auto jy = [](double x) { return std::pair{std::cyl_bessel_j(1.0, x), std::cyl_neumann(1.0, x)}; };
    const auto phase = [&](double t) {
        const double x = ka * std::sin(t);
        if (x < 1e-9)
            return 0.0;
        const auto [j1, y1] = jy(x);
        return std::atan2(j1, -y1) / x;     // continuous through the zero of Y1 at 2.197
    };
    const auto inner = [&](double t) {
        const double x = ka * std::sin(t);
        if (x < 1e-6)
            return 0.0;
        const auto [j1, y1] = jy(x);
        return std::log(kPiD * j1 * std::hypot(j1, y1)) / x;
    };
    const auto outer = [&](double v) {
        const double x = ka * std::sinh(v);
        if (x < 1e-12)
            return 0.0;
        // Where I1 would overflow, ln(1/(2·I1·K1)) = ln x + 3/(8x²) + 27/(64x⁴) + ...
        const double g = x > 40.0 ? std::log(x) + 3.0 / (8.0 * x * x) + 27.0 / (64.0 * x * x * x * x)
                                  : -std::log(2.0 * std::cyl_bessel_i(1.0, x) * std::cyl_bessel_k(1.0, x));
        return g / x;
    };
    const double lnR = -(2.0 * ka / kPiD) * simpson(phase, 0.0, kPiD / 2.0, 2000);
    const double l = (simpson(inner, 0.0, kPiD / 2.0, 2000) + simpson(outer, 0.0, std::asinh(1e14 / ka), 20000)) / kPiD;
    return {std::exp(lnR), l};
}

// The normalised impedance of an open end: R = −|R|·e^{−2jkl}, z = (1 + R)/(1 − R).
Complex openEndImpedance(double ka, const OpenPipe& e)
{
    const Complex r = -e.reflection * std::exp(-2.0 * j * ka * e.endCorrection);
    return (1.0 + r) / (1.0 - r);
}

} // namespace

class AcousticsReferenceTest : public QObject {
    Q_OBJECT

private slots:
    void hornAsCut_data();
    void hornAsCut();
    void levineSchwingerItself();
    void freeMouthAgainstExact_data();
    void freeMouthAgainstExact();
};

void AcousticsReferenceTest::hornAsCut_data()
{
    QTest::addColumn<double>("cutoff");
    QTest::addColumn<int>("sides");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("throat");       // 0: none, the length ends the horn
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("f");
    // The 60 Hz horn cut at 60°: its panels start 4.20 cm in, where the
    // radius is 79.54 cm, not the tractrix's 91.25; re is near 1.08 at
    // 104 Hz where the uncut horn's is 1.31.
    QTest::newRow("60 Hz at 60°, 104 Hz") << 60.0 << 8 << 150.0 << 0.0 << 60.0 << 104.0;
    QTest::newRow("60 Hz uncut, 104 Hz") << 60.0 << 8 << 150.0 << 0.0 << 90.0 << 104.0;
    QTest::newRow("60 Hz at 60°, 1 kHz") << 60.0 << 8 << 150.0 << 0.0 << 60.0 << 1000.0;
    QTest::newRow("bass horn at 60°, 70 Hz") << 45.0 << 7 << 190.0 << 0.0 << 60.0 << 70.0;
    QTest::newRow("150 Hz at 40°, 5 cm throat, 400 Hz") << 150.0 << 12 << 100.0 << 5.0 << 40.0 << 400.0;
}

void AcousticsReferenceTest::hornAsCut()
{
    QFETCH(double, cutoff);
    QFETCH(int, sides);
    QFETCH(double, length);
    QFETCH(double, throat);
    QFETCH(double, angle);
    QFETCH(double, f);
    PanelRequest request;
    request.frequencyHz = cutoff;
    request.sides = static_cast<std::uint32_t>(sides);
    request.lengthCm = length;
    if (throat > 0.0)
        request.throatRadiusCm = throat;
    request.mouthAngleDeg = angle;
    const HornAcoustics model(CutHornOf(PlanOf(request)));

    const double a = kC / (2.0 * kPiD * cutoff);        // m: the mouth's circumference is a wavelength at f_c
    const double mouthR = startRadius(a, sides, angle);
    const double throatR = throat > 0.0 ? throat / 100.0 : tractrixRadius(a, length / 100.0);
    QVERIFY2(std::fabs(model.mouthRadiusCm() - mouthR * 100.0) < 1e-9, qPrintable(QString::number(model.mouthRadiusCm())));
    QVERIFY(std::fabs(model.throatRadiusCm() - throatR * 100.0) < 1e-9);
    const Complex expected = websterThroat(a, mouthR, throatR, f);
    const Complex z = model.throatImpedance(f, MouthModel::Baffle);
    QVERIFY2(std::abs(z - expected) < 2e-4, qPrintable(QString("z = %1 %2, Webster %3 %4")
                                                          .arg(z.real()).arg(z.imag())
                                                          .arg(expected.real()).arg(expected.imag())));
}

void AcousticsReferenceTest::levineSchwingerItself()
{
    // The quadrature against what is known of the exact result: |R| =
    // 1 − (ka)²/2 and l/a near 0.613 at low ka, and Re z = (ka)²/4 there,
    // half the baffled piston's, as the pipe radiates into the whole space.
    const double ka = 0.02;
    const OpenPipe e = levineSchwinger(ka);
    QVERIFY2(std::fabs(e.reflection - (1.0 - ka * ka / 2.0)) < 1e-6, qPrintable(QString::number(e.reflection, 'g', 10)));
    QVERIFY2(std::fabs(e.endCorrection - 0.6127) < 2e-4, qPrintable(QString::number(e.endCorrection, 'g', 10)));
    const Complex z = openEndImpedance(ka, e);
    QVERIFY(std::fabs(z.real() / (ka * ka / 4.0) - 1.0) < 1e-3);
}

void AcousticsReferenceTest::freeMouthAgainstExact_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("within");
    // The fit's worst is 0.0254 near ka = 2.5; the exact end correction
    // falls steeply towards the pipe's first cross mode at ka = 3.8317.
    QTest::newRow("up to ka = 3.7") << 0.05 << 3.7 << 0.026;
    QTest::newRow("at ka = 3.8") << 3.8 << 3.8 << 0.034;
}

void AcousticsReferenceTest::freeMouthAgainstExact()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, within);
    double worst = 0.0, worstAt = 0.0;
    for (double ka = from; ka <= to + 1e-9; ka += 0.05) {
        const double d = std::abs(MouthImpedance(MouthModel::Free, ka) - openEndImpedance(ka, levineSchwinger(ka)));
        if (d > worst) {
            worst = d;
            worstAt = ka;
        }
    }
    QVERIFY2(worst < within, qPrintable(QString("%1 at ka = %2").arg(worst).arg(worstAt)));
}

QTEST_GUILESS_MAIN(AcousticsReferenceTest)
#include "acoustics_reference_test.moc"
