// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/plate.h"

#include "geometry/number_text.h"
#include "geometry/panel_bend.h"

#include <algorithm>
#include <cmath>

namespace flarenwood {

std::variant<PlateShape, PlateRefusal> PlanPlate(const PanelPlan& plan, PlatePart part, double marginCm)
{
    if (!(marginCm >= 0.0) || !std::isfinite(marginCm))
        return PlateRefusal{"the plate margin must be a length of 0 or more"};
    const bool flange = part == PlatePart::MouthFlange;
    // Only the tractrix's wall stands square at the mouth.
    if (flange && !(plan.mouthAngleDeg < 90.0) && !plan.shape.profile)
        return PlateRefusal{"the mouth flange needs a mouth angle below 90 degrees: at the full mouth the boards "
                            "lie in the flange's plane and have no footprint on it"};

    const double x = flange ? plan.startX : plan.endX;
    const auto p = ExactProfilePoint(plan.shape, x);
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
        s.endRadius = p->r;
        // The panels end where the throat radius is, or at the length when
        // that comes first: then the exit is smaller than the horn's end.
        if (plan.throatRadiusCm && !plan.endsAtThroat)
            s.exitStep = std::max(0.0, p->r - s.exitRadius);
    }
    if (!std::isfinite(s.halfSide))
        return PlateRefusal{"this plate cannot be worked out"};
    return s;
}

std::optional<std::string> PlateStepText(const PlateShape& plate, UnitSystem units)
{
    if (!(plate.exitStep > 0.0))
        return std::nullopt;
    // The exit as the radius was typed ("8 cm", "1 in"); the horn's end and
    // the step as every length of the plate is written.
    const std::string exit = FormatCompact(TypedFromCm(plate.exitRadius, units), units == UnitSystem::Inches ? 3 : 2)
                             + " " + UnitAbbreviation(units);
    return "the horn ends at r = " + FormatLength(plate.endRadius, units) + ", the exit hole (" + exit
           + ") is smaller: a step of " + FormatLength(plate.exitStep, units);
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
