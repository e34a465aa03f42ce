// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/panel_request.h"

#include "design/design.h"
#include "geometry/units.h"

#include <cstdio>

namespace flarenwood::cli {

namespace {

std::optional<double> cmOf(const std::optional<double>& typed, UnitSystem units)
{
    return typed ? std::optional<double>(CmFromTyped(*typed, units)) : std::nullopt;
}

} // namespace

PanelRequest PanelRequestOf(const Options& o)
{
    PanelRequest request = HornRequestOf(o);
    request.thicknessCm = CmFromTyped(o.thickness, o.units);
    request.mouthAngleDeg = o.mouthAngleDeg;
    request.minBendCm = cmOf(o.minBendRadius, o.units);
    request.kerfWidthCm = cmOf(o.kerfWidth, o.units);
    request.kerfSkinCm = cmOf(o.kerfSkin, o.units);
    return request;
}

PanelRequest HornRequestOf(const Options& o)
{
    PanelRequest request;
    request.frequencyHz = o.frequencyHz;
    request.lengthCm = LengthFromTyped(o.length, o.units).cm;
    request.sides = o.sides;
    request.throatRadiusCm = cmOf(o.throatRadius, o.units);
    if (o.profile.kind != ProfileKind::Tractrix)
        request.profile = ProfileInputsOf(o);
    return request;
}

double PlateMarginCm(const Options& o)
{
    return CmFromTyped(o.plateMargin.value_or(DefaultDesign(o.units).plateMargin), o.units);
}

int RefusePanelPlan(const PanelRefusal& refusal, UnitSystem units)
{
    using Reason = PanelRefusal::Reason;
    std::fprintf(stderr, "flarenwood-cli: %s\n", PanelRefusalText(refusal, units).c_str());
    const bool reach = (refusal.reason == Reason::BeyondReach || refusal.reason == Reason::UnusableFrequency)
                       && refusal.problem != PanelRefusal::Problem::ProfileRefused;
    return reach ? kBeyondReach : kBadInput;
}

TableInputs TypedInputsOf(const Options& o, const PanelPlan& plan)
{
    TableInputs in;
    in.frequencyHz = plan.frequencyHz;
    in.length = TypedLengthUsed(o.length, o.units);
    in.sides = o.sides;
    in.units = o.units;
    in.throatRadius = o.throatRadius;
    return in;
}

int WriteTableOut(std::string_view text)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::perror("flarenwood-cli: writing the table");
        return kWriteFailed;
    }
    return 0;
}

} // namespace flarenwood::cli
