// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/plate.h"

#include "geometry/panel_bend.h"

#include <algorithm>
#include <cmath>

namespace flarenwood {

std::variant<PlateShape, PlateRefusal> PlanPlate(const PanelPlan& plan, PlatePart part, double marginCm)
{
    if (!(marginCm >= 0.0) || !std::isfinite(marginCm))
        return PlateRefusal{"the plate margin must be a length of 0 or more"};
    const bool flange = part == PlatePart::MouthFlange;
    if (flange && !(plan.mouthAngleDeg < 90.0))
        return PlateRefusal{"the mouth flange needs a mouth angle below 90 degrees: at the full mouth the boards "
                            "lie in the flange's plane and have no footprint on it"};

    const double x = flange ? plan.startX : plan.endX;
    const auto p = ExactProfilePoint(plan.shape.a, x);
    if (!p)
        return PlateRefusal{"this plate cannot be worked out"};
    PlateShape s;
    s.part = part;
    s.sides = plan.shape.sides;
    s.x = x;
    s.tilt = MiddleLineAngle(plan.shape, *p);
    const double cosTheta = std::cos(plan.shape.theta);
    s.innerApothem = plan.shape.k * p->r;
    s.outerApothem = s.innerApothem + plan.thicknessCm / std::cos(s.tilt);
    s.innerCorner = s.innerApothem / cosTheta;
    s.outerCorner = s.outerApothem / cosTheta;
    s.margin = marginCm;
    s.halfSide = s.outerCorner + marginCm;
    if (!flange) {
        s.exitRadius = plan.throatRadiusCm ? *plan.throatRadiusCm : p->r;
        s.exitCrossing = std::max(0.0, s.exitRadius - s.innerApothem);
    }
    if (!std::isfinite(s.halfSide))
        return PlateRefusal{"this plate cannot be worked out"};
    return s;
}

const char* PlatePartName(PlatePart part)
{
    return part == PlatePart::MouthFlange ? "mouth-flange" : "throat-plate";
}

std::optional<PlatePart> PlatePartFromName(std::string_view name)
{
    if (name == "throat-plate")
        return PlatePart::ThroatPlate;
    if (name == "mouth-flange")
        return PlatePart::MouthFlange;
    return std::nullopt;
}

} // namespace flarenwood
