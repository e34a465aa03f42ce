// SPDX-License-Identifier: GPL-3.0-or-later
#include "build/formers.h"

#include "geometry/panel_bend.h"

#include <cmath>

namespace flarenwood::build {

// With a spacing, stations sit at from + i·step while they stay below the end. For example, 0 to
// 30 with a step of 10 gives 10 and 20. With a count, the panel is cut into count + 1 equal gaps,
// so a count of 3 over 0 to 40 gives 10, 20 and 30, and a count of 0 gives none.
std::variant<std::vector<double>, BuildRefusal> FormerStations(const PanelPlan& plan, const FormerChoice& choice)
{
    const double from = plan.startX;
    const double to = plan.endX;
    std::vector<double> xs;
    if (choice.spacingCm) {
        const double step = *choice.spacingCm;
        if (!(step > 0.0) || !std::isfinite(step))
            return BuildRefusal{"the former spacing must be a length above 0"};
        // Checked before the loop, so a tiny step is refused rather than filling a huge vector.
        if ((to - from) / step > kMaxFormers)
            return BuildRefusal{"the former spacing gives more than 200 formers on this panel"};
        // Multiplied, not added up, so the last station does not drift.
        for (std::uint32_t i = 1;; ++i) {
            const double x = from + i * step;
            if (!(x < to - 1e-9))
                break;
            xs.push_back(x);
        }
        return xs;
    }
    if (choice.count > kMaxFormers)
        return BuildRefusal{"at most 200 formers"};
    const double gap = (to - from) / (choice.count + 1);
    for (std::uint32_t i = 1; i <= choice.count; ++i)
        xs.push_back(from + i * gap);
    return xs;
}

// No former is given when the profile has no point at x or when the half side is not finite. The
// number field stays 0 here.
std::optional<FormerShape> FormerAt(const PanelPlan& plan, double x, double marginCm)
{
    const auto p = ExactProfilePoint(plan.shape.a, x);
    if (!p)
        return std::nullopt;
    FormerShape f;
    f.x = x;
    f.tilt = MiddleLineAngle(plan.shape, *p);
    f.innerApothem = plan.shape.k * p->r;
    f.outerApothem = f.innerApothem + plan.thicknessCm / std::cos(f.tilt);
    // Dividing the outer apothem by cos theta reaches the outer N-gon's corner, and the margin is
    // added beyond that corner.
    f.halfSide = f.outerApothem / std::cos(plan.shape.theta) + marginCm;
    if (!std::isfinite(f.halfSide))
        return std::nullopt;
    return f;
}

} // namespace flarenwood::build
