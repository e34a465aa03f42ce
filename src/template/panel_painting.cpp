// SPDX-License-Identifier: GPL-3.0-or-later
// One painting of the panel for every target: the preview, PDF, SVG, print.

#include "template/panel_template.h"
#include "template/template_detail.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace flarenwood::templ {

namespace {

// Glyphs are set at a large pixel size and scaled down to the label's cap
// height, so hinting and integer font sizes never change their size.
constexpr int kReferencePixelSize = 100;

constexpr double kOutlinePenMm = 0.3;
constexpr double kMiddlePenMm = 0.2;
constexpr double kTickPenMm = 0.12;
constexpr double kMajorTickPenMm = 0.25;
constexpr double kScaleBarPenMm = 0.5;
constexpr double kPlateMarkPenMm = 0.2;

QFont labelFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(kReferencePixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

QPen pen(double widthMm, Qt::PenStyle style = Qt::SolidLine)
{
    QPen p(Qt::black, widthMm, style, Qt::FlatCap, Qt::MiterJoin);
    p.setCosmetic(false);
    return p;
}

bool segmentNear(QPointF a, QPointF b, const QRectF& visible)
{
    return QRectF(a, b).normalized().adjusted(-0.5, -0.5, 0.5, 0.5).intersects(visible);
}

void drawPolyline(QPainter& painter, const Polyline& line, const QRectF& visible)
{
    const auto& pts = line.points;
    if (pts.size() < 2)
        return;
    if (visible.isNull()) {
        if (line.closed)
            painter.drawPolygon(pts.data(), static_cast<int>(pts.size()));
        else
            painter.drawPolyline(pts.data(), static_cast<int>(pts.size()));
        return;
    }
    // Only the runs of segments that reach into the visible rectangle.
    std::vector<QPointF> run;
    const std::size_t segments = pts.size() - 1 + (line.closed ? 1 : 0);
    for (std::size_t i = 0; i < segments; ++i) {
        const QPointF a = pts[i];
        const QPointF b = pts[(i + 1) % pts.size()];
        if (segmentNear(a, b, visible)) {
            if (run.empty())
                run.push_back(a);
            run.push_back(b);
        } else if (!run.empty()) {
            painter.drawPolyline(run.data(), static_cast<int>(run.size()));
            run.clear();
        }
    }
    if (!run.empty())
        painter.drawPolyline(run.data(), static_cast<int>(run.size()));
}

} // namespace

double MeasuredTextWidth(const QString& text, double capHeightMm)
{
    static const QFont font = labelFont();
    const QFontMetricsF metrics(font);
    const double cap = metrics.capHeight() > 0.0 ? metrics.capHeight() : 0.73 * kReferencePixelSize;
    return metrics.horizontalAdvance(text) * capHeightMm / cap;
}

void PaintLabel(QPainter& painter, const Label& label)
{
    static const QFont font = labelFont();
    const QFontMetricsF metrics(font);
    const double cap = metrics.capHeight() > 0.0 ? metrics.capHeight() : 0.73 * kReferencePixelSize;
    const double scale = label.heightMm / cap;
    const double width = metrics.horizontalAdvance(label.text);
    double x0 = 0.0;
    if (label.align == Label::Align::Centre)
        x0 = -0.5 * width;
    else if (label.align == Label::Align::Right)
        x0 = -width;

    painter.save();
    painter.translate(label.anchor);
    painter.rotate(-label.angleDeg); // counter-clockwise on a page whose y points down
    painter.scale(scale, scale);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x0, 0.0), label.text);
    painter.restore();
}

void PaintPanelLines(QPainter& painter, const PanelDrawing& drawing, const QRectF& visible)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);

    for (std::size_t i = 0; i < drawing.ticks.size(); ++i) {
        const bool major = i < drawing.majorTicks.size() && drawing.majorTicks[i];
        painter.setPen(pen(major ? kMajorTickPenMm : kTickPenMm));
        drawPolyline(painter, drawing.ticks[i], visible);
    }
    // The dashes start at the mouth on every page, so they line up across pages.
    painter.setPen(pen(kMiddlePenMm, Qt::DashDotLine));
    painter.drawPolyline(drawing.middle.points.data(), static_cast<int>(drawing.middle.points.size()));
    painter.setPen(pen(kOutlinePenMm));
    drawPolyline(painter, drawing.outline, visible);
    for (const Polyline& hole : drawing.cutHoles)
        drawPolyline(painter, hole, visible);
    for (const Circle& c : drawing.cutCircles)
        painter.drawEllipse(c.centre, c.radius, c.radius);
    painter.setPen(pen(kPlateMarkPenMm));
    for (const Polyline& mark : drawing.plateMarks)
        drawPolyline(painter, mark, visible);
    PaintBoardMarks(painter, drawing, visible);
    painter.restore();
}

void PaintPanel(QPainter& painter, const PanelDrawing& drawing, const QRectF& visible, double smallestLabelMm)
{
    PaintPanelLines(painter, drawing, visible);
    // A label is drawn whole or not at all: one cut at the edge of the view
    // would show half a number.
    for (const Label& l : drawing.labels)
        if (!(l.heightMm < smallestLabelMm) && (visible.isNull() || visible.contains(LabelExtent(l))))
            PaintLabel(painter, l);
}

void PaintTitleBlock(QPainter& painter, const PanelDrawing& drawing)
{
    for (const Label& l : drawing.titleLabels)
        PaintLabel(painter, l);
    painter.save();
    painter.setPen(pen(kScaleBarPenMm));
    painter.drawLine(drawing.scaleBarAcross);
    painter.drawLine(drawing.scaleBarDown);
    painter.restore();
}

} // namespace flarenwood::templ
