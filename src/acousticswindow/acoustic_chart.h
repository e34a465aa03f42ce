// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChartView>
#include <QList>
#include <QPointF>

#include <optional>

class QAreaSeries;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QLogValueAxis;
class QValueAxis;

namespace flarenwood {

// One plot of the acoustics window: curves over a logarithmic frequency
// axis, perhaps a second quantity on a right-hand axis, and a grey band over
// the frequencies where the plane-wave model no longer holds. It tells where
// the pointer is, in Hz, so that the window can read the curves out there.
class AcousticChart : public QChartView {
    Q_OBJECT

public:
    struct Curve {
        QString name;
        QColor colour;
        bool rightAxis = false;
    };

    AcousticChart(const QString& title, const QString& leftTitle, const QList<Curve>& curves,
                  const QString& rightTitle = QString(), QWidget* parent = nullptr);

    // One list of points per curve (x in Hz); frequencies from `from` to `to`.
    // An empty list leaves its curve empty. band: where the grey starts.
    void setCurves(const QList<QList<QPointF>>& points, double from, double to, std::optional<double> band);
    // The left axis starts at 0 (a magnitude); the right one keeps a fixed
    // range (a phase).
    void setLeftFromZero(bool fromZero) { m_leftFromZero = fromZero; }
    void setRightRange(double lo, double hi, int ticks);

    // Curves kept for comparison: each with one list of points per curve
    // of the plot (an empty list: none), drawn dashed under its name. They
    // go into the axes' ranges at the next setCurves.
    struct Kept {
        QString name;
        QList<QList<QPointF>> points;
    };
    void setKept(const QList<Kept>& kept);
    const QList<QLineSeries*>& keptSeries() const { return m_keptSeries; }

    // Shown in place of the curves when there are none, such as "no driver".
    void setEmptyText(const QString& text);

    // The readout at the pointer: a vertical line at f and the text beside
    // it; no value hides them.
    void setMarker(std::optional<double> frequencyHz, const QString& text = QString());
    QString markerText() const;

    // The drawn curve; where points crowd, only each few pixels' extremes.
    QLineSeries* series(int i) const { return m_series.value(i); }
    QAreaSeries* band() const { return m_band; }
    QLogValueAxis* frequencyAxis() const { return m_xAxis; }

signals:
    void pointerAt(double frequencyHz);
    void pointerLeft();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QLineSeries*> m_series;
    QList<QLineSeries*> m_keptSeries;
    QList<int> m_keptCurve;                 // the plot's curve each kept series is a copy of
    QList<QList<QPointF>> m_keptPoints;
    QList<bool> m_onRight;
    QLogValueAxis* m_xAxis = nullptr;
    QValueAxis* m_leftAxis = nullptr;
    QValueAxis* m_rightAxis = nullptr;
    QAreaSeries* m_band = nullptr;
    QLineSeries* m_bandTop = nullptr;
    QLineSeries* m_bandBottom = nullptr;
    QGraphicsLineItem* m_markerLine = nullptr;
    QGraphicsRectItem* m_markerBack = nullptr;
    QGraphicsSimpleTextItem* m_markerText = nullptr;
    QString m_title;
    bool m_leftFromZero = false;
    bool m_rightFixed = false;
    // The curves as given, for drawing them again at another width.
    QList<QList<QPointF>> m_points;
    double m_from = 0.0;
    double m_to = 0.0;
    double m_thinnedFor = 0.0;
};

} // namespace flarenwood
