// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/horn_profile.h"
#include "geometry/profile_csv.h"

#include <QtTest>

#include <cmath>
#include <string>
#include <variant>

using namespace flarenwood;

namespace {

// Builds the inputs shared by every kind; a throat of 0 or less leaves throatRadiusCm at its
// default, which is how the tractrix rows and the "without throat" refusals ask for no throat.
ProfileInputs inputs(ProfileKind kind, double fc, double length, double throat)
{
    ProfileInputs in;
    in.kind = kind;
    in.frequencyHz = fc;
    in.lengthCm = length;
    if (throat > 0.0)
        in.throatRadiusCm = throat;
    return in;
}

ProfileInputs hypex(double fc, double length, double throat, double t)
{
    ProfileInputs in = inputs(ProfileKind::Hypex, fc, length, throat);
    in.hypexT = t;
    return in;
}

// The frequency is fixed at 150 Hz here, since the cone is set by its throat and mouth radii.
ProfileInputs conical(double length, double throat, double mouth)
{
    ProfileInputs in = inputs(ProfileKind::Conical, 150.0, length, throat);
    in.mouthRadiusCm = mouth;
    return in;
}

// As with conical, only length, throat and coverage angle vary; the frequency stays at 150 Hz.
ProfileInputs waveguide(double length, double throat, double degrees)
{
    ProfileInputs in = inputs(ProfileKind::Waveguide, 150.0, length, throat);
    in.coverageDeg = degrees;
    return in;
}

// A refused input stops the whole run through qFatal with the refusal text, so a reference row can
// never pass by reading the wrong alternative of the variant.
HornProfile made(const ProfileInputs& in)
{
    auto p = MakeHornProfile(in);
    if (auto* why = std::get_if<std::string>(&p))
        qFatal("no profile: %s", why->c_str());
    return std::get<HornProfile>(p);
}

// Relative where the figure is large, absolute near 0.
bool near(double got, double expected, double rel)
{
    // The floor of 1e-3 keeps a zero expectation testable: for expected 0 and rel 1e-10, any |got|
    // up to 1e-13 passes.
    return std::fabs(got - expected) <= rel * std::max(std::fabs(expected), 1e-3);
}

// Gives an empty string when the profile is built, so an input that should have been refused shows
// up as a mismatch against the expected message.
std::string refusal(const ProfileInputs& in)
{
    const auto p = MakeHornProfile(in);
    const auto* why = std::get_if<std::string>(&p);
    return why ? *why : std::string();
}

// The exponential of 70 Hz from a 2.5 cm throat, 150 cm long, as points
// every half centimetre from the mouth: a smooth profile whose spline must
// come back to the closed form.
std::vector<ProfileFilePoint> sampledExponential()
{
    // x0 comes to about 78.21 cm, the length over which r grows by a factor of e: from 2.5 cm at x
    // = 150 to 2.5·e^(150/78.21), about 17.02 cm, at x = 0, the mouth radius of the "exponential
    // 70 Hz mouth" row.
    const double x0 = 34400.0 / (2.0 * 3.1415926535897 * 70.0);
    std::vector<ProfileFilePoint> pts;
    // i runs to 300 inclusive, giving 301 points from x = 0 to x = 150.
    for (int i = 0; i <= 300; ++i) {
        const double x = 0.5 * i;
        pts.push_back({x, 2.5 * std::exp((150.0 - x) / x0)});
    }
    return pts;
}

} // namespace

// Lets QTest store ProfileInputs in a data column and fetch it with QFETCH.
Q_DECLARE_METATYPE(ProfileInputs)

class HornProfileTest : public QObject {
    Q_OBJECT
private slots:
    void againstReference_data();
    void againstReference();
    void refusals_data();
    void refusals();
    void csvRefusals_data();
    void csvRefusals();
    void fileProfileFollowsItsPoints();
    void description();
};

// u is the distance from the throat at which the profile is sampled; kappa is passed unchanged as
// the first argument of arcLength; r, dr, d2r and s are the expected radius, slope, second
// derivative and arc length from 0 to u.
void HornProfileTest::againstReference_data()
{
    QTest::addColumn<ProfileInputs>("in");
    QTest::addColumn<double>("u");
    QTest::addColumn<double>("kappa");
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("dr");
    QTest::addColumn<double>("d2r");
    QTest::addColumn<double>("s");
    // From tests/geometry/profile_reference.py: complex-step slopes, central
    // differences of them, composite Gauss-Legendre arcs.
    const auto exp70 = inputs(ProfileKind::Exponential, 70, 150, 2.5);
    const auto exp500 = inputs(ProfileKind::Exponential, 500, 30, 1.0);
    const auto hyp0 = hypex(70, 150, 2.5, 0.0);
    const auto hyp6 = hypex(100, 100, 3.0, 0.6);
    const auto cyl = conical(50, 5, 5);
    const auto cone = conical(100, 2, 36.499311);
    const auto wg899 = waveguide(20, 2.5, 89.9);
    const auto wg45 = waveguide(30, 1.27, 45);
    const auto tr150 = inputs(ProfileKind::Tractrix, 150, 100, 0);
    const auto tr70 = inputs(ProfileKind::Tractrix, 70, 150, 0);
    QTest::newRow("exponential 70 Hz") << exp70 << 75.0 << 0.95 << 6.52216968374156 << 0.0833895363647417 << 0.00106618121152 << 75.1045894715571;
    QTest::newRow("exponential 70 Hz mouth") << exp70 << 150.0 << 1.0 << 17.015478953407 << 0.217552282407753 << 0.00278152591005 << 150.900073692859;
    QTest::newRow("exponential 500 Hz") << exp500 << 12.5 << 1.02 << 3.13167215887591 << 0.286001111853952 << 0.0261191567418 << 12.706823031742;
    QTest::newRow("hypex T 0") << hyp0 << 40.0 << 0.95 << 2.83412908550084 << 0.0170690113631108 << 0.000463296008613 << 40.0016939717168;
    // At the throat the hypex starts from the 2.5 cm throat with zero slope, though its second
    // derivative is not zero.
    QTest::newRow("hypex T 0 throat") << hyp0 << 0.0 << 1.0 << 2.5 << 0.0 << 0.000408675817717 << 0.0;
    QTest::newRow("hypex T 0.6") << hyp6 << 100.0 << 0.98 << 15.0057494350741 << 0.270552857165984 << 0.00500611177211 << 100.896888945974;
    // Equal throat and mouth make a cylinder: r stays 5, both derivatives are 0, and the arc is u
    // itself up to the last digits.
    QTest::newRow("conical rm = rt") << cyl << 30.0 << 0.95 << 5.0 << 0.0 << 0.0 << 30.0000000000008;
    // Traced: the slope is (36.499311 − 2) / 100 = 0.34499311, so at u = 60 the radius is 2 +
    // 0.34499311·60 = 22.6995866.
    QTest::newRow("conical") << cone << 60.0 << 1.03 << 22.6995866 << 0.34499311 << 0.0 << 63.6754810278941;
    QTest::newRow("waveguide 89.9") << wg899 << 0.01 << 0.95 << 6.25123962374447 << 525.143792421271 << 8398.96864881 << 3.56371476885753;
    QTest::newRow("waveguide 89.9 mouth") << wg899 << 20.0 << 1.0 << 11459.144539794 << 572.957199718905 << 1.363543826e-06 << 11456.6620183557;
    QTest::newRow("waveguide 45") << wg45 << 10.0 << 0.97 << 10.0803224154786 << 0.992031761270329 << 0.00157465049 << 13.2612214490334;
    QTest::newRow("tractrix 150 Hz") << tr150 << 20.0 << 0.95 << 3.00516963033132 << 0.0826149647024942 << 0.00228666499243 << 20.0372554050572;
    QTest::newRow("tractrix 70 Hz") << tr70 << 120.0 << 1.0 << 42.3168111636091 << 0.643338107137146 << 0.0138286369724 << 125.726870924102;
}

void HornProfileTest::againstReference()
{
    QFETCH(ProfileInputs, in);
    QFETCH(double, u);
    QFETCH(double, kappa);
    QFETCH(double, r);
    QFETCH(double, dr);
    QFETCH(double, d2r);
    QFETCH(double, s);
    const HornProfile p = made(in);
    const ProfileValues v = p.at(u);
    // Radius and slope come from closed forms, hence the tight 1e-12 and 1e-10 tolerances.
    QVERIFY2(near(v.r, r, 1e-12), qPrintable(QString::number(v.r, 'g', 17)));
    QVERIFY2(near(v.dr, dr, 1e-10), qPrintable(QString::number(v.dr, 'g', 17)));
    // The reference's curvature is a difference quotient of slopes: where
    // it is a millionth of the slope over the step it keeps some 6 digits.
    QVERIFY2(near(v.d2r, d2r, 1e-5), qPrintable(QString::number(v.d2r, 'g', 17)));
    // The arc runs from the throat (0) to u, scaled by kappa as the profile defines it.
    QVERIFY2(near(p.arcLength(kappa, 0.0, u), s, 1e-9), qPrintable(QString::number(p.arcLength(kappa, 0.0, u), 'g', 17)));
    // Either order gives the same length.
    QCOMPARE(p.arcLength(kappa, u, 0.0), p.arcLength(kappa, 0.0, u));
}

void HornProfileTest::refusals_data()
{
    QTest::addColumn<ProfileInputs>("in");
    QTest::addColumn<QString>("expected");
    // Each refusal must match the message word for word, numbers included.
    QTest::newRow("exponential without throat") << inputs(ProfileKind::Exponential, 70, 150, 0) << "the exponential profile needs a throat radius";
    QTest::newRow("waveguide without throat") << waveguide(20, 0, 30) << "the waveguide profile needs a throat radius";
    QTest::newRow("negative T") << hypex(70, 150, 2.5, -0.1) << "the hypex's T must be 0 or more";
    QTest::newRow("cone narrowing") << conical(50, 5, 4.9) << "the conical profile's mouth radius must be at least its throat radius (5 cm)";
    QTest::newRow("waveguide at 90") << waveguide(20, 2.5, 90) << "the coverage angle must lie between 0 and 90 degrees";
    QTest::newRow("waveguide at 0") << waveguide(20, 2.5, 0) << "the coverage angle must lie between 0 and 90 degrees";
    // A 1000 Hz exponential over 1e6 cm would overflow a double at the mouth, and the message
    // quotes the length with no exponent.
    QTest::newRow("exponential past the doubles") << inputs(ProfileKind::Exponential, 1000, 1e6, 2.5) << "the exponential profile's mouth is beyond the doubles at 1000000 cm";
    ProfileInputs few;
    few.kind = ProfileKind::File;
    // Three points fall one short of the minimum that MakeHornProfile accepts.
    few.filePoints = {{0, 10}, {1, 9}, {2, 8}};
    QTest::newRow("file of 3 points") << few << "a file profile needs at least 4 points";
    // r rises from point 2 to point 3 while x goes towards the throat.
    ProfileInputs narrowing;
    narrowing.kind = ProfileKind::File;
    // The message counts points from 1: point 2 is (1, 9) and point 3 is (2, 9.5).
    narrowing.filePoints = {{0, 10}, {1, 9}, {2, 9.5}, {3, 8}, {4, 7}};
    QTest::newRow("file narrowing") << narrowing << "the profile through the points narrows towards the mouth between points 2 and 3";
}

void HornProfileTest::refusals()
{
    QFETCH(ProfileInputs, in);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(refusal(in)), expected);
}

void HornProfileTest::csvRefusals_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");
    // Comment lines, CRLF endings, blank lines, a space after the comma and a signed exponent are
    // all accepted, leaving exactly four points.
    QTest::newRow("good, with comments and CRLF") << QByteArray("# x,r\r\n0,10\r\n1,9\n\n2, 8.5\n3,+8e0\n") << QString();
    QTest::newRow("header") << QByteArray("x,r\n0,10\n") << "line 1: expected two numbers, x and r, separated by a comma";
    QTest::newRow("three columns") << QByteArray("0,10\n1,9,2\n") << "line 2: expected two numbers, x and r, separated by a comma";
    QTest::newRow("unit in the cell") << QByteArray("0,10\n1,9\n2,8cm\n") << "line 3: expected two numbers, x and r, separated by a comma";
    QTest::newRow("decimal comma") << QByteArray("0;10\n") << "line 1: expected two numbers, x and r, separated by a comma";
    QTest::newRow("zero radius") << QByteArray("# a\n0,10\n1,0\n") << "line 3: the radius must be above 0";
    // A repeated x is refused just like a falling one; x must rise strictly.
    QTest::newRow("x repeats") << QByteArray("0,10\n1,9\n1,8\n") << "line 3: x must rise from line to line";
    QTest::newRow("x falls") << QByteArray("0,10\n2,9\n1,8\n") << "line 3: x must rise from line to line";
    QTest::newRow("too few") << QByteArray("0,10\n1,9\n2,8\n") << "the file has 3 points; a profile needs at least 4";
    QByteArray many;
    // The loop writes 100001 lines, one more than the limit, and the error names the first line
    // past it.
    for (int i = 0; i <= 100000; ++i)
        many += QByteArray::number(i) + ",1\n";
    QTest::newRow("too many") << many << "line 100001: more than 100000 points";
}

void HornProfileTest::csvRefusals()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    // The scale 2.54 multiplies both columns on reading, which the good row checks below.
    const auto read = ReadProfileCsv(std::string_view(text.constData(), text.size()), 2.54);
    const auto* why = std::get_if<std::string>(&read);
    QCOMPARE(why ? QString::fromStdString(*why) : QString(), expected);
    // Only the accepted row reaches these checks; for every other row the message alone is
    // compared.
    if (!why) {
        const auto& pts = std::get<std::vector<ProfileFilePoint>>(read);
        QCOMPARE(pts.size(), std::size_t(4));
        QCOMPARE(pts[2].x, 2 * 2.54);       // in the design's unit, here inches
        QCOMPARE(pts[2].r, 8.5 * 2.54);
    }
}

void HornProfileTest::fileProfileFollowsItsPoints()
{
    ProfileInputs in;
    in.kind = ProfileKind::File;
    in.filePoints = sampledExponential();
    const HornProfile p = made(in);
    // The length is the span of the points' x, here 0 to 150.
    QCOMPARE(p.length(), 150.0);
    const double x0 = 34400.0 / (2.0 * 3.1415926535897 * 70.0);
    // Through every point, exactly.
    for (const auto& pt : in.filePoints)
        QVERIFY(near(p.radius(150.0 - pt.x), pt.r, 1e-13));
    // Between the points, the spline comes to the closed form: a cubic's
    // error on half-centimetre steps, away from the natural ends where r''
    // is held at 0.
    for (double u : {20.25, 75.1, 129.8}) {
        // Knots lie at multiples of 0.5 in u, so 20.25, 75.1 and 129.8 all fall between knots; the
        // tolerance loosens with each derivative, from 1e-9 on r to 1e-3 on r''.
        const ProfileValues v = p.at(u);
        const double r = 2.5 * std::exp(u / x0);
        QVERIFY(near(v.r, r, 1e-9));
        QVERIFY(near(v.dr, r / x0, 1e-6));
        QVERIFY(near(v.d2r, r / x0 / x0, 1e-3));
    }
    // r, r' and r'' run on across a knot: their left and right limits meet.
    for (double knot : {10.0, 80.0, 149.5}) {
        // nextafter towards 0 and towards 200 gives the nearest doubles on either side of the
        // knot, so each spline piece is evaluated at the shared knot.
        const ProfileValues below = p.at(std::nextafter(knot, 0.0));
        const ProfileValues above = p.at(std::nextafter(knot, 200.0));
        QVERIFY(near(below.r, above.r, 1e-12));
        QVERIFY(near(below.dr, above.dr, 1e-10));
        QVERIFY(near(below.d2r, above.d2r, 1e-8));
    }
    // The arc, against the exponential's reference.
    QVERIFY(near(p.arcLength(1.0, 0.0, 150.0), 150.900073692859, 1e-8));
}

void HornProfileTest::description()
{
    // Lengths given in centimetres appear as entered, with no trailing zeros.
    QCOMPARE(ProfileDescription(inputs(ProfileKind::Exponential, 70, 150, 2.5)), std::string("exponential, fc 70 Hz, throat 2.5 cm, 150 cm"));
    QCOMPARE(ProfileDescription(waveguide(20, 1.27, 45)), std::string("waveguide, throat 1.27 cm, 45 degrees, 20 cm"));
    // An inch design names its horn in inches.
    QCOMPARE(ProfileDescription(waveguide(20.32, 1.27, 45), UnitSystem::Inches), std::string("waveguide, throat 0.5 in, 45 degrees, 8 in"));
    // Every kind's name must survive the trip to ProfileKind and back unchanged.
    for (const char* name : {"tractrix", "exponential", "hypex", "conical", "waveguide", "file"})
        QCOMPARE(ProfileKindName(ProfileKindFromName(name).value()), name);
    // Names are matched case-sensitively, so a capitalised name yields no kind.
    QVERIFY(!ProfileKindFromName("Tractrix"));
}

// Runs the tests without a QApplication, since nothing here needs a display.
QTEST_GUILESS_MAIN(HornProfileTest)
#include "horn_profile_test.moc"
