// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/run_plan.h"

#include "geometry/number_text.h"
#include "geometry/profile.h"

#include <algorithm>
#include <cmath>

namespace flarenwood {

// PlanRun fills the request first, then asks LastRowOf only when the mouth radius is usable. A run
// that can go returns at once with reachableLastRow equal to lastRow; otherwise it falls through
// to work out which refusal applies.
RunPlan PlanRun(double frequencyHz, double typedLength, UnitSystem units, std::uint32_t sides)
{
    RunPlan plan;
    plan.frequencyHz = frequencyHz;
    const LengthInput length = LengthFromTyped(typedLength, units);
    plan.request = {MouthRadius(frequencyHz), length.cm, sides};
    plan.lengthRaised = length.raised;
    // An unusable radius never reaches the radius search: lastRow stays empty and the refusal path
    // below runs.
    if (IsUsableMouthRadius(plan.request.mouthRadius))
        plan.lastRow = LastRowOf(plan.request);
    if (plan.lastRow) {
        plan.reachableLastRow = *plan.lastRow;
        return plan;
    }
    const auto end = WorkingRangeEnd(plan.request.mouthRadius);
    // The reachable row is the smaller of the range's end and the floored length, cut to whole
    // centimetres. An end of 37.8 with a length of 50 gives 37, and no end at all gives 0.
    plan.reachableLastRow = static_cast<std::uint32_t>(std::min(end.value_or(0.0), length.cm));
    // Every run is at least kMinimumRunLength long; a profile that ends
    // before that cannot be helped by the length.
    plan.refusal = end && *end >= kMinimumRunLength ? RunRefusal::LengthBeyondRange : RunRefusal::Frequency;
    return plan;
}

std::string RefusalReason(const RunPlan& plan)
{
    switch (plan.refusal) {
    case RunRefusal::None:
        break;
    case RunRefusal::LengthBeyondRange:
        return "The length of " + FormatCompact(plan.request.lengthCm, 2)
               + " cm is beyond the working range of the tractrix profile at this frequency (about "
               + FormatCompact(plan.reachableLastRow, 0) + " cm).";
    case RunRefusal::Frequency:
        return "A frequency of " + FormatCompact(plan.frequencyHz, 2)
               + " Hz gives no tractrix profile that can be calculated, whatever the length.";
    }
    // Reached for None, which gives both texts empty.
    return {};
}

std::string RefusalAdvice(const RunPlan& plan)
{
    switch (plan.refusal) {
    case RunRefusal::None:
        break;
    case RunRefusal::LengthBeyondRange:
        return "Please enter a shorter length.";
    case RunRefusal::Frequency:
        return "Please enter a lower frequency.";
    }
    return {};
}

} // namespace flarenwood
