// SPDX-License-Identifier: GPL-3.0-or-later
// The pages of the tiled template, painted alike for the PDF and the
// printer: an overview first, then the tiles at 100 %.

#include "geometry/profile.h"
#include "template/panel_template.h"
#include "template/overview_tables.h"
#include "template/template_detail.h"

#include <QPagedPaintDevice>
#include <QPageRanges>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace flarenwood::templ {

namespace {

constexpr double kBandTextMm = 2.8;       // cap height of the page labels
constexpr double kBarPenMm = 0.5;
constexpr double kMarkPenMm = 0.2;
constexpr double kMarkRadiusMm = 3.0;
constexpr double kMarkArmMm = 4.5;

// The overview page's parts.
constexpr double kHeadingMm = 3.5;
// From the top of the printable area to the heading's baseline: room for its
// accents, which rise above its capitals.
constexpr double kHeadingRiseMm = 1.3 * kHeadingMm;
constexpr double kTitleTextMm = 2.8;
constexpr double kTitleLineMm = 5.0;
constexpr double kGapMm = 7.0;
constexpr double kMinPictureMm = 60.0;
// Beside the tables the title block keeps at least this width; where the
// tables leave less, it stands above them.
constexpr double kMinTitleBesideMm = 85.0;

QPen pen(double widthMm, const QColor& colour = Qt::black)
{
    QPen p(colour, widthMm, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setCosmetic(false);
    return p;
}

void text(QPainter& painter, QPointF at, const QString& s, double cap, Label::Align align = Label::Align::Left,
          double angle = 0.0)
{
    PaintLabel(painter, Label{at, angle, cap, align, s});
}

QRectF innerRect(const TilePlan& plan)
{
    return QRectF(kPageMarginMm, kPageMarginMm, plan.pageMm.width() - 2 * kPageMarginMm,
                  plan.pageMm.height() - 2 * kPageMarginMm);
}

QString paperText(const TilePlan& plan)
{
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(PaperName(plan.paper)).toUpper(),
                                       plan.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
}

// --- overview ---------------------------------------------------------------

// What only the tiled pages need, after the drawing's own title block: the
// SVG and DXF are one sheet and have no pages to join.
QStringList overviewTitleLines(const PanelDrawing& drawing)
{
    QStringList lines = drawing.titleBlock;
    lines << QStringLiteral("Pages: overlap them on the marks, or trim on the dashed lines and butt them");
    return lines;
}

struct OverviewLayout {
    QRectF heading;
    double headingCap = kHeadingMm;
    QRectF picture;
    QRectF title;
    QStringList titleLines;   // wrapped to the title's width
    QRectF table;             // first page's part of the tables
    std::vector<Table> tables;
};

QString overviewHeading(const PanelDrawing& drawing, const TilePlan& plan)
{
    return QStringLiteral("Overview, not to scale: the %1 on %2 %3 of %4, each at 100 %")
        .arg(drawing.subject)
        .arg(plan.pages.size())
        .arg(plan.pages.size() == 1 ? QStringLiteral("page") : QStringLiteral("pages"))
        .arg(paperText(plan));
}

OverviewLayout overviewLayout(const PanelDrawing& drawing, const TilePlan& plan)
{
    const QRectF inner = innerRect(plan);
    OverviewLayout l;
    l.heading = QRectF(inner.left(), inner.top(), inner.width(), 2.5 * kHeadingMm);
    // A heading longer than the page is wide is set smaller.
    const double headingWidth = MeasuredTextWidth(overviewHeading(drawing, plan), kHeadingMm);
    if (headingWidth > inner.width())
        l.headingCap = kHeadingMm * inner.width() / headingWidth;
    l.tables = OverviewTables(drawing);

    const QStringList lines = overviewTitleLines(drawing);
    double natural = 0.0;
    for (const QString& line : lines)
        natural = std::max(natural, MeasuredTextWidth(line, kTitleTextMm));
    double widestTable = 0.0;
    for (const Table& t : l.tables)
        widestTable = std::max(widestTable, t.width());
    const bool beside = !l.tables.empty() && inner.width() - widestTable - kGapMm >= kMinTitleBesideMm;
    const double titleWidth =
        beside ? std::min(natural, inner.width() - widestTable - kGapMm) : std::min(natural, inner.width());
    l.titleLines = WrappedLines(lines, titleWidth, kTitleTextMm);
    const double titleHeight = l.titleLines.size() * kTitleLineMm + kTitleLineMm;

    // The lower part holds the title block and as much of the tables as it
    // can without leaving the picture too small; the smallest height that
    // holds them all, when there is one.
    const double maxLower = std::max(titleHeight, inner.height() - l.heading.height() - kMinPictureMm - kGapMm);
    const double tableWidth = beside ? inner.width() - titleWidth - kGapMm : inner.width();
    const double tablesFrom = beside ? 0.0 : titleHeight;    // below the title when above them
    double lower = beside ? titleHeight : titleHeight + (l.tables.empty() ? 0.0 : kGapMm);
    if (!l.tables.empty()) {
        double tablesHeight = std::max(beside ? titleHeight : 0.0, 3.0 * kTableRowMm);
        const double maxTables = maxLower - tablesFrom - (beside ? 0.0 : kGapMm);
        while (tablesHeight < maxTables &&
               !AllLaidOut(l.tables, FlowTables(nullptr, l.tables, {}, QRectF(0.0, 0.0, tableWidth, tablesHeight))))
            tablesHeight += kTableRowMm;
        tablesHeight = std::min(tablesHeight, std::max(maxTables, 0.0));
        lower = std::max(lower, tablesFrom + (beside ? 0.0 : kGapMm) + tablesHeight);
    }

    const double top = inner.bottom() - lower;
    l.title = QRectF(inner.left(), top, titleWidth, beside ? lower : titleHeight);
    l.table = beside ? QRectF(l.title.right() + kGapMm, top, tableWidth, lower)
                     : QRectF(inner.left(), top + titleHeight + kGapMm, tableWidth, lower - titleHeight - kGapMm);
    l.picture = QRectF(inner.left(), l.heading.bottom(), inner.width(), top - kGapMm - l.heading.bottom());
    return l;
}

void paintOverview(QPainter& painter, const PanelDrawing& drawing, const TilePlan& plan, const OverviewLayout& l)
{
    text(painter, QPointF(l.heading.left(), l.heading.top() + 1.3 * l.headingCap), overviewHeading(drawing, plan),
         l.headingCap);

    // The whole grid and panel scaled into the picture area.
    const QRectF world = plan.grid.united(drawing.bounds);
    const double scale = std::min(l.picture.width() / world.width(), l.picture.height() / world.height());
    QTransform t;
    t.translate(l.picture.center().x(), l.picture.top() + 0.5 * world.height() * scale);
    t.scale(scale, scale);
    t.translate(-world.center().x(), -world.center().y());

    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen(0.15));
    for (std::size_t i = 0; i < drawing.ticks.size(); ++i)
        if (i < drawing.majorTicks.size() && drawing.majorTicks[i])
            painter.drawLine(t.map(drawing.ticks[i].points.front()), t.map(drawing.ticks[i].points.back()));
    painter.setPen(pen(0.35));
    const auto drawClosed = [&](const std::vector<QPointF>& pts) {
        painter.drawPolygon(t.map(QPolygonF(QList<QPointF>(pts.begin(), pts.end()))));
    };
    drawClosed(drawing.outline.points);
    for (const Polyline& hole : drawing.cutHoles)
        drawClosed(hole.points);
    for (const Circle& c : drawing.cutCircles)
        drawClosed(CirclePoints(c));
    painter.setPen(pen(0.15));
    for (const Polyline& mark : drawing.plateMarks)
        if (mark.closed)
            drawClosed(mark.points);

    const QColor grid(40, 90, 200);
    for (const TilePage& pg : plan.pages) {
        const QRectF r = t.mapRect(pg.window);
        painter.setPen(pen(0.2, grid));
        painter.drawRect(r);
        const double cap = std::clamp(0.18 * std::min(r.width(), r.height()), 1.2, 4.0);
        painter.setPen(grid);
        text(painter, QPointF(r.center().x(), r.center().y() + 0.5 * cap), PageName(pg.row, pg.column), cap,
             Label::Align::Centre);
    }

    for (int i = 0; i < l.titleLines.size(); ++i)
        text(painter, QPointF(l.title.left(), l.title.top() + kTitleLineMm * (i + 1)), l.titleLines[i], kTitleTextMm);
}

// --- tiles ------------------------------------------------------------------

void alignmentMark(QPainter& painter, QPointF c)
{
    painter.drawEllipse(c, kMarkRadiusMm, kMarkRadiusMm);
    painter.drawLine(c - QPointF(kMarkArmMm, 0), c + QPointF(kMarkArmMm, 0));
    painter.drawLine(c - QPointF(0, kMarkArmMm), c + QPointF(0, kMarkArmMm));
}

void paintTile(QPainter& painter, const PanelDrawing& drawing, const TilePlan& plan, const TilePage& page)
{
    const QRectF w = plan.windowOnPage;
    const double half = 0.5 * kTileOverlapMm;

    // The piece of the panel, at 100 %.
    painter.save();
    painter.setClipRect(w);
    painter.translate(w.topLeft() - page.window.topLeft());
    PaintPanelLines(painter, drawing, page.window);
    for (const Label& l : LabelsOnPage(drawing, plan, page))
        PaintLabel(painter, l);
    painter.restore();

    // Marks in the middle of each overlap shared with a page that is printed:
    // placed by the window's own size, they fall on the same spot of the
    // panel on both pages.
    painter.save();
    painter.setPen(pen(kMarkPenMm));
    painter.setBrush(Qt::NoBrush);
    const double fractions[3] = {0.25, 0.5, 0.75};
    for (double f : fractions) {
        if (plan.hasPage(page.row, page.column - 1))
            alignmentMark(painter, QPointF(w.left() + half, w.top() + f * w.height()));
        if (plan.hasPage(page.row, page.column + 1))
            alignmentMark(painter, QPointF(w.right() - half, w.top() + f * w.height()));
        if (plan.hasPage(page.row - 1, page.column))
            alignmentMark(painter, QPointF(w.left() + f * w.width(), w.top() + half));
        if (plan.hasPage(page.row + 1, page.column))
            alignmentMark(painter, QPointF(w.left() + f * w.width(), w.bottom() - half));
    }
    painter.restore();

    PaintTileCaptionAndTrimLines(painter, drawing, plan, page);

    // The bands around the window. Widths are measured in the font the
    // page is set in, so the texts of a band never run into each other.
    auto width = [](const QString& s) { return MeasuredTextWidth(s, kBandTextMm); };
    constexpr double gap = 3.0;
    auto neighbour = [&](int row, int column, const QString& arrow) {
        return plan.hasPage(row, column) ? QStringLiteral("%1 %2").arg(arrow, PageName(row, column)) : QString();
    };
    const double topY = w.top() - 0.5 * (kTileBandMm - kBandTextMm);
    const double bottomY = w.bottom() + 0.5 * (kTileBandMm + kBandTextMm);
    const QString name = QStringLiteral("%1   row %2 of %3, column %4 of %5")
                             .arg(PageName(page.row, page.column))
                             .arg(page.row + 1)
                             .arg(plan.rows)
                             .arg(page.column + 1)
                             .arg(plan.columns);
    text(painter, QPointF(w.left(), topY), name, kBandTextMm);
    double freeFrom = w.left() + width(name) + gap;
    if (const QString up = neighbour(page.row - 1, page.column, QStringLiteral("↑")); !up.isEmpty()) {
        const double x = std::max(w.center().x() - 0.5 * width(up), freeFrom);
        text(painter, QPointF(x, topY), up, kBandTextMm);
        freeFrom = x + width(up) + gap;
    }
    for (const QString& note : {QStringLiteral("Print at 100 % (actual size)"), QStringLiteral("Print at 100 %")})
        if (w.right() - width(note) >= freeFrom) {
            text(painter, QPointF(w.right(), topY), note, kBandTextMm, Label::Align::Right);
            break;
        }

    double captionEnd = w.right();
    if (const QString down = neighbour(page.row + 1, page.column, QStringLiteral("↓")); !down.isEmpty()) {
        text(painter, QPointF(w.right(), bottomY), down, kBandTextMm, Label::Align::Right);
        captionEnd = w.right() - width(down) - gap;
    }
    if (const QString left = neighbour(page.row, page.column - 1, QStringLiteral("←")); !left.isEmpty())
        text(painter, QPointF(w.left() - 0.5 * (kTileBandMm - kBandTextMm), w.center().y()), left, kBandTextMm,
             Label::Align::Centre, 90.0);
    if (const QString right = neighbour(page.row, page.column + 1, QStringLiteral("→")); !right.isEmpty())
        text(painter, QPointF(w.right() + 0.5 * (kTileBandMm + kBandTextMm), w.bottom() - 0.25 * w.height()), right,
             kBandTextMm, Label::Align::Centre, 90.0);

    // The scale bars: each one straight line of exactly 100 mm, square ends.
    const QLineF hBar = HorizontalScaleBar(plan);
    const QLineF vBar = VerticalScaleBar(plan);
    painter.setPen(pen(kBarPenMm));
    painter.drawLine(hBar);
    painter.drawLine(vBar);
    const QPointF captionAt(hBar.p2().x() + gap, hBar.p2().y() + 0.5 * kBandTextMm);
    for (const QString& caption : {QStringLiteral("100 mm: check with a ruler, across and down"),
                                   QStringLiteral("100 mm: check with a ruler"), QStringLiteral("100 mm")})
        if (captionAt.x() + width(caption) <= captionEnd || caption.size() == 6) {
            text(painter, captionAt, caption, kBandTextMm);
            break;
        }
    text(painter, QPointF(vBar.p2().x() + 0.5 * kBandTextMm, vBar.p2().y() + 3.0), QStringLiteral("100 mm"),
         kBandTextMm, Label::Align::Right, 90.0);
}

} // namespace

namespace {

// The printable area of a page after the first, below its heading.
QRectF continuedArea(const TilePlan& plan)
{
    const QRectF inner = innerRect(plan);
    return QRectF(inner.left(), inner.top() + 2.5 * kHeadingMm, inner.width(), inner.height() - 2.5 * kHeadingMm);
}

} // namespace

int OverviewPageCount(const PanelDrawing& drawing, const TilePlan& plan)
{
    const OverviewLayout l = overviewLayout(drawing, plan);
    TablePlace next = FlowTables(nullptr, l.tables, {}, l.table);
    int pages = 1;
    while (!AllLaidOut(l.tables, next)) {
        const TablePlace after = FlowTables(nullptr, l.tables, next, continuedArea(plan));
        if (after == next)
            break;
        next = after;
        ++pages;
    }
    return pages;
}

void PaintTemplatePages(QPainter& painter, QPagedPaintDevice& device, const PanelDrawing& drawing,
                        const TilePlan& plan)
{
    const double sx = painter.device()->logicalDpiX() / 25.4;
    const double sy = painter.device()->logicalDpiY() / 25.4;
    // A printer may want only some pages (a tile spoilt in the printer):
    // the others are skipped, numbered as in the whole template.
    const QPageRanges wanted = device.pageRanges();
    int number = 0;
    bool first = true;
    auto startPage = [&] {
        ++number;
        if (!wanted.isEmpty() && !wanted.contains(number))
            return false;
        if (!first)
            device.newPage();
        first = false;
        painter.resetTransform();
        painter.scale(sx, sy);
        painter.setRenderHint(QPainter::Antialiasing);
        return true;
    };

    // The overview, and as many pages more as the tables need.
    const bool overview = startPage();
    const OverviewLayout l = overviewLayout(drawing, plan);
    if (overview)
        paintOverview(painter, drawing, plan, l);
    TablePlace next = FlowTables(overview ? &painter : nullptr, l.tables, {}, l.table);
    const QRectF inner = innerRect(plan);
    while (!AllLaidOut(l.tables, next)) {
        const bool shown = startPage();
        if (shown)
            text(painter, QPointF(inner.left(), inner.top() + kHeadingRiseMm),
                 QStringLiteral("%1, continued").arg(l.tables[next.table].name), kHeadingMm);
        const TablePlace after = FlowTables(shown ? &painter : nullptr, l.tables, next, continuedArea(plan));
        if (after == next)
            break;
        next = after;
    }

    for (const TilePage& page : plan.pages)
        if (startPage())
            paintTile(painter, drawing, plan, page);
}

} // namespace flarenwood::templ
