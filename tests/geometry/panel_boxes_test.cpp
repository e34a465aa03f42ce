// SPDX-License-Identifier: GPL-3.0-or-later
// The panel window's boxes to a panel: what is used, what is set aside and
// noted on which box, and when there is no panel at all.
#include "geometry/panel_boxes.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace flarenwood;

namespace {

const double kNone = std::numeric_limits<double>::quiet_NaN();
using Kind = PanelBoxNote::Kind;
using Reason = PanelRefusal::Reason;

// The default horn's mouth radius: c / (2 pi f) with c = 34400 cm/s, f = 150 Hz.
constexpr double kMouth150 = 36.49953;

// The boxes, in the order the window shows them.
struct Typed {
    QString thickness{}, throat{}, bend{}, kerfWidth{}, kerfSkin{}, angle{};
};

QString boxName(PanelBox box)
{
    switch (box) {
    case PanelBox::Thickness: return QStringLiteral("thickness");
    case PanelBox::Throat: return QStringLiteral("throat");
    case PanelBox::MinBend: return QStringLiteral("bend");
    case PanelBox::KerfWidth: return QStringLiteral("kerf");
    case PanelBox::KerfSkin: return QStringLiteral("skin");
    case PanelBox::MouthAngle: return QStringLiteral("angle");
    }
    return {};
}

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::ThicknessNotANumber: return QStringLiteral("not a number");
    case Kind::ThicknessTooThick: return QStringLiteral("too thick");
    case Kind::ThicknessBeyondReach: return QStringLiteral("beyond reach");
    case Kind::ThroatNotANumber: return QStringLiteral("not a number");
    case Kind::ThroatRefused: return QStringLiteral("refused");
    case Kind::NotAPositiveLength: return QStringLiteral("not positive");
    case Kind::KerfsNeedBoth: return QStringLiteral("needs both");
    case Kind::SkinNotThinner: return QStringLiteral("not thinner");
    case Kind::KerfsNeedBendRadius: return QStringLiteral("needs bend");
    case Kind::AngleOutOfRange: return QStringLiteral("out of range");
    case Kind::LeftOut: return QStringLiteral("left out");
    }
    return {};
}

} // namespace

class PanelBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void boxesToPanel_data();
    void boxesToPanel();
};

void PanelBoxesTest::boxesToPanel_data()
{
    QTest::addColumn<double>("hz");                 // 0: the Low freq box holds no frequency
    QTest::addColumn<bool>("inches");
    QTest::addColumn<Typed>("typed");
    QTest::addColumn<double>("thicknessExactCm");   // kNone: the text is the value
    QTest::addColumn<double>("thicknessCm");        // used
    QTest::addColumn<double>("throatCm");           // used; kNone: no throat cut
    QTest::addColumn<double>("minBendCm");          // used; kNone: no check
    QTest::addColumn<bool>("kerfs");
    QTest::addColumn<double>("angleDeg");
    QTest::addColumn<QStringList>("notes");         // "box kind", in the order told
    QTest::addColumn<double>("figureCm");           // the figure of the first note that names one
    QTest::addColumn<int>("refused");               // a Reason for no panel, or -1

    const auto row = [](const char* name, double hz, bool inches, Typed typed, double exact = kNone) -> QTestData& {
        return QTest::newRow(name) << hz << inches << typed << exact;
    };
    const QStringList none;
    const int panel = -1;
    // The board and the throat, on the default horn.
    row("empty boxes", 150, false, {}) << 0.0 << kNone << kNone << false << 90.0 << none << 0.0 << panel;
    row("blanks only", 150, false, {" ", "  "}) << 0.0 << kNone << kNone << false << 90.0 << none << 0.0 << panel;
    row("board with a decimal comma", 150, false, {"1,8"}) << 1.8 << kNone << kNone << false << 90.0 << none << 0.0
                                                           << panel;
    row("board and throat in inches", 150, true, {"1", "1"}) << 2.54 << 2.54 << kNone << false << 90.0 << none << 0.0
                                                             << panel;
    row("board shown rounded after a unit switch", 150, true, {"0.71"}, 1.8)
        << 1.8 << kNone << kNone << false << 90.0 << none << 0.0 << panel;
    row("board with a unit", 150, false, {"12 mm"})
        << 0.0 << kNone << kNone << false << 90.0 << QStringList{"thickness not a number"} << 0.0 << panel;
    row("board below 0", 150, false, {"-1"})
        << 0.0 << kNone << kNone << false << 90.0 << QStringList{"thickness not a number"} << 0.0 << panel;
    row("board beyond doubles", 150, false, {"1e400"})
        << 0.0 << kNone << kNone << false << 90.0 << QStringList{"thickness not a number"} << 0.0 << panel;
    row("board as thick as the mouth", 150, false, {"36.5"})
        << 0.0 << kNone << kNone << false << 90.0 << QStringList{"thickness too thick"} << kMouth150 << panel;
    row("throat not a number", 150, false, {"", "2.5cm"})
        << 0.0 << kNone << kNone << false << 90.0 << QStringList{"throat not a number"} << 0.0 << panel;
    row("throat wider than the mouth", 150, false, {"1.8", "50"})
        << 1.8 << kNone << kNone << false << 90.0 << QStringList{"throat refused"} << 0.0 << panel;
    row("throat 0", 150, false, {"", "0"})
        << 0.0 << kNone << kNone << false << 90.0 << QStringList{"throat refused"} << 0.0 << panel;

    // Bending the board, on a midrange horn with a 1.2 cm board.
    row("bend and kerfs", 300, false, {"1.2", "", "100", "0.3", "0.2", "60"})
        << 1.2 << kNone << 100.0 << true << 60.0 << none << 0.0 << panel;
    row("bend and kerfs in inches", 300, true, {"0.5", "", "40", "0.125", "0.1", "75"})
        << 1.27 << kNone << 101.6 << true << 75.0 << none << 0.0 << panel;
    row("bend radius 0", 300, false, {"1.2", "", "0"})
        << 1.2 << kNone << kNone << false << 90.0 << QStringList{"bend not positive"} << 0.0 << panel;
    row("skin not a number", 300, false, {"1.2", "", "100", "0.3", "x"})
        << 1.2 << kNone << 100.0 << false << 90.0 << QStringList{"skin not positive"} << 0.0 << panel;
    row("kerf without skin", 300, false, {"1.2", "", "100", "0.3"})
        << 1.2 << kNone << 100.0 << false << 90.0 << QStringList{"skin needs both"} << 0.0 << panel;
    row("skin without kerf", 300, false, {"1.2", "", "100", "", "0.2"})
        << 1.2 << kNone << 100.0 << false << 90.0 << QStringList{"kerf needs both"} << 0.0 << panel;
    row("skin as thick as the board", 300, false, {"1.2", "", "100", "0.3", "1.2"})
        << 1.2 << kNone << 100.0 << false << 90.0 << QStringList{"skin not thinner"} << 1.2 << panel;
    row("kerfs without a bend radius", 300, false, {"1.2", "", "", "0.3", "0.2"})
        << 1.2 << kNone << kNone << false << 90.0 << QStringList{"kerf needs bend"} << 0.0 << panel;
    row("wall angle over 90", 300, false, {"", "", "", "", "", "95"})
        << 0.0 << kNone << kNone << false << 90.0 << QStringList{"angle out of range"} << 0.0 << panel;
    // What the panel itself refuses of these boxes is set aside as well.
    row("wall angle past the end", 300, false, {"", "", "", "", "", "1"})
        << 0.0 << kNone << kNone << false << 90.0 << QStringList{"angle left out"} << 0.0 << panel;
    row("too many kerfs", 300, false, {"1.2", "", "100", "0.000001", "0.2"})
        << 1.2 << kNone << 100.0 << false << 90.0 << QStringList{"kerf left out"} << 0.0 << panel;
    // Each box the panel refuses is set aside, whichever it refuses first.
    row("throat and wall angle refused", 300, false, {"1.2", "50", "100", "0.000001", "0.2", "1"})
        << 1.2 << kNone << 100.0 << false << 90.0 << QStringList{"throat refused", "angle left out", "kerf left out"}
        << 0.0 << panel;
    // Every note in its place: the board's boxes first, then the bending
    // boxes as read, then what the panel refused.
    row("notes in order", 300, false, {"x", "y", "0", "0.3", "", "1"})
        << 0.0 << kNone << kNone << false << 90.0
        << QStringList{"thickness not a number", "throat not a number", "bend not positive", "skin needs both",
                       "angle left out"}
        << 0.0 << panel;

    // Only what the horn lacks leaves no panel; no frequency leaves no mouth
    // to hold a board against.
    row("no frequency", 0, false, {"40", "2.5"}) << 0.0 << 2.5 << kNone << false << 90.0 << none << 0.0
                                                 << int(Reason::UnusableFrequency);
    row("no frequency, board not a number", 0, false, {"abc"})
        << 0.0 << kNone << kNone << false << 90.0 << QStringList{"thickness not a number"} << 0.0
        << int(Reason::UnusableFrequency);
}

void PanelBoxesTest::boxesToPanel()
{
    QFETCH(double, hz);
    QFETCH(bool, inches);
    QFETCH(Typed, typed);
    QFETCH(double, thicknessExactCm);
    QFETCH(double, thicknessCm);
    QFETCH(double, throatCm);
    QFETCH(double, minBendCm);
    QFETCH(bool, kerfs);
    QFETCH(double, angleDeg);
    QFETCH(QStringList, notes);
    QFETCH(double, figureCm);
    QFETCH(int, refused);

    PanelBoxes boxes;
    boxes.frequencyHz = hz > 0.0 ? hz : 1.0;
    boxes.frequencyGiven = hz > 0.0;
    boxes.lengthCm = hz == 300.0 ? 40.0 : 100.0;
    boxes.sides = hz == 300.0 ? 6 : 12;
    boxes.units = inches ? UnitSystem::Inches : UnitSystem::Metric;
    boxes.thickness.text = typed.thickness.toStdString();
    if (!std::isnan(thicknessExactCm))
        boxes.thickness.exactCm = thicknessExactCm;
    boxes.throat.text = typed.throat.toStdString();
    boxes.minBend = typed.bend.toStdString();
    boxes.kerfWidth = typed.kerfWidth.toStdString();
    boxes.kerfSkin = typed.kerfSkin.toStdString();
    boxes.mouthAngle = typed.angle.toStdString();

    const PanelDecision d = DecidePanel(boxes);
    QStringList told;
    double figure = 0.0;
    for (const PanelBoxNote& n : d.notes) {
        told << boxName(n.box) + QLatin1Char(' ') + kindName(n.kind);
        if (figure == 0.0)
            figure = n.figureCm;
        // A note of the panel's own refusal carries it for its words.
        QCOMPARE(n.refusal.has_value(), n.kind == Kind::ThroatRefused || n.kind == Kind::LeftOut);
    }
    QCOMPARE(told, notes);
    QVERIFY2(std::fabs(figure - figureCm) < 1e-4, qPrintable(QString::number(figure, 'g', 10)));
    if (!d.notes.empty())
        QCOMPARE(d.noteOn(d.notes.back().box), &d.notes.back());

    const PanelRequest& r = d.request;
    QVERIFY(std::fabs(r.thicknessCm - thicknessCm) < 1e-12);
    QCOMPARE(r.throatRadiusCm.has_value(), !std::isnan(throatCm));
    if (r.throatRadiusCm)
        QVERIFY(std::fabs(*r.throatRadiusCm - throatCm) < 1e-12);
    QCOMPARE(r.minBendCm.has_value(), !std::isnan(minBendCm));
    if (r.minBendCm)
        QVERIFY(std::fabs(*r.minBendCm - minBendCm) < 1e-12);
    QCOMPARE(r.kerfWidthCm.has_value(), kerfs);
    QCOMPARE(r.kerfSkinCm.has_value(), kerfs);
    QCOMPARE(r.mouthAngleDeg, angleDeg);

    const auto* refusal = std::get_if<PanelRefusal>(&d.planned);
    QCOMPARE(refusal ? int(refusal->reason) : -1, refused);
    if (const auto* plan = std::get_if<PanelPlan>(&d.planned)) {
        // The panel is the one the request describes.
        QCOMPARE(plan->thicknessCm, r.thicknessCm);
        QCOMPARE(plan->throatRadiusCm, r.throatRadiusCm);
        QCOMPARE(plan->minBendCm, r.minBendCm);
        QCOMPARE(plan->kerfWidthCm, r.kerfWidthCm);
        QCOMPARE(plan->mouthAngleDeg, angleDeg);
    }
}

QTEST_APPLESS_MAIN(PanelBoxesTest)
#include "panel_boxes_test.moc"
