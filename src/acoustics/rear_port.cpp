// SPDX-License-Identifier: GPL-3.0-or-later
#include "acoustics/rear_port.h"

#include "acoustics/cone_chain.h"
#include "geometry/profile.h"

#include <cmath>
#include <numbers>

namespace flarenwood::acoustics {

// The area is checked before the length, so a port with both values bad is reported only for its
// area. A NaN fails both the finiteness test and the comparison; no value means both checks
// passed.
std::optional<std::string> RearPortProblem(const RearPort& port)
{
    if (!std::isfinite(port.areaCm2) || !(port.areaCm2 > 0.0))
        return std::string("the port's area must be more than 0");
    if (!std::isfinite(port.lengthCm) || !(port.lengthCm >= 0.0))
        return std::string("the port's length must be 0 or more");
    return std::nullopt;
}

double PortRadiusM(const RearPort& port)
{
    // The radius of a circle with the port's area: cm² times 1e-4 gives m², then r = sqrt(S/π).
    // For example, 10 cm² is 1e-3 m², which gives r ≈ 0.0178 m.
    return std::sqrt(port.areaCm2 * 1e-4 / std::numbers::pi);
}

double PortEffectiveLengthM(const RearPort& port)
{
    // The tube's length in metres plus 1.46·r from the two end corrections, so a zero-length port
    // still has 1.46·r of moving air.
    return port.lengthCm * 1e-2 + (0.85 + 0.61) * PortRadiusM(port);
}

double PortMass(const RearPort& port)
{
    // The area is converted to m² here, so ρ·l/S comes out in kg/m⁴.
    return kAirDensity * PortEffectiveLengthM(port) / (port.areaCm2 * 1e-4);
}

double PortRadiationResistance(MouthModel mouth, double omega)
{
    const double baffled = kAirDensity * omega * omega / (2.0 * std::numbers::pi * kSpeedOfSound);
    // A free mouth halves the baffled value, and a baffled one keeps it.
    return mouth == MouthModel::Free ? 0.5 * baffled : baffled;
}

std::complex<double> PortImpedance(const RearPort& port, MouthModel mouth, double omega)
{
    // The resistance is the real part; the mass's reactance ωM is the imaginary part.
    return {PortRadiationResistance(mouth, omega), omega * PortMass(port)};
}

double PortTuningHz(const RearPort& port, double chamberLitres)
{
    const double area = port.areaCm2 * 1e-4;
    // chamberLitres times 1e-3 gives m³; the formula expects a chamber larger than 0.
    return kSpeedOfSound / (2.0 * std::numbers::pi) *
           std::sqrt(area / (chamberLitres * 1e-3 * PortEffectiveLengthM(port)));
}

} // namespace flarenwood::acoustics
