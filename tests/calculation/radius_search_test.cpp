// SPDX-License-Identifier: GPL-3.0-or-later
// The run's radius search against TractrixRadius, bit for bit, including the
// cases a run never asks for: degenerate mouth radii, x beyond the ladder or
// the working range, x exactly on a rung, and x going backwards.

#include "calculation/radius_search.h"
#include "geometry/profile.h"

#include <QtTest>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

using namespace flarenwood;

namespace {

QString show(const std::optional<double>& v)
{
    return v ? QString::number(std::bit_cast<std::uint64_t>(*v), 16) : QStringLiteral("no value");
}

bool same(const std::optional<double>& a, const std::optional<double>& b)
{
    return a.has_value() == b.has_value() && (!a || std::bit_cast<std::uint64_t>(*a) == std::bit_cast<std::uint64_t>(*b));
}

} // namespace

class RadiusSearchTest : public QObject {
    Q_OBJECT

private slots:
    void sameAsTractrixRadius_data();
    void sameAsTractrixRadius();
};

void RadiusSearchTest::sameAsTractrixRadius_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("xMax");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("150 Hz, ladder to 100 cm") << MouthRadius(150.0) << 100.0;
    // Down to where x overflows to infinity: the last rung catches every x.
    QTest::newRow("150 Hz, whole ladder") << MouthRadius(150.0) << inf;
    QTest::newRow("20000 Hz, ladder to 2 cm") << MouthRadius(20000.0) << 2.0;
    QTest::newRow("1 Hz, whole ladder") << MouthRadius(1.0) << inf;
    // x stays finite until 0.9 r rounds back to r: the walk gets stuck.
    QTest::newRow("smallest usable mouth") << 1e-150 << inf;
    QTest::newRow("largest usable mouth") << 1e150 << 1e152;
    QTest::newRow("unusable mouth") << 0.0 << 100.0;
    QTest::newRow("NaN mouth") << std::numeric_limits<double>::quiet_NaN() << 100.0;
}

void RadiusSearchTest::sameAsTractrixRadius()
{
    QFETCH(double, a);
    QFETCH(double, xMax);
    const RadiusLadder ladder(a, xMax);

    std::vector<double> xs = {0.0, 5e-324, 1e-7, 0.5, 1.0, 2.0, 37.5, 100.0, 1e4, 2.5e4, 1e6, 1e300,
                              -0.0, -1.0, std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    // Exactly on the first rungs and one step either side, where the walk
    // and the ladder must pick the same bracket.
    double r = a;
    for (int k = 0; k < 40 && IsUsableMouthRadius(a); ++k) {
        r = 0.9 * r;
        const double xk = detail::TractrixXUnchecked(a, r);
        xs.insert(xs.end(), {std::nextafter(xk, 0.0), xk, std::nextafter(xk, xk + 1.0)});
    }
    // Samples as a run makes them, forwards through a few centimetres.
    for (double x = 0.0; 3.0 > x; x = x + 0.001)
        xs.push_back(x);

    // Forwards, then backwards with the kept path of the last search.
    RadiusSearch search(ladder);
    for (int pass = 0; pass < 2; ++pass) {
        for (const double x : xs) {
            const auto expected = TractrixRadius(a, x);
            const auto actual = search.radius(x);
            if (!same(actual, expected))
                QFAIL(qPrintable(QStringLiteral("x = %1: %2, expected %3")
                                     .arg(QString::number(x, 'g', 17), show(actual), show(expected))));
        }
        std::reverse(xs.begin(), xs.end());
    }
}

QTEST_GUILESS_MAIN(RadiusSearchTest)
#include "radius_search_test.moc"
