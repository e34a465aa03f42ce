// SPDX-License-Identifier: GPL-3.0-or-later
// The builder's marks on the templates, read back with the real readers:
// ezdxf for the KERF layer, pdftotext for the words of the PDF.
#include "template/panel_template.h"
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

QTEST_MAIN(BoardTemplateTest)
#include "board_template_test.moc"
