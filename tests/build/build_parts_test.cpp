// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of a horn as cut: the formers' holes against the tractrix
// worked out here by another route, the driver's bolt circles against
// hand-worked positions, the refusals, and split parts that add up.

#include "build/build_parts.h"
#include "build/sheets.h"
#include "common/panel_plans.h"
#include "common/tractrix_reference.h"

#include <QtTest>

#include <cmath>
#include <numbers>

using namespace flarenwood;
using namespace flarenwood::build;

namespace {

// Pi from the standard library, used in the hand-worked tractrix formulas below.
constexpr double kPi = std::numbers::pi;

// The plan behind splitPartsAddUp, whose hand figures use 45 Hz and 7 sides for it.
PanelPlan bassHorn()
{
    return PlanOf(BassHornRequest(60.0));
}

// Searches the parts in order by exact name and returns the first match, or null if there is none.
const BuildPart* find(const std::vector<BuildPart>& parts, const std::string& name)
{
    for (const BuildPart& p : parts)
        if (p.name == name)
            return &p;
    return nullptr;
}

} // namespace

class BuildPartsTest : public QObject {
    Q_OBJECT
private slots:
    void formerHoles_data();
    void formerHoles();
    void boltCircles_data();
    void boltCircles();
    void mountRefusals_data();
    void mountRefusals();
    void sheetNames_data();
    void sheetNames();
    void splitPartsAddUp();
};

// Formers are placed either by count or by spacing; a spacing of 0 means the count governs.
void BuildPartsTest::formerHoles_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<uint>("sides");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("thickness");
    QTest::addColumn<uint>("count");
    QTest::addColumn<double>("spacing");    // 0: by count
    // Three formers evenly spaced on 100 stand at 25, 50 and 75.
    QTest::newRow("150 Hz, 12 sides, 3 formers") << 150.0 << 12u << 100.0 << 1.8 << 3u << 0.0;
    QTest::newRow("45 Hz, 7 sides, 5 formers") << 45.0 << 7u << 190.0 << 1.8 << 5u << 0.0;
    QTest::newRow("300 Hz, 4 sides, every 7 cm") << 300.0 << 4u << 40.0 << 1.2 << 0u << 7.0;
}

void BuildPartsTest::formerHoles()
{
    QFETCH(double, frequency);
    QFETCH(uint, sides);
    QFETCH(double, length);
    QFETCH(double, thickness);
    QFETCH(uint, count);
    QFETCH(double, spacing);
    const PanelPlan plan = PlanOf(frequency, sides, length, thickness);
    BuildOptions options;
    options.formers.count = count;
    // Spacing is set only when the row gives one; otherwise only the count is set.
    if (spacing > 0.0)
        options.formers.spacingCm = spacing;
    const auto made = MakeHornParts(plan, options);
    QVERIFY(std::holds_alternative<HornParts>(made));
    const auto& formers = std::get<HornParts>(made).formers;

    // The stations: evenly between the ends, or every `spacing` short of the end.
    std::vector<double> xs;
    // With spacing, the stations are 7, 14, 21, 28 and 35 on a length of 40, because 42 lies past
    // the end. The 1e-9 margin also leaves out a station that falls exactly at the end.
    if (spacing > 0.0)
        for (double x = spacing; x < length - 1e-9; x += spacing)
            xs.push_back(x);
    else
        for (uint i = 1; i <= count; ++i)
            xs.push_back(length * i / (count + 1));
    QCOMPARE(formers.size(), xs.size());

    // a falls as frequency rises; 150 Hz gives about 36.5.
    const double a = 34400.0 / (2.0 * kPi * frequency);
    // Equal area: N·h²·tan(π/N) = π·r².
    const double k = std::sqrt(kPi / (sides * std::tan(kPi / sides)));
    for (std::size_t i = 0; i < xs.size(); ++i) {
        // The radius is found by bisection, a different route from the one the code under test
        // takes.
        const double r = TractrixRadiusByBisection(a, xs[i]);
        const double h = k * r;
        // The wall's slope: dh/dx = k·r/w, so tan ψ = k·r / w.
        const double psi = std::atan(k * r / std::sqrt(a * a - r * r));
        // A wall of this thickness, measured square to a wall tilted by ψ, adds thickness / cos ψ
        // to the apothem across the former.
        const double outer = h + thickness / std::cos(psi);
        // Both values are scaled by ten, so the allowed error is 0.001 in the apothem's own unit.
        QVERIFY2(std::abs(formers[i].innerApothem * 10.0 - h * 10.0) < 0.01, qPrintable(QString::number(i)));
        QVERIFY(std::abs(formers[i].outerApothem * 10.0 - outer * 10.0) < 0.01);
        QVERIFY(std::abs(formers[i].tilt - psi) < 1e-6);
    }
    // The former's hole on the cut layer is that N-gon: its flat at the bottom.
    const BuildPart* first = find(std::get<HornParts>(made).parts, "former 1");
    QVERIFY(first);
    QCOMPARE(first->holes.size(), std::size_t(1));
    const Extent hole = ExtentOf(first->holes.front());
    // With a flat side at the bottom, the hole's lowest y is minus the inner apothem, in units ten
    // times those of the apothem.
    QVERIFY(std::abs(-hole.minY - k * TractrixRadiusByBisection(a, xs[0]) * 10.0) < 0.01);
}

void BuildPartsTest::boltCircles_data()
{
    QTest::addColumn<QString>("mount");
    QTest::addColumn<QList<QPointF>>("centres");     // mm, worked by hand
    QTest::addColumn<double>("diameter");
    // The four holes sit at 45° on a circle of radius 50.8, so each coordinate is ±50.8/√2 ≈
    // 35.92.
    const double s = 50.8 / std::sqrt(2.0);
    QTest::newRow("1in-2xM6") << "1in-2xM6" << QList<QPointF>{{38.1, 0.0}, {-38.1, 0.0}} << 6.6;
    // Three holes 120° apart on radius 28.6, starting at the top. The lower two sit at x =
    // ±28.6·cos 30° ≈ 24.768 and y = −14.3.
    QTest::newRow("1in-3xM6") << "1in-3xM6"
                              << QList<QPointF>{{0.0, 28.6}, {-24.76833, -14.3}, {24.76833, -14.3}} << 6.6;
    QTest::newRow("4xM6") << "4xM6" << QList<QPointF>{{s, s}, {-s, s}, {-s, -s}, {s, -s}} << 6.6;
    // The hand values put six holes on radius 60, starting at 30°: 60·cos 30° ≈ 51.96.
    QTest::newRow("custom 6 on 120 at 30")
        << "6,120,8.5,30"
        << QList<QPointF>{{51.96152, 30.0}, {0.0, 60.0}, {-51.96152, 30.0}, {-51.96152, -30.0}, {0.0, -60.0},
                          {51.96152, -30.0}}
        << 8.5;
}

void BuildPartsTest::boltCircles()
{
    QFETCH(QString, mount);
    QFETCH(QList<QPointF>, centres);
    QFETCH(double, diameter);
    const auto parsed = ParseDriverMount(mount.toStdString());
    QVERIFY(std::holds_alternative<DriverMount>(parsed));
    BuildOptions options;
    options.driverMount = std::get<DriverMount>(parsed);
    // A 25.4 exit gives the exit circle its 12.7 radius, which is checked below.
    options.exitDiameterMm = 25.4;
    const auto made = MakeHornParts(PlanOf(300.0, 8, 40.0, 1.8, 3.0), options);
    QVERIFY(std::holds_alternative<HornParts>(made));
    const BuildPart* plate = find(std::get<HornParts>(made).parts, "throat plate");
    QVERIFY(plate);
    // The exit first, then the bolts in turn.
    QCOMPARE(plate->circles.size(), std::size_t(centres.size() + 1));
    QCOMPARE(plate->circles[0].radius, 12.7);
    for (qsizetype i = 0; i < centres.size(); ++i) {
        const Hole& h = plate->circles[i + 1];
        QVERIFY2(std::abs(h.centre.x - centres[i].x()) < 0.01 && std::abs(h.centre.y - centres[i].y()) < 0.01,
                 qPrintable(QString("hole %1 at %2, %3").arg(i).arg(h.centre.x).arg(h.centre.y)));
        QVERIFY(std::abs(2.0 * h.radius - diameter) < 0.01);
    }
}

void BuildPartsTest::mountRefusals_data()
{
    QTest::addColumn<QString>("mount");
    QTest::addColumn<double>("exit");
    QTest::addColumn<QString>("words");
    // 57.2/2 − 6.6/2 = 25.3 mm from the axis to the holes' inner edges.
    QTest::newRow("three M6 into a 2 in exit") << "1in-3xM6" << 50.8 << "run into the 50.8 mm exit";
    // A 50.6 exit has radius 25.3, which equals the distance to the holes' inner edges, so
    // touching is refused. A 50.4 exit, radius 25.2, is clear.
    QTest::newRow("touching a 50.6 mm exit") << "1in-3xM6" << 50.6 << "run into the 50.6 mm exit";
    QTest::newRow("just clear of 50.4 mm") << "1in-3xM6" << 50.4 << "";
    QTest::newRow("off the plate") << "4,600,10,0" << 25.4 << "run off the throat plate";
    QTest::newRow("into each other") << "12,40,12,0" << 10.0 << "run into each other";
    QTest::newRow("not a pattern") << "5xM8" << 25.4 << "the driver mount is 1in-2xM6";
    QTest::newRow("half a hole") << "2.5,70,6,0" << 25.4 << "whole number";
}

void BuildPartsTest::mountRefusals()
{
    QFETCH(QString, mount);
    QFETCH(double, exit);
    QFETCH(QString, words);
    const auto parsed = ParseDriverMount(mount.toStdString());
    std::string said;
    // A refusal can come from parsing the mount or from building the parts. Either way its text
    // ends up in said.
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        said = *error;
    } else {
        BuildOptions options;
        options.driverMount = std::get<DriverMount>(parsed);
        options.exitDiameterMm = exit;
        // The 300 Hz horn's throat plate is about 17 cm square.
        const auto made = MakeHornParts(PlanOf(300.0, 8, 40.0, 1.8, 3.0), options);
        if (const auto* refusal = std::get_if<BuildRefusal>(&made))
            said = refusal->message;
    }
    // An empty words column means no refusal is expected at all.
    if (words.isEmpty())
        QCOMPARE(QString::fromStdString(said), QString());
    else
        QVERIFY2(QString::fromStdString(said).contains(words), said.c_str());
    // Every message must be a single line.
    QVERIFY(said.find('\n') == std::string::npos);
}

void BuildPartsTest::sheetNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::newRow("2440x1220") << "2440x1220" << 2440.0 << 1220.0;
    QTest::newRow("3050x1525") << "3050x1525" << 3050.0 << 1525.0;
    // Feet are converted at 304.8 each: 4 ft gives 1219.2 and 8 ft gives 2438.4.
    QTest::newRow("4x8ft") << "4x8ft" << 2438.4 << 1219.2;
    // The larger number becomes the width, whichever order the text gives.
    QTest::newRow("upright W,H") << "1000,1500.5" << 1500.5 << 1000.0;
    QTest::newRow("no size") << "big" << 0.0 << 0.0;
    QTest::newRow("zero") << "0,100" << 0.0 << 0.0;
}

void BuildPartsTest::sheetNames()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(double, height);
    const auto sheet = ParseSheetSize(text.toStdString());
    // A width of 0 in the data marks a text that must fail to parse.
    if (width == 0.0) {
        QVERIFY(std::holds_alternative<std::string>(sheet));
        return;
    }
    QVERIFY(std::holds_alternative<SheetSize>(sheet));
    QCOMPARE(std::get<SheetSize>(sheet).width, width);
    QCOMPARE(std::get<SheetSize>(sheet).height, height);
}

void BuildPartsTest::splitPartsAddUp()
{
    // The bass horn's mouth flange is about 242 cm square, wider than a
    // 2440 x 1220 sheet less its trim is high; on a 2000 mm sheet its
    // 2.1 m panels do not fit either.
    const PanelPlan plan = bassHorn();
    const auto made = MakeHornParts(plan, BuildOptions{});
    QVERIFY(std::holds_alternative<HornParts>(made));
    const std::vector<BuildPart> whole = std::get<HornParts>(made).parts;
    SheetOptions options;
    // A sheet 2000 wide and 1220 high, too small for the whole flange or the whole panels, so both
    // must be split.
    options.sheet = {2000.0, 1220.0, "2000,1220"};
    const auto laid = LayOutSheets(plan, whole, options);
    // On failure, the message shows the refusal's text if there is one.
    QVERIFY2(std::holds_alternative<SheetLayout>(laid), std::get_if<BuildRefusal>(&laid)
             ? std::get<BuildRefusal>(laid).message.c_str() : "");
    const SheetLayout& layout = std::get<SheetLayout>(laid);

    // The flange's whole outline by hand: the square less the N-gon hole,
    // N·h²·tan(π/N), with h and the half side from the tractrix here.
    const double a = 34400.0 / (2.0 * kPi * 45.0);
    const double k = std::sqrt(kPi / (7 * std::tan(kPi / 7)));
    const double x0 = plan.startX;
    const double r0 = TractrixRadiusByBisection(a, x0);
    const double h0 = 10.0 * k * r0;
    const double psi0 = std::atan(k * r0 / std::sqrt(a * a - r0 * r0));
    QVERIFY(std::abs(psi0 - kPi / 3.0) < 1e-6);     // the panel starts where it meets the axis at 60°
    // The half side is the outer apothem, h0 + 18 / cos ψ0, turned into the corner radius by
    // dividing by cos(π/7), plus 30 more.
    const double half = (h0 + 18.0 / std::cos(psi0)) / std::cos(kPi / 7) + 30.0;
    // The flange area is the square, (2·half)², less the heptagon hole, 7·h0²·tan(π/7).
    const double flangeArea = 4.0 * half * half - 7.0 * h0 * h0 * std::tan(kPi / 7);

    double flangePieces = 0.0;
    int flangeCount = 0;
    double panelPieces = 0.0;
    int panelCount = 0;
    for (const BuildPart& p : layout.parts) {
        if (p.kind == PartKind::MouthFlange) {
            flangePieces += RingArea(p.outline);
            ++flangeCount;
            QVERIFY(RingArea(p.outline) > 0.0);
        }
        if (p.kind == PartKind::Panel) {
            panelPieces += RingArea(p.outline);
            ++panelCount;
        }
    }
    // The flange may be cut in two pieces or in four; either way the pieces must add up to the
    // whole.
    QVERIFY(flangeCount == 2 || flangeCount == 4);
    // The pieces may differ from the hand-worked area by less than one square unit.
    QVERIFY2(std::abs(flangePieces - flangeArea) < 1.0, qPrintable(QString("%1 %2").arg(flangePieces).arg(flangeArea)));
    QCOMPARE(panelCount, 2);
    // The two panel pieces must match the whole panel's area to one part in a million.
    QVERIFY(std::abs(panelPieces - RingArea(find(whole, "panel")->outline)) < 1e-6 * panelPieces);
    // One splice plate per panel at the joint, on the cut list.
    const BuildPart* splice = find(layout.parts, "splice plate 1");
    QVERIFY(splice);
    // Seven splice plates, one for each of the horn's seven panels.
    QCOMPARE(splice->count, 7);
    // Every copy of every part is placed, on the sheets there are.
    int placed = 0;
    int wanted = 0;
    for (const auto& sheet : layout.sheets)
        placed += static_cast<int>(sheet.size());
    for (const BuildPart& p : layout.parts)
        wanted += p.count;
    // Every copy of every part must be placed on some sheet.
    QCOMPARE(placed, wanted);
    // The sheet count can be no lower than the ceiling of the layout's area bound.
    QVERIFY(layout.sheets.size() >= std::ceil(layout.areaLowerBound()));
}

QTEST_GUILESS_MAIN(BuildPartsTest)
#include "build_parts_test.moc"
