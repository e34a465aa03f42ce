// SPDX-License-Identifier: GPL-3.0-or-later
// The panel tiled over pages at 100 %: one plan for the PDF and the printer.

#include "template/panel_template.h"
#include "template/template_detail.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace flarenwood::templ {

namespace {

// Whether the segment a–b meets the rectangle (Liang–Barsky clipping).
bool segmentMeetsRect(QPointF a, QPointF b, const QRectF& r)
{
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

struct Grid {
    QRectF windowOnPage;
    QPointF origin;          // drawing mm at the top left of window (0, 0)
    double stepX = 0.0;
    double stepY = 0.0;
    int rows = 0;
    int columns = 0;

    QRectF window(int row, int column) const
    {
        return QRectF(origin.x() + column * stepX, origin.y() + row * stepY, windowOnPage.width(),
                      windowOnPage.height());
    }
    // Range of columns (rows) whose windows reach into [lo, hi].
    std::pair<int, int> span(double lo, double hi, double start, double step, double size, int count) const
    {
        const int first = std::max(0, static_cast<int>(std::ceil((lo - start - size) / step)));
        const int last = std::min(count - 1, static_cast<int>(std::floor((hi - start) / step)));
        return {first, last};
    }
};

int tilesAlong(double extent, double window, double step)
{
    if (!(extent > window))
        return 1;
    const double n = std::ceil((extent - window) / step) + 1.0;
    return n < 1e6 ? static_cast<int>(n) : 1000000;
}

TilePlan planIn(const PanelDrawing& drawing, Paper paper, bool landscape)
{
    TilePlan plan;
    plan.paper = paper;
    plan.landscape = landscape;
    const QSizeF portrait = PaperSizeMm(paper);
    plan.pageMm = landscape ? portrait.transposed() : portrait;
    const double inset = kPageMarginMm + kTileBandMm;
    plan.windowOnPage = QRectF(inset, inset, plan.pageMm.width() - 2 * inset, plan.pageMm.height() - 2 * inset);

    Grid g;
    g.windowOnPage = plan.windowOnPage;
    g.stepX = plan.windowOnPage.width() - kTileOverlapMm;
    g.stepY = plan.windowOnPage.height() - kTileOverlapMm;
    const QRectF content = drawing.bounds;
    g.columns = tilesAlong(content.width(), g.windowOnPage.width(), g.stepX);
    g.rows = tilesAlong(content.height(), g.windowOnPage.height(), g.stepY);
    plan.columns = g.columns;
    plan.rows = g.rows;
    // The grid centred on the drawing.
    const double gridW = (g.columns - 1) * g.stepX + g.windowOnPage.width();
    const double gridH = (g.rows - 1) * g.stepY + g.windowOnPage.height();
    g.origin = content.center() - QPointF(0.5 * gridW, 0.5 * gridH);
    plan.grid = QRectF(g.origin, QSizeF(gridW, gridH));

    // A page is kept when anything drawn on the panel reaches into its window.
    const double cells = static_cast<double>(g.rows) * g.columns;
    if (cells > 4.0 * kMaxTemplatePages * kMaxTemplatePages)
        return plan; // far beyond any printable template; no pages
    std::vector<char> touched(static_cast<std::size_t>(cells), 0);
    auto markRect = [&](const QRectF& r, auto&& meets) {
        const auto [c0, c1] = g.span(r.left(), r.right(), g.origin.x(), g.stepX, g.windowOnPage.width(), g.columns);
        const auto [r0, r1] = g.span(r.top(), r.bottom(), g.origin.y(), g.stepY, g.windowOnPage.height(), g.rows);
        for (int row = r0; row <= r1; ++row)
            for (int col = c0; col <= c1; ++col) {
                char& t = touched[static_cast<std::size_t>(row) * g.columns + col];
                if (!t && meets(g.window(row, col)))
                    t = 1;
            }
    };
    auto markLine = [&](const Polyline& line) {
        const auto& pts = line.points;
        const std::size_t n = pts.size();
        for (std::size_t i = 0; i + 1 < n + (line.closed ? 1 : 0); ++i) {
            const QPointF a = pts[i];
            const QPointF b = pts[(i + 1) % n];
            markRect(QRectF(a, b).normalized(), [&](const QRectF& w) { return segmentMeetsRect(a, b, w); });
        }
    };
    markLine(drawing.outline);
    markLine(drawing.middle);
    for (const Polyline& t : drawing.ticks)
        markLine(t);
    for (const Polyline& p : drawing.cutHoles)
        markLine(p);
    for (const Polyline& p : drawing.plateMarks)
        markLine(p);
    for (const Circle& c : drawing.cutCircles)
        markLine(Polyline{CirclePoints(c), true});
    // A label keeps the page its anchor is on; a page that would only hold
    // the tail of a label spilling over from its neighbour is not printed.
    for (const Label& l : drawing.labels) {
        const QPointF p = l.anchor;
        markRect(QRectF(p, p), [&](const QRectF& win) { return win.contains(p); });
    }

    for (int row = 0; row < g.rows; ++row)
        for (int col = 0; col < g.columns; ++col)
            if (touched[static_cast<std::size_t>(row) * g.columns + col])
                plan.pages.push_back(TilePage{row, col, g.window(row, col)});
    return plan;
}

} // namespace

bool TilePlan::hasPage(int row, int column) const
{
    return std::any_of(pages.begin(), pages.end(),
                       [&](const TilePage& p) { return p.row == row && p.column == column; });
}

TilePlan PlanTiles(const PanelDrawing& drawing, Paper paper)
{
    TilePlan portrait = planIn(drawing, paper, false);
    TilePlan landscape = planIn(drawing, paper, true);
    return landscape.pages.size() < portrait.pages.size() ? landscape : portrait;
}

QLineF HorizontalScaleBar(const TilePlan& plan)
{
    const QRectF w = plan.windowOnPage;
    const double y = w.bottom() + 0.5 * kTileBandMm;
    return QLineF(w.left(), y, w.left() + kScaleBarMm, y);
}

QLineF VerticalScaleBar(const TilePlan& plan)
{
    const QRectF w = plan.windowOnPage;
    const double x = w.right() + 0.5 * kTileBandMm;
    return QLineF(x, w.top(), x, w.top() + kScaleBarMm);
}

std::optional<std::string> PageCountProblem(const TilePlan& plan)
{
    // No pages at all: the grid was too large to look at.
    if (!plan.pages.empty() && static_cast<int>(plan.pages.size()) <= kMaxTemplatePages)
        return std::nullopt;
    return QStringLiteral("the panel needs more than %1 pages of %2; choose a larger paper")
        .arg(kMaxTemplatePages)
        .arg(QString::fromLatin1(PaperName(plan.paper)).toUpper())
        .toStdString();
}

QString PageName(int row, int column)
{
    // Rows as letters like a spreadsheet's columns: A … Z, AA, AB, …
    QString letters;
    for (int n = row + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters + QString::number(column + 1);
}

} // namespace flarenwood::templ
