// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/panel.h"
#include "geometry/units.h"

#include <QPointF>
#include <QWidget>

#include <optional>
#include <vector>

namespace flarenwood {

// The horn seen from the side: x from the mouth against the round horn's r,
// the polygon's apothem h (the panel's middle line) and its corner radius R
// (the panel's edge), both walls, drawn to one scale across and down, with
// the throat cut and the panel's end marked. Axes in the unit in use. A horn
// so long that one scale would leave a thin strip is drawn stretched across
// and says so.
class HornSideView : public QWidget {
    Q_OBJECT

public:
    explicit HornSideView(QWidget* parent = nullptr);

    void setPlan(const PanelPlan& plan, UnitSystem units);
    void clearPlan(UnitSystem units);

    // The curves as drawn, in cm (x, value): for tests and for painting.
    struct Curves {
        std::vector<QPointF> r, h, R;
    };
    const Curves& curves() const { return m_curves; }

    // Where everything goes at the widget's present size.
    struct Layout {
        QRectF plot;             // the plot area, px
        double xEnd = 0.0;       // cm, the x the plot runs to
        double pxPerCmX = 0.0;
        double pxPerCmY = 0.0;
        bool stretched = false;  // one way drawn larger than the other
        QString xTitle;          // the x axis' title, with the stretch when there is one
        struct Label {
            QRectF box;
            QString text;
        };
        std::vector<Label> ticks; // the axes' numbers
    };
    // Empty plot when there is nothing to draw or no room.
    Layout layOut() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<PanelPlan> m_plan;
    UnitSystem m_units = UnitSystem::Metric;
    Curves m_curves;
    double m_xEnd = 0.0;
};

} // namespace flarenwood
