// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "acoustics/cone_chain.h"
#include "acoustics/cut_horn.h"
#include "acoustics/driver.h"
#include "acoustics/mouth.h"

#include <cmath>
#include <complex>
#include <optional>
#include <span>
#include <vector>

// One curve per call: the horn as cut, its mouth, perhaps a driver, and the
// frequencies; everything per frequency that the tool and the window show.

namespace flarenwood::acoustics {

inline constexpr double kReferencePressure = 20e-6;    // Pa

// f_0·2^(i/K) for i = 0, 1, ... while it stays at or below `to` (with a
// hair of tolerance, so that an exact octave count ends on `to`). No
// frequencies for from > to, from <= 0, K < 1 or a non-finite input; at
// most 100 000.
std::vector<double> FrequencyGrid(double from, double to, int perOctave);

// 48 per octave from a quarter of the cut-off (but not below 10 Hz) to 20 kHz.
std::vector<double> DefaultFrequencyGrid(double cutoffHz);

struct AcousticPoint {
    double frequencyHz = 0.0;
    std::complex<double> z;             // throat impedance over rho·c / S_throat
    // With a driver only; NaN without one.
    double powerSpl = NAN;              // dB at 1 m, from the power into the horn
    double zeAbs = NAN;                 // Ω
    double zePhaseDeg = NAN;
    double excursionMm = NAN;           // peak
};

// How far up a curve the real part of z ripples: the highest frequency,
// above fromHz and below belowHz, at which it strays more than band from 1.
// No value when it never does. In the plane-wave model the ripple comes
// from the profile itself where it flares fastest, at the mouth, and dies
// away slowly, so where it ends is a figure of the horn, not a rule.
std::optional<double> RippleEndHz(std::span<const AcousticPoint> curve, double fromHz, double belowHz,
                                  double band = 0.1);

class HornAcoustics {
public:
    // Exact to 1e-4 in z up to topFrequencyHz; above it the chain is coarser.
    explicit HornAcoustics(const CutHorn& horn, double topFrequencyHz = 20000.0);
    HornAcoustics(const CutHorn& horn, std::size_t segments);

    // Normalised throat impedance z at f.
    std::complex<double> throatImpedance(double frequencyHz, MouthModel mouth) const;

    AcousticPoint at(double frequencyHz, MouthModel mouth, const std::optional<DriverInputs>& driver) const;
    std::vector<AcousticPoint> curve(std::span<const double> frequencies, MouthModel mouth,
                                     const std::optional<DriverInputs>& driver) const;

    // The state at the throat for each frequency with 1 m³/s (RMS) leaving
    // the mouth: its p/U is the throat's acoustic impedance, and a throat
    // pressure over its p is the mouth's volume velocity.
    std::vector<WaveState> throatStates(std::span<const double> frequencies, MouthModel mouth) const;
    double throatAreaM2() const { return m_throatArea; }

    double throatRadiusCm() const { return m_throatRadius * 100.0; }
    double mouthRadiusCm() const { return m_mouthRadius * 100.0; }
    double throatModeHz() const;
    std::size_t segmentCount() const { return m_chain.segmentCount(); }
    const CutHorn& horn() const { return m_horn; }

private:
    std::complex<double> mouthLoad(double k, MouthModel mouth) const;
    // The point for the normalised throat impedance z; the driver's
    // figures stay NaN without one.
    AcousticPoint pointAt(double frequencyHz, std::complex<double> z, MouthModel mouth,
                          const std::optional<DriverInputs>& driver) const;

    CutHorn m_horn;
    ConeChain m_chain;
    double m_throatRadius = 0.0;        // m
    double m_mouthRadius = 0.0;         // m
    double m_throatArea = 0.0;          // m²
    double m_mouthArea = 0.0;
};

} // namespace flarenwood::acoustics
