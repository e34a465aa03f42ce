// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "acoustics/horn_output.h"

#include <QImage>
#include <QWidget>

#include <vector>

namespace flarenwood {

// The SPL at 1 m over frequency (across, logarithmic) and the angle off the
// axis (0 at the top to 90 at the bottom), in colour: the piston's spread
// of the on-axis curve. Painted, as Qt Charts has no map of this kind.
class PolarMap : public QWidget {
    Q_OBJECT

public:
    explicit PolarMap(QWidget* parent = nullptr);

    // The points (with a driver) and what to say instead when there are none.
    void setPoints(const std::vector<acoustics::OutputPoint>& points, const QString& emptyText = QString());

    // Curves kept for comparison: the edge of each one's −6 dB beam (half
    // its beamwidth off the axis), drawn dashed over the map; the live
    // curve's edge is drawn solid.
    struct KeptEdge {
        QString name;
        std::vector<acoustics::OutputPoint> points;
    };
    void setKept(const QList<KeptEdge>& kept);
    int keptCount() const { return static_cast<int>(m_kept.size()); }

    // The colour of an SPL dB below the loudest of the map (0 to 1 of the scale).
    static QColor colourOf(double fraction);
    // The range of the colours, dB below the loudest point.
    static constexpr double kRangeDb = 40.0;

    const QImage& image() const { return m_image; }     // the map as last painted

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect mapArea() const;
    void drawEdge(QPainter& painter, const std::vector<acoustics::OutputPoint>& points, const QPen& pen) const;
    void render(const QSize& size);

    std::vector<acoustics::OutputPoint> m_points;
    QString m_emptyText;
    QList<KeptEdge> m_kept;
    double m_top = 0.0;         // the loudest SPL of the map
    QImage m_image;
};

} // namespace flarenwood
