// SPDX-License-Identifier: GPL-3.0-or-later
// The board a panel is cut from, and the saw's setting for its ends.
#include "geometry/panel.h"
#include "geometry/panel_bend.h"
#include "geometry/panel_board.h"
#include "geometry/plate.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <variant>

#include "common/panel_request.h"

using namespace flarenwood;

namespace {

constexpr double kInch = 2.54;
const double kNone = std::numeric_limits<double>::quiet_NaN();

std::optional<double> given(double v) { return std::isnan(v) ? std::nullopt : std::optional<double>(v); }

struct Board {
    double thickness = 0.0;
    double mouthAngle = 90.0;
    double minBend = kNone;
    double kerfWidth = kNone;
    double kerfSkin = kNone;
};

PanelPlan plan(double frequencyHz, std::uint32_t sides, double lengthCm, double throatCm, const Board& b)
{
    PanelRequest r = HornRequest(frequencyHz, lengthCm, sides, b.thickness, throatCm);
    r.mouthAngleDeg = b.mouthAngle;
    r.minBendCm = given(b.minBend);
    r.kerfWidthCm = given(b.kerfWidth);
    r.kerfSkinCm = given(b.kerfSkin);
    const auto planned = PlanPanel(r);
    if (!std::holds_alternative<PanelPlan>(planned))
        qFatal("no panel");
    return std::get<PanelPlan>(planned);
}

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// The reference script finds its places by bisection on differences of the
// profile: its figures hold to a few units in the eighth decimal.
constexpr double kTolerance = 5e-8;

} // namespace

Q_DECLARE_METATYPE(Board)

class PanelBoardTest : public QObject {
    Q_OBJECT
private slots:
    void boardHoldsThePanelAsCut_data();
    void boardHoldsThePanelAsCut();
    void boardAsWideAsTheFlangesOuterPolygon();
    void endCuts_data();
    void endCuts();
    void boardText();
};

// Expected values from tests/geometry/board_reference.py, which builds the
// board as a solid (the middle line bent along the tractrix, run on straight
// past the start, kept between the plates and inside the mitre planes) and
// takes the smallest rectangle round it by bisection and golden sections:
// none of the closed forms of the code under test. Lengths in `unit`.
void PanelBoardTest::boardHoldsThePanelAsCut_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<uint>("sides");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("throat");
    QTest::addColumn<Board>("board");
    QTest::addColumn<double>("unit");
    QTest::addColumn<double>("boardLength");
    QTest::addColumn<double>("boardWidth");
    QTest::addColumn<double>("startOverhang");   // the outer face past the outline's start
    QTest::addColumn<double>("startAllowance");
    QTest::addColumn<double>("endAllowance");

    // The builder's two horns: the template's 208.60 × 99.68 cm and
    // 13.79 × 7.80 in left out the outer face past the tilted start.
    QTest::newRow("bass from 60 degrees") << 45.0 << 7u << 190.0 << 8.0 << Board{1.8, 60.0} << 1.0 << 211.718834432
                                          << 102.279616991 << 3.117691460 << 0.0 << 0.0;
    QTest::newRow("midrange in inches from 75 degrees")
        << 300.0 << 6u << 14.0 * kInch << kInch << Board{0.5 * kInch, 75.0} << kInch << 15.652508131 << 9.886233081
        << 1.866025406 << 0.0 << 0.0;
    // Square at the mouth: the panel's length, as wide as its widest outer face.
    QTest::newRow("from the mouth") << 60.0 << 8u << 150.0 << kNone << Board{1.8} << 1.0 << 176.364403877
                                    << 73.619592125 << 0.0 << 0.0 << 0.0;
    QTest::newRow("no board") << 45.0 << 7u << 190.0 << 8.0 << Board{0.0, 60.0} << 1.0 << 208.601142972
                              << 98.812279730 << 0.0 << 0.0 << 0.0;
    // The first kerf lies 0.153 cm from a square start, under its 0.3 cm width.
    QTest::newRow("a kerf near the mouth") << 300.0 << 6u << 40.0 << 2.5 << Board{1.2, 90.0, 100.0, 0.3, 0.2} << 1.0
                                           << 36.002897941 << 20.120753218 << 0.0 << 0.146783534 << 0.0;
    // From 60° the outer face reaches 2.08 cm past the start: room enough.
    QTest::newRow("kerfs from 60 degrees") << 300.0 << 6u << 40.0 << 2.5 << Board{1.2, 60.0, 100.0, 0.3, 0.2} << 1.0
                                           << 35.625119858 << 20.356622931 << 2.078460972 << 0.0 << 0.0;
    // A panel shorter than its board is thick: one wide kerf near both ends,
    // and the throat end's cut takes away all of the outer face.
    QTest::newRow("a kerf near both ends") << 300.0 << 6u << 40.0 << 17.5 << Board{1.2, 90.0, 5000.0, 0.6, 0.2} << 1.0
                                           << 1.2 << 20.069981190 << 0.0 << 0.420292347 << 0.049088625;
}

void PanelBoardTest::boardHoldsThePanelAsCut()
{
    QFETCH(double, frequency);
    QFETCH(uint, sides);
    QFETCH(double, length);
    QFETCH(double, throat);
    QFETCH(Board, board);
    QFETCH(double, unit);
    QFETCH(double, boardLength);
    QFETCH(double, boardWidth);
    QFETCH(double, startOverhang);
    QFETCH(double, startAllowance);
    QFETCH(double, endAllowance);

    const PanelBoard b = BoardOfPanel(plan(frequency, sides, length, throat, board));
    const auto check = [](const char* what, double got, double expected) {
        QVERIFY2(std::fabs(got - expected) <= kTolerance,
                 qPrintable(QStringLiteral("%1 %2, expected %3").arg(what).arg(got, 0, 'f', 12).arg(expected, 0, 'f', 9)));
    };
    check("length", b.length / unit, boardLength);
    check("width", b.width / unit, boardWidth);
    check("overhang", b.startOverhang / unit, startOverhang);
    check("start allowance", b.startAllowance / unit, startAllowance);
    check("end allowance", b.endAllowance / unit, endAllowance);
    QCOMPARE(b.thickness, board.thickness);
    QCOMPARE(b.from(), -(b.startOverhang + b.startAllowance));
}

// The flange marks where the panels' outer faces stand on it: the board's
// corners there are those of that polygon, one side of it wide.
void PanelBoardTest::boardAsWideAsTheFlangesOuterPolygon()
{
    for (const double angle : {75.0, 60.0, 30.0}) {
        const PanelPlan p = plan(300.0, 6, 14.0 * kInch, kInch, Board{0.5 * kInch, angle});
        const PlateShape flange = std::get<PlateShape>(PlanPlate(p, PlatePart::MouthFlange, 3.0));
        const double side = 2.0 * flange.outerCorner * std::sin(p.shape.theta);
        QVERIFY2(std::fabs(BoardOfPanel(p).width - side) <= 1e-12 * side,
                 qPrintable(QStringLiteral("%1°: %2 against %3").arg(angle).arg(BoardOfPanel(p).width).arg(side)));
    }
}

// End tilts from the reference script (the midrange's 7.502508° worked by
// hand as well); a start is tilted by the mouth angle, or square at the mouth.
void PanelBoardTest::endCuts_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("throat");
    QTest::addColumn<bool>("start");
    QTest::addColumn<double>("tiltDeg");
    QTest::addColumn<QString>("tiltText");
    QTest::addColumn<QStringList>("saw");

    const QStringList outerLonger{"outer face longer"};
    QTest::newRow("square at the mouth") << 90.0 << 2.5 << true << 0.0 << "square" << QStringList{};
    QTest::newRow("40 degrees") << 40.0 << 2.5 << true << 40.0 << "40.0°" << outerLonger;
    QTest::newRow("45 degrees, as far as a blade tilts") << 45.0 << 2.5 << true << 45.0 << "45.0°" << outerLonger;
    QTest::newRow("60 degrees, on end")
        << 60.0 << 2.5 << true << 60.0 << "60.0°"
        << QStringList{"set the blade to 30.0°", "cut with the board on end", "outer face against the fence"};
    QTest::newRow("75 degrees, on end")
        << 75.0 << 2.5 << true << 75.0 << "75.0°"
        << QStringList{"set the blade to 15.0°", "cut with the board on end", "outer face against the fence"};
    QTest::newRow("throat end") << 90.0 << 2.5 << false << 7.502507655 << "7.5°" << QStringList{"inner face longer"};
    QTest::newRow("steep throat end")
        << 90.0 << 17.5 << false << 72.742193753 << "72.7°"
        << QStringList{"set the blade to 17.3°", "cut with the board on end", "inner face against the fence"};
}

void PanelBoardTest::endCuts()
{
    QFETCH(double, angle);
    QFETCH(double, throat);
    QFETCH(bool, start);
    QFETCH(double, tiltDeg);
    QFETCH(QString, tiltText);
    QFETCH(QStringList, saw);

    const PanelPlan p = plan(300.0, 6, 40.0, throat, Board{1.2, angle});
    const PanelEndCut cut = start ? StartCut(p) : EndCut(p);
    QVERIFY2(std::fabs(degrees(cut.tilt) - tiltDeg) <= 1e-7, qPrintable(QString::number(degrees(cut.tilt), 'f', 9)));
    QCOMPARE(cut.longer, start ? PanelFace::Outer : PanelFace::Inner);
    QVERIFY(std::fabs(cut.overhang - 1.2 * std::tan(cut.tilt)) <= 1e-12);
    // The tool's json says the same tilt.
    QCOMPARE(start ? BendOfPanel(p).startTilt : BendOfPanel(p).endTilt, cut.tilt);

    const EndCutWords words = WordsOf(cut);
    QCOMPARE(QString::fromStdString(words.tilt), tiltText);
    QStringList phrases;
    for (const std::string& phrase : words.saw)
        phrases << QString::fromStdString(phrase);
    QCOMPARE(phrases, saw);
}

void PanelBoardTest::boardText()
{
    PanelBoard b;
    b.length = 211.718834432;
    b.width = 102.279616991;
    b.thickness = 1.8;
    QCOMPARE(QString::fromStdString(BoardSizeText(b, UnitSystem::Metric)),
             QString::fromUtf8("211.72 × 102.28 × 1.80 cm"));
    b.length = 15.652508131 * kInch;
    b.width = 9.886233081 * kInch;
    b.thickness = 0.5 * kInch;
    QCOMPARE(QString::fromStdString(BoardSizeText(b, UnitSystem::Inches)), QString::fromUtf8("15.653 × 9.886 × 0.500 in (15 21/32 × 9 7/8 × 1/2)"));
}

QTEST_GUILESS_MAIN(PanelBoardTest)
#include "panel_board_test.moc"
