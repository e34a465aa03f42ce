// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/panel.h"

#include "geometry/panel_bend.h"
#include "geometry/panel_profile.h"
#include "geometry/profile.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace flarenwood {

std::optional<PanelShape> MakePanelShape(double mouthRadius, std::uint32_t sides)
{
    if (sides < 3 || !IsUsableMouthRadius(mouthRadius))
        return std::nullopt;
    PanelShape s;
    s.a = mouthRadius;
    s.sides = sides;
    s.theta = kPi / static_cast<double>(sides);
    // The N-gon of the circle's area has its apothem at r·sqrt(theta / tan theta).
    s.k = std::sqrt(s.theta / std::tan(s.theta));
    s.kR = s.k / std::cos(s.theta);
    return s;
}

std::optional<ProfilePoint> ExactProfilePoint(double a, double x)
{
    if (!IsUsableMouthRadius(a) || !std::isfinite(x) || x < 0.0)
        return std::nullopt;
    if (x == 0.0)
        return ProfilePoint{0.0, a, 0.0};

    // The tractrix as x = a(t − tanh t), r = a / cosh t. f(t) = a(t − tanh t) − x
    // is increasing and convex for t > 0, and t − tanh t > t − 1 puts the
    // root below x/a + 1. Newton's method started there walks down to the
    // root without ever overshooting it, so it stops exactly when a step no
    // longer goes down: rounding has then reached the root.
    double t = x / a + 1.0;
    for (int i = 0; i < 400; ++i) {
        const double th = std::tanh(t);
        const double f = a * (t - th) - x;
        const double slope = a * th * th;
        if (!(f > 0.0) || !(slope > 0.0))
            break;
        const double next = t - f / slope;
        if (!(next < t))
            break;
        t = next > 0.0 ? next : 0.5 * t;
    }
    const double r = a / std::cosh(t);
    if (!(r >= DBL_MIN))
        return std::nullopt;
    return ProfilePoint{x, r, a * std::tanh(t)};
}

std::optional<ProfilePoint> ExactProfilePoint(const PanelShape& shape, double x)
{
    if (shape.profile)
        return profile_panel::PointAt(*shape.profile, x);
    return ExactProfilePoint(shape.a, x);
}

std::optional<ProfilePoint> ProfilePointAtRadius(double a, double r)
{
    const auto x = TractrixX(a, r);
    if (!x || !(r >= DBL_MIN))
        return std::nullopt;
    return ProfilePoint{*x, r, std::sqrt((a - r) * (a + r))};
}

double PanelArcLength(double a, double kappa, const ProfilePoint& p)
{
    // L = a·ln(a/r) + a·ln((a + Q) / (a(1 + κ))) − (Q − aκ), Q = sqrt(a² + (κ² − 1)r²),
    // written so that nothing cancels near the mouth, where r → a and w → 0:
    // Q − aκ = −(κ² − 1)w² / (Q + aκ), and ln(a/r) = −½·ln(1 − (w/a)²).
    const double r = p.r;
    const double w = p.w;
    const double Q = std::sqrt(a * a + (kappa * kappa - 1.0) * r * r);
    const double qMinusAk = -(kappa * kappa - 1.0) * w * w / (Q + a * kappa);
    const double lnAOverR = r < 0.5 * a ? std::log(a / r) : -0.5 * std::log1p(-(w / a) * (w / a));
    return a * lnAOverR + a * std::log1p(qMinusAk / (a * (1.0 + kappa))) - qMinusAk;
}

double PanelArcLength(const PanelShape& shape, double kappa, const ProfilePoint& p)
{
    if (shape.profile)
        return profile_panel::ArcFromMouth(shape, kappa, p.x);
    return PanelArcLength(shape.a, kappa, p);
}

PanelStation PanelStationAt(const PanelShape& shape, const ProfilePoint& p, double thickness)
{
    if (shape.profile)
        return profile_panel::StationAt(shape, p.x, thickness);
    const double a = shape.a;
    const double r = p.r;
    const double w = p.w;
    const double k = shape.k;
    const double cosT = std::cos(shape.theta);
    const double tanT = std::tan(shape.theta);

    PanelStation st;
    st.x = p.x;
    st.r = r;
    st.h = k * r;
    st.b = 2.0 * st.h * tanT;
    st.s = PanelArcLength(a, k, p);
    st.edge = PanelArcLength(a, shape.kR, p);
    // The dihedral between neighbouring panels opens from flat at the mouth
    // (the wall there is square to the axis) towards the polygon's corner
    // angle down the throat; each edge takes half of what is missing.
    st.bevel = std::atan2(std::sin(shape.theta) * w, std::hypot(cosT * w, k * r));
    // q >= k·a > 0, so the slope of the middle line is always defined.
    const double q = std::sqrt(a * a - (1.0 - k * k) * r * r);
    // The board first meets w/q, which is exactly 0 at the mouth: there the
    // outer face is b for any board, never 0 times an overflowed product.
    st.bOut = st.b + (thickness * (w / q)) * tanT * 2.0;
    // w·q³ / (k·a²·r), grouped as ratios of lengths: the product of four
    // lengths leaves the doubles for mouth radii far from 1 (a³ underflows
    // at 1e-100 and overflows at 1e100), while each ratio stays near 1.
    st.rho = (w / r) * (q / a) * (q / a) * q / k;
    return st;
}

std::optional<PanelStation> PanelStationAtX(const PanelShape& shape, double x, double thickness)
{
    const auto p = ExactProfilePoint(shape, x);
    if (!p)
        return std::nullopt;
    return PanelStationAt(shape, *p, thickness);
}

std::optional<double> ThroatStation(double a, double throatRadius)
{
    if (!(throatRadius > 0.0) || !(throatRadius <= a))
        return std::nullopt;
    return TractrixX(a, throatRadius);
}

std::variant<PanelPlan, PanelRefusal> PlanPanel(const PanelRequest& request)
{
    using Problem = PanelRefusal::Problem;
    if (request.sides < kMinPanelSides || request.sides > kMaxPanelSides)
        return RefusePanel(Problem::SidesOutOfRange, 0.0, 0.0, request.sides);
    if (!(request.thicknessCm >= 0.0) || !std::isfinite(request.thicknessCm))
        return RefusePanel(Problem::NegativeThickness);

    PanelPlan plan;
    plan.frequencyHz = UsedFrequency(request.frequencyHz);
    if (request.profile && request.profile->kind != ProfileKind::Tractrix) {
        if (auto refusal = profile_panel::PlanOnProfile(request, plan))
            return *std::move(refusal);
        if (!(request.thicknessCm < plan.shape.a))
            return RefusePanel(Problem::BoardTooThick, plan.shape.a);
        plan.thicknessCm = request.thicknessCm;
        const auto end = PanelStationAtX(plan.shape, plan.endX, plan.thicknessCm);
        if (!end || !std::isfinite(end->s) || !std::isfinite(end->edge) || !std::isfinite(end->bOut) || !(end->b > 0.0))
            return RefusePanel(Problem::BeyondReach, plan.endX);
        if (auto refusal = PlanPanelBoard(request, plan))
            return *std::move(refusal);
        return plan;
    }
    const double a = MouthRadius(request.frequencyHz);
    const auto shape = MakePanelShape(a, request.sides);
    if (!shape)
        return RefusePanel(Problem::NoProfile);
    plan.shape = *shape;
    // A board as thick as the mouth is wide makes no horn wall; its outer
    // face and bevel would be figures hundreds of digits long.
    if (!(request.thicknessCm < a))
        return RefusePanel(Problem::BoardTooThick, a);
    plan.lengthCm = UsedLengthCm(request.lengthCm);
    plan.thicknessCm = request.thicknessCm;
    plan.endX = plan.lengthCm;

    if (request.throatRadiusCm) {
        const double rt = *request.throatRadiusCm;
        const auto throatX = rt < a ? ThroatStation(a, rt) : std::nullopt;
        if (!throatX || !(*throatX > 0.0))
            return RefusePanel(Problem::ThroatOutOfRange, a);
        plan.throatRadiusCm = rt;
        if (*throatX < plan.endX) {
            plan.endX = *throatX;
            plan.endsAtThroat = true;
        }
    }

    const auto end = PanelStationAtX(plan.shape, plan.endX, plan.thicknessCm);
    const bool finite = end && std::isfinite(end->s) && std::isfinite(end->edge) && std::isfinite(end->rho) &&
                        std::isfinite(end->bOut) && end->b > 0.0;
    if (!finite)
        return RefusePanel(Problem::BeyondReach, plan.endX);
    if (auto refusal = PlanPanelBoard(request, plan))
        return *std::move(refusal);
    return plan;
}

OuterFaceMaximum WidestOuterFace(const PanelPlan& plan)
{
    // The panel as cut: from its start (the mouth, or where a mouth angle
    // starts it) to its end.
    return WidestOuterFaceBetween(plan, plan.startX, plan.endX);
}

OuterFaceMaximum WidestOuterFaceBetween(const PanelPlan& plan, double fromX, double toX)
{
    if (plan.shape.profile)
        return profile_panel::WidestOuterFace(plan, fromX, toX);
    const PanelShape& shape = plan.shape;
    const double t = plan.thicknessCm;
    const auto start = ExactProfilePoint(shape.a, fromX);
    const auto end = ExactProfilePoint(shape.a, toX);
    if (!start || !end)
        return {};
    OuterFaceMaximum best{fromX, PanelStationAt(shape, *start, t).bOut};
    const auto consider = [&](const ProfilePoint& p) {
        const double bOut = PanelStationAt(shape, p, t).bOut;
        if (bOut > best.bOut)
            best = {p.x, bOut};
    };
    consider(*end);
    if (!(t > 0.0))
        return best;    // no board: the outer face is the panel, widest at the mouth

    // With r = a·cos φ and w = a·sin φ the outer face is
    //     bOut = 2·tan θ·(k·a·cos φ + t·sin φ / √D),   D = sin²φ + k²·cos²φ,
    // and its slope over φ is 2·tan θ·k·cos φ·(t·k / D^(3/2) − a·tan φ).
    // That is 0 only where tan φ · D^(3/2) = t·k / a, whose left side grows
    // strictly from 0 over (0, π/2): bOut rises from the mouth to that one
    // place and falls beyond it. Halving an interval of φ finds it to the
    // last bit without sampling anything, however close to the mouth it
    // lies (a few thousandths of a cm on a midrange horn).
    const double a = shape.a;
    const double k = shape.k;
    const double target = t * k / a;
    const auto rise = [&](double phi) {
        const double sn = std::sin(phi);
        const double cs = std::cos(phi);
        const double d = sn * sn + k * k * cs * cs;
        return std::tan(phi) * d * std::sqrt(d);
    };
    const double phiStart = std::atan2(start->w, start->r);
    const double phiEnd = std::atan2(end->w, end->r);
    if (!(rise(phiEnd) > target))
        return best;    // still rising at the panel's end, which was taken
    if (!(rise(phiStart) < target))
        return best;    // already falling at the start, which was taken
    double lo = phiStart;
    double hi = phiEnd;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (!(mid > lo) || !(mid < hi))
            break;
        (rise(mid) < target ? lo : hi) = mid;
    }
    const double phi = 0.5 * (lo + hi);
    const double r = a * std::cos(phi);
    const double x = TractrixX(a, r).value_or(0.0);
    consider(ProfilePoint{std::clamp(x, fromX, toX), r, a * std::sin(phi)});
    return best;
}

double PanelMiddleX(const PanelPlan& plan)
{
    return 0.5 * (plan.startX + plan.endX);
}

std::vector<PanelStation> PanelStationsAt(const PanelPlan& plan, const std::vector<double>& xs)
{
    std::vector<PanelStation> out;
    out.reserve(xs.size());
    for (double x : xs) {
        const double clamped = x < plan.startX ? plan.startX : (x > plan.endX ? plan.endX : x);
        if (auto st = PanelStationAtX(plan.shape, clamped, plan.thicknessCm)) {
            st->s -= plan.startS;
            st->edge -= plan.startEdge;
            out.push_back(*st);
        }
    }
    return out;
}

std::vector<PanelStation> PanelStations(const PanelPlan& plan)
{
    std::vector<double> xs;
    const double whole = std::floor(plan.endX);
    xs.reserve(static_cast<std::size_t>(whole - std::floor(plan.startX)) + 2);
    xs.push_back(plan.startX);
    for (double x = std::floor(plan.startX) + 1.0; x <= whole; x += 1.0)
        xs.push_back(x);
    if (plan.endX > whole)
        xs.push_back(plan.endX);
    return PanelStationsAt(plan, xs);
}

} // namespace flarenwood
