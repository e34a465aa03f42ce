// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelwindow/panel_preview.h"

#include "template/template_detail.h"

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPolygonF>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace flarenwood {

namespace {
// Below this the cut line's pen is thinner than a pixel.
constexpr double kThinFromPixelsPerMm = 4.0;
// Labels whose capitals would be shorter than this on screen cannot be read;
// they are left out, which also spares painting thousands of them.
constexpr double kSmallestLabelPixels = 4.0;
// Longer than any label on the panel ("bevel 22.5°" at 3 mm is about 20 mm).
constexpr double kLabelReachMm = 60.0;
// The outline of a panel beyond the template limits: samples along x,
// closer together at the mouth where the edge curves most.
constexpr int kOutlineSamples = 2000;
using templ::kMmPerCm;

templ::PanelDrawing outlineOnly(const PanelPlan& plan)
{
    templ::PanelDrawing d;
    std::vector<QPointF> upper;
    upper.reserve(kOutlineSamples + 1);
    for (int k = 0; k <= kOutlineSamples; ++k) {
        const double t = static_cast<double>(k) / kOutlineSamples;
        const double x = k == kOutlineSamples ? plan.endX : plan.startX + (plan.endX - plan.startX) * t * t;
        if (const auto st = PanelStationAtX(plan.shape, x, 0.0); st && std::isfinite(st->s) && std::isfinite(st->b))
            upper.emplace_back(kMmPerCm * (st->s - plan.startS), -0.5 * kMmPerCm * st->b);
    }
    if (upper.empty())
        return d;
    d.outline.closed = true;
    d.outline.points = upper;
    for (auto it = upper.rbegin(); it != upper.rend(); ++it)
        d.outline.points.emplace_back(it->x(), -it->y());
    d.middle.points = {QPointF(0.0, 0.0), QPointF(upper.back().x(), 0.0)};
    d.panelBounds = QPolygonF(QList<QPointF>(d.outline.points.begin(), d.outline.points.end())).boundingRect();
    d.bounds = d.panelBounds;
    return d;
}
} // namespace

// The panel as one scene item, painted by the templates' own painting.
class PanelItem : public QGraphicsItem {
public:
    explicit PanelItem(templ::PanelDrawing drawing) : m_drawing(std::move(drawing))
    {
        // The paint is told the exposed part (option->exposedRect), so that a
        // long panel zoomed in costs what is on screen, not the whole panel.
        setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
    }

    QRectF boundingRect() const override
    {
        // A little over what is drawn, for the pens' width.
        return m_drawing.bounds.united(m_drawing.panelBounds).adjusted(-1.0, -1.0, 1.0, 1.0);
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        const double pixelsPerMm = std::sqrt(std::abs(painter->worldTransform().determinant()));
        // The painting leaves out a label that does not lie wholly within
        // the rectangle it is given (a tile page must not show half a
        // number). Here the painter clips to the exposed part, and a label
        // across its border must be drawn, or scrolling would leave it cut:
        // so the rectangle reaches past the exposed part by more than any
        // label is long. Never a null rectangle, which means "all".
        QRectF visible = option ? option->exposedRect : boundingRect();
        visible.adjust(-kLabelReachMm, -kLabelReachMm, kLabelReachMm, kLabelReachMm);
        const double smallestLabelMm = pixelsPerMm > 0.0 ? kSmallestLabelPixels / pixelsPerMm : 0.0;
        templ::PaintPanel(*painter, m_drawing, visible, smallestLabelMm);
        // Zoomed out, the pens (tenths of a millimetre) come out far thinner
        // than a pixel and fade to nothing: the cut line is traced over once
        // more a pixel wide, so that the panel's shape stays plain to see.
        if (pixelsPerMm < kThinFromPixelsPerMm && m_drawing.outline.points.size() > 1) {
            QPen hairline(Qt::black, 1.0);
            hairline.setCosmetic(true);
            painter->setPen(hairline);
            painter->setBrush(Qt::NoBrush);
            painter->drawPolygon(m_drawing.outline.points.data(), static_cast<int>(m_drawing.outline.points.size()));
        }
        if (templ::kLabelHeightMm < smallestLabelMm)
            sayWhatTheArrowMeans(*painter, widget);
    }

    const templ::PanelDrawing& drawing() const { return m_drawing; }

private:
    // Zoomed out, the drawing's own words under the bend arrow are too small
    // to be drawn, and an arrow alone says nothing: the words are written
    // under it in the window's font instead.
    void sayWhatTheArrowMeans(QPainter& painter, const QWidget* widget) const
    {
        if (m_drawing.bendArrow.empty() || !widget)
            return;
        const QLineF shaft = painter.worldTransform().map(m_drawing.bendArrow.front());
        const QString words = QCoreApplication::translate("PanelPreview", "bends this way, outer face inside, tighter toward the mouth");
        const QFontMetricsF fm(widget->font());
        const QRectF view = widget->rect();
        // On as many lines as the view's width asks for.
        const double widest = std::max(view.width() - 10.0, fm.horizontalAdvance(QStringLiteral("bends this way,")));
        QRectF box = fm.boundingRect(QRectF(0.0, 0.0, widest, 1e4), Qt::AlignCenter | Qt::TextWordWrap, words)
                         .adjusted(-3.0, -1.0, 3.0, 1.0);
        // Centred under the arrow, kept inside the view.
        box.moveCenter(QPointF(shaft.center().x(), std::max(shaft.y1(), shaft.y2()) + 4.0 + box.height() / 2.0));
        box.moveLeft(std::clamp(box.left(), view.left() + 2.0, std::max(view.left() + 2.0, view.right() - box.width() - 2.0)));
        painter.save();
        painter.resetTransform();
        painter.setFont(widget->font());
        // On a light ground of its own, so that the panel's lines do not run
        // through the words.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 210));
        painter.drawRect(box);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, words);
        painter.restore();
    }

    templ::PanelDrawing m_drawing;
};

namespace {
constexpr double kMmPerInch = 25.4;
// From a whole 10 m panel in a thumbnail to a tenth of a millimetre per pixel.
constexpr double kMinPixelsPerMm = 1e-3;
constexpr double kMaxPixelsPerMm = 200.0;
// The margin around the panel when fitted, in pixels.
constexpr int kFitMargin = 12;
} // namespace

PanelPreview::PanelPreview(QWidget* parent) : QGraphicsView(parent), m_scene(new QGraphicsScene(this))
{
    setScene(m_scene);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setDragMode(QGraphicsView::ScrollHandDrag);
    // Dragging and the wheel move the panel; bars would only take room.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The wheel keeps the point under the pointer in place itself (from the
    // wheel event's position); a resize keeps the middle of the view.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::AnchorViewCenter);
    setBackgroundBrush(Qt::white);
    setFocusPolicy(Qt::StrongFocus);
}

void PanelPreview::setPanel(const PanelPlan& plan, UnitSystem units)
{
    if (templ::TemplateSizeProblem(plan, units))
        setDrawing(outlineOnly(plan));
    else
        setDrawing(templ::MakePanelDrawing(plan, units));
}

void PanelPreview::setDrawing(const templ::PanelDrawing& drawing)
{
    clearDrawing();
    m_item = new PanelItem(drawing);
    m_scene->addItem(m_item);
    // The scene is the panel itself, in millimetres.
    m_scene->setSceneRect(drawing.panelBounds);
    updateScrollRoom();
    if (m_fitted)
        fit();
    else
        emit zoomChanged();
}

void PanelPreview::clearDrawing()
{
    if (m_item) {
        m_scene->removeItem(m_item);
        delete m_item;
        m_item = nullptr;
    }
}

bool PanelPreview::hasDrawing() const
{
    return m_item != nullptr;
}

void PanelPreview::fit()
{
    m_fitted = true;
    if (!m_item) {
        emit zoomChanged();
        return;
    }
    const QRectF target = m_item->drawing().bounds.united(m_item->drawing().panelBounds);
    const QSize room = viewport()->size() - QSize(2 * kFitMargin, 2 * kFitMargin);
    if (target.isEmpty() || room.width() <= 0 || room.height() <= 0) {
        emit zoomChanged();
        return;
    }
    setScale(std::min(room.width() / target.width(), room.height() / target.height()));
    updateScrollRoom();
    centerOn(target.center());
    m_fitted = true;
    emit zoomChanged();
}

void PanelPreview::actualSize()
{
    const QPointF centre = mapToScene(viewport()->rect().center());
    resetTransform();
    // Printers and screens may differ across and down: each its own way.
    const QScreen* s = screen();
    const double x = s ? s->physicalDotsPerInchX() / kMmPerInch : 96.0 / kMmPerInch;
    const double y = s ? s->physicalDotsPerInchY() / kMmPerInch : 96.0 / kMmPerInch;
    scale(x, y);
    updateScrollRoom();
    centerOn(centre);
    m_fitted = false;
    emit zoomChanged();
}

double PanelPreview::screenPixelsPerMm() const
{
    // Qt gives the physical resolution in device-independent pixels, the
    // pixels this view's transform counts in.
    const QScreen* s = screen();
    const double dpi = s ? s->physicalDotsPerInchX() : 96.0;
    return (dpi > 0.0 ? dpi : 96.0) / kMmPerInch;
}

double PanelPreview::pixelsPerMm() const
{
    return transform().m11();
}

double PanelPreview::realSizeShare() const
{
    return pixelsPerMm() / screenPixelsPerMm();
}

void PanelPreview::setScale(double pixelsPerMm)
{
    const double p = std::clamp(pixelsPerMm, kMinPixelsPerMm, kMaxPixelsPerMm);
    setTransform(QTransform::fromScale(p, p));
}

void PanelPreview::zoomAbout(const QPoint& viewPos, double factor)
{
    const double now = transform().m11();
    const double wanted = std::clamp(now * factor, kMinPixelsPerMm, kMaxPixelsPerMm);
    if (!(now > 0.0) || wanted == now)
        return;
    const QPointF anchor = mapToScene(viewPos);
    const double f = wanted / now;
    scale(f, f);
    updateScrollRoom();
    // Scroll so that the anchor is back under the pointer. Where the scene is
    // smaller than the view there is nothing to scroll: the view centres it.
    const QPointF moved = mapFromScene(anchor) - QPointF(viewPos);
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + static_cast<int>(std::lround(moved.x())));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + static_cast<int>(std::lround(moved.y())));
    m_fitted = false;
    emit zoomChanged();
}

void PanelPreview::updateScrollRoom()
{
    // The view may scroll a whole view's width and height past the panel's
    // edges: a panel smaller than the view would otherwise be pinned to its
    // middle, and the wheel could not zoom about the pointer there.
    const QRectF panel = m_scene->sceneRect();
    const double sx = std::abs(transform().m11());
    const double sy = std::abs(transform().m22());
    if (panel.isEmpty() || !(sx > 0.0) || !(sy > 0.0))
        return;
    const double mx = viewport()->width() / sx;
    const double my = viewport()->height() / sy;
    setSceneRect(panel.adjusted(-mx, -my, mx, my));
}

void PanelPreview::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // One notch of a wheel (120) zooms by a fifth.
    zoomAbout(event->position().toPoint(), std::pow(1.2, delta / 120.0));
    event->accept();
}

void PanelPreview::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    if (m_fitted)
        fit();
    else
        updateScrollRoom();
}

} // namespace flarenwood
