// SPDX-License-Identifier: GPL-3.0-or-later
// The build book as one PDF. Its own pages (cover, tables, sheets, the
// order of assembly) are laid out here in millimetres on the paper asked
// for; the parts at real size are the templates' own tiled pages, check
// bars and all, one part after another.

#include "template/build_book.h"

#include "build/cut_list.h"
#include "build/saw_table.h"
#include "geometry/number_text.h"
#include "geometry/panel_bend.h"
#include "geometry/panel_board.h"
#include "geometry/profile.h"
#include "template/template_detail.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace flarenwood::templ {

namespace {

using build::BuildPart;
using build::Path;
using build::Pt;

// Margin on every side of the book's own pages: text starts 15 mm down and a page counts as full
// 15 mm above the paper's bottom edge.
constexpr double kMarginMm = 15.0;
constexpr double kTextMm = 3.2;         // body text's cap height
constexpr double kLineMm = 5.2;
constexpr double kHeadMm = 6.0;

QString str(const std::string& s) { return QString::fromStdString(s); }
// Formats any number, to one decimal unless asked, through FormatNumber; it is used for cm, mm and
// apothem values alike, so the unit is whatever the caller's text says.
QString mm(double v, int decimals = 1) { return FormatNumber(v, decimals); }

// Pages of text and tables, flowing on to a new page when one is full.
class BookPages {
public:
    // Keeps references to the writer and the painter, which must outlive this object; the page
    // size comes from the paper in millimetres.
    BookPages(QPdfWriter& pdf, QPainter& painter, Paper paper)
        : m_pdf(pdf), m_painter(painter), m_size(PaperSizeMm(paper))
    {
    }

    void start(const QString& heading)
    {
        // The first section draws on the page the writer already has open after painter.begin;
        // only later sections need newPage, or the book would begin with a blank page.
        if (m_started)
            m_pdf.newPage();
        m_started = true;
        // The transform is reset before scaling so the mm scale is not multiplied onto the last
        // page's; at 1200 dpi one mm is 1200 / 25.4 ≈ 47.24 device units.
        m_painter.resetTransform();
        m_painter.scale(m_pdf.logicalDpiX() / 25.4, m_pdf.logicalDpiY() / 25.4);
        m_painter.setRenderHint(QPainter::Antialiasing);
        // Kept so that an overflowing row or box can open a page headed with this text and ",
        // continued".
        m_heading = heading;
        m_y = kMarginMm;
        // The heading goes through the same wrapping and overflow path as body text, then half a
        // line of extra space follows it.
        text(heading, kHeadMm, true);
        m_y += 0.5 * kLineMm;
    }

    // A line of text, or cells at the given column offsets (mm).
    void text(const QString& line, double cap = kTextMm, bool bold = false)
    {
        // Wrapped at the page's width, by the text's estimated length.
        QString current;
        // Greedy wrapping: words are added to the line until the estimated width would pass the
        // text width.
        for (const QString& word : line.split(QLatin1Char(' '))) {
            const QString longer = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            // The test needs a non-empty line, so a single word wider than the page still gets a
            // line of its own rather than an endless loop.
            if (!current.isEmpty() && EstimatedTextWidth(longer, cap) > width()) {
                row({current}, {0.0}, cap, bold);
                current = word;
            } else {
                current = longer;
            }
        }
        // The last piece is always written, so an empty string still advances one line.
        row({current}, {0.0}, cap, bold);
    }
    void row(const QStringList& cells, const std::vector<double>& columns, double cap = kTextMm, bool bold = false)
    {
        // The pitch keeps the body's ratio of line to cap height: cap 3.2 gives 5.2 mm.
        const double lineMm = cap * kLineMm / kTextMm;
        // A row that would cross the bottom margin opens a continuation page; start resets m_y, so
        // the row is drawn at the top of that page after its heading.
        if (m_y + lineMm > m_size.height() - kMarginMm)
            start(m_heading + QStringLiteral(", continued"));
        // columns must hold an offset for every cell; it is indexed without a check.
        for (qsizetype i = 0; i < cells.size(); ++i) {
            // The anchor is the baseline, one cap height below m_y, so the text's top sits at the
            // current position.
            Label label{QPointF(kMarginMm + columns[i], m_y + cap), 0.0, cap, Label::Align::Left, cells[i]};
            if (bold) {
                // A heavier line: the same text twice, a hair apart.
                PaintLabel(m_painter, label);
                // At body size the second copy sits 0.08 × 3.2 = 0.256 mm to the right.
                label.anchor += QPointF(0.08 * cap, 0.0);
            }
            PaintLabel(m_painter, label);
        }
        m_y += lineMm;
    }
    void gap(double mmDown) { m_y += mmDown; }

    // A box of the given height for a drawing on this page (a new page if
    // it does not fit): the rectangle, in page mm.
    QRectF box(double height)
    {
        // Same overflow rule as row: the box moves to a continuation page if its height would
        // cross the bottom margin.
        if (m_y + height > m_size.height() - kMarginMm)
            start(m_heading + QStringLiteral(", continued"));
        // The box spans the full text width; the cursor then moves past it plus one line's space
        // for a caption.
        const QRectF r(kMarginMm, m_y, m_size.width() - 2.0 * kMarginMm, height);
        m_y += height + kLineMm;
        return r;
    }
    double width() const { return m_size.width() - 2.0 * kMarginMm; }
    QPainter& painter() { return m_painter; }

private:
    QPdfWriter& m_pdf;
    QPainter& m_painter;
    QSizeF m_size;
    QString m_heading;
    // Top of the next line in page mm; start resets it to the margin.
    double m_y = kMarginMm;
    // False until the first start, which decides whether start must call newPage.
    bool m_started = false;
};

// The horn from the side, the axis across the box, mouth at the left: the
// round profile's radius r(x) (the panels' middle lines lie at k·r), the
// formers and the two plates as upright bars.
void paintSideView(QPainter& p, const QRectF& box, const BuildBookInputs& book, bool withBench)
{
    const PanelPlan& plan = book.plan;
    // The largest half-height drawn, the product of the shape's kR and a or any former's halfSide,
    // so the vertical scale fits every bar.
    const double halfMax = [&] {
        double h = plan.shape.kR * plan.shape.a;
        for (const build::FormerShape& f : book.parts.formers)
            h = std::max(h, f.halfSide);
        return h;
    }();
    const double spanX = plan.endX - plan.startX;
    // Page mm per plan unit, leaving 10 % spare along the axis and 15 % across; with a span of 190
    // in a 180 mm box, 180 / 209 ≈ 0.86.
    const double scale = std::min(box.width() / (spanX * 1.1), box.height() / (2.0 * halfMax * 1.15));
    // The mouth end starts 5 % of the span in from the box's left, and the axis runs through the
    // box's vertical middle.
    const QPointF origin(box.left() + 0.05 * spanX * scale, box.center().y());
    // Plan y is negated because page y grows downwards.
    const auto at = [&](double x, double y) { return QPointF(origin.x() + (x - plan.startX) * scale, origin.y() - y * scale); };
    QPainterPath upper;
    QPainterPath lower;
    const std::vector<PanelStation> stations = PanelStations(plan);
    // The first station starts both edges and each later one extends them; the lower edge mirrors
    // the upper about the axis.
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const double h = stations[i].h;
        if (i == 0) {
            upper.moveTo(at(stations[i].x, h));
            lower.moveTo(at(stations[i].x, -h));
        } else {
            upper.lineTo(at(stations[i].x, h));
            lower.lineTo(at(stations[i].x, -h));
        }
    }
    p.setPen(QPen(Qt::black, 0.4));
    p.drawPath(upper);
    p.drawPath(lower);
    p.setPen(QPen(Qt::darkGray, 0.2, Qt::DashLine));
    p.drawLine(at(plan.startX, 0.0), at(plan.endX, 0.0));
    // A vertical bar from +half to −half at station x, in the given colour.
    const auto bar = [&](double x, double half, const QColor& colour) {
        p.setPen(QPen(colour, 0.8));
        p.drawLine(at(x, half), at(x, -half));
    };
    for (const build::FormerShape& f : book.parts.formers)
        bar(f.x, f.halfSide, QColor(0, 90, 200));
    for (const BuildPart& part : book.parts.parts) {
        // The part's largest x is divided by ten, the same factor the formers table uses between
        // its values and mm.
        const double half = build::ExtentOf(part.outline).maxX / 10.0;
        if (part.kind == build::PartKind::ThroatPlate)
            bar(plan.endX, half, QColor(200, 60, 0));
        if (part.kind == build::PartKind::MouthFlange)
            bar(plan.startX, half, QColor(200, 60, 0));
    }
    if (withBench) {
        // The formers stand on the bench on their lower edges.
        double low = 0.0;
        // The bench line lies at the largest former halfSide below the axis, reaching 4 % of the
        // span past each end.
        for (const build::FormerShape& f : book.parts.formers)
            low = std::max(low, f.halfSide);
        p.setPen(QPen(Qt::black, 0.6));
        p.drawLine(at(plan.startX - 0.04 * spanX, -low), at(plan.endX + 0.04 * spanX, -low));
    }
}

// One sheet scaled to the page's width: the sheet's edge and trim, every
// part's cut lines and its name.
void paintSheet(QPainter& p, const QRectF& box, const build::SheetLayout& layout, int sheet)
{
    const double w = layout.options.sheet.width;
    const double h = layout.options.sheet.height;
    // One scale for both directions, the smaller fit, so the sheet keeps its proportions.
    const double scale = std::min(box.width() / w, box.height() / h);
    // Sheet y points up; it is flipped into the box, whose top is the sheet's far edge.
    const auto at = [&](Pt q) { return QPointF(box.left() + q.x * scale, box.top() + (h - q.y) * scale); };
    p.setPen(QPen(Qt::black, 0.3));
    p.setBrush(QColor(245, 235, 215));
    p.drawRect(QRectF(at({0.0, h}), at({w, 0.0})));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::gray, 0.15, Qt::DashLine));
    const double t = layout.options.trimMm;
    // The dashed rectangle is the sheet inset by the trim on every side.
    p.drawRect(QRectF(at({t, h - t}), at({w - t, t})));
    // Every point is moved through build::Place, the part's position and turn on the sheet.
    const auto ring = [&](const Path& path, const build::PlacedPart& placed, bool closed) {
        QPolygonF poly;
        for (const Pt& q : path)
            poly << at(build::Place(placed, q));
        closed ? p.drawPolygon(poly) : p.drawPolyline(poly);
    };
    // sheet must index layout.sheets; it is not checked here.
    for (const build::PlacedPart& placed : layout.sheets[sheet]) {
        const BuildPart& part = layout.parts[placed.part];
        p.setPen(QPen(Qt::black, 0.25));
        // Outlines fill white and holes then fill back in the sheet's colour, so holes read as
        // removed wood.
        p.setBrush(Qt::white);
        ring(part.outline, placed, true);
        p.setBrush(QColor(245, 235, 215));
        for (const Path& hole : part.holes)
            ring(hole, placed, true);
        for (const build::Hole& c : part.circles)
            p.drawEllipse(at(build::Place(placed, c.centre)), c.radius * scale, c.radius * scale);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 90, 200), 0.15));
        for (const Path& m : part.marks)
            ring(m, placed, m.size() > 2);
        // The name in the middle of the part's box.
        build::Extent e = build::ExtentOf(part.outline);
        const Pt mid = build::Place(placed, {0.5 * (e.minX + e.maxX), 0.5 * (e.minY + e.maxY)});
        const QString name = str(part.name);
        // Name height comes from the part's smaller side, shared among at least four characters,
        // clamped to 1.2–2.5 mm; a 100 mm-wide part at scale 0.5 named "former 3" gives 0.6 × 100
        // × 0.5 / 8 = 3.75, clamped to 2.5.
        const double cap = std::clamp(0.6 * std::min(e.width(), e.height()) * scale / std::max<qsizetype>(name.size(), 4), 1.2, 2.5);
        PaintLabel(p, Label{at(mid), 0.0, cap, Label::Align::Centre, name});
    }
}

// A part of a sheet at real size: its data as a template's.
PanelDrawing partDrawing(const BuildPart& part, const BuildBookInputs& book)
{
    PanelDrawing d;
    d.units = book.units;
    d.subject = str(part.name);
    const auto line = [](const Path& path, bool closed) {
        Polyline l;
        l.closed = closed;
        for (const Pt& q : path)
            l.points.emplace_back(q.x, q.y == 0.0 ? 0.0 : -q.y);
        return l;
    };
    d.outline = line(part.outline, true);
    for (const Path& hole : part.holes)
        d.cutHoles.push_back(line(hole, true));
    for (const build::Hole& c : part.circles)
        d.cutCircles.push_back(Circle{QPointF(c.centre.x, -c.centre.y), c.radius});
    for (const Path& m : part.marks)
        d.plateMarks.push_back(line(m, m.size() > 2));
    for (const Path& k : part.kerfs)
        d.kerfLines.emplace_back(QPointF(k.front().x, -k.front().y), QPointF(k.back().x, -k.back().y));
    for (const build::PartText& t : part.texts)
        d.labels.push_back(Label{QPointF(t.at.x, -t.at.y), t.angleDeg, t.heightMm, Label::Align::Left, str(t.text)});
    const build::Extent e = build::ExtentOf(part.outline);
    // After the flip the part's maxY becomes the drawing's top edge.
    d.panelBounds = QRectF(QPointF(e.minX, -e.maxY), QPointF(e.maxX, -e.minY));
    d.bounds = d.panelBounds;
    // Bounds grow to hold every label, since text can reach past the outline.
    for (const Label& l : d.labels)
        d.bounds = d.bounds.united(LabelExtent(l));
    d.titleBlock << ProgramNameAndVersion();
    d.titleBlock << QStringLiteral("%1 at real size (1:1), %2 of it, board %3 mm")
                        .arg(str(part.name))
                        .arg(part.count)
                        .arg(mm(part.thicknessMm));
    if (!part.note.empty())
        d.titleBlock << str(part.note);
    d.titleBlock << QStringLiteral("Cut: the outline and the holes; mark: the thin lines");
    // Runs after every title line has been added, since it lays them out.
    LayOutTitleBlock(d);
    d.tileCaption = QStringLiteral("%1: the %2").arg(str(book.inputsText), str(part.name));
    return d;
}

void paintTiled(QPdfWriter& pdf, QPainter& painter, const PanelDrawing& drawing, Paper paper)
{
    // The page layout is set before newPage so the new page takes the tile's size, not the book's.
    const TilePlan plan = PlanTiles(drawing, paper);
    pdf.setPageLayout(TemplatePageLayout(plan));
    // Every tiled part starts on a page of its own after whatever came before.
    pdf.newPage();
    PaintTemplatePages(painter, pdf, drawing, plan);
}

} // namespace

WriteResult WriteBuildBook(const std::string& path, const BuildBookInputs& book)
{
    const PanelPlan& plan = book.plan;
    const build::SheetLayout& layout = book.layout;
    // The whole PDF is built in memory and written in one step at the end, so a failure leaves no
    // partial file.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        // BookPages derives its mm scale from this resolution.
        pdf.setResolution(1200);
        pdf.setCreator(ProgramNameAndVersion());
        pdf.setTitle(QStringLiteral("Build book"));
        // Zero margins, so the painter's page mm are the paper's own.
        pdf.setPageLayout(QPageLayout(QPageSize(PageSizeId(book.paper)), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&pdf))
            return {false, "cannot write " + path + ": the PDF could not be started"};
        // The painter keeps drawing on the same writer after the book's pages, for the tiled
        // parts.
        BookPages pages(pdf, painter, book.paper);

        // The cover.
        pages.start(QStringLiteral("Build book: a horn of flat panels"));
        pages.text(str(book.inputsText));
        pages.text(QStringLiteral("Panels from x = %1 to %2 cm, board %3 each")
                       .arg(mm(plan.startX, 2), mm(plan.endX, 2), str(BoardSizeText(BoardOfPanel(plan), book.units))));
        pages.text(QStringLiteral("%1 sheets of %2 x %3 mm, saw kerf %4 mm, trim %5 mm (the parts' area alone "
                                  "needs %6)")
                       .arg(layout.sheets.size())
                       .arg(mm(layout.options.sheet.width), mm(layout.options.sheet.height),
                            mm(layout.options.kerfMm), mm(layout.options.trimMm), mm(layout.areaLowerBound(), 2)));
        for (const std::string& split : layout.splits)
            pages.text(str(split));
        pages.gap(kLineMm);
        // The box is reserved first, then the drawing goes into the rectangle it returns.
        paintSideView(painter, pages.box(90.0), book, false);
        pages.text(QStringLiteral("The horn from the side: the panels' middle lines, the formers (blue) and the "
                                  "plates (red)."));

        // The cut list.
        pages.start(QStringLiteral("Cut list (mm)"));
        // Column offsets in mm from the left margin.
        const std::vector<double> cut{0.0, 55.0, 72.0, 95.0, 118.0, 138.0};
        pages.row({"part", "count", "length", "width", "board", "sheet"}, cut, kTextMm, true);
        for (const build::CutListRow& r : build::CutList(layout)) {
            pages.row({str(r.part), QString::number(r.count), mm(r.lengthMm), mm(r.widthMm), mm(r.thicknessMm),
                       str(r.sheets)},
                      cut);
            if (!r.note.empty())
                pages.row({QStringLiteral("   ") + str(r.note)}, {0.0}, 0.8 * kTextMm);
        }

        // The sheets, one to a page.
        for (std::size_t s = 0; s < layout.sheets.size(); ++s) {
            pages.start(QStringLiteral("Sheet %1 of %2").arg(s + 1).arg(layout.sheets.size()));
            // The box takes the sheet's own proportions at full width, so the width decides
            // paintSheet's scale: a 2440 × 1220 sheet at 180 mm gets a 90 mm box.
            const double ratio = layout.options.sheet.height / layout.options.sheet.width;
            paintSheet(painter, pages.box(pages.width() * ratio), layout, static_cast<int>(s));
            for (const build::PlacedPart& placed : layout.sheets[s])
                pages.text(QStringLiteral("%1%2").arg(str(layout.parts[placed.part].name),
                                                      placed.turned ? QStringLiteral(", turned end for end")
                                                                    : QString()));
        }

        // The saw.
        const build::SawTable saw = build::SawTableOf(plan);
        pages.start(QStringLiteral("Saw settings"));
        pages.text(str(build::EdgeMethodText(saw)));
        pages.text(str(build::EndCutText("Mouth end", saw.start)));
        pages.text(str(build::EndCutText("Throat end", saw.end)));
        pages.gap(kLineMm);
        const std::vector<double> sawColumns{0.0, 30.0, 60.0, 90.0, 120.0};
        pages.row({"s (cm)", "x (cm)", "bevel", "set the saw to", ""}, sawColumns, kTextMm, true);
        for (const build::SawRow& r : saw.rows)
            pages.row({mm(r.s, 1), mm(r.x, 2), DegreeText(r.bevelDeg), DegreeText(r.bladeDeg),
                       r.complement ? QStringLiteral("board on its edge") : QString()},
                      sawColumns);

        // The kerfs.
        const PanelBend bend = BendOfPanel(plan);
        pages.start(QStringLiteral("Kerfs"));
        if (bend.kerfs.empty()) {
            pages.text(QStringLiteral("No kerfs: the board bends as it is, or no kerfs were asked for."));
        } else {
            pages.text(QStringLiteral("Blade depth %1 cm, across the outer face").arg(mm(bend.kerfDepth, 2)));
            const std::vector<double> kc{0.0, 20.0, 50.0, 80.0};
            pages.row({"n", "x (cm)", "s (cm)", "rho (cm)"}, kc, kTextMm, true);
            for (const PanelKerf& k : bend.kerfs)
                pages.row({QString::number(k.n), mm(k.station.x, 2), mm(k.station.s, 2), mm(k.station.rho, 2)}, kc);
        }

        // The formers.
        pages.start(QStringLiteral("Formers"));
        pages.text(QStringLiteral("Square frames that hold the panels at their place while the glue sets; the hole's "
                                  "edge bevelled to the wall's angle."));
        const std::vector<double> fc{0.0, 12.0, 34.0, 72.0, 110.0, 135.0};
        pages.row({"no.", "x (cm)", "hole apothem", "outer apothem", "bevel", "square (mm)"}, fc, kTextMm, true);
        // The apothems are multiplied by ten for mm, and 20 × halfSide is the whole square's side
        // in mm, two halves times ten.
        for (const build::FormerShape& f : book.parts.formers)
            pages.row({QString::number(f.number), mm(f.x, 2), mm(f.innerApothem * 10.0, 2) + " mm",
                       mm(f.outerApothem * 10.0, 2) + " mm", DegreeText(DegreesFullPi(f.tilt)),
                       mm(20.0 * f.halfSide, 1)},
                      fc);

        // The order of assembly.
        pages.start(QStringLiteral("Assembly"));
        const QStringList steps = {
            QStringLiteral("1. Stand the formers on the bench in their order, square to it, their centres on one "
                           "line; the station's x is engraved on each."),
            QStringLiteral("2. Lay the first panel in, its inner face on the formers' flats; then each next panel "
                           "in turn around the horn."),
            QStringLiteral("3. Glue each seam, the edges' bevels meeting, and clamp the panels to the formers."),
            QStringLiteral("4. Once the glue has set, fit the mouth flange and the throat plate last, on the "
                           "marked outer polygons."),
        };
        for (const QString& s : steps)
            pages.text(s);
        pages.gap(kLineMm);
        paintSideView(painter, pages.box(80.0), book, true);

        // Every part at real size, after the book's own pages.
        bool panelDrawn = false;
        // Every part of kind Panel named "panel" shares one drawing from MakePanelDrawing, tiled
        // once however many such entries there are; any other part gets its own drawing from
        // partDrawing.
        for (const BuildPart& part : layout.parts) {
            if (part.kind == build::PartKind::Panel && part.name == "panel") {
                if (!panelDrawn)
                    paintTiled(pdf, painter, MakePanelDrawing(plan, book.units), book.paper);
                panelDrawn = true;
                continue;
            }
            paintTiled(pdf, painter, partDrawing(part, book), book.paper);
        }
        // end finishes the PDF in the buffer; the scope closing after it destroys the writer
        // before the buffer is read.
        if (!painter.end())
            return {false, "cannot write " + path + ": the PDF could not be finished"};
    }
    // Only the finished bytes reach the disk, written whole or not at all.
    return WriteFileAtomically(path, buffer.data());
}

} // namespace flarenwood::templ
