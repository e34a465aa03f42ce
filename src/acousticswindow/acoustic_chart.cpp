// SPDX-License-Identifier: GPL-3.0-or-later
#include "acousticswindow/acoustic_chart.h"

#include <QAreaSeries>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QChart>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMouseEvent>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace flarenwood {

namespace {

// A range with a little room above and below, never empty.
std::pair<double, double> paddedRange(double lo, double hi)
{
    if (!(lo <= hi))
        return {0.0, 1.0};
    if (hi - lo < 1e-9 * std::max(1.0, std::fabs(hi))) {
        const double d = std::max(1e-3, 0.05 * std::fabs(hi));
        return {lo - d, hi + d};
    }
    const double pad = 0.05 * (hi - lo);
    return {lo - pad, hi + pad};
}

// What is drawn of a curve: every point where they are sparser than one per
// few pixels, and where they crowd, the lowest and the highest of each few
// pixels in their order. The drawing looks the same, and Qt Charts, whose
// cost grows with the points (it strokes every curve's outline to know where
// the pointer hits it), draws far fewer.
QList<QPointF> thinned(const QList<QPointF>& points, double from, double to, double widthPx)
{
    constexpr double kBucketPx = 4.0;
    if (points.size() < 3 || !(to > from) || !(from > 0.0) || !(widthPx > 0.0))
        return points;
    const double perLog = widthPx / kBucketPx / std::log(to / from);
    QList<QPointF> out;
    out.reserve(points.size());
    qsizetype first = 0;
    while (first < points.size()) {
        const auto bucket = std::floor(std::log(points[first].x() / from) * perLog);
        qsizetype end = first + 1;
        while (end < points.size() && std::floor(std::log(points[end].x() / from) * perLog) == bucket)
            ++end;
        if (end - first <= 2) {
            for (qsizetype i = first; i < end; ++i)
                out << points[i];
        } else {
            qsizetype lo = first, hi = first;
            for (qsizetype i = first; i < end; ++i) {
                if (points[i].y() < points[lo].y())
                    lo = i;
                if (points[i].y() > points[hi].y())
                    hi = i;
            }
            out << points[std::min(lo, hi)];
            if (lo != hi)
                out << points[std::max(lo, hi)];
        }
        first = end;
    }
    // The ends of the curve stay where they are.
    if (out.back() != points.back())
        out << points.back();
    if (out.front() != points.front())
        out.prepend(points.front());
    return out;
}

} // namespace

AcousticChart::AcousticChart(const QString& title, const QString& leftTitle, const QList<Curve>& curves,
                             const QString& rightTitle, QWidget* parent)
    // The chart goes in with the view: a view made without one makes its own,
    // and setChart() would leave that one to us to delete.
    : QChartView(new QChart, parent), m_title(title)
{
    QChart* chart = this->chart();
    chart->setTitle(title);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setVisible(curves.size() > 1);
    chart->legend()->setAlignment(Qt::AlignTop);
    // Every keystroke redraws the curves: no animation to wait for.
    chart->setAnimationOptions(QChart::NoAnimation);
    setRenderHint(QPainter::Antialiasing, false);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setMouseTracking(true);
    setMinimumSize(320, 220);

    m_xAxis = new QLogValueAxis;
    m_xAxis->setTitleText(tr("Frequency (Hz)"));
    m_xAxis->setBase(10.0);
    m_xAxis->setLabelFormat(QStringLiteral("%g"));
    m_xAxis->setMinorTickCount(8);
    chart->addAxis(m_xAxis, Qt::AlignBottom);
    m_leftAxis = new QValueAxis;
    m_leftAxis->setTitleText(leftTitle);
    m_leftAxis->setLabelFormat(QStringLiteral("%.4g"));
    chart->addAxis(m_leftAxis, Qt::AlignLeft);
    if (!rightTitle.isEmpty()) {
        m_rightAxis = new QValueAxis;
        m_rightAxis->setTitleText(rightTitle);
        m_rightAxis->setLabelFormat(QStringLiteral("%.4g"));
        chart->addAxis(m_rightAxis, Qt::AlignRight);
    }

    // The band first, so that the curves are drawn over it.
    m_bandTop = new QLineSeries(this);
    m_bandBottom = new QLineSeries(this);
    m_band = new QAreaSeries(m_bandTop, m_bandBottom);
    m_band->setName(tr("beyond the plane-wave model"));
    m_band->setColor(QColor(128, 128, 128, 70));
    m_band->setPen(Qt::NoPen);
    chart->addSeries(m_band);
    m_band->attachAxis(m_xAxis);
    m_band->attachAxis(m_leftAxis);

    for (const Curve& c : curves) {
        auto* s = new QLineSeries;
        s->setName(c.name);
        // A thin cosmetic pen: a wide one goes through the stroker, which
        // costs more than everything else in a redraw.
        QPen pen(c.colour);
        pen.setWidth(1);
        pen.setCosmetic(true);
        s->setPen(pen);
        chart->addSeries(s);
        s->attachAxis(m_xAxis);
        s->attachAxis(c.rightAxis && m_rightAxis ? m_rightAxis : m_leftAxis);
        m_series << s;
        m_onRight << (c.rightAxis && m_rightAxis);
    }
    m_markerLine = new QGraphicsLineItem(chart);
    m_markerLine->setPen(QPen(QColor(60, 60, 60), 0, Qt::DashLine));
    m_markerBack = new QGraphicsRectItem(chart);
    m_markerBack->setBrush(QColor(255, 255, 240, 230));
    m_markerBack->setPen(QPen(QColor(120, 120, 120), 0));
    m_markerText = new QGraphicsSimpleTextItem(m_markerBack);
    for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(m_markerLine), static_cast<QGraphicsItem*>(m_markerBack)}) {
        item->setZValue(100.0);
        item->hide();
    }

    // The band explains itself in the window's note, not in every legend.
    if (const auto markers = chart->legend()->markers(m_band); !markers.isEmpty())
        markers.first()->setVisible(false);
}

void AcousticChart::setKept(const QList<Kept>& kept)
{
    for (QLineSeries* s : m_keptSeries) {
        chart()->removeSeries(s);
        delete s;
    }
    m_keptSeries.clear();
    m_keptCurve.clear();
    m_keptPoints.clear();
    // One dash pattern and colour per kept curve, as in the legend.
    static const QColor colours[] = {QColor(90, 90, 90), QColor(170, 110, 30), QColor(60, 120, 170), QColor(130, 70, 150)};
    static const Qt::PenStyle styles[] = {Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
    for (qsizetype k = 0; k < kept.size(); ++k) {
        bool named = false;
        for (int i = 0; i < m_series.size(); ++i) {
            const QList<QPointF> points = kept[k].points.value(i);
            if (points.isEmpty())
                continue;
            auto* s = new QLineSeries;
            s->setName(m_series.size() > 1 ? kept[k].name + QStringLiteral(": ") + m_series[i]->name() : kept[k].name);
            QPen pen(colours[k % 4], 1, styles[k % 4]);
            pen.setCosmetic(true);
            s->setPen(pen);
            chart()->addSeries(s);
            s->attachAxis(m_xAxis);
            s->attachAxis(m_onRight[i] ? m_rightAxis : m_leftAxis);
            // One entry in the legend for each kept curve.
            if (const auto markers = chart()->legend()->markers(s); !markers.isEmpty() && named)
                markers.first()->setVisible(false);
            named = true;
            m_keptSeries << s;
            m_keptCurve << i;
            m_keptPoints << points;
        }
    }
    chart()->legend()->setVisible(m_series.size() > 1 || !m_keptSeries.isEmpty());
}

void AcousticChart::setCurves(const QList<QList<QPointF>>& points, double from, double to, std::optional<double> band)
{
    // Each change of an axis makes Qt Charts lay out every series on it
    // again, and that costs far more than the curve itself: the old curves
    // go first, then the axes are set, then the new curves drawn once.
    double lo[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    double hi[2] = {-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (int i = 0; i < m_series.size(); ++i) {
        m_series[i]->clear();
        const int side = m_onRight[i] ? 1 : 0;
        for (const QPointF& p : points.value(i)) {
            lo[side] = std::min(lo[side], p.y());
            hi[side] = std::max(hi[side], p.y());
        }
    }
    for (int k = 0; k < m_keptSeries.size(); ++k) {
        m_keptSeries[k]->clear();
        const int side = m_onRight[m_keptCurve[k]] ? 1 : 0;
        for (const QPointF& p : m_keptPoints[k]) {
            if (!std::isfinite(p.y()))
                continue;
            lo[side] = std::min(lo[side], p.y());
            hi[side] = std::max(hi[side], p.y());
        }
    }
    m_bandTop->clear();
    m_bandBottom->clear();

    if (to > from && from > 0.0 && (m_xAxis->min() != from || m_xAxis->max() != to))
        m_xAxis->setRange(from, to);
    if (m_leftFromZero && lo[0] >= 0.0)
        lo[0] = 0.0;
    auto [p0, p1] = paddedRange(lo[0], hi[0]);
    if (m_leftFromZero && lo[0] >= 0.0)
        p0 = 0.0;
    // Round ticks: readable labels, and the range only grows.
    QValueAxis nice;
    nice.setRange(p0, p1);
    nice.applyNiceNumbers();
    if (m_leftAxis->min() != nice.min() || m_leftAxis->max() != nice.max() || m_leftAxis->tickCount() != nice.tickCount()) {
        m_leftAxis->setRange(nice.min(), nice.max());
        m_leftAxis->setTickCount(nice.tickCount());
    }
    const double l0 = m_leftAxis->min();
    const double l1 = m_leftAxis->max();
    if (m_rightAxis && !m_rightFixed) {
        const auto [r0, r1] = paddedRange(lo[1], hi[1]);
        QValueAxis niceRight;
        niceRight.setRange(r0, r1);
        niceRight.applyNiceNumbers();
        m_rightAxis->setRange(niceRight.min(), niceRight.max());
        m_rightAxis->setTickCount(niceRight.tickCount());
    }

    if (band && *band < to) {
        const double start = std::max(*band, from);
        m_bandTop->replace(QList<QPointF>{{start, l1}, {to, l1}});
        m_bandBottom->replace(QList<QPointF>{{start, l0}, {to, l0}});
    }
    m_points = points;
    m_from = from;
    m_to = to;
    m_thinnedFor = chart()->plotArea().width();
    for (int i = 0; i < m_series.size(); ++i)
        if (!points.value(i).isEmpty())
            m_series[i]->replace(thinned(points.value(i), from, to, m_thinnedFor));
    for (int k = 0; k < m_keptSeries.size(); ++k)
        m_keptSeries[k]->replace(thinned(m_keptPoints[k], from, to, m_thinnedFor));
}

void AcousticChart::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    // Thinned for another width, the curves are drawn again for this one.
    const double width = chart()->plotArea().width();
    if (std::fabs(width - m_thinnedFor) < 1.0)
        return;
    m_thinnedFor = width;
    for (int i = 0; i < m_series.size(); ++i)
        if (!m_points.value(i).isEmpty())
            m_series[i]->replace(thinned(m_points.value(i), m_from, m_to, width));
    for (int k = 0; k < m_keptSeries.size(); ++k)
        m_keptSeries[k]->replace(thinned(m_keptPoints[k], m_from, m_to, width));
}

void AcousticChart::setRightRange(double lo, double hi, int ticks)
{
    if (!m_rightAxis)
        return;
    m_rightFixed = true;
    m_rightAxis->setRange(lo, hi);
    m_rightAxis->setTickCount(ticks);
    m_rightAxis->setLabelFormat(QStringLiteral("%.0f"));
}

void AcousticChart::setMarker(std::optional<double> frequencyHz, const QString& text)
{
    const QRectF area = chart()->plotArea();
    const double x = frequencyHz && *frequencyHz > 0.0
                         ? chart()->mapToPosition(QPointF(*frequencyHz, m_leftAxis->min()), m_series.value(0)).x()
                         : -1.0;
    if (!frequencyHz || !(x >= area.left() && x <= area.right())) {
        m_markerLine->hide();
        m_markerBack->hide();
        m_markerText->setText(QString());
        return;
    }
    m_markerLine->setLine(QLineF(x, area.top(), x, area.bottom()));
    m_markerLine->show();
    m_markerText->setText(text);
    const QRectF box = m_markerText->boundingRect().adjusted(-4, -2, 4, 2);
    // Right of the line where it fits, else left of it.
    const double left = x + 6.0 + box.width() <= area.right() ? x + 6.0 : x - 6.0 - box.width();
    m_markerBack->setRect(QRectF(QPointF(0, 0), box.size()));
    m_markerBack->setPos(left, area.top() + 4.0);
    m_markerText->setPos(4, 2);
    m_markerBack->show();
}

QString AcousticChart::markerText() const
{
    return m_markerBack->isVisible() ? m_markerText->text() : QString();
}

void AcousticChart::setEmptyText(const QString& text)
{
    chart()->setTitle(text.isEmpty() ? m_title : m_title + QStringLiteral(" — ") + text);
}

void AcousticChart::mouseMoveEvent(QMouseEvent* event)
{
    QChartView::mouseMoveEvent(event);
    const QPointF scene = mapToScene(event->position().toPoint());
    const QPointF inChart = chart()->mapFromScene(scene);
    if (!chart()->plotArea().contains(inChart)) {
        emit pointerLeft();
        return;
    }
    const QPointF value = chart()->mapToValue(inChart, m_series.isEmpty() ? nullptr : m_series.first());
    if (value.x() > 0.0 && std::isfinite(value.x()))
        emit pointerAt(value.x());
}

void AcousticChart::leaveEvent(QEvent* event)
{
    QChartView::leaveEvent(event);
    emit pointerLeft();
}

} // namespace flarenwood
