// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "acoustics/mouth.h"

#include <complex>
#include <optional>
#include <string>

// A port out of the chamber behind the driver: a short tube whose air moves
// as one mass (a Helmholtz resonator with the chamber), radiating into the
// same space as the mouth.

namespace flarenwood::acoustics {

struct RearPort {
    double areaCm2 = 0.0;       // > 0
    double lengthCm = 0.0;      // >= 0: a hole in the wall has only its end corrections
};

// One line naming a bad value, or no value.
std::optional<std::string> RearPortProblem(const RearPort& port);

double PortRadiusM(const RearPort& port);

// The length the air moves as: the tube and the end corrections 0.85·r for
// its inner end (flanged by the chamber's wall) and 0.61·r for its outer
// end (taken as free), m.
double PortEffectiveLengthM(const RearPort& port);

// Acoustic mass ρ·l/S (kg/m⁴).
double PortMass(const RearPort& port);

// The radiation resistance of the outer end, a small source in the mouth's
// space: ρω²/(2πc) beside a baffled mouth, half that beside a free one.
double PortRadiationResistance(MouthModel mouth, double omega);

// p/U of the port: its radiation resistance and mass.
std::complex<double> PortImpedance(const RearPort& port, MouthModel mouth, double omega);

// The port and a chamber of V litres resonate at c/(2π)·sqrt(S/(V·l)).
double PortTuningHz(const RearPort& port, double chamberLitres);

} // namespace flarenwood::acoustics
