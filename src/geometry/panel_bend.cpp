// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/panel_bend.h"

#include "geometry/panel_profile.h"
#include "geometry/profile.h"

#include <cfloat>
#include <cmath>
#include <numbers>

namespace flarenwood {

namespace {

// The profile point whose sinh τ is u (= w / r), from the parametric form:
// cosh τ = sqrt(1 + u²), r = a / cosh τ, w = a·tanh τ, x = a(τ − tanh τ).
std::optional<ProfilePoint> pointFromSinh(double a, double u)
{
    if (!(u >= 0.0) || !std::isfinite(u))
        return std::nullopt;
    if (u == 0.0)
        return ProfilePoint{0.0, a, 0.0};
    const double c = std::hypot(1.0, u);
    const double tanhT = u / c;
    const ProfilePoint p{a * (std::asinh(u) - tanhT), a / c, a * tanhT};
    if (!(p.r >= DBL_MIN) || !std::isfinite(p.x))
        return std::nullopt;
    return p;
}

// ρ = ds/dΦ through u = sinh τ: (a/k)·u·((k² + u²)/(1 + u²))^(3/2). The
// bracket grows with u, and so does u, so ρ is strictly increasing.
double bendRadius(double a, double k, double u)
{
    const double ratio = (k * k + u * u) / (1.0 + u * u);
    return (a / k) * u * ratio * std::sqrt(ratio);
}

// The u in [lo, hi] where ρ = rho, for ρ(lo) < rho <= ρ(hi): bisection down
// to adjacent doubles, which a double's exponent range bounds.
double sinhAtBendRadius(double a, double k, double rho, double lo, double hi)
{
    for (int i = 0; i < 2200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (!(mid > lo && mid < hi))
            break;
        if (bendRadius(a, k, mid) < rho)
            lo = mid;
        else
            hi = mid;
    }
    return hi;
}

// The angles here come from the standard library's atan2 and tan, so they
// go to and from degrees with the full pi.
double radians(double deg) { return RadiansFullPi(deg); }

// Where the stretch ends, and how many kerfs it takes (0 without kerfs).
struct Stretch {
    ProfilePoint start;
    ProfilePoint limit;
    double turn = 0.0;
    double kerfCloses = 0.0;
    double kerfCount = 0.0;
};

// The middle line turns further with every step from the mouth on the
// profiles a horn is built from (r'' >= 0): the x where it has turned by phi.
std::optional<ProfilePoint> pointAtTurnOnProfile(const PanelShape& shape, double phi)
{
    const double length = shape.profile->length();
    const auto turn = [&](double x) {
        const auto p = ExactProfilePoint(shape, x);
        return p ? MiddleLineTurn(shape, *p) : 0.0;
    };
    if (!(phi >= turn(0.0)))
        return ExactProfilePoint(shape, 0.0);
    if (!(phi <= turn(length)))
        return std::nullopt;
    return ExactProfilePoint(shape, profile_panel::Bisect(turn, phi, 0.0, length, true));
}

// Off the tractrix ρ need not grow from the mouth (an exponential's middle
// line bends tightest some way in), so the stretch runs from the start to
// the last place, found among samples and then by bisection, where ρ is
// still below the board's smallest radius.
std::optional<double> lastTightX(const PanelPlan& plan, double rho)
{
    const auto bend = [&](double x) { return profile_panel::BendRadiusAt(plan.shape, x); };
    constexpr int kSamples = 512;
    const double step = (plan.endX - plan.startX) / kSamples;
    for (int i = kSamples; i >= 0; --i) {
        const double x = i == kSamples ? plan.endX : plan.startX + i * step;
        if (bend(x) < rho) {
            if (i == kSamples)
                return plan.endX;
            return profile_panel::Bisect(bend, rho, x, std::min(x + step, plan.endX), false) ;
        }
    }
    return std::nullopt;
}

std::optional<Stretch> stretchOf(const PanelPlan& plan)
{
    if (!plan.minBendCm)
        return std::nullopt;
    if (plan.shape.profile) {
        const auto start = ExactProfilePoint(plan.shape, plan.startX);
        const auto limitX = lastTightX(plan, *plan.minBendCm);
        const auto limit = limitX ? ExactProfilePoint(plan.shape, *limitX) : std::nullopt;
        if (!start || !limit)
            return std::nullopt;
        Stretch st{*start, *limit};
        if (plan.kerfWidthCm && plan.kerfSkinCm) {
            st.turn = MiddleLineTurn(plan.shape, st.limit) - MiddleLineTurn(plan.shape, st.start);
            st.kerfCloses = 2.0 * std::atan(*plan.kerfWidthCm / (2.0 * (plan.thicknessCm - *plan.kerfSkinCm)));
            st.kerfCount = std::ceil(st.turn / st.kerfCloses);
        }
        return st;
    }
    const double a = plan.shape.a;
    const double k = plan.shape.k;
    const auto start = ExactProfilePoint(a, plan.startX);
    const auto end = ExactProfilePoint(a, plan.endX);
    if (!start || !end)
        return std::nullopt;
    const double rho = *plan.minBendCm;
    const double uStart = start->w / start->r;
    const double uEnd = end->w / end->r;
    // ρ only grows from the start, so a board that takes the start's bend
    // takes the whole panel.
    if (!(bendRadius(a, k, uStart) < rho))
        return std::nullopt;
    Stretch st{*start, *end};
    if (bendRadius(a, k, uEnd) > rho) {
        const auto limit = pointFromSinh(a, sinhAtBendRadius(a, k, rho, uStart, uEnd));
        if (!limit)
            return std::nullopt;
        st.limit = *limit;
    }
    if (plan.kerfWidthCm && plan.kerfSkinCm) {
        const PanelShape& shape = plan.shape;
        st.turn = MiddleLineTurn(shape, st.limit) - MiddleLineTurn(shape, st.start);
        // A kerf of width W, cut to the depth T − S, closes when the faces
        // of the cut meet: the board has turned by 2·atan(W / 2(T − S)).
        st.kerfCloses = 2.0 * std::atan(*plan.kerfWidthCm / (2.0 * (plan.thicknessCm - *plan.kerfSkinCm)));
        st.kerfCount = std::ceil(st.turn / st.kerfCloses);
    }
    return st;
}

} // namespace

double MiddleLineAngle(const PanelShape& shape, const ProfilePoint& p)
{
    return std::atan2(shape.k * p.r, p.w);
}

double MiddleLineTurn(const PanelShape& shape, const ProfilePoint& p)
{
    return std::atan2(p.w, shape.k * p.r);
}

std::optional<ProfilePoint> ProfilePointAtTurn(const PanelShape& shape, double phi)
{
    if (!(phi >= 0.0))
        return std::nullopt;
    if (shape.profile)
        return pointAtTurnOnProfile(shape, phi);
    const double t = std::tan(phi);
    if (!(t >= 0.0))
        return std::nullopt;
    return pointFromSinh(shape.a, shape.k * t);
}

std::optional<ProfilePoint> ProfilePointAtBendRadius(const PanelShape& shape, double rho)
{
    if (!(rho > 0.0) || !std::isfinite(rho) || shape.profile)
        return std::nullopt;
    // ρ(u) >= a·k²·u, since the bracket is at least k² below 1: the root
    // lies below rho / (a·k²).
    const double hi = rho / (shape.a * shape.k * shape.k);
    if (!std::isfinite(hi))
        return std::nullopt;
    return pointFromSinh(shape.a, sinhAtBendRadius(shape.a, shape.k, rho, 0.0, hi));
}

std::optional<double> StationAtAngle(const PanelShape& shape, double psiDeg)
{
    if (!(psiDeg > 0.0) || !(psiDeg <= 90.0))
        return std::nullopt;
    if (psiDeg == 90.0)
        return 0.0;
    if (shape.profile) {
        // The mouth's own angle, where the wall is not square to the axis,
        // starts the panel at the mouth for any larger angle asked for.
        const auto p = pointAtTurnOnProfile(shape, radians(90.0 - psiDeg));
        if (!p)
            return std::nullopt;
        return p->x;
    }
    // tan ψ = k / sinh τ.
    const auto p = pointFromSinh(shape.a, shape.k / std::tan(radians(psiDeg)));
    if (!p)
        return std::nullopt;
    return p->x;
}

PanelBend BendOfPanel(const PanelPlan& plan)
{
    PanelBend out;
    const PanelShape& shape = plan.shape;
    const auto start = ExactProfilePoint(shape, plan.startX);
    const auto end = ExactProfilePoint(shape, plan.endX);
    if (!start || !end)
        return out;
    // Off the tractrix the wall stands at its own angle at the mouth too.
    out.startTilt = plan.startX > 0.0 || shape.profile ? MiddleLineAngle(shape, *start) : 0.0;
    out.endTilt = MiddleLineAngle(shape, *end);
    if (plan.kerfSkinCm)
        out.kerfDepth = plan.thicknessCm - *plan.kerfSkinCm;

    const auto stretch = stretchOf(plan);
    if (!stretch)
        return out;
    out.limitX = stretch->limit.x;
    out.limitS = PanelArcLength(shape, shape.k, stretch->limit) - plan.startS;
    out.stretchTurn = stretch->turn;
    out.kerfCloses = stretch->kerfCloses;
    if (!(stretch->kerfCount >= 1.0) || stretch->kerfCount > kMaxKerfs)
        return out;

    // Equal shares of the turn, each kerf in the middle of its share.
    const auto count = static_cast<std::uint32_t>(stretch->kerfCount);
    const double share = stretch->turn / stretch->kerfCount;
    const double phiStart = MiddleLineTurn(shape, stretch->start);
    const double endS = PanelArcLength(shape, shape.k, *end) - plan.startS;
    const double width = *plan.kerfWidthCm;
    out.kerfs.reserve(count);
    for (std::uint32_t j = 1; j <= count; ++j) {
        const auto p = ProfilePointAtTurn(shape, phiStart + (static_cast<double>(j) - 0.5) * share);
        if (!p)
            continue;
        PanelKerf kerf;
        kerf.n = j;
        kerf.station = PanelStationAt(shape, *p, plan.thicknessCm);
        kerf.station.s -= plan.startS;
        kerf.station.edge -= plan.startEdge;
        kerf.nearEnd = kerf.station.s < width || endS - kerf.station.s < width;
        out.kerfs.push_back(kerf);
    }
    return out;
}

std::optional<PanelRefusal> PlanPanelBoard(const PanelRequest& request, PanelPlan& plan)
{
    using Problem = PanelRefusal::Problem;
    const double angle = request.mouthAngleDeg;
    if (!(angle > 0.0) || !(angle <= 90.0))
        return RefusePanel(Problem::MouthAngleOutOfRange);
    const auto positive = [](const std::optional<double>& v) { return !v || (*v > 0.0 && std::isfinite(*v)); };
    if (!positive(request.minBendCm))
        return RefusePanel(Problem::BendRadiusNotPositive);
    if (request.kerfWidthCm.has_value() != request.kerfSkinCm.has_value())
        return RefusePanel(Problem::KerfWithoutSkin);
    if (!positive(request.kerfWidthCm))
        return RefusePanel(Problem::KerfWidthNotPositive);
    if (!positive(request.kerfSkinCm))
        return RefusePanel(Problem::KerfSkinNotPositive);
    if (request.kerfWidthCm && !request.minBendCm)
        return RefusePanel(Problem::KerfsWithoutBendRadius);
    if (request.kerfSkinCm && !(request.thicknessCm > *request.kerfSkinCm))
        return RefusePanel(Problem::BoardNotThickerThanSkin, *request.kerfSkinCm);

    const auto startX = StationAtAngle(plan.shape, angle);
    if (!startX || !(*startX < plan.endX))
        return RefusePanel(Problem::StartBeyondEnd, plan.endX, angle);
    const auto start = PanelStationAtX(plan.shape, *startX, 0.0);
    if (!start)
        return RefusePanel(Problem::NoStart);
    plan.startX = *startX;
    plan.startS = start->s;
    plan.startEdge = start->edge;
    plan.mouthAngleDeg = angle;
    plan.minBendCm = request.minBendCm;
    plan.kerfWidthCm = request.kerfWidthCm;
    plan.kerfSkinCm = request.kerfSkinCm;

    if (const auto stretch = stretchOf(plan); stretch && stretch->kerfCount > kMaxKerfs)
        return RefusePanel(Problem::TooManyKerfs, 0.0, 0.0, kMaxKerfs);
    return std::nullopt;
}

} // namespace flarenwood
