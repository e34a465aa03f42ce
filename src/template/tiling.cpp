// SPDX-License-Identifier: GPL-3.0-or-later
// The panel tiled over pages at 100 %: one plan for the PDF and the printer.

#include "template/panel_template.h"
#include "template/template_detail.h"

#include "geometry/profile.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace flarenwood::templ {

namespace {

// The part of the segment a–b inside the rectangle (Liang–Barsky clipping);
// no value when it misses.
std::optional<QRectF> clippedSegment(QPointF a, QPointF b, const QRectF& r)
{
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return std::nullopt;
    }
    const QPointF d(dx, dy);
    return QRectF(a + t0 * d, a + t1 * d).normalized();
}

// The windows of a plan laid side by side: window k along an axis starts at
// start + k · step and is size long.
struct Axis {
    double start = 0.0;
    double step = 0.0;
    double size = 0.0;
    int count = 0;

    // Windows that reach into [lo, hi].
    std::pair<int, int> reaching(double lo, double hi) const
    {
        const int first = std::max(0, static_cast<int>(std::ceil((lo - start - size) / step)));
        const int last = std::min(count - 1, static_cast<int>(std::floor((hi - start) / step)));
        return {first, last};
    }
    // Windows that hold [lo, hi] whole.
    std::pair<int, int> holding(double lo, double hi) const
    {
        const int first = std::max(0, static_cast<int>(std::ceil((hi - start - size) / step - 1e-9)));
        const int last = std::min(count - 1, static_cast<int>(std::floor((lo - start) / step + 1e-9)));
        return {first, last};
    }
};

Axis across(const TilePlan& plan)
{
    return {plan.grid.left(), plan.windowOnPage.width() - kTileOverlapMm, plan.windowOnPage.width(), plan.columns};
}

Axis down(const TilePlan& plan)
{
    return {plan.grid.top(), plan.windowOnPage.height() - kTileOverlapMm, plan.windowOnPage.height(), plan.rows};
}

QRectF windowAt(const TilePlan& plan, int row, int column)
{
    const Axis x = across(plan);
    const Axis y = down(plan);
    return QRectF(x.start + column * x.step, y.start + row * y.step, x.size, y.size);
}

// A box grown piece by piece; QRectF would take a line's zero width for
// nothing at all.
struct Extent {
    bool any = false;
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;

    void add(const QRectF& r)
    {
        left = any ? std::min(left, r.left()) : r.left();
        top = any ? std::min(top, r.top()) : r.top();
        right = any ? std::max(right, r.right()) : r.right();
        bottom = any ? std::max(bottom, r.bottom()) : r.bottom();
        any = true;
    }
    double area() const { return (right - left) * (bottom - top); }
    bool within(const QRectF& w) const
    {
        return left >= w.left() && right <= w.right() && top >= w.top() && bottom <= w.bottom();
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

    // The tiles cover what is drawn, from the mouth on; across the panel the
    // grid is centred, as the panel is on its middle line. A panel that fits
    // one column is centred along it too, and so is a plate, whose outline
    // would otherwise run along the first window's edge, half cut off.
    const QSizeF window = plan.windowOnPage.size();
    const QRectF content = drawing.bounds;
    plan.columns = tilesAlong(content.width(), window.width(), window.width() - kTileOverlapMm);
    plan.rows = tilesAlong(content.height(), window.height(), window.height() - kTileOverlapMm);
    const double gridW = (plan.columns - 1) * (window.width() - kTileOverlapMm) + window.width();
    const double gridH = (plan.rows - 1) * (window.height() - kTileOverlapMm) + window.height();
    const bool centred = plan.columns == 1 || drawing.centredOnAxis;
    const double left = centred ? content.center().x() - 0.5 * gridW : content.left();
    plan.grid = QRectF(left, content.center().y() - 0.5 * gridH, gridW, gridH);

    const double cells = static_cast<double>(plan.rows) * plan.columns;
    if (cells > 4.0 * kMaxTemplatePages * kMaxTemplatePages)
        return plan; // far beyond any printable template; no pages
    const Axis ax = across(plan);
    const Axis ay = down(plan);

    // What each window shows: the extent of the lines clipped to it and of
    // the labels it holds whole. Empty where nothing is drawn.
    std::vector<Extent> shown(static_cast<std::size_t>(cells));
    auto cell = [&](int row, int col) -> Extent& { return shown[static_cast<std::size_t>(row) * plan.columns + col]; };
    auto markLine = [&](const Polyline& line) {
        const auto& pts = line.points;
        const std::size_t n = pts.size();
        for (std::size_t i = 0; i + 1 < n + (line.closed ? 1 : 0); ++i) {
            const QPointF a = pts[i];
            const QPointF b = pts[(i + 1) % n];
            const QRectF r = QRectF(a, b).normalized();
            const auto [c0, c1] = ax.reaching(r.left(), r.right());
            const auto [r0, r1] = ay.reaching(r.top(), r.bottom());
            for (int row = r0; row <= r1; ++row)
                for (int col = c0; col <= c1; ++col)
                    if (const auto piece = clippedSegment(a, b, windowAt(plan, row, col)))
                        cell(row, col).add(*piece);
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
    for (const Label& l : drawing.labels) {
        const QRectF r = LabelExtent(PlacedLabel(l, plan));
        const auto [c0, c1] = ax.holding(r.left(), r.right());
        const auto [r0, r1] = ay.holding(r.top(), r.bottom());
        for (int row = r0; row <= r1; ++row)
            for (int col = c0; col <= c1; ++col)
                cell(row, col).add(r);
    }

    // A window whose drawing another printed window shows whole (it lies in
    // their overlap) adds nothing: it is left out. Smallest first, so a page
    // is only ever left out for one that stays.
    std::vector<std::pair<double, std::size_t>> order;
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i].any)
            order.emplace_back(shown[i].area(), i);
    std::sort(order.begin(), order.end());
    std::vector<char> kept(shown.size(), 0);
    for (const auto& [area, i] : order)
        kept[i] = 1;
    for (const auto& [area, i] : order) {
        const int row = static_cast<int>(i / plan.columns);
        const int col = static_cast<int>(i % plan.columns);
        for (int r = std::max(0, row - 1); r <= std::min(plan.rows - 1, row + 1) && kept[i]; ++r)
            for (int c = std::max(0, col - 1); c <= std::min(plan.columns - 1, col + 1); ++c) {
                const std::size_t j = static_cast<std::size_t>(r) * plan.columns + c;
                if (j != i && kept[j] && shown[i].within(windowAt(plan, r, c))) {
                    kept[i] = 0;
                    break;
                }
            }
    }

    for (int row = 0; row < plan.rows; ++row)
        for (int col = 0; col < plan.columns; ++col)
            if (kept[static_cast<std::size_t>(row) * plan.columns + col])
                plan.pages.push_back(TilePage{row, col, windowAt(plan, row, col)});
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

Label PlacedLabel(const Label& label, const TilePlan& plan)
{
    if (plan.rows <= 0 || plan.columns <= 0)
        return label;
    const Axis ax = across(plan);
    const Axis ay = down(plan);
    const QRectF r = LabelExtent(label);
    const auto [c0, c1] = ax.holding(r.left(), r.right());
    const auto [r0, r1] = ay.holding(r.top(), r.bottom());
    if (c0 <= c1 && r0 <= r1)
        return label;
    // The first window that holds the anchor, and how far along its line the
    // label must slide to lie in it whole.
    const int col = ax.reaching(label.anchor.x(), label.anchor.x()).first;
    const int row = ay.reaching(label.anchor.y(), label.anchor.y()).first;
    const QRectF w = windowAt(plan, row, col);
    const double a = RadiansFullPi(label.angleDeg);
    const QPointF along(std::cos(a), -std::sin(a));
    double lo = -1e300, hi = 1e300;
    auto limit = [&](double from, double to, double low, double high, double u) {
        if (std::fabs(u) < 1e-9) {
            if (from < low || to > high)
                lo = 1.0, hi = -1.0;
            return;
        }
        double t0 = (low - from) / u;
        double t1 = (high - to) / u;
        if (t0 > t1)
            std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
    };
    limit(r.left(), r.right(), w.left(), w.right(), along.x());
    limit(r.top(), r.bottom(), w.top(), w.bottom(), along.y());
    if (lo > hi)
        return label; // longer than a window: left as it is
    Label moved = label;
    moved.anchor += std::clamp(0.0, lo, hi) * along;
    return moved;
}

std::vector<Label> LabelsOnPage(const PanelDrawing& drawing, const TilePlan& plan, const TilePage& page)
{
    std::vector<Label> out;
    for (const Label& l : drawing.labels) {
        const Label placed = PlacedLabel(l, plan);
        const QRectF r = LabelExtent(placed);
        const QRectF& w = page.window;
        if (r.left() >= w.left() && r.right() <= w.right() && r.top() >= w.top() && r.bottom() <= w.bottom())
            out.push_back(placed);
    }
    return out;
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
