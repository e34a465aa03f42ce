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
// the throat cut and the panel's end marked. Axes in the unit in use.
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

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<PanelPlan> m_plan;
    UnitSystem m_units = UnitSystem::Metric;
    Curves m_curves;
};

} // namespace flarenwood
