// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/horn_profile.h"
#include "geometry/panel.h"
#include "geometry/units.h"

#include <QPointF>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace flarenwood {

// The horn seen from the side: x from the mouth against the round horn's r,
// the polygon's apothem h (the panel's middle line) and its corner radius R
// (the panel's edge), both walls, drawn to one scale across and down, with
// the throat cut and the panel's end marked. Axes in the unit in use. A horn
// so long that one scale would leave a thin strip is drawn stretched across
// and says so. Profiles kept for comparison are drawn over it, each its
// round radius r in a colour of its own, and widen the plot to hold them.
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

    // Another horn's round radius along x from its mouth (cm), under a name.
    struct ComparedProfile {
        QString name;
        std::vector<QPointF> r;
    };
    static constexpr int kMostCompared = 4;
    // Up to four, drawn in the order given; the rest are left out.
    void setComparedProfiles(std::vector<ComparedProfile> profiles);
    const std::vector<ComparedProfile>& comparedProfiles() const { return m_compared; }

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
    // The half-height and the length the plot must hold, in cm: the
    // panel's edge at the mouth, and the compared profiles.
    double topCm() const;
    double plotEndCm() const;

    std::optional<PanelPlan> m_plan;
    UnitSystem m_units = UnitSystem::Metric;
    Curves m_curves;
    double m_xEnd = 0.0;
    std::vector<ComparedProfile> m_compared;
};

// The round radius of a profile along x from its mouth, at even steps and
// closer ones near the mouth, where a tractrix turns square to the axis:
// what the side view draws for a compared horn. Empty when the inputs make
// no profile.
std::vector<QPointF> ProfileRadiiAlongX(const ProfileInputs& inputs);

} // namespace flarenwood
