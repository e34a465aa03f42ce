// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the PDF template as poppler's pdftotext reads them: every
// word whole on its page, none printed over another, none cut by a tile's
// window.

#include "template/panel_template.h"
#include "template/plate_drawing.h"
#include "template/template_detail.h"

#include "common/panel_plans.h"
#include "common/run_program.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace flarenwood;
using namespace flarenwood::templ;

namespace {

constexpr double kPtPerMm = 72.0 / 25.4;
// Boxes closer than this merely touch (pdftotext's boxes are set from the
// font's ascent and descent, which neighbouring lines share).
constexpr double kTouchPt = 0.3;

struct Word {
    QRectF box;   // pt, y down
    int line = 0; // pdftotext's line, numbered over the whole file
    QString text;
};

struct Page {
    QSizeF size;  // pt
    std::vector<Word> words;
};

// pdftotext -bbox-layout: pages, their lines and the words of each line.
std::vector<Page> readWords(const QString& pdf)
{
    const QString xml = QString::fromUtf8(ProgramOutput("pdftotext", {"-bbox-layout", pdf, "-"}));
    static const QRegularExpression token(
        R"re(<page width="([\d.]+)" height="([\d.]+)"|<line |<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)<)re");
    std::vector<Page> pages;
    int line = 0;
    for (auto it = token.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith("<page")) {
            pages.push_back(Page{QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {}});
        } else if (m.captured(0).startsWith("<line")) {
            ++line;
        } else if (!pages.empty()) {
            const QRectF box(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                             QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()));
            pages.back().words.push_back(Word{box, line, m.captured(7)});
        }
    }
    return pages;
}

bool overlap(const QRectF& a, const QRectF& b)
{
    return std::min(a.right(), b.right()) - std::max(a.left(), b.left()) > kTouchPt &&
           std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) > kTouchPt;
}

// Whether pdftotext set the line along or across the page (words of a
// slanted line have boxes that overlap at their corners however apart the
// words are).
bool straightLine(const std::vector<Word>& words, int line)
{
    double minTop = 1e9, maxTop = -1e9, minLeft = 1e9, maxLeft = -1e9;
    for (const Word& w : words)
        if (w.line == line) {
            minTop = std::min(minTop, w.box.top());
            maxTop = std::max(maxTop, w.box.top());
            minLeft = std::min(minLeft, w.box.left());
            maxLeft = std::max(maxLeft, w.box.left());
        }
    return maxTop - minTop < 0.5 || maxLeft - minLeft < 0.5;
}

// The panel (part < 0), or one of its plates with the usual 3 cm margin.
PanelDrawing drawingOf(const PanelPlan& p, int part, UnitSystem units)
{
    if (part < 0)
        return MakePanelDrawing(p, units);
    const auto plate = PlanPlate(p, static_cast<PlatePart>(part), 3.0);
    return MakePlateDrawing(p, std::get<PlateShape>(plate), units);
}

QString describe(const Word& w)
{
    return QStringLiteral("\"%1\" at (%2, %3)–(%4, %5) pt")
        .arg(w.text)
        .arg(w.box.left(), 0, 'f', 1)
        .arg(w.box.top(), 0, 'f', 1)
        .arg(w.box.right(), 0, 'f', 1)
        .arg(w.box.bottom(), 0, 'f', 1);
}

} // namespace

Q_DECLARE_METATYPE(PanelPlan)
Q_DECLARE_METATYPE(UnitSystem)

class TemplateTextTest : public QObject {
    Q_OBJECT

private slots:
    void wordsStandApartAndWhole_data();
    void wordsStandApartAndWhole();
    void estimatesAreNeverShort();
};

void TemplateTextTest::wordsStandApartAndWhole_data()
{
    QTest::addColumn<PanelPlan>("p");
    QTest::addColumn<int>("part");          // a PlatePart, or -1 for the panel
    QTest::addColumn<UnitSystem>("units");
    QTest::addColumn<Paper>("paper");
    // The midrange horn ends narrow at its throat, right after a labelled
    // station; the bass horn runs over 23 pages with bevel labels across
    // tile edges.
    const PanelPlan midrange = PlanOf(300, 6, 40, 1.2, 2.5);
    const PanelPlan bass = PlanOf(60, 8, 150, 1.8);
    constexpr int panel = -1;
    QTest::newRow("midrange on A4") << midrange << panel << UnitSystem::Metric << Paper::A4;
    QTest::newRow("midrange on letter, inches") << midrange << panel << UnitSystem::Inches << Paper::Letter;
    QTest::newRow("bass on A4") << bass << panel << UnitSystem::Metric << Paper::A4;
    QTest::newRow("bass on A3, inches") << bass << panel << UnitSystem::Inches << Paper::A3;
    QTest::newRow("40 Hz, 8 sides, 230 cm on letter") << PlanOf(40, 8, 230, 1.2) << panel << UnitSystem::Metric
                                                      << Paper::Letter;
    QTest::newRow("12 sides, 2.7 mm wide at the end") << PlanOf(300, 12, 60, 0) << panel << UnitSystem::Metric
                                                      << Paper::A4;
    QTest::newRow("150 Hz, 3 sides, to a 2.54 cm throat") << PlanOf(150, 3, 200, 0, 2.54) << panel
                                                          << UnitSystem::Metric << Paper::A4;

    // The builder's horns: the bass, 45 Hz, 7 sides, 190 cm of 18 mm birch
    // to an 8 cm exit it never reaches; the midrange in inches, 300 Hz, 6
    // sides, 14 in of 1/2 in MDF to a 1 in throat, started at 75 degrees.
    // Kerfed, their panels carry kerf labels and the kerf table.
    PanelRequest b = BassHornRequest();
    PanelRequest m;
    m.frequencyHz = 300.0;
    m.sides = 6;
    m.lengthCm = 14 * 2.54;
    m.thicknessCm = 0.5 * 2.54;
    m.throatRadiusCm = 2.54;
    m.mouthAngleDeg = 75.0;
    const PanelPlan bassPlate = PlanOf(b);
    const PanelPlan midPlate = PlanOf(m);
    b.minBendCm = 150.0;
    b.kerfWidthCm = 0.3;
    b.kerfSkinCm = 0.3;
    b.mouthAngleDeg = 60.0;
    m.minBendCm = 10 * 2.54;
    m.kerfWidthCm = 0.125 * 2.54;
    m.kerfSkinCm = 0.125 * 2.54;
    const int throat = static_cast<int>(PlatePart::ThroatPlate);
    const int flange = static_cast<int>(PlatePart::MouthFlange);
    QTest::newRow("bass throat plate on A4") << bassPlate << throat << UnitSystem::Metric << Paper::A4;
    QTest::newRow("bass throat plate on letter, inches") << bassPlate << throat << UnitSystem::Inches << Paper::Letter;
    QTest::newRow("midrange throat plate, inches") << midPlate << throat << UnitSystem::Inches << Paper::A4;
    QTest::newRow("midrange mouth flange on A4, inches") << midPlate << flange << UnitSystem::Inches << Paper::A4;
    QTest::newRow("midrange mouth flange on A3") << midPlate << flange << UnitSystem::Metric << Paper::A3;
    QTest::newRow("kerfed midrange on A4, inches") << PlanOf(m) << panel << UnitSystem::Inches << Paper::A4;
    QTest::newRow("kerfed midrange on letter") << PlanOf(m) << panel << UnitSystem::Metric << Paper::Letter;
    QTest::newRow("kerfed bass on A4") << PlanOf(b) << panel << UnitSystem::Metric << Paper::A4;
    m.kerfWidthCm = 0.02; // 52 kerfs, their table over two pages, their labels taking turns
    QTest::newRow("52 kerfs on A4") << PlanOf(m) << panel << UnitSystem::Metric << Paper::A4;
    QTest::newRow("kerfed bass mouth flange on A2, inches") << PlanOf(b) << flange << UnitSystem::Inches << Paper::A2;
}

void TemplateTextTest::wordsStandApartAndWhole()
{
    QFETCH(PanelPlan, p);
    QFETCH(int, part);
    QFETCH(UnitSystem, units);
    QFETCH(Paper, paper);
    const PanelDrawing drawing = drawingOf(p, part, units);
    QTemporaryDir dir;
    const QString file = dir.filePath("part.pdf");
    const WriteResult written = WriteDrawing(file.toStdString(), TemplateFormat::Pdf, drawing, paper);
    QVERIFY2(written.ok, written.error.c_str());
    const std::vector<Page> pages = readWords(file);
    const TilePlan tiles = PlanTiles(drawing, paper);
    QCOMPARE(pages.size(), tiles.pages.size() + OverviewPageCount(drawing, tiles));
    const std::size_t firstTile = pages.size() - tiles.pages.size();

    const double margin = kPageMarginMm * kPtPerMm;
    const QRectF window(tiles.windowOnPage.topLeft() * kPtPerMm, tiles.windowOnPage.size() * kPtPerMm);
    for (std::size_t n = 0; n < pages.size(); ++n) {
        const Page& page = pages[n];
        QVERIFY(!page.words.empty());
        const QRectF printable = QRectF(QPointF(0, 0), page.size).adjusted(margin - kTouchPt, margin - kTouchPt, kTouchPt - margin, kTouchPt - margin);
        for (std::size_t i = 0; i < page.words.size(); ++i) {
            const Word& a = page.words[i];
            const QString where = QStringLiteral("page %1: ").arg(n + 1) + describe(a);
            QVERIFY2(printable.contains(a.box), qPrintable(where + " crosses the printable edge"));
            // On a tile, a text of the panel lies in the window whole, and
            // the page's own texts lie around it: none is cut by the window.
            if (n >= firstTile)
                QVERIFY2(window.contains(a.box) || !overlap(window, a.box), qPrintable(where + " is cut by the window"));
            for (std::size_t j = i + 1; j < page.words.size(); ++j) {
                const Word& b = page.words[j];
                if (a.line == b.line && !straightLine(page.words, a.line))
                    continue;
                QVERIFY2(!overlap(a.box, b.box), qPrintable(where + " runs into " + describe(b)));
            }
        }
    }
}

void TemplateTextTest::estimatesAreNeverShort()
{
    // The drawing places its labels from estimated widths, without a font;
    // they keep apart on paper only while no estimate falls short of the
    // width the font sets.
    PanelRequest kerfed = BassHornRequest(60.0);
    kerfed.minBendCm = 150.0;
    kerfed.kerfWidthCm = 0.3;
    kerfed.kerfSkinCm = 0.3;
    for (const UnitSystem units : {UnitSystem::Metric, UnitSystem::Inches})
        for (const int part : {-1, int(PlatePart::ThroatPlate), int(PlatePart::MouthFlange)}) {
            const PanelDrawing d = drawingOf(PlanOf(kerfed), part, units);
            QStringList texts = d.titleBlock;
            for (const Label& l : d.labels)
                texts << l.text;
            texts << QStringLiteral("mmmm WWWW %%%%") << QStringLiteral("0123456789.° end cm in bevel (1 7/8)");
            for (const QString& t : texts)
                QVERIFY2(MeasuredTextWidth(t, 3.0) <= EstimatedTextWidth(t, 3.0), qPrintable(t));
        }
}

QTEST_MAIN(TemplateTextTest)
#include "template_text_test.moc"
