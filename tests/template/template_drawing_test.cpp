// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's drawing data, checked against the exact geometry without
// painting anything.

#include "geometry/program_info.h"
#include "template/panel_template.h"
#include "template/plate_drawing.h"
#include "template/template_detail.h"

#include "common/panel_plans.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <variant>

using namespace flarenwood;
using namespace flarenwood::templ;

namespace {

PanelStation station(const PanelPlan& p, double x)
{
    return *PanelStationAtX(p.shape, x, p.thicknessCm);
}

// The upper edge, y = −b/2, from the mouth to the end: the first half of the
// closed outline.
std::vector<QPointF> upperEdge(const PanelDrawing& d)
{
    return {d.outline.points.begin(), d.outline.points.begin() + d.outline.points.size() / 2};
}

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double len2 = QPointF::dotProduct(d, d);
    const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0) : 0.0;
    const QPointF q = a + t * d - p;
    return std::hypot(q.x(), q.y());
}

} // namespace

Q_DECLARE_METATYPE(PanelPlan)
Q_DECLARE_METATYPE(UnitSystem)

class TemplateDrawingTest : public QObject {
    Q_OBJECT

private slots:
    void outlineIsTheExactPanel_data();
    void outlineIsTheExactPanel();
    void stationsAndLabels();
    void titleBlock();
    void namesOfPapersAndFormats();
    void tilesCoverThePanel_data();
    void tilesCoverThePanel();
    void labelsStandApart_data();
    void labelsStandApart();
    void pagesHoldSomethingNew();
    void refusesPanelsNoOneCanBuild();
};

void TemplateDrawingTest::outlineIsTheExactPanel_data()
{
    QTest::addColumn<PanelPlan>("p");
    QTest::addColumn<UnitSystem>("units");
    QTest::newRow("40 Hz, 8 sides, 230 cm") << PlanOf(40, 8, 230, 1.2) << UnitSystem::Metric;
    QTest::newRow("150 Hz, 12 sides, 100 cm") << PlanOf(150, 12, 100) << UnitSystem::Metric;
    QTest::newRow("150 Hz, 3 sides, to a 2.54 cm throat") << PlanOf(150, 3, 200, 0, 2.54) << UnitSystem::Metric;
    QTest::newRow("70 Hz, 5 sides, 59 in") << PlanOf(70, 5, 59 * 2.54) << UnitSystem::Inches;
    QTest::newRow("1000 Hz, 4 sides, 2.5 cm") << PlanOf(1000, 4, 2.5) << UnitSystem::Metric;
}

void TemplateDrawingTest::outlineIsTheExactPanel()
{
    QFETCH(PanelPlan, p);
    QFETCH(UnitSystem, units);
    const PanelDrawing d = MakePanelDrawing(p, units);
    const PanelStation mouth = station(p, 0.0);
    const PanelStation end = station(p, p.endX);

    // One closed line: the upper edge out, the lower edge (its mirror) back.
    QVERIFY(d.outline.closed);
    const auto& pts = d.outline.points;
    QVERIFY(pts.size() >= 4 && pts.size() % 2 == 0);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const QPointF mirror = pts[pts.size() - 1 - i];
        QCOMPARE(pts[i].x(), mirror.x());
        QCOMPARE(pts[i].y(), -mirror.y());
    }
    const std::vector<QPointF> edge = upperEdge(d);
    for (std::size_t i = 1; i < edge.size(); ++i)
        QVERIFY2(edge[i].x() > edge[i - 1].x(), "the edge runs from the mouth to the end");

    // Length and widths in mm, as the exact geometry has them.
    QCOMPARE(edge.front(), QPointF(0.0, -5.0 * mouth.b));
    QVERIFY(std::fabs(edge.back().x() - 10.0 * end.s) < 1e-9);
    QVERIFY(std::fabs(edge.back().y() + 5.0 * end.b) < 1e-9);
    QCOMPARE(d.panelBounds.width(), edge.back().x());
    QVERIFY(std::fabs(d.panelBounds.height() - 10.0 * mouth.b) < 1e-9);
    QCOMPARE(d.middle.points.front(), QPointF(0, 0));
    QCOMPARE(d.middle.points.back(), QPointF(edge.back().x(), 0));

    // No chord strays more than 0.05 mm from the true edge: the edge sampled
    // densely (more so near the mouth, where it turns fastest), each sample's
    // distance to the chord that spans it.
    double worst = 0.0;
    const int n = 40000;
    for (int i = 0; i <= n; ++i) {
        const double x = p.endX * std::pow(static_cast<double>(i) / n, 3.0);
        const PanelStation st = station(p, x);
        const QPointF q(10.0 * st.s, -5.0 * st.b);
        auto it = std::lower_bound(edge.begin(), edge.end(), q.x(), [](QPointF a, double v) { return a.x() < v; });
        if (it == edge.begin())
            ++it;
        if (it == edge.end())
            --it;
        worst = std::max(worst, distanceToSegment(q, *(it - 1), *it));
    }
    QVERIFY2(worst <= kChordToleranceMm, qPrintable(QString::number(worst)));
}

void TemplateDrawingTest::stationsAndLabels()
{
    // 230 cm: a tick at every cm inside the panel (the mouth and the end are
    // the outline), bolder and labelled every 10 cm, and the bevel on both
    // edges there.
    const PanelPlan p = PlanOf(40, 8, 230, 1.2);
    const PanelDrawing d = MakePanelDrawing(p, UnitSystem::Metric);
    QCOMPARE(d.ticks.size(), std::size_t(229));
    QCOMPARE(std::count(d.majorTicks.begin(), d.majorTicks.end(), true), 22);
    for (int x : {1, 57, 229}) {
        const PanelStation st = station(p, x);
        const Polyline& t = d.ticks[x - 1];
        QCOMPARE(t.points.size(), std::size_t(2));
        QVERIFY(std::fabs(t.points[0].x() - 10 * st.s) < 1e-9 && std::fabs(t.points[1].x() - 10 * st.s) < 1e-9);
        QVERIFY(std::fabs(t.points[1].y() - t.points[0].y() - 10 * st.b) < 1e-9);
    }
    auto labelled = [&](const QString& text) {
        return std::count_if(d.labels.begin(), d.labels.end(), [&](const Label& l) { return l.text == text; });
    };
    QCOMPARE(labelled("x = 0 cm"), 1);
    QCOMPARE(labelled("x = 220 cm"), 1);
    QCOMPARE(labelled("end x = 230.00 cm"), 1);
    const double bevel100 = qRadiansToDegrees(station(p, 100).bevel);
    QCOMPARE(labelled(QStringLiteral("bevel %1°").arg(bevel100, 0, 'f', 1)), 2);
    // Table rows every 10 cm and the end.
    QCOMPARE(d.tableRows.size(), std::size_t(24));
    QCOMPARE(d.tableRows.back().x, 230.0);

    // In inches: a tick every inch, labels every 5 in.
    const PanelDrawing di = MakePanelDrawing(PlanOf(70, 5, 59 * 2.54), UnitSystem::Inches);
    QCOMPARE(di.ticks.size(), std::size_t(58));
    QCOMPARE(std::count(di.majorTicks.begin(), di.majorTicks.end(), true), 11);
    QVERIFY(std::any_of(di.labels.begin(), di.labels.end(), [](const Label& l) { return l.text == "x = 55 in"; }));
    QCOMPARE(di.tableRows[1].x, 5 * 2.54);
}

void TemplateDrawingTest::titleBlock()
{
    const PanelPlan p = PlanOf(40, 8, 230, 1.2);
    const QString t = MakePanelDrawing(p, UnitSystem::Metric).titleBlock.join('\n');
    const PanelStation mouth = station(p, 0), middle = station(p, 115), end = station(p, 230);
    auto deg = [](double rad) { return QString::number(qRadiansToDegrees(rad), 'f', 1) + "°"; };
    for (const QString& part : {QStringLiteral("%1 %2").arg(kProgramName, kVersionText), QStringLiteral("Frequency 40.00 Hz, 8 sides"),
                                QStringLiteral("Length 230.00 cm"), QStringLiteral("Board thickness 1.20 cm"),
                                QStringLiteral("Panel length %1 cm").arg(end.s, 0, 'f', 2),
                                QStringLiteral("Widest width %1 cm").arg(mouth.b, 0, 'f', 2),
                                QStringLiteral("Bevel: mouth %1, middle %2, end %3")
                                    .arg(deg(mouth.bevel), deg(middle.bevel), deg(end.bevel)),
                                QStringLiteral("Cut 8 panels")})
        QVERIFY2(t.contains(part), qPrintable(part + " in\n" + t));

    const QString throat = MakePanelDrawing(PlanOf(150, 12, 100, 0, 2.54), UnitSystem::Inches).titleBlock.join('\n');
    // The throat station of a 1 in radius: a = 36.4995 cm, cosh tau = a / 2.54,
    // x = a (tau - tanh tau) = 86.1204 cm = 33.906 in; 1084.98 / 32, so 33 29/32.
    QVERIFY2(throat.contains("Throat radius 1.000 in (1)\nThe panel ends there, at x = 33.906 in (33 29/32)"),
             qPrintable(throat));
}

void TemplateDrawingTest::namesOfPapersAndFormats()
{
    QCOMPARE(PaperFromName("A3"), Paper::A3);
    QCOMPARE(PaperFromName("Letter"), Paper::Letter);
    QCOMPARE(PaperFromName("a5"), std::nullopt);
    QCOMPARE(PaperFromName(""), std::nullopt);
    QCOMPARE(TemplateFormatFromPath("/tmp/x.y/panel.PDF"), TemplateFormat::Pdf);
    QCOMPARE(TemplateFormatFromPath("panel.svg"), TemplateFormat::Svg);
    QCOMPARE(TemplateFormatFromPath("a.b/panel.dxf"), TemplateFormat::Dxf);
    QCOMPARE(TemplateFormatFromPath("dir.pdf/panel"), std::nullopt);
    QCOMPARE(TemplateFormatFromPath("panel.png"), std::nullopt);
    QCOMPARE(PageName(0, 0), "A1");
    QCOMPARE(PageName(25, 3), "Z4");
    QCOMPARE(PageName(26, 0), "AA1");
}

void TemplateDrawingTest::tilesCoverThePanel_data()
{
    QTest::addColumn<PanelPlan>("p");
    QTest::addColumn<Paper>("paper");
    QTest::newRow("40 Hz, 8 sides, 230 cm on A4") << PlanOf(40, 8, 230, 1.2) << Paper::A4;
    QTest::newRow("150 Hz, 12 sides on letter") << PlanOf(150, 12, 100) << Paper::Letter;
    QTest::newRow("1000 Hz, 4 sides on A0") << PlanOf(1000, 4, 2.5) << Paper::A0;
}

void TemplateDrawingTest::tilesCoverThePanel()
{
    QFETCH(PanelPlan, p);
    QFETCH(Paper, paper);
    const PanelDrawing d = MakePanelDrawing(p, UnitSystem::Metric);
    const TilePlan t = PlanTiles(d, paper);
    QVERIFY(!t.pages.empty());
    const QRectF w = t.windowOnPage;
    QCOMPARE(w.left(), kPageMarginMm + kTileBandMm);
    QCOMPARE(t.pageMm.width() - w.right(), kPageMarginMm + kTileBandMm);

    // Every outline point lies in some page's window; neighbours overlap by
    // 10 mm; a page left out has nothing of the panel in it.
    for (const QPointF& q : d.outline.points)
        QVERIFY(std::any_of(t.pages.begin(), t.pages.end(), [&](const TilePage& pg) { return pg.window.contains(q); }));
    for (const TilePage& pg : t.pages) {
        QCOMPARE(pg.window.size(), w.size());
        QVERIFY(pg.window.intersects(d.bounds));
        for (const TilePage& other : t.pages)
            if (other.row == pg.row && other.column == pg.column + 1)
                QVERIFY(std::fabs(pg.window.right() - other.window.left() - kTileOverlapMm) < 1e-9);
    }
    QVERIFY(t.grid.contains(d.bounds));
    QCOMPARE(HorizontalScaleBar(t).length(), kScaleBarMm);
    QCOMPARE(VerticalScaleBar(t).length(), kScaleBarMm);
    QVERIFY(!w.intersects(QRectF(HorizontalScaleBar(t).p1(), HorizontalScaleBar(t).p2()).adjusted(-1, -1, 1, 1)));
}

void TemplateDrawingTest::labelsStandApart_data()
{
    QTest::addColumn<PanelPlan>("p");
    QTest::addColumn<UnitSystem>("units");
    // The midrange horn ends narrow at its throat, 7.6 mm of x after its
    // last labelled station.
    QTest::newRow("midrange, 6 sides, 300 Hz, to a 2.5 cm throat") << PlanOf(300, 6, 40, 1.2, 2.5) << UnitSystem::Metric;
    QTest::newRow("midrange in inches") << PlanOf(300, 6, 40, 1.2, 2.5) << UnitSystem::Inches;
    QTest::newRow("bass, 8 sides, 60 Hz, 150 cm") << PlanOf(60, 8, 150, 1.8) << UnitSystem::Metric;
    QTest::newRow("12 sides to a 1 cm throat") << PlanOf(200, 12, 60, 0, 1.0) << UnitSystem::Metric;
    QTest::newRow("12 sides, 2.7 mm wide at the end") << PlanOf(300, 12, 60) << UnitSystem::Metric;
    QTest::newRow("1000 Hz, 4 sides, 2.5 cm") << PlanOf(1000, 4, 2.5) << UnitSystem::Metric;
    // Kerf labels below the middle line, 1/8 in kerfs at most 0.9 in apart
    // near the mouth, where the face and arrow labels stand.
    PanelRequest kerfed;
    kerfed.frequencyHz = 300.0;
    kerfed.sides = 6;
    kerfed.lengthCm = 14 * 2.54;
    kerfed.thicknessCm = 0.5 * 2.54;
    kerfed.throatRadiusCm = 2.54;
    kerfed.mouthAngleDeg = 75.0;
    kerfed.minBendCm = 30 * 2.54;
    kerfed.kerfWidthCm = 0.125 * 2.54;
    kerfed.kerfSkinCm = 0.125 * 2.54;
    QTest::newRow("kerfed midrange in inches") << PlanOf(kerfed) << UnitSystem::Inches;
    kerfed.kerfWidthCm = 0.02;
    QTest::newRow("kerfs closer than their labels") << PlanOf(kerfed) << UnitSystem::Metric;
    kerfed.minBendCm = 10 * 2.54;
    QTest::newRow("52 kerfs") << PlanOf(kerfed) << UnitSystem::Metric;
}

void TemplateDrawingTest::labelsStandApart()
{
    // The labels' boxes at their estimated widths, which are never short of
    // the set text's: no two share any area, and every one is in the bounds.
    QFETCH(PanelPlan, p);
    QFETCH(UnitSystem, units);
    const PanelDrawing d = MakePanelDrawing(p, units);
    for (std::size_t i = 0; i < d.labels.size(); ++i) {
        // united() rounds the far edges by a bit: a label on the edge is in.
        const QRectF bounds = d.bounds.adjusted(-1e-9, -1e-9, 1e-9, 1e-9);
        QVERIFY2(bounds.contains(LabelExtent(d.labels[i])), qPrintable(d.labels[i].text));
        for (std::size_t j = i + 1; j < d.labels.size(); ++j)
            QVERIFY2(!LabelsMeet(d.labels[i], d.labels[j]),
                     qPrintable(d.labels[i].text + " meets " + d.labels[j].text));
    }
    // The end's label stands beyond the end line.
    const auto end = std::find_if(d.labels.begin(), d.labels.end(), [](const Label& l) { return l.text.startsWith("end x = "); });
    QVERIFY(end != d.labels.end());
    QVERIFY(LabelExtent(*end).left() > d.panelBounds.right());
}

void TemplateDrawingTest::pagesHoldSomethingNew()
{
    // Counted by hand. A4 windows are 178 × 265 mm (portrait): the paper
    // less 10 mm of margin and a 6 mm band on each side; neighbours overlap
    // by 10 mm, so they step by 168 and 255 mm.
    //
    // Midrange: 358.6 mm of middle line and the end's label beyond it
    // (under 6 mm), 200.7 mm wide at the mouth. Portrait: one row, and
    // columns from the mouth at 0, 168, 336 mm: 3 pages (two reach only
    // 346 mm). Landscape: 2 columns (0, 255 mm) and 2 rows overlapping on
    // y = ±5 mm, the second column reaching both rows (the panel is still
    // over 27 mm wide at its throat): 4. So 3, starting at the mouth.
    const PanelDrawing mid = MakePanelDrawing(PlanOf(300, 6, 40, 1.2, 2.5), UnitSystem::Metric);
    const TilePlan midTiles = PlanTiles(mid, Paper::A4);
    QCOMPARE(midTiles.landscape, false);
    QCOMPARE(midTiles.pages.size(), std::size_t(3));
    QCOMPARE(midTiles.grid.left(), mid.bounds.left());
    // Only the two lines naming the mouth end stand before the mouth.
    QVERIFY(mid.bounds.left() > -12.0);

    // Bass: 1763.6 mm long, 736.0 mm wide, the mouth's labels 10.9 mm
    // before it: 1779.6 mm in all, so 11 columns from −10.9 mm at 168 mm
    // steps; 3 rows centred on the middle line: y from −387.5 to −122.5,
    // −132.5 to 132.5, 122.5 to 387.5 mm. Half widths at the columns' left
    // edges, from the tractrix summed apart from the program: column 6 at
    // s = 829 mm is 146.7 mm, beyond row B, so it keeps three rows; column 7
    // at s = 997 mm is 122.0 mm, and its bevel labels reach 5 mm further:
    // inside row B, so A7 and C7 show nothing new, nor do the columns after
    // it. 6 · 3 + 5 = 23. Landscape (265 × 178 mm): 7 columns of 5, 5, 3,
    // 3, 3, 3 and 1 rows (half widths 368, 280, 211, 159, 120, 91 and
    // 69 mm against rows reaching ±89 and ±257 mm) is 23 as well, and a tie
    // keeps portrait.
    const PanelDrawing bass = MakePanelDrawing(PlanOf(60, 8, 150, 1.8), UnitSystem::Metric);
    const TilePlan bassTiles = PlanTiles(bass, Paper::A4);
    QCOMPARE(bassTiles.landscape, false);
    QCOMPARE(bassTiles.columns, 11);
    QCOMPARE(bassTiles.rows, 3);
    QCOMPARE(bassTiles.pages.size(), std::size_t(23));
    QVERIFY(bassTiles.hasPage(0, 5) && bassTiles.hasPage(2, 5) && bassTiles.hasPage(1, 6));
    QVERIFY(!bassTiles.hasPage(0, 6) && !bassTiles.hasPage(2, 6));

    // The bass throat plate, 45 Hz, 7 sides, 190 cm of 18 mm board: k =
    // sqrt(theta / tan theta) = 0.96537 (theta = pi / 7), r = 18.8932 cm at
    // the end, tan psi = k r / sqrt(a^2 - r^2) = 0.15175; apothems 18.2389
    // and 18.2389 + 1.8 / cos psi = 20.0595 cm, corners at 20.0595 /
    // cos theta = 22.2644 cm, plus 3 cm: a square of 505.3 mm, and its
    // heading 7.2 mm above it, 512.5 mm high. Portrait: 1 + ceil((505.3 −
    // 178) / 168) = 3 columns, 1 + ceil((512.5 − 265) / 255) = 2 rows;
    // landscape 2 columns and 3 rows: 6 either way, and portrait on the tie.
    // (With the old 9 mm bands, 172 × 259 mm windows, it took 8 landscape.)
    const PanelPlan bassPlan = PlanOf(BassHornRequest());
    const PanelDrawing plate =
        MakePlateDrawing(bassPlan, std::get<PlateShape>(PlanPlate(bassPlan, PlatePart::ThroatPlate, 3.0)),
                         UnitSystem::Metric);
    const TilePlan plateTiles = PlanTiles(plate, Paper::A4);
    QVERIFY2(std::fabs(plate.panelBounds.width() - 505.288) < 0.01, qPrintable(QString::number(plate.panelBounds.width())));
    QCOMPARE(plateTiles.landscape, false);
    QCOMPARE(plateTiles.columns, 3);
    QCOMPARE(plateTiles.rows, 2);
    QCOMPARE(plateTiles.pages.size(), std::size_t(6));
    // The grid, 3 · 178 − 2 · 10 = 514 mm wide, is centred on the plate: its
    // outline stands (514 − 505.288) / 2 = 4.356 mm inside the first window,
    // not on its edge, where the cut line would be half clipped away.
    QVERIFY2(std::fabs(plate.panelBounds.left() - plateTiles.grid.left() - 4.356) < 0.01,
             qPrintable(QString::number(plateTiles.grid.left())));
}

void TemplateDrawingTest::refusesPanelsNoOneCanBuild()
{
    QVERIFY(!TemplateSizeProblem(PlanOf(40, 8, 230), UnitSystem::Metric));
    const auto problem = TemplateSizeProblem(PlanOf(1, 3, 20000), UnitSystem::Metric);
    QVERIFY(problem);
    QVERIFY2(problem->find("templates are made up to 10000 cm") != std::string::npos, problem->c_str());

    // Started at a 30° wall, the 1 Hz panel is cut from a 86 m by 88 m board:
    // it is measured as cut, not as the whole horn from its mouth.
    PanelRequest started;
    started.frequencyHz = 1.0;
    started.sides = 3;
    started.lengthCm = 10000.0;
    started.mouthAngleDeg = 30.0;
    const PanelPlan cut = PlanOf(started);
    const auto fits = TemplateSizeProblem(cut, UnitSystem::Metric);
    QVERIFY2(!fits, fits ? fits->c_str() : "");
    // Too long even as cut, it is refused with the cut panel's width, not the
    // 14747 cm of the horn's mouth.
    started.lengthCm = 20000.0;
    const auto tooLong = TemplateSizeProblem(PlanOf(started), UnitSystem::Metric);
    QVERIFY(tooLong);
    QVERIFY2(tooLong->find("14747") == std::string::npos, tooLong->c_str());
}

QTEST_GUILESS_MAIN(TemplateDrawingTest)
#include "template_drawing_test.moc"
