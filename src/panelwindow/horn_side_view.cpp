// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelwindow/horn_side_view.h"

#include "geometry/number_text.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace flarenwood {

namespace {

constexpr int kSamples = 240;

// A tick step for about `count` ticks over span.
double niceStep(double span, int count)
{
    if (!(span > 0.0) || !std::isfinite(span))
        return 1.0;
    // The largest of 1, 2 or 5 times a power of ten that still gives at
    // least `count` steps: never fewer ticks than asked for.
    const double raw = span / std::max(count, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    for (double m : {2.0, 5.0})
        if (m * power <= raw)
            step = m * power;
    return step;
}

QString tickText(double value, double step)
{
    const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step)));
    return QString::fromStdString(FormatFixed(value, std::min(decimals, 6)));
}

} // namespace

HornSideView::HornSideView(QWidget* parent) : QWidget(parent)
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

QSize HornSideView::sizeHint() const
{
    return {420, 220};
}

QSize HornSideView::minimumSizeHint() const
{
    return {240, 140};
}

void HornSideView::setPlan(const PanelPlan& plan, UnitSystem units)
{
    m_plan = plan;
    m_units = units;
    m_curves = {};
    // Spread evenly over the angle φ of r = a·cos φ: the profile leaves the
    // mouth square to the axis, and even steps in x would miss that turn.
    const double a = plan.shape.a;
    const auto last = ExactProfilePoint(a, plan.lengthCm);
    const double phiEnd = last ? std::acos(std::clamp(last->r / a, 0.0, 1.0)) : 0.0;
    for (int i = 0; i <= kSamples; ++i) {
        const auto p = i == kSamples && last ? last : ProfilePointAtRadius(a, a * std::cos(phiEnd * i / kSamples));
        if (!p || !std::isfinite(p->x))
            continue;
        m_curves.r.emplace_back(p->x, p->r);
        m_curves.h.emplace_back(p->x, plan.shape.k * p->r);
        m_curves.R.emplace_back(p->x, plan.shape.kR * p->r);
    }
    update();
}

void HornSideView::clearPlan(UnitSystem units)
{
    m_plan.reset();
    m_units = units;
    m_curves = {};
    update();
}

void HornSideView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    const QString unit = m_units == UnitSystem::Metric ? QStringLiteral("cm") : QStringLiteral("in");
    const double f = LengthFactor(m_units);

    if (!m_plan || m_curves.r.empty()) {
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(rect(), Qt::AlignCenter, tr("No horn to show"));
        return;
    }

    const double length = m_plan->lengthCm;
    const double top = m_plan->shape.kR * m_plan->shape.a;   // R at the mouth, the widest
    // Room for the labels: values down the left, x under the bottom.
    const QString widest = tickText(-top * f, niceStep(2 * top * f, 4));
    const int left = fm.horizontalAdvance(widest) + fm.height() + 10;
    const int bottom = 2 * fm.height() + 8;
    const int topMargin = fm.height() + 6;
    const int right = 12;
    const QRectF room(left, topMargin, width() - left - right, height() - topMargin - bottom);
    if (room.width() < 10 || room.height() < 10)
        return;

    // One scale across and down: the horn keeps its true shape.
    const double scale = std::min(room.width() / length, room.height() / (2.0 * top));
    const double plotW = length * scale;
    const double plotH = 2.0 * top * scale;
    const QPointF origin(room.left(), room.top() + (room.height() - plotH) / 2.0 + plotH / 2.0);
    const auto map = [&](double x, double y) { return QPointF(origin.x() + x * scale, origin.y() - y * scale); };

    // Axes and ticks, labelled in the unit in use.
    const QColor axisColour = palette().color(QPalette::Text);
    const QColor gridColour = palette().color(QPalette::Mid);
    p.setPen(QPen(axisColour, 1));
    const double axisY = origin.y() + plotH / 2.0;
    p.drawLine(QPointF(origin.x(), axisY), QPointF(origin.x() + plotW, axisY));
    p.drawLine(QPointF(origin.x(), origin.y() - plotH / 2.0), QPointF(origin.x(), axisY));
    const double xStep = niceStep(length * f, std::max(3, static_cast<int>(plotW / (fm.horizontalAdvance("00000") * 1.6))));
    for (double v = 0.0; v <= length * f * (1 + 1e-9); v += xStep) {
        const QPointF at = map(v / f, 0.0);
        p.setPen(QPen(gridColour, 0, Qt::DotLine));
        p.drawLine(QPointF(at.x(), origin.y() - plotH / 2.0), QPointF(at.x(), axisY));
        p.setPen(QPen(axisColour, 1));
        p.drawLine(QPointF(at.x(), axisY), QPointF(at.x(), axisY + 4));
        const QString t = tickText(v, xStep);
        p.drawText(QPointF(at.x() - fm.horizontalAdvance(t) / 2.0, axisY + 4 + fm.ascent()), t);
    }
    const double yStep = niceStep(2 * top * f, std::max(4, static_cast<int>(plotH / (fm.height() * 2.5))));
    for (double v = -std::floor(top * f / yStep) * yStep; v <= top * f * (1 + 1e-9); v += yStep) {
        const QPointF at = map(0.0, v / f);
        p.setPen(QPen(gridColour, 0, Qt::DotLine));
        p.drawLine(at, QPointF(origin.x() + plotW, at.y()));
        p.setPen(QPen(axisColour, 1));
        p.drawLine(QPointF(at.x() - 4, at.y()), at);
        const QString t = tickText(std::abs(v) < yStep * 1e-9 ? 0.0 : v, yStep);
        p.drawText(QPointF(at.x() - 6 - fm.horizontalAdvance(t), at.y() + fm.ascent() / 2.5), t);
    }
    p.drawText(QPointF(origin.x() + plotW - fm.horizontalAdvance("x (" + unit + ")"), height() - 4),
               QStringLiteral("x (%1)").arg(unit));
    p.save();
    p.translate(fm.ascent(), origin.y());
    p.rotate(-90);
    const QString yTitle = QStringLiteral("r, h, R (%1)").arg(unit);
    p.drawText(QPointF(-fm.horizontalAdvance(yTitle) / 2.0, 0), yTitle);
    p.restore();

    // Both walls of each curve.
    const auto drawCurve = [&](const std::vector<QPointF>& pts, const QPen& pen) {
        for (double sign : {1.0, -1.0}) {
            QPainterPath path;
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const QPointF q = map(pts[i].x(), sign * pts[i].y());
                if (i == 0)
                    path.moveTo(q);
                else
                    path.lineTo(q);
            }
            p.strokePath(path, pen);
        }
    };
    const QColor rColour(30, 90, 200), hColour(0, 120, 60), bigRColour(190, 60, 40);
    drawCurve(m_curves.R, QPen(bigRColour, 1.2));
    drawCurve(m_curves.r, QPen(rColour, 1.2, Qt::DashLine));
    drawCurve(m_curves.h, QPen(hColour, 1.6));

    // The part past the panel's end is shaded: the panel does not cover it.
    if (m_plan->endX < length) {
        const QPointF a = map(m_plan->endX, top), b = map(length, -top);
        p.fillRect(QRectF(a, b), QColor(128, 128, 128, 60));
    }
    const auto mark = [&](double x, const QString& text) {
        const QPointF a = map(x, top), b = map(x, -top);
        p.setPen(QPen(axisColour, 1, Qt::DashDotLine));
        p.drawLine(a, b);
        const int w = fm.horizontalAdvance(text);
        const double tx = std::clamp(a.x() - w / 2.0, 2.0, width() - w - 2.0);
        p.drawText(QPointF(tx, fm.ascent() + 1), text);
    };
    // A throat radius that the length stops short of leaves no cut to mark.
    mark(m_plan->endX, m_plan->endsAtThroat ? tr("throat cut, panel end") : tr("panel end"));

    // Legend in the corner at the mouth, over the widest part.
    const QString names[] = {tr("R (edge)"), tr("r (round)"), tr("h (middle)")};
    const QColor colours[] = {bigRColour, rColour, hColour};
    const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::SolidLine};
    int legendW = 0;
    for (const QString& n : names)
        legendW = std::max(legendW, fm.horizontalAdvance(n));
    // Beside the plot where the horn leaves room (it is drawn to one scale,
    // so a short wide view has it), else in the corner over the throat.
    QPointF at(origin.x() + plotW + 16, origin.y() - plotH / 2.0 + 4);
    if (at.x() + legendW + 30 > width()) {
        at.setX(std::max(origin.x() + plotW - legendW - 34, origin.x() + 4));
    }
    for (int i = 0; i < 3; ++i) {
        const double y = at.y() + i * fm.height() + fm.height() / 2.0;
        p.setPen(QPen(colours[i], 1.6, styles[i]));
        p.drawLine(QPointF(at.x(), y), QPointF(at.x() + 24, y));
        p.setPen(axisColour);
        p.drawText(QPointF(at.x() + 28, y + fm.ascent() / 2.5), names[i]);
    }
}

} // namespace flarenwood
