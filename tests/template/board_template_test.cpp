// SPDX-License-Identifier: GPL-3.0-or-later
// The builder's marks on the templates, read back with the real readers:
// ezdxf for the KERF layer, pdftotext for the words of the PDF.
#include "template/panel_template.h"
#include "template/plate_drawing.h"
#include "template/template_detail.h"

#include "common/panel_plans.h"
#include "common/run_program.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <variant>

using namespace flarenwood;
using namespace flarenwood::templ;

Q_DECLARE_METATYPE(PanelPlan)
Q_DECLARE_METATYPE(UnitSystem)

namespace {

// The 6-sided 300 Hz midrange horn, 40 cm cut at a 2.5 cm throat, 12 mm
// board that bends to 100 cm, with 3 mm kerfs leaving 2 mm of skin.
PanelPlan midrange(double mouthAngle = 90.0, bool kerfs = true)
{
    PanelRequest r;
    r.frequencyHz = 300.0;
    r.sides = 6;
    r.lengthCm = 40.0;
    r.throatRadiusCm = 2.5;
    r.thicknessCm = 1.2;
    r.minBendCm = 100.0;
    if (kerfs) {
        r.kerfWidthCm = 0.3;
        r.kerfSkinCm = 0.2;
    }
    r.mouthAngleDeg = mouthAngle;
    return PlanOf(r);
}

// pdftotext breaks lines where the layout does; the words are what count.
QString words(const QByteArray& text)
{
    return QString::fromUtf8(text).simplified();
}

} // namespace

class BoardTemplateTest : public QObject {
    Q_OBJECT

private slots:
    void kerfsOnTheirLayer_data();
    void kerfsOnTheirLayer();
    void hatchingCoversTheStretch();
    void pdfSaysWhatToDo();
    void everyTileNamesTheHorn();
    void kerfTableOnTheFirstPage_data();
    void kerfTableOnTheFirstPage();
    void pagesNamedOnlyInThePdf();

private:
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }
};

// Kerf s in cm from the panel's start: the midrange horn's worked by hand,
// the rest from tests/geometry/bend_reference.py.
void BoardTemplateTest::kerfsOnTheirLayer_data()
{
    QTest::addColumn<double>("mouthAngle");
    QTest::addColumn<QList<double>>("kerfS");
    QTest::newRow("from the mouth") << 90.0 << QList<double>{0.153216462, 1.431372407, 4.301383671, 9.625079641,
                                                             19.990856439};
    QTest::newRow("from 60 degrees") << 60.0 << QList<double>{1.621128162, 6.902896002, 17.385843274};
}

void BoardTemplateTest::kerfsOnTheirLayer()
{
    QFETCH(double, mouthAngle);
    QFETCH(QList<double>, kerfS);
    const QString file = path(QStringLiteral("kerfs-%1.dxf").arg(mouthAngle));
    const WriteResult written = WriteTemplate(file.toStdString(), TemplateFormat::Dxf, midrange(mouthAngle),
                                              UnitSystem::Metric);
    QVERIFY2(written.ok, written.error.c_str());
    const QByteArray out = ProgramOutput("/usr/bin/python3", {QFINDTESTDATA("read_kerfs.py"), file});
    QVERIFY(!out.isEmpty());

    QList<QByteArrayList> lines;
    for (const QByteArray& line : out.trimmed().split('\n'))
        lines.append(line.split(' '));
    QVERIFY(lines.back().first() == "layers" && lines.back().at(1).split(',').contains("KERF"));
    lines.removeLast();
    QCOMPARE(lines.size(), kerfS.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto& l = lines[i];
        QCOMPARE(l[0], QByteArray("LINE"));
        // Across the panel, square to its middle line, at s from the start.
        const double x1 = l[1].toDouble(), y1 = l[2].toDouble(), x2 = l[3].toDouble(), y2 = l[4].toDouble();
        QVERIFY2(std::fabs(x1 - 10.0 * kerfS[i]) <= 0.01, qPrintable(QStringLiteral("kerf %1 at %2 mm").arg(i + 1).arg(x1)));
        QCOMPARE(x2, x1);
        QVERIFY(std::fabs(y1 + y2) < 1e-9 && std::fabs(y1 - y2) > 10.0);
    }
}

// Every hatch line lies in the stretch and inside the outline; the stretch
// ends with a line across at its s.
void BoardTemplateTest::hatchingCoversTheStretch()
{
    const PanelDrawing d = MakePanelDrawing(midrange(), UnitSystem::Metric);
    const double limitMm = 301.52024297;    // s = 30.152024297 cm, worked by hand
    QVERIFY(d.bendHatch.size() > 50);
    const QPolygonF outline(QList<QPointF>(d.outline.points.begin(), d.outline.points.end()));
    bool limitLine = false;
    for (const QLineF& l : d.bendHatch) {
        QVERIFY(std::min(l.x1(), l.x2()) >= -1e-9 && std::max(l.x1(), l.x2()) <= limitMm + 1e-6);
        QVERIFY(outline.containsPoint(l.center(), Qt::OddEvenFill));
        limitLine = limitLine || (std::fabs(l.x1() - limitMm) < 1e-6 && std::fabs(l.x2() - limitMm) < 1e-6);
    }
    QVERIFY(limitLine);
    QCOMPARE(d.kerfLines.size(), std::size_t(5));

    // No bend radius: nothing hatched, no kerfs.
    PanelRequest bare;
    bare.frequencyHz = 300.0;
    bare.sides = 6;
    bare.lengthCm = 40.0;
    const PanelDrawing none = MakePanelDrawing(PlanOf(bare), UnitSystem::Metric);
    QVERIFY(none.bendHatch.empty() && none.kerfLines.empty());
}

void BoardTemplateTest::pdfSaysWhatToDo()
{
    const QString file = path("midrange.pdf");
    QVERIFY(WriteTemplate(file.toStdString(), TemplateFormat::Pdf, midrange(), UnitSystem::Metric).ok);
    const QString text = words(ProgramOutput("pdftotext", {file, "-"}));
    for (const char* expected :
         {"mouth", "throat", "end cut square", "end tilt 7.5°, inner face longer",
          "inner face (horn side): the bevels widen toward the outer face", "bends this way",
          "the board must bend tighter than 100.00 cm from the start to x = 25.13 cm",
          "5 kerfs across the outer face, 0.30 cm wide, 1.00 cm deep",
          "cut the board long, kerf it, then trim", "x = 10 cm",
          "mouth end square, throat end 7.5° (inner face longer)",
          // A kerf lies 0.153 cm from the start (tests/geometry/board_reference.py).
          "Board per panel 36.00 × 20.12 × 1.20 cm (0.15 cm longer for kerfs near an end)"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);

    // Started at 60°: the start is named with its x, its tilt is 60°, too
    // steep for a blade to tilt to, and no kerf comes near an end; the outer
    // face runs 1.2·tan 60° past the start.
    const QString cut = path("midrange60.pdf");
    QVERIFY(WriteTemplate(cut.toStdString(), TemplateFormat::Pdf, midrange(60.0), UnitSystem::Metric).ok);
    const QString text60 = words(ProgramOutput("pdftotext", {cut, "-"}));
    for (const char* expected :
         {"mouth end (x = 0.79 cm)", "end tilt 60.0°:", "set the blade to 30.0°", "3 kerfs",
          "Starts at x = 0.79 cm, where the wall meets the axis at 60.0°",
          "mouth end 60.0°: set the blade to 30.0°, cut with the board on end, outer face against the fence, "
          "throat end 7.5° (inner face longer)",
          "Board per panel 35.63 × 20.36 × 1.20 cm (the outer face runs 2.08 cm past the mouth end)"})
        QVERIFY2(text60.contains(QString::fromUtf8(expected)), expected);
    QVERIFY(!text60.contains("then trim"));
}

void BoardTemplateTest::everyTileNamesTheHorn()
{
    const QString file = path("tiles.pdf");
    const PanelPlan plan = midrange();
    QVERIFY(WriteTemplate(file.toStdString(), TemplateFormat::Pdf, plan, UnitSystem::Metric).ok);
    const PanelDrawing d = MakePanelDrawing(plan, UnitSystem::Metric);
    const TilePlan tiles = PlanTiles(d, Paper::A4);
    const int first = OverviewPageCount(d, tiles) + 1;
    QVERIFY(tiles.pages.size() >= 2);
    for (int page = first; page < first + int(tiles.pages.size()); ++page) {
        const QString text = words(ProgramOutput("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), file, "-"}));
        QVERIFY2(text.contains("300 Hz horn, 6 sides: cut 6 panels"), qPrintable(QString::number(page)));
    }
}

// The kerfs from tests/geometry/bend_reference.py: x and s from the start.
// The table gives s on the outer face from its own mouth end: the mouth end
// is cut at the mouth angle psi from square, so the outer face starts
// T tan psi sooner; a panel from the full mouth is cut square there.
void BoardTemplateTest::kerfTableOnTheFirstPage_data()
{
    QTest::addColumn<PanelPlan>("plan");
    QTest::addColumn<UnitSystem>("units");
    QTest::addColumn<QStringList>("rows");      // as pdftotext -layout lines them up
    QTest::addColumn<QStringList>("labels");    // on the kerf lines

    // x 0.014195, 0.394556, 1.942449, 5.924614, 15.271099 cm; s 0.153216,
    // 1.431372, 4.301384, 9.625080, 19.990856 cm; 1.2 − 0.2 = 1.00 cm deep.
    QTest::newRow("from the mouth") << midrange() << UnitSystem::Metric
                                    << QStringList{"kerf x cm s outer cm depth cm", "1 0.01 0.15 1.00",
                                                   "2 0.39 1.43 1.00", "3 1.94 4.30 1.00", "4 5.92 9.63 1.00",
                                                   "5 15.27 19.99 1.00"}
                                    << QStringList{"kerf 1, s = 0.15 cm", "kerf 5, s = 19.99 cm"};
    // x 1.708718, 5.585185, 14.990685 cm; s 1.621128, 6.902896, 17.385843
    // cm, and 1.2 tan 60° = 2.078461 cm more on the outer face.
    QTest::newRow("from 60 degrees") << midrange(60.0) << UnitSystem::Metric
                                     << QStringList{"1 1.71 3.70 1.00", "2 5.59 8.98 1.00", "3 14.99 19.46 1.00",
                                                    "mouth end, the template's s + 2.08 cm"}
                                     << QStringList{"kerf 1, s = 1.62 cm", "kerf 3, s = 17.39 cm"};
    // The builder's midrange in inches: 300 Hz, 6 sides, 14 in of 1/2 in
    // MDF to a 1 in throat from 75°, bending to 10 in, 1/8 in kerfs leaving
    // 1/8 in: x 0.116516, 0.520344, 1.483395 in; s 0.247444, 1.077048,
    // 2.501890 in, and 0.5 tan 75° = 1.866025 in more on the outer face:
    // 2.113470, 2.943073, 4.367915 in. In 32nds: x 3.73, 16.65, 47.47; s
    // outer 67.63, 94.18, 139.77; the labels' s 7.92, 34.47, 80.06.
    PanelRequest m;
    m.frequencyHz = 300.0;
    m.sides = 6;
    m.lengthCm = 14 * 2.54;
    m.throatRadiusCm = 2.54;
    m.thicknessCm = 0.5 * 2.54;
    m.mouthAngleDeg = 75.0;
    m.minBendCm = 10 * 2.54;
    m.kerfWidthCm = 0.125 * 2.54;
    m.kerfSkinCm = 0.125 * 2.54;
    QTest::newRow("in inches") << PlanOf(m) << UnitSystem::Inches
                               << QStringList{"kerf x in s outer in depth in",
                                              "1 0.117 (1/8) 2.113 (2 1/8) 0.375 (3/8)",
                                              "2 0.520 (17/32) 2.943 (2 15/16) 0.375 (3/8)",
                                              "3 1.483 (1 15/32) 4.368 (4 3/8) 0.375 (3/8)",
                                              "0.125 in (1/8) wide, 0.375 in (3/8) deep"}
                               << QStringList{"kerf 1, s = 0.247 in (1/4)", "kerf 2, s = 1.077 in (1 1/16)",
                                              "kerf 3, s = 2.502 in (2 1/2)"};
}

void BoardTemplateTest::kerfTableOnTheFirstPage()
{
    QFETCH(PanelPlan, plan);
    QFETCH(UnitSystem, units);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, labels);
    const QString file = path(QStringLiteral("kerf-table.pdf"));
    QVERIFY(WriteTemplate(file.toStdString(), TemplateFormat::Pdf, plan, units).ok);
    QStringList firstPage;
    for (const QByteArray& line : ProgramOutput("pdftotext", {"-layout", "-f", "1", "-l", "1", file, "-"}).split('\n'))
        firstPage << QString::fromUtf8(line).simplified();
    for (const QString& row : rows)
        QVERIFY2(std::any_of(firstPage.begin(), firstPage.end(), [&](const QString& l) { return l.contains(row); }),
                 qPrintable(row + " not in\n" + firstPage.join('\n')));
    const QString all = words(ProgramOutput("pdftotext", {file, "-"}));
    for (const QString& label : labels)
        QVERIFY2(all.contains(label), qPrintable(label));
}

// Overlapping and trimming pages is for the tiled PDF: the one-sheet SVG
// and DXF of a panel and a plate say nothing of it.
void BoardTemplateTest::pagesNamedOnlyInThePdf()
{
    const PanelPlan plan = midrange(60.0);
    const auto plate = std::get<PlateShape>(PlanPlate(plan, PlatePart::MouthFlange, 3.0));
    for (const bool isPlate : {false, true}) {
        const PanelDrawing d = isPlate ? MakePlateDrawing(plan, plate, UnitSystem::Metric)
                                       : MakePanelDrawing(plan, UnitSystem::Metric);
        for (const QString name : {"one.pdf", "one.svg", "one.dxf"}) {
            const std::string file = path(name).toStdString();
            QVERIFY(WriteDrawing(file, *TemplateFormatFromPath(file), d, Paper::A4).ok);
        }
        const QString pdf = words(ProgramOutput("pdftotext", {path("one.pdf"), "-"}));
        QVERIFY(pdf.contains("Pages: overlap them on the marks, or trim on the dashed lines and butt them"));
        for (const QString name : {"one.svg", "one.dxf"}) {
            QFile f(path(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            QVERIFY2(bytes.contains("Cut 6 panels") || bytes.contains("Mouth flange at real size"), qPrintable(name));
            QVERIFY2(!bytes.contains("Pages") && !bytes.contains("overlap"), qPrintable(name));
        }
    }
}

QTEST_MAIN(BoardTemplateTest)
#include "board_template_test.moc"
