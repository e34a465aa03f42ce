// SPDX-License-Identifier: GPL-3.0-or-later
#include "acousticswindow/polar_map.h"

#include "geometry/number_text.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace flarenwood {

namespace {

// These are the pixel margins around the map. The left holds the angle labels, the right the
// colour bar and its dB labels, the top the title, and the bottom the frequency labels and axis
// title.
constexpr int kLeft = 44, kRight = 64, kTop = 24, kBottom = 30;

QString text(double v, int decimals)
{
    return QString::fromStdString(FormatFixed(v, decimals));
}

} // namespace

PolarMap::PolarMap(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(320, 220);
}

QColor PolarMap::colourOf(double fraction)
{
    // Dark blue for the quietest, through green and yellow, to red.
    const double t = std::clamp(fraction, 0.0, 1.0);
    const double stops[][3] = {{20, 20, 110}, {30, 110, 200}, {40, 170, 90}, {230, 210, 40}, {200, 30, 30}};
    // The clamped fraction is scaled to 0..4, giving four segments between the five stops. i is
    // capped at 3 so that a fraction of 1 lands at the end of the last segment. For example, 0.6
    // gives x 2.4, i 2 and u 0.4, so red is 40+0.4·190 = 116, green 186 and blue 70.
    const double x = t * 4.0;
    const int i = std::min(3, static_cast<int>(x));
    const double u = x - i;
    return QColor::fromRgb(static_cast<int>(stops[i][0] + u * (stops[i + 1][0] - stops[i][0])),
                           static_cast<int>(stops[i][1] + u * (stops[i + 1][1] - stops[i][1])),
                           static_cast<int>(stops[i][2] + u * (stops[i + 1][2] - stops[i][2])));
}

void PolarMap::setPoints(const std::vector<acoustics::OutputPoint>& points, const QString& emptyText)
{
    // Only points with a finite on-axis SPL are kept, and m_top is the loudest of them. With none
    // kept, m_top stays at −1e300, but paintEvent returns before it is used.
    m_points.clear();
    for (const auto& p : points)
        if (std::isfinite(p.axisSpl))
            m_points.push_back(p);
    m_emptyText = emptyText;
    m_top = -1e300;
    for (const auto& p : m_points)
        m_top = std::max(m_top, p.axisSpl);
    // A null image never matches the area's size, so the next paint renders again.
    m_image = QImage();
    update();
}

void PolarMap::setKept(const QList<KeptEdge>& kept)
{
    m_kept = kept;
    update();
}

void PolarMap::drawEdge(QPainter& painter, const std::vector<acoustics::OutputPoint>& points, const QPen& pen) const
{
    if (m_points.empty())
        return;
    const QRect area = mapArea();
    // The span is always the live curve's, so kept edges share its axis. Kept points outside it,
    // with no finite beamwidth, or with a beamwidth of 180° or more are skipped. A 90° beamwidth
    // sits 45° down, at half the height.
    const double from = m_points.front().base.frequencyHz, to = m_points.back().base.frequencyHz;
    QPolygonF line;
    for (const auto& p : points) {
        const double f = p.base.frequencyHz;
        if (!std::isfinite(p.beamwidthDeg) || p.beamwidthDeg >= 180.0 || f < from || f > to)
            continue;
        line << QPointF(area.left() + area.width() * std::log(f / from) / std::log(to / from),
                        area.top() + area.height() * (p.beamwidthDeg / 2.0) / 90.0);
    }
    painter.setPen(pen);
    painter.drawPolyline(line);
}

QRect PolarMap::mapArea() const
{
    return rect().adjusted(kLeft, kTop, -kRight, -kBottom);
}

void PolarMap::render(const QSize& size)
{
    m_image = QImage(size, QImage::Format_RGB32);
    if (m_points.empty() || size.isEmpty())
        return;
    const double from = m_points.front().base.frequencyHz;
    const double to = m_points.back().base.frequencyHz;
    // k only moves forward as the column frequencies rise, so the whole pass over the points is
    // linear.
    std::size_t k = 0;
    for (int x = 0; x < size.width(); ++x) {
        // The point nearest to this column's frequency, on the log scale.
        const double f = from * std::pow(to / from, (x + 0.5) / size.width());
        while (k + 1 < m_points.size() && m_points[k + 1].base.frequencyHz <= f)
            ++k;
        // The nearest point is judged on the log scale. For example, with points at 100 and 200 Hz
        // and f = 140, log(200/140) = 0.357 is not below log(140/100) = 0.336, so 100 Hz is used.
        const std::size_t nearest = k + 1 < m_points.size() && std::log(m_points[k + 1].base.frequencyHz / f) <
                                                                   std::log(f / m_points[k].base.frequencyHz)
                                        ? k + 1
                                        : k;
        for (int y = 0; y < size.height(); ++y) {
            const double angle = 90.0 * (y + 0.5) / size.height();
            const double spl = acoustics::OffAxisSpl(m_points[nearest], angle);
            // The loudest point maps to 1 and kRangeDb below it to 0. For example, 20 dB down
            // gives 0.5. A non-finite SPL takes the darkest colour.
            const double fraction = std::isfinite(spl) ? 1.0 - (m_top - spl) / kRangeDb : 0.0;
            m_image.setPixel(x, y, colourOf(fraction).rgb());
        }
    }
}

void PolarMap::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QRect area = mapArea();
    p.drawText(QRect(0, 2, width(), kTop - 4), Qt::AlignCenter,
               m_points.empty() && !m_emptyText.isEmpty() ? tr("SPL off the axis at 1 m — %1").arg(m_emptyText)
                                                         : tr("SPL off the axis at 1 m (piston)"));
    // In an area too small to draw in, only the title is shown.
    if (area.width() < 4 || area.height() < 4)
        return;
    p.setPen(palette().windowText().color());
    p.drawRect(area.adjusted(0, 0, -1, -1));
    if (m_points.empty())
        return;
    // The image is rendered again only when the area's size has changed or setPoints has cleared
    // it. setKept only repaints the edges over the cached image.
    if (m_image.size() != area.size())
        render(area.size());
    p.drawImage(area.topLeft(), m_image);
    // The −6 dB edges: the live one solid, the kept ones dashed as in the plots.
    p.save();
    p.setClipRect(area);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Kept edges cycle through these four dash styles, so a fifth would repeat the first.
    static const Qt::PenStyle styles[] = {Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
    for (qsizetype k = 0; k < m_kept.size(); ++k)
        drawEdge(p, m_kept[k].points, QPen(Qt::white, 1.5, styles[k % 4]));
    drawEdge(p, m_points, QPen(Qt::white, 1.5));
    p.restore();

    // Angle ticks down the left, decades of frequency along the bottom.
    for (int a = 0; a <= 90; a += 15) {
        const int y = area.top() + static_cast<int>(std::lround(area.height() * a / 90.0));
        p.drawLine(area.left() - 4, y, area.left(), y);
        p.drawText(QRect(0, y - 8, kLeft - 6, 16), Qt::AlignRight | Qt::AlignVCenter, text(a, 0) + QStringLiteral("°"));
    }
    const double from = m_points.front().base.frequencyHz, to = m_points.back().base.frequencyHz;
    // Ticks start at the first power of ten at or above the lowest frequency. For example, from 20
    // to 20000 Hz they read "100", "1 k" and "10 k".
    for (double decade = std::pow(10.0, std::ceil(std::log10(from))); decade <= to; decade *= 10.0) {
        const int x = area.left() + static_cast<int>(std::lround(area.width() * std::log(decade / from) / std::log(to / from)));
        p.drawLine(x, area.bottom(), x, area.bottom() + 4);
        p.drawText(QRect(x - 30, area.bottom() + 4, 60, 14), Qt::AlignCenter,
                   decade >= 1000.0 ? text(decade / 1000.0, 0) + QStringLiteral(" k") : text(decade, 0));
    }
    p.drawText(QRect(area.left(), area.bottom() + 14, area.width(), 14), Qt::AlignCenter, tr("Frequency (Hz)"));

    // The colour scale on the right, from the loudest down kRangeDb.
    const QRect bar(area.right() + 10, area.top(), 12, area.height());
    // The bar runs from the loudest colour at the top to kRangeDb below it at the bottom, labelled
    // with m_top and m_top − kRangeDb.
    for (int y = 0; y < bar.height(); ++y)
        p.fillRect(QRect(bar.left(), bar.top() + y, bar.width(), 1), colourOf(1.0 - (y + 0.5) / bar.height()));
    p.drawText(QRect(bar.right() + 2, bar.top() - 6, kRight, 14), Qt::AlignLeft, text(m_top, 0));
    p.drawText(QRect(bar.right() + 2, bar.bottom() - 8, kRight, 14), Qt::AlignLeft, text(m_top - kRangeDb, 0));
    p.drawText(QRect(bar.right() + 2, bar.center().y() - 7, kRight, 14), Qt::AlignLeft, QStringLiteral("dB"));
}

} // namespace flarenwood
