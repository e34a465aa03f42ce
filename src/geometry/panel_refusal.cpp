// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/panel_refusal.h"

#include "geometry/number_text.h"
#include "geometry/panel.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace flarenwood {

namespace {

PanelRefusal::Reason reasonOf(PanelRefusal::Problem problem)
{
    using P = PanelRefusal::Problem;
    using R = PanelRefusal::Reason;
    switch (problem) {
    case P::SidesOutOfRange:
        return R::SidesOutOfRange;
    case P::NegativeThickness:
        return R::NegativeThickness;
    case P::NoProfile:
    case P::NoFrequency:
        return R::UnusableFrequency;
    case P::BoardTooThick:
        return R::BoardTooThick;
    case P::ThroatOutOfRange:
        return R::ThroatOutOfRange;
    case P::BeyondReach:
        return R::BeyondReach;
    case P::MouthAngleOutOfRange:
    case P::StartBeyondEnd:
    case P::NoStart:
        return R::MouthAngleOutOfRange;
    case P::BendRadiusNotPositive:
    case P::KerfWithoutSkin:
    case P::KerfWidthNotPositive:
    case P::KerfSkinNotPositive:
    case P::KerfsWithoutBendRadius:
    case P::BoardNotThickerThanSkin:
    case P::TooManyKerfs:
        return R::UnusableBoardBend;
    case P::ProfileRefused:
        return R::UnusableFrequency;
    }
    return R::UnusableFrequency;
}

} // namespace

PanelRefusal RefusePanel(PanelRefusal::Problem problem, double lengthCm, double angleDeg, std::uint32_t count)
{
    return PanelRefusal{reasonOf(problem), problem, lengthCm, angleDeg, count, {}};
}

PanelRefusalFigures FiguresOf(const PanelRefusal& refusal, UnitSystem units)
{
    // Two decimals as in the tables; no one types a length of a billion.
    const double v = refusal.lengthCm * LengthFactor(units);
    const std::string number = std::fabs(v) < 1e9 ? FormatFixed(v, 2) : FormatCompact(v, 2);
    const std::int64_t count = refusal.count;
    const std::string wrapped = count > INT32_MAX ? std::to_string(count - (std::int64_t{1} << 32)) : std::string();
    return {number + ' ' + UnitAbbreviation(units), FormatCompact(refusal.angleDeg, 6), std::to_string(count), wrapped};
}

std::string PanelRefusalText(const PanelRefusal& refusal, UnitSystem units)
{
    using P = PanelRefusal::Problem;
    const PanelRefusalFigures f = FiguresOf(refusal, units);
    switch (refusal.problem) {
    case P::SidesOutOfRange:
        return "a horn of flat panels needs " + std::to_string(kMinPanelSides) + " to "
               + std::to_string(kMaxPanelSides) + " sides, not " + f.count
               + (f.wrapped.empty() ? std::string() : " (" + f.wrapped + " wrapped around)");
    case P::NegativeThickness:
        return "the board thickness must be 0 or more";
    case P::NoProfile:
        return "this frequency gives no usable horn profile";
    case P::NoFrequency:
        return "no frequency was given";
    case P::BoardTooThick:
        return "the board thickness must be less than the mouth radius (" + f.length + ")";
    case P::ThroatOutOfRange:
        return "the throat radius must be more than 0 and less than the mouth radius (" + f.length + ")";
    case P::BeyondReach:
        return "a length of " + f.length + " is beyond the reach of the tractrix profile at this frequency";
    case P::MouthAngleOutOfRange:
        return "the mouth angle must be more than 0 and at most 90 degrees";
    case P::StartBeyondEnd:
        return "a mouth angle of " + f.angle + " degrees starts the panel at or beyond its end (x = " + f.length + ")";
    case P::NoStart:
        return "the mouth angle gives no start on the profile";
    case P::BendRadiusNotPositive:
        return "the board's smallest bend radius must be more than 0";
    case P::KerfWithoutSkin:
        return "kerfs need both the kerf width and the skin left under them";
    case P::KerfWidthNotPositive:
        return "the kerf width must be more than 0";
    case P::KerfSkinNotPositive:
        return "the skin left under a kerf must be more than 0";
    case P::KerfsWithoutBendRadius:
        return "kerfs need the board's smallest bend radius";
    case P::BoardNotThickerThanSkin:
        return "kerfs need a board thicker than the skin left under them (" + f.length + ")";
    case P::TooManyKerfs:
        return "the bend would take more than " + f.count + " kerfs: a wider kerf or a thicker skin takes fewer";
    case P::ProfileRefused:
        return refusal.text;
    }
    return "no panel";
}

} // namespace flarenwood
