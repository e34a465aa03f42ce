// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/design.h"

#include "design/design_fields.h"
#include "geometry/number_text.h"
#include "geometry/paper_names.h"
#include "geometry/profile_csv.h"

#include <cmath>

namespace flarenwood {

Design DefaultDesign(UnitSystem units)
{
    Design d;
    d.units = units;
    d.plateMargin = units == UnitSystem::Inches ? 1.2 : 3.0;
    return d;
}

ProfileInputs ProfileInputsOf(const Design& d)
{
    ProfileInputs in;
    in.kind = d.profile.kind;
    in.frequencyHz = d.frequencyHz;
    in.lengthCm = LengthFromTyped(d.length, d.units).cm;
    if (d.throatRadius)
        in.throatRadiusCm = CmFromTyped(*d.throatRadius, d.units);
    in.hypexT = d.profile.hypexT;
    if (d.profile.mouthRadius)
        in.mouthRadiusCm = CmFromTyped(*d.profile.mouthRadius, d.units);
    in.coverageDeg = d.profile.coverageDeg;
    in.filePoints.reserve(d.profile.points.size());
    for (const ProfileFilePoint& p : d.profile.points)
        in.filePoints.push_back({CmFromTyped(p.x, d.units), CmFromTyped(p.r, d.units)});
    return in;
}

bool IsDesignPaperName(std::string_view name)
{
    for (std::string_view known : kPaperNames)
        if (name == known)
            return true;
    return false;
}

std::optional<DesignProblem> CheckDesignProfile(const DesignProfile& p)
{
    switch (p.kind) {
    case ProfileKind::Hypex:
        if (!(p.hypexT >= 0.0) || !std::isfinite(p.hypexT))
            return DesignProblem{"profile.T", "expected a number of 0 or more, got " + FormatShortest(p.hypexT)};
        break;
    case ProfileKind::Conical:
        if (p.mouthRadius && (!(*p.mouthRadius > 0.0) || !std::isfinite(*p.mouthRadius)))
            return DesignProblem{"profile.mouthRadius", "expected a number above 0 or null, got "
                                                            + FormatShortest(*p.mouthRadius)};
        break;
    case ProfileKind::Waveguide:
        if (!(p.coverageDeg > 0.0) || !(p.coverageDeg < 90.0))
            return DesignProblem{"profile.coverageAngle",
                                 "expected degrees above 0 and below 90, got " + FormatShortest(p.coverageDeg)};
        break;
    case ProfileKind::File: {
        const auto& pts = p.points;
        if (pts.size() < kMinProfilePoints || pts.size() > kMaxProfilePoints)
            return DesignProblem{"profile.points", "expected " + std::to_string(kMinProfilePoints) + " to "
                                                       + std::to_string(kMaxProfilePoints) + " points, got "
                                                       + std::to_string(pts.size())};
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const std::string where = "point " + std::to_string(i + 1) + ": ";
            if (!std::isfinite(pts[i].x) || !(pts[i].r > 0.0) || !std::isfinite(pts[i].r))
                return DesignProblem{"profile.points", where + "expected a finite x and an r above 0"};
            if (i > 0 && !(pts[i].x > pts[i - 1].x))
                return DesignProblem{"profile.points", where + "x must rise from point to point"};
        }
        break;
    }
    case ProfileKind::Tractrix:
    case ProfileKind::Exponential:
        break;
    }
    return std::nullopt;
}

std::optional<DesignProblem> CheckDesign(const Design& d)
{
    // Every number within its field's range, in the order of the file; a
    // field that is none (an optional one, or the driver's without one)
    // holds nothing to check.
    for (const FieldInfo& f : DesignFields()) {
        if (f.isName) {
            Design probe = d;
            if (!SetFieldName(probe, f.id, FieldName(d, f.id)))
                return DesignProblem{std::string(f.key), "expected " + FieldNameChoices(f.id)};
            continue;
        }
        if (const auto v = FieldNumber(d, f.id))
            if (auto what = FieldProblem(f, *v))
                return DesignProblem{std::string(f.key), *what};
    }
    if (auto problem = CheckDesignProfile(d.profile))
        return problem;
    if (d.zones.mediumEnd < d.zones.highEnd) {
        const std::string medium(FieldOf(FieldId::ZoneMedium).key);
        const std::string high(FieldOf(FieldId::ZoneHigh).key);
        return DesignProblem{medium, "must not end before " + high + " (" + FormatShortest(d.zones.highEnd) + "), got "
                                         + FormatShortest(d.zones.mediumEnd)};
    }
    return std::nullopt;
}

} // namespace flarenwood
