// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/design.h"

#include "design/design_fields.h"
#include "geometry/number_text.h"
#include "geometry/paper_names.h"

namespace flarenwood {

Design DefaultDesign(UnitSystem units)
{
    Design d;
    d.units = units;
    d.plateMargin = units == UnitSystem::Inches ? 1.2 : 3.0;
    return d;
}

bool IsDesignPaperName(std::string_view name)
{
    for (std::string_view known : kPaperNames)
        if (name == known)
            return true;
    return false;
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
    if (d.zones.mediumEnd < d.zones.highEnd) {
        const std::string medium(FieldOf(FieldId::ZoneMedium).key);
        const std::string high(FieldOf(FieldId::ZoneHigh).key);
        return DesignProblem{medium, "must not end before " + high + " (" + FormatShortest(d.zones.highEnd) + "), got "
                                         + FormatShortest(d.zones.mediumEnd)};
    }
    return std::nullopt;
}

} // namespace flarenwood
