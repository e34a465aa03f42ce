// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/panel.h"
#include "geometry/panel_bend.h"
#include "geometry/profile.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <numbers>
#include <variant>

#include "common/panel_request.h"

using namespace flarenwood;

namespace {

constexpr double kInch = 2.54;
const double kNone = std::numeric_limits<double>::quiet_NaN();

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

std::optional<double> given(double v) { return std::isnan(v) ? std::nullopt : std::optional<double>(v); }

struct Board {
    double thickness = 0.0;
    double minBend = kNone;
    double kerfWidth = kNone;
    double kerfSkin = kNone;
    double mouthAngle = 90.0;
};

PanelRequest request(double frequencyHz, double lengthCm, std::uint32_t sides, double throatCm, const Board& b)
{
    PanelRequest r = HornRequest(frequencyHz, lengthCm, sides, b.thickness, throatCm);
    r.minBendCm = given(b.minBend);
    r.kerfWidthCm = given(b.kerfWidth);
    r.kerfSkinCm = given(b.kerfSkin);
    r.mouthAngleDeg = b.mouthAngle;
    return r;
}

// The reference values are given to nine decimals and hold to a few units
// in the ninth: well inside the micrometre the templates need.
constexpr double kTolerance = 5e-9;

bool near(double got, double expected) { return std::fabs(got - expected) <= kTolerance; }

} // namespace

Q_DECLARE_METATYPE(Board)

class PanelBendTest : public QObject {
    Q_OBJECT
private slots:
    void builtFromBoards_data();
    void builtFromBoards();
    void stationsCountFromTheStart();
    void anglesAndRadiiRoundTrip();
    void refusals_data();
    void refusals();
};

// Expected values from tests/geometry/bend_reference.py, which takes the
// tractrix through its radius and finds slopes and bend radii by complex-step
// and central differences, lengths by Gauss-Legendre quadrature and every
// station by bisection: none of the closed forms of the code under test.
// The midrange horn's figures agree with the ones worked out by hand for it.
// Lengths in `unit` (cm, or inches for the inch row, whose inputs are inches
// too), angles in degrees; limitX NaN means no stretch. kerfs lists
// (n, x, s) triples for the kerfs checked.
void PanelBendTest::builtFromBoards_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<uint>("sides");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("throat");
    QTest::addColumn<Board>("board");
    QTest::addColumn<double>("unit");
    QTest::addColumn<double>("startX");
    QTest::addColumn<double>("endTilt");
    QTest::addColumn<double>("endS");
    QTest::addColumn<double>("limitX");
    QTest::addColumn<double>("limitS");
    QTest::addColumn<uint>("kerfCount");
    QTest::addColumn<QList<double>>("kerfs");

    QTest::newRow("midrange horn") << 300.0 << 6u << 40.0 << 2.5 << Board{1.2, 100.0, 0.3, 0.2} << 1.0 << 0.0
                                   << 7.502507665 << 35.856114408 << 25.127794464 << 30.152024297 << 5u
                                   << QList<double>{1, 0.014195294, 0.153216462, 2, 0.394555637, 1.431372407,
                                                    3, 1.942448687, 4.301383671, 5, 15.271099025, 19.990856440};
    QTest::newRow("midrange horn from 60 degrees")
        << 300.0 << 6u << 40.0 << 2.5 << Board{1.2, 100.0, 0.3, 0.2, 60.0} << 1.0 << 0.794315278 << 7.502507665
        << 33.546658890 << 25.127794464 << 27.842568780 << 3u
        << QList<double>{1, 1.708717769, 1.621128162, 2, 5.585185046, 6.902896002, 3, 14.990684535, 17.385843274};
    QTest::newRow("midrange horn from 58.5 degrees")
        << 300.0 << 6u << 40.0 << 2.5 << Board{1.2, 100.0, 0.3, 0.2, 58.5} << 1.0 << 0.924598244 << 7.502507665
        << 33.291899616 << 25.127794464 << 27.587809505 << 3u
        << QList<double>{1, 1.893143749, 1.659972007, 3, 15.213616335, 17.366098488};
    QTest::newRow("60 Hz, 8 sides, 18 mm board")
        << 60.0 << 8u << 150.0 << kNone << Board{1.8, 200.0, 0.4, 0.3} << 1.0 << 0.0 << 8.002475376 << 176.364403877
        << 55.370309078 << 78.277343127 << 5u
        << QList<double>{1, 0.042555840, 0.556503809, 4, 16.215528801, 31.463179869, 5, 37.736528941, 58.411967640};
    QTest::newRow("150 Hz, 4 sides, inches from 75 degrees")
        << 150.0 << 4u << 40.0 * kInch << kNone
        << Board{0.75 * kInch, 30.0 * kInch, 0.125 * kInch, 0.5 * kInch, 75.0} << kInch << 0.061040177
        << 2.311752936 << 43.259736276 << 7.780512015 << 10.452770204 << 2u
        << QList<double>{1, 0.404457588, 0.914474020, 2, 3.465749626, 5.466960053};
    QTest::newRow("board takes the bend from 40 degrees")
        << 300.0 << 6u << 40.0 << 2.5 << Board{1.2, 15.0, 0.3, 0.2, 40.0} << 1.0 << 4.075864576 << 7.502507665
        << 28.546721546 << kNone << kNone << 0u << QList<double>{};
    QTest::newRow("the whole panel bends too tight")
        << 300.0 << 6u << 40.0 << 2.5 << Board{1.2, 5000.0, 0.3, 0.2} << 1.0 << 0.0 << 7.502507665 << 35.856114408
        << 30.763837342 << 35.856114408 << 5u
        << QList<double>{1, 0.015742992, 0.164185895, 5, 17.744249289, 22.576862429};
    QTest::newRow("no kerfs asked for") << 300.0 << 6u << 40.0 << 2.5 << Board{1.2, 100.0} << 1.0 << 0.0
                                        << 7.502507665 << 35.856114408 << 25.127794464 << 30.152024297 << 0u
                                        << QList<double>{};
}

void PanelBendTest::builtFromBoards()
{
    QFETCH(double, frequency);
    QFETCH(uint, sides);
    QFETCH(double, length);
    QFETCH(double, throat);
    QFETCH(Board, board);
    QFETCH(double, unit);
    QFETCH(double, startX);
    QFETCH(double, endTilt);
    QFETCH(double, endS);
    QFETCH(double, limitX);
    QFETCH(double, limitS);
    QFETCH(uint, kerfCount);
    QFETCH(QList<double>, kerfs);

    const auto planned = PlanPanel(request(frequency, length, sides, throat, board));
    QVERIFY(std::holds_alternative<PanelPlan>(planned));
    const auto& plan = std::get<PanelPlan>(planned);
    const PanelBend bend = BendOfPanel(plan);
    const auto show = [](double got, double expected) {
        return qPrintable(QStringLiteral("%1, expected %2").arg(got, 0, 'f', 12).arg(expected, 0, 'f', 9));
    };

    QVERIFY2(near(plan.startX / unit, startX), show(plan.startX / unit, startX));
    // Square at the mouth, where the board lies in the mouth's plane.
    const double startTilt = board.mouthAngle < 90.0 ? board.mouthAngle : 0.0;
    QVERIFY2(near(degrees(bend.startTilt), startTilt), show(degrees(bend.startTilt), startTilt));
    QVERIFY2(near(degrees(bend.endTilt), endTilt), show(degrees(bend.endTilt), endTilt));
    const auto stations = PanelStations(plan);
    QVERIFY2(near(stations.back().s / unit, endS), show(stations.back().s / unit, endS));

    QCOMPARE(bend.limitX.has_value(), !std::isnan(limitX));
    if (bend.limitX) {
        QVERIFY2(near(*bend.limitX / unit, limitX), show(*bend.limitX / unit, limitX));
        QVERIFY2(near(*bend.limitS / unit, limitS), show(*bend.limitS / unit, limitS));
    }
    QCOMPARE(bend.kerfs.size(), std::size_t(kerfCount));
    for (qsizetype i = 0; i + 2 < kerfs.size(); i += 3) {
        const auto& kerf = bend.kerfs.at(static_cast<std::size_t>(kerfs[i]) - 1);
        QCOMPARE(double(kerf.n), kerfs[i]);
        QVERIFY2(near(kerf.station.x / unit, kerfs[i + 1]), show(kerf.station.x / unit, kerfs[i + 1]));
        QVERIFY2(near(kerf.station.s / unit, kerfs[i + 2]), show(kerf.station.s / unit, kerfs[i + 2]));
    }
    if (board.kerfSkin == board.kerfSkin)
        QCOMPARE(bend.kerfDepth, board.thickness - board.kerfSkin);
}

// The panel table starts at the start, goes on at every whole centimetre
// beyond it and measures s and edge from the start, so a panel started
// further in is the same panel less its first piece.
void PanelBendTest::stationsCountFromTheStart()
{
    const auto whole = std::get<PanelPlan>(PlanPanel(request(300.0, 40.0, 6, 2.5, Board{1.2})));
    const auto cut = std::get<PanelPlan>(PlanPanel(request(300.0, 40.0, 6, 2.5, Board{1.2, kNone, kNone, kNone, 60.0})));
    const auto all = PanelStations(whole);
    const auto rows = PanelStations(cut);
    QCOMPARE(all.front().x, 0.0);
    QCOMPARE(all[1].x, 1.0);
    QCOMPARE(rows.size(), all.size());
    QCOMPARE(rows.front().x, cut.startX);
    QCOMPARE(rows.front().s, 0.0);
    QCOMPARE(rows.front().edge, 0.0);
    QCOMPARE(rows[1].x, 1.0);
    QCOMPARE(rows.back().x, whole.endX);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        QCOMPARE(rows[i].x, all[i].x);
        QVERIFY(std::fabs(rows[i].s - (all[i].s - cut.startS)) < 1e-12);
        QVERIFY(std::fabs(rows[i].edge - (all[i].edge - cut.startEdge)) < 1e-12);
        QCOMPARE(rows[i].rho, all[i].rho);
    }
    // Asked for a point before the start, the table gives the start.
    QCOMPARE(PanelStationsAt(cut, {0.0}).front().x, cut.startX);
}

// The turn, the angle and the bend radius found back from each other agree
// with the panel station's own bend radius, a separate closed form.
void PanelBendTest::anglesAndRadiiRoundTrip()
{
    const auto shape = *MakePanelShape(MouthRadius(300.0), 6);
    for (double x : {1e-6, 0.01, 1.0, 10.0, 30.0, 200.0}) {
        const auto p = ExactProfilePoint(shape.a, x);
        QVERIFY(p);
        const double phi = MiddleLineTurn(shape, *p);
        QVERIFY(std::fabs(phi + MiddleLineAngle(shape, *p) - std::numbers::pi / 2.0) <= 1e-15);
        const auto back = ProfilePointAtTurn(shape, phi);
        QVERIFY(back);
        QVERIFY2(std::fabs(back->x - x) <= 1e-12 * std::max(1.0, x), qPrintable(QString::number(back->x - x)));
        const double rho = PanelStationAt(shape, *p, 0.0).rho;
        const auto atRho = ProfilePointAtBendRadius(shape, rho);
        QVERIFY(atRho);
        QVERIFY2(std::fabs(atRho->x - x) <= 1e-10 * std::max(1.0, x), qPrintable(QString::number(atRho->x - x)));
    }
    QVERIFY(!ProfilePointAtTurn(shape, -0.1));
    QVERIFY(!ProfilePointAtBendRadius(shape, 0.0));
    QCOMPARE(*StationAtAngle(shape, 90.0), 0.0);
    QVERIFY(!StationAtAngle(shape, 0.0));
    QVERIFY(!StationAtAngle(shape, 90.5));
}

void PanelBendTest::refusals_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<Board>("board");
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("text");      // the tool's words, in cm
    const int angle = int(PanelRefusal::Reason::MouthAngleOutOfRange);
    const int bend = int(PanelRefusal::Reason::UnusableBoardBend);
    const QString angleRange = "the mouth angle must be more than 0 and at most 90 degrees";
    const QString bendRadius = "the board's smallest bend radius must be more than 0";
    const QString pair = "kerfs need both the kerf width and the skin left under them";
    const QString thinner = "kerfs need a board thicker than the skin left under them (%1 cm)";

    QTest::newRow("mouth angle 0") << 40.0 << Board{1.2, kNone, kNone, kNone, 0.0} << angle << angleRange;
    QTest::newRow("mouth angle over 90") << 40.0 << Board{1.2, kNone, kNone, kNone, 90.01} << angle << angleRange;
    QTest::newRow("mouth angle NaN") << 40.0 << Board{1.2, kNone, kNone, kNone, kNone} << angle << angleRange;
    QTest::newRow("start beyond the end") << 2.0 << Board{1.2, kNone, kNone, kNone, 20.0} << angle
                                          << "a mouth angle of 20 degrees starts the panel at or beyond its end "
                                             "(x = 2.00 cm)";
    QTest::newRow("start beyond the end, a fine angle") << 2.0 << Board{1.2, kNone, kNone, kNone, 20.1234567} << angle
                                                        << "a mouth angle of 20.123457 degrees starts the panel at or "
                                                           "beyond its end (x = 2.00 cm)";
    QTest::newRow("bend radius 0") << 40.0 << Board{1.2, 0.0} << bend << bendRadius;
    QTest::newRow("bend radius infinite") << 40.0 << Board{1.2, std::numeric_limits<double>::infinity()} << bend
                                          << bendRadius;
    QTest::newRow("kerf width alone") << 40.0 << Board{1.2, 100.0, 0.3} << bend << pair;
    QTest::newRow("skin alone") << 40.0 << Board{1.2, 100.0, kNone, 0.2} << bend << pair;
    QTest::newRow("kerf width 0") << 40.0 << Board{1.2, 100.0, 0.0, 0.2} << bend << "the kerf width must be more than 0";
    QTest::newRow("skin 0") << 40.0 << Board{1.2, 100.0, 0.3, 0.0} << bend
                            << "the skin left under a kerf must be more than 0";
    QTest::newRow("kerfs without a bend radius") << 40.0 << Board{1.2, kNone, 0.3, 0.2} << bend
                                                 << "kerfs need the board's smallest bend radius";
    QTest::newRow("skin as thick as the board") << 40.0 << Board{1.2, 100.0, 0.3, 1.2} << bend << thinner.arg("1.20");
    QTest::newRow("kerfs without a board") << 40.0 << Board{0.0, 100.0, 0.3, 0.2} << bend << thinner.arg("0.20");
    QTest::newRow("a hair-thin kerf") << 40.0 << Board{1.2, 100.0, 1e-9, 0.2} << bend
                                      << "the bend would take more than 10000 kerfs: a wider kerf or a thicker skin "
                                         "takes fewer";
}

void PanelBendTest::refusals()
{
    QFETCH(double, length);
    QFETCH(Board, board);
    QFETCH(int, reason);
    QFETCH(QString, text);
    const auto planned = PlanPanel(request(300.0, length, 6, 2.5, board));
    const auto* refusal = std::get_if<PanelRefusal>(&planned);
    QVERIFY(refusal);
    QCOMPARE(int(refusal->reason), reason);
    const std::string message = PanelRefusalText(*refusal, UnitSystem::Metric);
    QVERIFY(!message.empty());
    QVERIFY(message.find('\n') == std::string::npos);
    QCOMPARE(QString::fromStdString(message), text);
}

QTEST_GUILESS_MAIN(PanelBendTest)
#include "panel_bend_test.moc"
