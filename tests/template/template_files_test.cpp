// SPDX-License-Identifier: GPL-3.0-or-later
// The written templates as their real readers see them: ezdxf for the DXF,
// poppler (pdfinfo, pdftotext, pdftoppm) for the PDF, rsvg-convert for the
// SVG. Real size is measured on the rendered pixels, not taken on trust.

#include "template/panel_template.h"
#include "template/print_panel.h"
#include "template/template_detail.h"

#include "common/panel_plans.h"
#include "common/run_program.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#ifdef FLARENWOOD_TEST_PRINTER
#include <QPrinter>
#endif

#include <cmath>

using namespace flarenwood;
using namespace flarenwood::templ;

namespace {

// 254 dpi over 25.4 mm per inch is 10 px per mm, so a 100 mm scale bar renders as the 1000 px the
// checks below expect.
constexpr double kPxPerMm = 10.0; // rendered at 254 dpi
// 72 points per inch over 25.4 mm per inch: a 210 mm A4 width is 595.28 pt, the unit pdfinfo
// reports sizes in.
constexpr double kPtPerMm = 72.0 / 25.4;

// The longest unbroken run of dark pixels along rows (or columns) of the
// area: a straight bar drawn in it, measured end to end.
int longestRun(const QImage& image, const QRect& area, Qt::Orientation along)
{
    // Clipping keeps pixel() inside the image when the box from around() overhangs the rendered
    // page.
    const QRect a = area.intersected(image.rect());
    int best = 0;
    const bool rows = along == Qt::Horizontal;
    // i walks the lines across the run and j along it; for Qt::Vertical, i is a column and j a
    // row.
    for (int i = rows ? a.top() : a.left(); i <= (rows ? a.bottom() : a.right()); ++i) {
        int current = 0;
        for (int j = rows ? a.left() : a.top(); j <= (rows ? a.right() : a.bottom()); ++j) {
            const QRgb px = rows ? image.pixel(j, i) : image.pixel(i, j);
            // A pixel is dark below gray 128, and any lighter pixel resets the count, so a gap
            // splits a bar into two shorter runs and the result falls short.
            current = qGray(px) < 128 ? current + 1 : 0;
            best = std::max(best, current);
        }
    }
    return best;
}

// A box around a bar, in pixels, with room on every side.
QRect around(const QLineF& barMm, QPointF originMm = {})
{
    // 4 mm of room on every side keeps the bar's thickness and its anti-aliased ends inside the
    // box; originMm moves sheet coordinates to those of the rendered piece.
    const QRectF r = QRectF(barMm.p1() - originMm, barMm.p2() - originMm).normalized().adjusted(-4, -4, 4, 4);
    // int() truncates, so 12.37 mm becomes pixel 123; a box that runs off the page is clipped
    // later by longestRun.
    return QRect(QPoint(int(r.left() * kPxPerMm), int(r.top() * kPxPerMm)),
                 QPoint(int(r.right() * kPxPerMm), int(r.bottom() * kPxPerMm)));
}

} // namespace

// Lets a PanelPlan travel in a QTest data column.
Q_DECLARE_METATYPE(PanelPlan)

class TemplateFilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void dxfReadBack();
    void pdfPagesAndScale_data();
    void pdfPagesAndScale();
    void svgSheetInMillimetres();
    void writesWholeFilesOrNone();

private:
    // One directory for the whole run: initTestCase writes panel.pdf, panel.svg and panel.dxf into
    // it, and dxfReadBack and svgSheetInMillimetres read those files back, so they rely on
    // initTestCase having run first.
    QTemporaryDir m_dir;
    PanelPlan m_plan = PlanOf(40, 8, 230, 1.2);
    QString path(const QString& name) const { return m_dir.filePath(name); }
};

void TemplateFilesTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Each format comes from the name's extension; the dereference needs all three to be known, as
    // namesOfPapersAndFormats checks.
    for (const QString name : {"panel.pdf", "panel.svg", "panel.dxf"}) {
        const std::string file = path(name).toStdString();
        const WriteResult r = WriteTemplate(file, *TemplateFormatFromPath(file), m_plan, UnitSystem::Metric, Paper::A4);
        QVERIFY2(r.ok, r.error.c_str());
    }
}

void TemplateFilesTest::dxfReadBack()
{
    // read_dxf.py prints one "key value" pair per line, and QFINDTESTDATA finds the script beside
    // the test.
    const QByteArray out =
        ProgramOutput("/usr/bin/python3", {QFINDTESTDATA("read_dxf.py"), path("panel.dxf")});
    QVERIFY(!out.isEmpty());
    QMap<QString, QString> v;
    for (const QByteArray& line : out.split('\n')) {
        // Splitting at the first space keeps values that contain spaces whole; a line with no
        // space, or one that starts with a space, is skipped, and a key that never came reads as
        // an empty string below.
        const int space = line.indexOf(' ');
        if (space > 0)
            v.insert(QString::fromUtf8(line.left(space)), QString::fromUtf8(line.mid(space + 1)));
    }
    // AC1009 is DXF R12; INSUNITS 4 is millimetres and MEASUREMENT 1 is metric.
    QCOMPARE(v["version"], "AC1009");
    QCOMPARE(v["insunits"], "4");
    QCOMPARE(v["measurement"], "1");
    QCOMPARE(v["audit_errors"], "0");
    QCOMPARE(v["audit_fixes"], "0");
    QCOMPARE(v["types"], "LINE,POLYLINE,TEXT");
    QCOMPARE(v["layers"], "CUT,MARK,TEXT");
    // The cut must be a single closed entity, so the whole outline is one line to follow.
    QCOMPARE(v["cut_entities"], "1");
    QCOMPARE(v["cut_closed"], "1");

    const PanelStation mouth = *PanelStationAtX(m_plan.shape, 0.0, 0.0);
    const PanelStation end = *PanelStationAtX(m_plan.shape, m_plan.endX, 0.0);
    auto near = [](const QString& text, double expectedMm) {
        return std::fabs(text.toDouble() - expectedMm) <= 0.01;
    };
    // Stations are in cm and the DXF in mm, hence the factor 10; 0.01 mm leaves room for the
    // written decimals.
    QVERIFY2(near(v["cut_length"], 10 * end.s), qPrintable(v["cut_length"]));
    QVERIFY2(near(v["mouth_width"], 10 * mouth.b), qPrintable(v["mouth_width"]));
    QVERIFY2(near(v["end_width"], 10 * end.b), qPrintable(v["end_width"]));
}

void TemplateFilesTest::pdfPagesAndScale_data()
{
    QTest::addColumn<PanelPlan>("p");
    QTest::addColumn<Paper>("paper");
    // Rows marked true go through QPrinter and PrintPanel instead of WriteTemplate; they exist
    // only when FLARENWOOD_TEST_PRINTER is defined.
    QTest::addColumn<bool>("printer");
    QTest::newRow("40 Hz, 8 sides, 230 cm on A4") << PlanOf(40, 8, 230, 1.2) << Paper::A4 << false;
    QTest::newRow("150 Hz, 12 sides on letter") << PlanOf(150, 12, 100) << Paper::Letter << false;
#ifdef FLARENWOOD_TEST_PRINTER
    QTest::newRow("printed: 150 Hz, 12 sides on A3") << PlanOf(150, 12, 100) << Paper::A3 << true;
#endif
}

void TemplateFilesTest::pdfPagesAndScale()
{
    QFETCH(PanelPlan, p);
    QFETCH(Paper, paper);
    QFETCH(bool, printer);
    // The data tag names each row's own file, spaces made underscores, so rows never overwrite one
    // another.
    const QString file = path(QStringLiteral("tiles-%1.pdf").arg(QTest::currentDataTag()).replace(' ', '_'));
    const PanelDrawing drawing = MakePanelDrawing(p, UnitSystem::Metric);
    const TilePlan tiles = PlanTiles(drawing, paper);
    // The overview pages come first, and the tile pages follow them.
    const int overview = OverviewPageCount(drawing, tiles);
    if (printer) {
#ifdef FLARENWOOD_TEST_PRINTER
        QPrinter device(QPrinter::HighResolution);
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(file);
        const WriteResult r = PrintPanel(device, p, UnitSystem::Metric, paper);
        QVERIFY2(r.ok, r.error.c_str());
#endif
    } else {
        const WriteResult r = WriteTemplate(file.toStdString(), TemplateFormat::Pdf, p, UnitSystem::Metric, paper);
        QVERIFY2(r.ok, r.error.c_str());
    }

    // Every page is the paper, in the orientation of the tiling.
    const int pages = overview + static_cast<int>(tiles.pages.size());
    // Asking for 5 pages past the expected count lets any extra page print a size line, which
    // would make sized exceed pages.
    const QString info = ProgramOutput("pdfinfo", {"-f", "1", "-l", QString::number(pages + 5), file});
    // The newline after the count keeps 3 from matching 30.
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))));
    const QRegularExpression size(QStringLiteral("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    int sized = 0;
    for (auto it = size.globalMatch(info); it.hasNext(); ++sized) {
        const auto m = it.next();
        // Every page must be the tiling's paper within 1 pt in both directions, which also checks
        // its orientation.
        QVERIFY(std::fabs(m.captured(1).toDouble() - tiles.pageMm.width() * kPtPerMm) < 1.0);
        QVERIFY(std::fabs(m.captured(2).toDouble() - tiles.pageMm.height() * kPtPerMm) < 1.0);
    }
    QCOMPARE(sized, pages);
    // The actual-size notice appears once on each tile page and on no overview page.
    QCOMPARE(QString(ProgramOutput("pdftotext", {file, "-"})).count("Print at 100 % (actual size)"), tiles.pages.size());
    // Vector only: the image list is its two header lines.
    QCOMPARE(ProgramOutput("pdfimages", {"-list", file}).count('\n'), 2);

    // A tile page at 10 px per mm: both bars are 1000 px whatever the page.
    const QString png = path("tile");
    // The 1-based number of the first tile page, just after the overview pages.
    const QString first = QString::number(overview + 1);
    // -singlefile writes png + ".png" with no page number added to the name.
    ProgramOutput("pdftoppm", {"-r", "254", "-f", first, "-l", first, "-singlefile", "-png", file, png});
    const QImage image(png + ".png");
    QVERIFY(!image.isNull());
    // The page width checks the render scale before the bars are measured, within 2 px or 0.2 mm.
    QVERIFY(std::abs(image.width() - tiles.pageMm.width() * kPxPerMm) <= 2.0);
    // Scale bars are placed in page millimetres, so around() needs no origin here.
    const int across = longestRun(image, around(HorizontalScaleBar(tiles)), Qt::Horizontal);
    const int down = longestRun(image, around(VerticalScaleBar(tiles)), Qt::Vertical);
    QVERIFY2(std::abs(across - 1000) <= 2, qPrintable(QString::number(across)));
    QVERIFY2(std::abs(down - 1000) <= 2, qPrintable(QString::number(down)));
}

void TemplateFilesTest::svgSheetInMillimetres()
{
    const PanelDrawing drawing = MakePanelDrawing(m_plan, UnitSystem::Metric);
    const QRectF sheet = SvgSheet(drawing);
    QFile f(path("panel.svg"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The root svg element with its size and viewBox lies within the first 600 bytes.
    const QString head = QString::fromUtf8(f.read(600));
    const auto m = QRegularExpression(R"re(<svg width="([\d.]+)mm" height="([\d.]+)mm"\s+viewBox="0 0 ([\d.]+) ([\d.]+)")re")
                       .match(head);
    QVERIFY2(m.hasMatch(), qPrintable(head));
    QCOMPARE(m.captured(1).toDouble(), sheet.width());
    QCOMPARE(m.captured(2).toDouble(), sheet.height());
    // The viewBox repeats the size numbers exactly as written, so one user unit is one millimetre.
    QCOMPARE(m.captured(3), m.captured(1));
    QCOMPARE(m.captured(4), m.captured(2));
    QVERIFY(sheet.width() > 10 * PanelStationAtX(m_plan.shape, m_plan.endX, 0)->s);

    // rsvg-convert at 254 dpi, a piece around each scale bar at a time.
    for (const QLineF& bar : {drawing.scaleBarAcross, drawing.scaleBarDown}) {
        const QRect box = around(bar, sheet.topLeft());
        const QString png = path("svg-bar.png");
        // rsvg-convert takes sizes and offsets in mm, so pixels go back through kPxPerMm: 1080 px
        // is 108mm; the negative left and top shift the box's corner onto the page's origin.
        auto mm = [](const char* option, double px) { return QStringLiteral("--%1=%2mm").arg(option).arg(px / kPxPerMm); };
        ProgramOutput("rsvg-convert", {"-d", "254", "-p", "254", "-b", "white", mm("page-width", box.width()),
                             mm("page-height", box.height()), mm("left", -box.left()), mm("top", -box.top()), "-o", png,
                             path("panel.svg")});
        const QImage image(png);
        QVERIFY(!image.isNull());
        // A bar with no change in y is the across bar, measured along rows.
        const bool horizontal = bar.dy() == 0.0;
        const int length = longestRun(image, image.rect(), horizontal ? Qt::Horizontal : Qt::Vertical);
        QVERIFY2(std::abs(length - 1000) <= 2, qPrintable(QString::number(length)));
    }
}

void TemplateFilesTest::writesWholeFilesOrNone()
{
    // A directory that cannot hold the file: one line, nothing made.
    const QString blocker = path("not-a-directory");
    // A plain file where a directory is needed makes the first path impossible to write.
    QFile b(blocker);
    QVERIFY(b.open(QIODevice::WriteOnly));
    b.close();
    // A file used as a directory, a missing directory and a path naming a directory: each must
    // fail with an error of one line.
    for (const QString& bad : {blocker + "/panel.pdf", path("missing/panel.dxf"), m_dir.path() + "/"}) {
        const WriteResult r = WriteTemplate(bad.toStdString(), TemplateFormat::Dxf, m_plan, UnitSystem::Metric);
        QVERIFY(!r.ok);
        QVERIFY(!r.error.empty() && r.error.find('\n') == std::string::npos);
    }
    // The missing directory is not created on the way to failing.
    QVERIFY(!QFileInfo::exists(path("missing")));

    // A template that cannot be made leaves the old file as it was.
    const QString target = path("kept.pdf");
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the old template");
    old.close();
    // 20000 cm is beyond the 10000 cm that templates are made up to, so the write is refused.
    const WriteResult refused = WriteTemplate(target.toStdString(), TemplateFormat::Pdf, PlanOf(1, 3, 20000),
                                              UnitSystem::Metric);
    QVERIFY(!refused.ok);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the old template"));
    old.close();

    // Replaced whole, with no temporary file left beside it.
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
    QVERIFY(WriteTemplate(target.toStdString(), TemplateFormat::Pdf, m_plan, UnitSystem::Metric).ok);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), before);
    QVERIFY(old.open(QIODevice::ReadOnly));
    // The old text is gone and the target is now a PDF.
    QVERIFY(old.readAll().startsWith("%PDF-"));
}

QTEST_MAIN(TemplateFilesTest)
#include "template_files_test.moc"
