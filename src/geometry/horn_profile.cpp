// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/horn_profile.h"

#include "geometry/number_text.h"
#include "geometry/panel.h"
#include "geometry/profile.h"
#include "geometry/units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <utility>

namespace flarenwood {

namespace {

constexpr std::array<const char*, 6> kNames{"tractrix", "exponential", "hypex", "conical", "waveguide", "file"};

// Gauss-Kronrod 7-15 on [-1, 1]: the Kronrod nodes from the outside in,
// the centre last; the Gauss rule uses every second one.
constexpr std::array<double, 8> kKronrodNodes{
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851, 0.864864423359769072789712788640926,
    0.741531185599394439863864773280788, 0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.0};
constexpr std::array<double, 8> kKronrodWeights{
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204, 0.104790010322250183839876322541518,
    0.140653259715525918745189590510238, 0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
constexpr std::array<double, 4> kGaussWeights{0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
                                              0.381830050505118944950369775488975, 0.417959183673469387755102040816327};

// ∫ f over [lo, hi], halving until the two rules agree within tol. The
// depth bound keeps a kink in f from halving for ever; the integrands here
// are at least 1, so tol = 1e-10·(hi − lo) holds the result to 1e-10 of
// itself, whatever the Kronrod rule's own error (far smaller than the
// difference) is.
template <class F>
double gaussKronrod(const F& f, double lo, double hi, double tol, int depth)
{
    const double mid = 0.5 * (lo + hi);
    const double half = 0.5 * (hi - lo);
    double kronrod = kKronrodWeights[7] * f(mid);
    double gauss = kGaussWeights[3] * f(mid);
    for (std::size_t i = 0; i < 7; ++i) {
        const double pair = f(mid - half * kKronrodNodes[i]) + f(mid + half * kKronrodNodes[i]);
        kronrod += kKronrodWeights[i] * pair;
        if (i % 2 == 1)
            gauss += kGaussWeights[i / 2] * pair;
    }
    kronrod *= half;
    gauss *= half;
    if (depth >= 40 || !(std::fabs(kronrod - gauss) > tol))
        return kronrod;
    return gaussKronrod(f, lo, mid, 0.5 * tol, depth + 1) + gaussKronrod(f, mid, hi, 0.5 * tol, depth + 1);
}

constexpr double kRelativeTolerance = 1e-10;

// x0 · (√(1 + y²) − asinh(1/y)) is ∫ √(1 + y²)/y · x0 dy: the arc of the
// exponential (u, κ·r) with y = κ·r/x0, since du = x0·dy/y.
double exponentialArcPrimitive(double y)
{
    return std::hypot(1.0, y) - std::asinh(1.0 / y);
}

std::string lengthText(double cm, UnitSystem units = UnitSystem::Metric)
{
    return FormatCompact(TypedFromCm(cm, units), 2) + " " + UnitAbbreviation(units);
}

} // namespace

const char* ProfileKindName(ProfileKind kind)
{
    return kNames[static_cast<std::size_t>(kind)];
}

std::optional<ProfileKind> ProfileKindFromName(std::string_view name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i])
            return static_cast<ProfileKind>(i);
    return std::nullopt;
}

double HornProfile::radius(double u) const
{
    return at(u).r;
}

ProfileValues HornProfile::at(double u) const
{
    u = std::clamp(u, 0.0, m_length);
    ProfileValues v;
    switch (m_kind) {
    case ProfileKind::Tractrix: {
        // Through the tractrix's own point at x = L − u: dr/du = r/w and
        // d²r/du² = a²·r/w⁴, infinite at the mouth where the wall stands square.
        const auto p = ExactProfilePoint(m_a, m_length - u);
        if (!p)
            return v;
        v.r = p->r;
        v.dr = p->r / p->w;
        const double w2 = p->w * p->w;
        v.d2r = (m_a / p->w) * (m_a / p->w) * p->r / w2;
        return v;
    }
    case ProfileKind::Exponential:
        v.r = m_throat * std::exp(u / m_x0);
        v.dr = v.r / m_x0;
        v.d2r = v.dr / m_x0;
        return v;
    case ProfileKind::Hypex: {
        const double q = u / m_x0;
        v.r = m_throat * (std::cosh(q) + m_t * std::sinh(q));
        v.dr = m_throat * (std::sinh(q) + m_t * std::cosh(q)) / m_x0;
        v.d2r = v.r / m_x0 / m_x0;
        return v;
    }
    case ProfileKind::Conical:
        v.r = m_throat + u * m_slope;
        v.dr = m_slope;
        return v;
    case ProfileKind::Waveguide: {
        const double ut = u * m_tan;
        v.r = std::hypot(m_throat, ut);
        v.dr = ut * m_tan / v.r;
        // tan²θ·r_t² / r³, grouped so that no length is raised past a square.
        v.d2r = (m_tan * m_throat / v.r) * (m_tan * m_throat / v.r) / v.r;
        return v;
    }
    case ProfileKind::File: {
        const std::size_t i = piece(u);
        const double h = m_u[i + 1] - m_u[i];
        const double A = (m_u[i + 1] - u) / h;
        const double B = 1.0 - A;
        v.r = A * m_r[i] + B * m_r[i + 1] + ((A * A * A - A) * m_m[i] + (B * B * B - B) * m_m[i + 1]) * h * h / 6.0;
        v.dr = pieceSlope(i, u);
        v.d2r = A * m_m[i] + B * m_m[i + 1];
        return v;
    }
    }
    return v;
}

double HornProfile::quadrature(double kappa, double u0, double u1) const
{
    const auto f = [&](double u) { return std::hypot(1.0, kappa * at(u).dr); };
    return gaussKronrod(f, u0, u1, kRelativeTolerance * (u1 - u0), 0);
}

std::size_t HornProfile::piece(double u) const
{
    const auto it = std::upper_bound(m_u.begin(), m_u.end(), u);
    return std::min<std::size_t>(it == m_u.begin() ? 0 : (it - m_u.begin()) - 1, m_u.size() - 2);
}

double HornProfile::pieceSlope(std::size_t i, double u) const
{
    const double h = m_u[i + 1] - m_u[i];
    const double A = (m_u[i + 1] - u) / h;
    const double B = 1.0 - A;
    return (m_r[i + 1] - m_r[i]) / h - (3.0 * A * A - 1.0) / 6.0 * h * m_m[i] + (3.0 * B * B - 1.0) / 6.0 * h * m_m[i + 1];
}

double HornProfile::pieceArc(double kappa, std::size_t i, double u0, double u1) const
{
    // r' of piece i alone: the quadrature's points need no search for
    // their piece, which on a long file is most of the work.
    const auto f = [&](double u) {
        const double dr = pieceSlope(i, u);
        // A plain root, not hypot: hypot's care against overflow costs a
        // third of a long file's table, and a slope squared overflows only
        // past 1e154.
        const double t = kappa * dr;
        return std::sqrt(1.0 + t * t);
    };
    return gaussKronrod(f, u0, u1, kRelativeTolerance * (u1 - u0), 0);
}

struct HornProfile::ArcTables {
    std::mutex mutex;
    std::vector<std::pair<double, std::shared_ptr<const std::vector<double>>>> tables;
};

std::shared_ptr<const std::vector<double>> HornProfile::knotArcs(double kappa) const
{
    const std::lock_guard lock(m_arcs->mutex);
    for (const auto& [k, table] : m_arcs->tables)
        if (k == kappa)
            return table;
    // Piece by piece: within a piece the integrand is smooth, across a knot
    // only its third derivative jumps, which would hold the quadrature back.
    std::vector<double> table(m_u.size(), 0.0);
    for (std::size_t i = 1; i < m_u.size(); ++i)
        table[i] = table[i - 1] + pieceArc(kappa, i - 1, m_u[i - 1], m_u[i]);
    // Few κ are ever asked of one profile; the oldest go past a handful,
    // so that a caller sweeping κ cannot grow the cache without bound. A
    // caller still using one keeps it alive by its own pointer.
    if (m_arcs->tables.size() >= 8)
        m_arcs->tables.erase(m_arcs->tables.begin());
    auto shared = std::make_shared<const std::vector<double>>(std::move(table));
    m_arcs->tables.emplace_back(kappa, shared);
    return shared;
}

double HornProfile::splineArc(double kappa, double u0, double u1) const
{
    // From the throat to u: the knots' table, then the piece u lies in.
    const auto arcs = knotArcs(kappa);
    const std::vector<double>& table = *arcs;
    const auto fromThroat = [&](double u) {
        const std::size_t i = piece(u);
        return table[i] + (u > m_u[i] ? pieceArc(kappa, i, m_u[i], u) : 0.0);
    };
    return fromThroat(u1) - fromThroat(u0);
}

double HornProfile::arcLength(double kappa, double u0, double u1) const
{
    u0 = std::clamp(u0, 0.0, m_length);
    u1 = std::clamp(u1, 0.0, m_length);
    if (u1 < u0)
        std::swap(u0, u1);
    if (!(u1 > u0))
        return 0.0;
    switch (m_kind) {
    case ProfileKind::Tractrix: {
        // The tractrix's closed form counts from its mouth, x = L − u.
        const auto p0 = ExactProfilePoint(m_a, m_length - u0);
        const auto p1 = ExactProfilePoint(m_a, m_length - u1);
        if (!p0 || !p1)
            return 0.0;
        return PanelArcLength(m_a, kappa, *p0) - PanelArcLength(m_a, kappa, *p1);
    }
    case ProfileKind::Exponential: {
        const double y0 = kappa * radius(u0) / m_x0;
        const double y1 = kappa * radius(u1) / m_x0;
        return m_x0 * (exponentialArcPrimitive(y1) - exponentialArcPrimitive(y0));
    }
    case ProfileKind::Conical:
        return (u1 - u0) * std::hypot(1.0, kappa * m_slope);
    case ProfileKind::File:
        return splineArc(kappa, u0, u1);
    case ProfileKind::Hypex:
    case ProfileKind::Waveguide:
        break;
    }
    return quadrature(kappa, u0, u1);
}

std::variant<HornProfile, std::string> MakeHornProfile(const ProfileInputs& in)
{
    HornProfile p;
    p.m_kind = in.kind;
    p.m_length = UsedLengthCm(in.lengthCm);
    p.m_x0 = kSpeedOfSoundCm / (2.0 * kPi * UsedFrequency(in.frequencyHz));
    const std::string name = ProfileKindName(in.kind);

    if (in.kind == ProfileKind::Tractrix) {
        p.m_a = MouthRadius(in.frequencyHz);
        if (!ExactProfilePoint(p.m_a, p.m_length))
            return "the tractrix does not reach " + lengthText(p.m_length) + " for this cut-off";
        return p;
    }
    if (in.kind == ProfileKind::File) {
        const auto& pts = in.filePoints;
        if (pts.size() < 4)
            return std::string("a file profile needs at least 4 points");
        // Knots from the throat (the last x) to the mouth (the first).
        const double xMouth = pts.front().x;
        const double xThroat = pts.back().x;
        for (auto it = pts.rbegin(); it != pts.rend(); ++it) {
            p.m_u.push_back(xThroat - it->x);
            p.m_r.push_back(it->r);
        }
        p.m_length = xThroat - xMouth;
        p.m_arcs = std::make_shared<HornProfile::ArcTables>();
        // The natural cubic spline: r'' continuous and 0 at both ends,
        // by the tridiagonal system of the second derivatives.
        const std::size_t n = p.m_u.size();
        p.m_m.assign(n, 0.0);
        std::vector<double> diag(n, 1.0), rhs(n, 0.0), upper(n, 0.0);
        for (std::size_t i = 1; i + 1 < n; ++i) {
            const double h0 = p.m_u[i] - p.m_u[i - 1];
            const double h1 = p.m_u[i + 1] - p.m_u[i];
            const double lower = h0 / 6.0;
            diag[i] = (h0 + h1) / 3.0 - lower * upper[i - 1] / diag[i - 1];
            rhs[i] = (p.m_r[i + 1] - p.m_r[i]) / h1 - (p.m_r[i] - p.m_r[i - 1]) / h0 - lower * rhs[i - 1] / diag[i - 1];
            upper[i] = h1 / 6.0;
        }
        for (std::size_t i = n - 2; i >= 1; --i)
            p.m_m[i] = (rhs[i] - upper[i] * p.m_m[i + 1]) / diag[i];
        // A horn only widens towards its mouth: refuse a spline that
        // narrows anywhere, at a knot or at the turn of r' within a piece.
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const double h = p.m_u[i + 1] - p.m_u[i];
            const double mi = p.m_m[i];
            const double mj = p.m_m[i + 1];
            std::array<double, 3> checks{0.0, 1.0, 0.0};
            std::size_t count = 2;
            if (mi != mj) {
                const double b = mi / (mi - mj);
                if (b > 0.0 && b < 1.0)
                    checks[count++] = b;
            }
            for (std::size_t c = 0; c < count; ++c) {
                if (p.pieceSlope(i, p.m_u[i] + checks[c] * h) < -1e-12 * (1.0 + std::fabs(p.m_r[i + 1] - p.m_r[i]) / h)) {
                    const std::size_t line = n - 1 - i;     // the points' order in the file, from 1
                    return "the profile through the points narrows towards the mouth between points "
                           + std::to_string(line) + " and " + std::to_string(line + 1);
                }
            }
        }
        return p;
    }

    if (!in.throatRadiusCm)
        return "the " + name + " profile needs a throat radius";
    p.m_throat = *in.throatRadiusCm;
    if (!(p.m_throat > 0.0) || !std::isfinite(p.m_throat))
        return std::string("the throat radius must be a length above 0");
    switch (in.kind) {
    case ProfileKind::Hypex:
        if (!(in.hypexT >= 0.0) || !std::isfinite(in.hypexT))
            return std::string("the hypex's T must be 0 or more");
        p.m_t = in.hypexT;
        break;
    case ProfileKind::Conical: {
        const double rm = in.mouthRadiusCm ? *in.mouthRadiusCm : MouthRadius(in.frequencyHz);
        if (!(rm >= p.m_throat) || !std::isfinite(rm))
            return "the conical profile's mouth radius must be at least its throat radius (" + lengthText(p.m_throat)
                   + ")";
        p.m_slope = (rm - p.m_throat) / p.m_length;
        break;
    }
    case ProfileKind::Waveguide:
        if (!(in.coverageDeg > 0.0) || !(in.coverageDeg < 90.0))
            return std::string("the coverage angle must lie between 0 and 90 degrees");
        p.m_tan = std::tan(RadiansFullPi(in.coverageDeg));
        break;
    default:
        break;
    }
    const double mouth = p.mouthRadius();
    if (!std::isfinite(mouth) || !std::isfinite(p.at(p.m_length).dr))
        return "the " + name + " profile's mouth is beyond the doubles at " + lengthText(p.m_length);
    return p;
}

std::string ProfileDescription(const ProfileInputs& in, UnitSystem units)
{
    std::string out = ProfileKindName(in.kind);
    const auto fc = [&] { out += ", fc " + FormatCompact(UsedFrequency(in.frequencyHz), 2) + " Hz"; };
    const auto throat = [&] {
        if (in.throatRadiusCm)
            out += ", throat " + lengthText(*in.throatRadiusCm, units);
    };
    switch (in.kind) {
    case ProfileKind::Tractrix:
    case ProfileKind::Exponential:
        fc();
        throat();
        break;
    case ProfileKind::Hypex:
        fc();
        throat();
        out += ", T " + FormatCompact(in.hypexT, 3);
        break;
    case ProfileKind::Conical:
        throat();
        out += ", mouth " + lengthText(in.mouthRadiusCm ? *in.mouthRadiusCm : MouthRadius(in.frequencyHz), units);
        break;
    case ProfileKind::Waveguide:
        throat();
        out += ", " + FormatCompact(in.coverageDeg, 2) + " degrees";
        break;
    case ProfileKind::File:
        out += ", " + std::to_string(in.filePoints.size()) + " points";
        return out;
    }
    out += ", " + lengthText(UsedLengthCm(in.lengthCm), units);
    return out;
}

} // namespace flarenwood
