// SPDX-License-Identifier: GPL-3.0-or-later
#include "acoustics/cone_chain.h"

#include "geometry/profile.h"

#include <algorithm>
#include <cmath>

namespace flarenwood::acoustics {

// A step of Δ (signed) from a place b with radius r_b to a place a with r_a
// along one cone. With β = 1/(distance from the apex) at each end, the exact
// solution ψ = x·p of ψ'' + k²ψ = 0 gives, for θ = kΔ,
//
//   p_a = (r_b/r_a)·(cos θ + (β_b/k) sin θ)·p_b − j·ρc/(π r_a r_b)·sin θ·U_b
//   U_a = −j·(π r_a r_b/ρc)·[(1 + β_bβ_a/k²) sin θ − (Δβ_bβ_a/k) cos θ]·p_b
//         + (r_a/r_b)·(cos θ − (β_a/k) sin θ)·U_b
//
// The β are (r_a − r_b)/(Δ·r), finite for any pair of radii: equal radii
// give β = 0 and the tube's matrix, with no apex at infinity to divide by.
// The matrix has determinant 1, as a lossless reciprocal duct must.

namespace {

constexpr double inverseFactorial(int n)
{
    double f = 1.0;
    for (int i = 2; i <= n; ++i)
        f *= i;     // exact: 16! is below 2^53
    return 1.0 / f;
}

// c[0]·y^(N−1) + … + c[N−1], innermost first.
template <std::size_t N>
inline double horner(const double (&c)[N], double y)
{
    double sum = c[0];
    // Unrolled, or the block of frequencies below is no longer vectorised.
#pragma GCC unroll 16
    for (std::size_t i = 1; i < N; ++i)
        sum = sum * y + c[i];
    return sum;
}

// S and C of sin u = u·(1 − u²·S) and cos u = 1 − u²·C, as polynomials in −u².
constexpr double kSinTerms[] = {inverseFactorial(15), inverseFactorial(13), inverseFactorial(11), inverseFactorial(9),
                                inverseFactorial(7),  inverseFactorial(5),  inverseFactorial(3)};
constexpr double kCosTerms[] = {inverseFactorial(16), inverseFactorial(14), inverseFactorial(12), inverseFactorial(10),
                                inverseFactorial(8),  inverseFactorial(6),  inverseFactorial(4),  inverseFactorial(2)};

// sin and cos of θ for |θ| <= pi to about 1e-16, without a call and without
// a branch, so that a block of frequencies goes through one segment in a
// loop the compiler can vectorise: Taylor series of θ/4 (whose next terms
// are below 5e-17 there), then the double angle twice.
inline void sinCosSmall(double theta, double& sn, double& cs)
{
    const double h = 0.25 * theta;
    const double h2 = h * h;
    const double s = h * (1.0 - h2 * horner(kSinTerms, -h2));
    const double c = 1.0 - h2 * horner(kCosTerms, -h2);
    // 2θ' twice: sin 2u = 2 sin u cos u, cos 2u = 1 − 2 sin² u.
    double s2 = 2.0 * s * c;
    double c2 = 1.0 - 2.0 * s * s;
    sn = 2.0 * s2 * c2;
    cs = 1.0 - 2.0 * s2 * s2;
}

} // namespace

inline void ConeChain::carryAcross(const Segment& s, double sn, double cs, double invK, double rhoC, double invRhoC,
                                   double& pr, double& pi, double& ur, double& ui)
{
    const double pp = s.ratio * (cs + s.betaB * invK * sn);     // p_b → p_a
    const double pu = rhoC * s.inverseAreaMean * sn;            // times −j: U_b → p_a
    const double up = ((1.0 + s.betaB * s.betaA * invK * invK) * sn - s.deltaBetaBetaA * invK * cs) * s.areaMean *
                      invRhoC;                                  // times −j: p_b → U_a
    const double uu = (cs - s.betaA * invK * sn) * s.inverseRatio;     // U_b → U_a
    // −j·(x + jy) = y − jx
    const double npr = pp * pr + pu * ui;
    const double npi = pp * pi - pu * ur;
    const double nur = uu * ur + up * pi;
    const double nui = uu * ui - up * pr;
    pr = npr;
    pi = npi;
    ur = nur;
    ui = nui;
}

ConeChain::ConeChain(std::span<const DuctNode> nodes)
{
    if (nodes.size() < 2)
        return;
    m_segments.reserve(nodes.size() - 1);
    for (std::size_t i = nodes.size() - 1; i > 0; --i) {
        const DuctNode& b = nodes[i];
        const DuctNode& a = nodes[i - 1];
        Segment s;
        s.delta = a.position - b.position;
        const double dr = a.radius - b.radius;
        s.ratio = b.radius / a.radius;
        s.inverseRatio = a.radius / b.radius;
        s.betaB = dr / (s.delta * b.radius);
        s.betaA = dr / (s.delta * a.radius);
        s.deltaBetaBetaA = s.delta * s.betaB * s.betaA;
        s.areaMean = kPi * a.radius * b.radius;
        s.inverseAreaMean = 1.0 / s.areaMean;
        m_segments.push_back(s);
        m_longestStep = std::max(m_longestStep, -s.delta);
    }
}

WaveState ConeChain::carryToStart(const WaveState& atEnd, double k, double rhoC) const
{
    // p and U are carried as four reals: the compiler keeps them in
    // registers, and the complex products with a purely real or purely
    // imaginary factor cost two multiplications each.
    double pr = atEnd.p.real(), pi = atEnd.p.imag();
    double ur = atEnd.U.real(), ui = atEnd.U.imag();
    const double invK = 1.0 / k;
    const double invRhoC = 1.0 / rhoC;
    for (const Segment& s : m_segments) {
        const double theta = k * s.delta;
        carryAcross(s, std::sin(theta), std::cos(theta), invK, rhoC, invRhoC, pr, pi, ur, ui);
    }
    return {{pr, pi}, {ur, ui}};
}

std::complex<double> ConeChain::inputImpedance(std::complex<double> loadImpedance, double k, double rhoC) const
{
    const WaveState start = carryToStart({loadImpedance, 1.0}, k, rhoC);
    return start.p / start.U;
}

void ConeChain::inputImpedances(std::span<const double> k, std::span<const std::complex<double>> loads, double rhoC,
                                std::span<std::complex<double>> out) const
{
    std::vector<WaveState> states(k.size());
    carryManyToStart(k, loads, rhoC, states);
    for (std::size_t i = 0; i < k.size(); ++i)
        out[i] = states[i].p / states[i].U;
}

void ConeChain::carryManyToStart(std::span<const double> k, std::span<const std::complex<double>> loads, double rhoC,
                                 std::span<WaveState> out) const
{
    constexpr std::size_t kBlock = 8;
    const double invRhoC = 1.0 / rhoC;
    for (std::size_t first = 0; first < k.size(); first += kBlock) {
        const std::size_t n = std::min(kBlock, k.size() - first);
        bool small = true;
        double kk[kBlock], invK[kBlock], pr[kBlock], pi[kBlock], ur[kBlock], ui[kBlock];
        for (std::size_t j = 0; j < kBlock; ++j) {
            const std::size_t i = first + (j < n ? j : 0);
            kk[j] = k[i];
            invK[j] = 1.0 / k[i];
            pr[j] = loads[i].real();
            pi[j] = loads[i].imag();
            ur[j] = 1.0;
            ui[j] = 0.0;
            small = small && kk[j] * m_longestStep <= 3.2;
        }
        if (!small) {
            // Wave numbers beyond what the segments were counted for.
            for (std::size_t j = 0; j < n; ++j)
                out[first + j] = carryToStart({loads[first + j], 1.0}, k[first + j], rhoC);
            continue;
        }
        for (const Segment& s : m_segments) {
            for (std::size_t j = 0; j < kBlock; ++j) {
                double sn, cs;
                sinCosSmall(kk[j] * s.delta, sn, cs);
                carryAcross(s, sn, cs, invK[j], rhoC, invRhoC, pr[j], pi[j], ur[j], ui[j]);
            }
        }
        for (std::size_t j = 0; j < n; ++j)
            out[first + j] = {std::complex<double>(pr[j], pi[j]), std::complex<double>(ur[j], ui[j])};
    }
}

} // namespace flarenwood::acoustics
