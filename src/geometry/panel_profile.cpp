// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/panel_profile.h"

#include "geometry/profile.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <variant>

namespace flarenwood::profile_panel {

namespace {

// w = r / m stands for the tractrix's sqrt(a² − r²): only w / r is used
// with it. A wall parallel to the axis (m = 0, a cylinder) has no finite
// w; a slope of 1e-200 stands for it, whose angle is 0 to the last bit.
constexpr double kFlattest = 1e-200;

} // namespace

std::optional<ProfilePoint> PointAt(const HornProfile& profile, double x)
{
    if (!std::isfinite(x) || x < 0.0 || x > profile.length())
        return std::nullopt;
    const ProfileValues v = profile.at(profile.length() - x);
    if (!(v.r >= DBL_MIN) || !std::isfinite(v.r))
        return std::nullopt;
    return ProfilePoint{x, v.r, v.r / std::max(v.dr, kFlattest)};
}

double ArcFromMouth(const PanelShape& shape, double kappa, double x)
{
    const double length = shape.profile->length();
    return shape.profile->arcLength(kappa, length - x, length);
}

double BendRadiusAt(const PanelShape& shape, double x)
{
    const ProfileValues v = shape.profile->at(shape.profile->length() - x);
    const double km = shape.k * v.dr;
    const double bend = std::fabs(shape.k * v.d2r);
    const double lift = std::hypot(1.0, km);
    return bend > 0.0 ? lift * lift * lift / bend : HUGE_VAL;
}

PanelStation StationAt(const PanelShape& shape, double x, double thickness)
{
    const ProfileValues v = shape.profile->at(shape.profile->length() - x);
    const double k = shape.k;
    const double tanT = std::tan(shape.theta);
    const double km = k * v.dr;
    PanelStation st;
    st.x = x;
    st.r = v.r;
    st.h = k * v.r;
    st.b = 2.0 * st.h * tanT;
    st.s = ArcFromMouth(shape, k, x);
    st.edge = ArcFromMouth(shape, shape.kR, x);
    // As on the tractrix, where w / r = 1 / m: the dihedral between panels
    // opens from flat where the wall stands square to the axis.
    st.bevel = std::atan2(std::sin(shape.theta), std::hypot(std::cos(shape.theta), km));
    st.bOut = st.b + (thickness / std::hypot(1.0, km)) * tanT * 2.0;
    st.rho = BendRadiusAt(shape, x);
    return st;
}

std::optional<PanelRefusal> PlanOnProfile(const PanelRequest& request, PanelPlan& plan)
{
    ProfileInputs in = *request.profile;
    in.frequencyHz = request.frequencyHz;
    in.lengthCm = request.lengthCm;
    if (in.kind != ProfileKind::File)
        in.throatRadiusCm = request.throatRadiusCm;
    auto made = MakeHornProfile(in);
    if (auto* why = std::get_if<std::string>(&made)) {
        PanelRefusal refusal = RefusePanel(PanelRefusal::Problem::ProfileRefused);
        refusal.text = *why;
        return refusal;
    }
    auto profile = std::make_shared<const HornProfile>(std::get<HornProfile>(std::move(made)));
    const auto shape = MakePanelShape(profile->mouthRadius(), request.sides);
    if (!shape)
        return RefusePanel(PanelRefusal::Problem::NoProfile);
    plan.shape = *shape;
    plan.shape.profile = profile;
    plan.lengthCm = profile->length();
    plan.endX = profile->length();
    // The throat radius belongs to the profile: the panels end at it.
    plan.throatRadiusCm.reset();
    plan.endsAtThroat = false;
    return std::nullopt;
}

OuterFaceMaximum WidestOuterFace(const PanelPlan& plan, double fromX, double toX)
{
    const auto bOut = [&](double x) { return StationAt(plan.shape, x, plan.thicknessCm).bOut; };
    OuterFaceMaximum best{fromX, bOut(fromX)};
    constexpr int kSamples = 256;
    const double step = (toX - fromX) / kSamples;
    int top = 0;
    for (int i = 1; i <= kSamples; ++i) {
        const double x = i == kSamples ? toX : fromX + i * step;
        if (const double v = bOut(x); v > best.bOut) {
            best = {x, v};
            top = i;
        }
    }
    double lo = fromX + std::max(top - 1, 0) * step;
    double hi = std::min(fromX + std::min(top + 1, kSamples) * step, toX);
    const double g = 0.5 * (std::sqrt(5.0) - 1.0);
    for (int i = 0; i < 100 && hi > lo; ++i) {
        const double m1 = hi - g * (hi - lo);
        const double m2 = lo + g * (hi - lo);
        const double v1 = bOut(m1);
        const double v2 = bOut(m2);
        if (v1 > best.bOut)
            best = {m1, v1};
        if (v2 > best.bOut)
            best = {m2, v2};
        (v1 < v2 ? lo : hi) = v1 < v2 ? m1 : m2;
    }
    return best;
}

} // namespace flarenwood::profile_panel
