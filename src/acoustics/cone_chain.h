// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <complex>
#include <span>
#include <vector>

// A duct of circular sections as a chain of conical segments, each solved
// exactly in the plane-wave (Webster) model: between two nodes the area
// grows as the square of the distance from the segment's own apex, so the
// pressure times that distance obeys the plain wave equation. A segment of
// equal radii at both ends is a tube, reached by the same formulas.
//
// Lengths in metres, pressure in Pa, volume velocity U in m³/s, flowing
// from the first node towards the last; time goes as e^{jωt}.

namespace flarenwood::acoustics {

inline constexpr double kAirDensity = 1.205;     // kg/m³

struct DuctNode {
    double position = 0.0;      // along the axis, increasing along the chain
    double radius = 0.0;
};

// Pressure and volume velocity at one place.
struct WaveState {
    std::complex<double> p;
    std::complex<double> U;
};

class ConeChain {
public:
    // At least two nodes with increasing positions and radii above 0.
    explicit ConeChain(std::span<const DuctNode> nodes);

    // The state at the first node from the state at the last, at the wave
    // number k = ω/c (> 0).
    WaveState carryToStart(const WaveState& atEnd, double k, double rhoC) const;

    // The acoustic impedance p/U at the first node with loadImpedance (p/U)
    // at the last.
    std::complex<double> inputImpedance(std::complex<double> loadImpedance, double k, double rhoC) const;

    // The same for many wave numbers at once, each |k·Δ| of every segment
    // at most about pi (as the segment count guarantees): out[i] is the
    // input impedance at k[i] with loads[i] at the last node.
    void inputImpedances(std::span<const double> k, std::span<const std::complex<double>> loads, double rhoC,
                         std::span<std::complex<double>> out) const;

    // The states at the first node for many wave numbers at once, each with
    // U = 1 and p = loads[i] at the last node; the same conditions and the
    // same arithmetic as inputImpedances, which divides them.
    void carryManyToStart(std::span<const double> k, std::span<const std::complex<double>> loads, double rhoC,
                          std::span<WaveState> out) const;

    std::size_t segmentCount() const { return m_segments.size(); }

private:
    // Everything of a segment that does not depend on frequency, for the
    // step from its far end (b, towards the last node) back to its near end (a).
    struct Segment {
        double delta;           // signed step, position_a − position_b (< 0)
        double ratio;           // r_b / r_a (pressure from b to a, without the flare term)
        double inverseRatio;
        double betaB;           // 1 / (apex distance of b), signed
        double betaA;
        double deltaBetaBetaA;  // delta·betaB·betaA
        double areaMean;        // pi·r_a·r_b
        double inverseAreaMean;
    };
    // One segment's step from b to a at one wave number, for sin and cos of
    // θ = kΔ: p and U as four reals, carried in place.
    static void carryAcross(const Segment& s, double sn, double cs, double invK, double rhoC, double invRhoC,
                            double& pr, double& pi, double& ur, double& ui);

    std::vector<Segment> m_segments;    // from the last node back to the first
    double m_longestStep = 0.0;
};

} // namespace flarenwood::acoustics
