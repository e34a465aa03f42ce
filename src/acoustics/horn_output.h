// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "acoustics/horn_response.h"
#include "acoustics/rear_port.h"
#include "acoustics/space.h"

#include <cmath>
#include <complex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What a listener hears from the horn and its driver: the pressure on the
// axis at 1 m, its phase and group delay, the spread off the axis, the most
// the driver gives before its excursion or its coil's heat limits it, and a
// port out of the rear chamber.
//
// On the axis, the mouth is a rigid piston of the mouth's area moving its
// volume velocity U: far away p = j·ρ·f·U/r·e^(−jkr), whatever its size.
// The free mouth is given the same figure: at the frequencies where a horn
// works its mouth sends its sound forward much as the baffled piston does,
// and there is no closed form for the open end's pressure off the side.

namespace flarenwood::acoustics {

inline constexpr double kListeningDistance = 1.0;      // m
inline constexpr int kPolarStepDeg = 5;                // off-axis angles 0, 5, ..., 90
inline constexpr int kPolarLastDeg = 90;

struct OutputOptions {
    std::optional<SolidAngle> space;       // none: the mouth's own
    std::optional<double> xmaxMm;          // peak excursion allowed; with peW, the maximum output
    std::optional<double> peW;             // thermal power of the coil, Re·I²
    std::optional<RearPort> port;          // out of the rear chamber, which must be there
};

enum class OutputLimit { None, Xmax, Pe };

struct OutputPoint {
    // As HornAcoustics::curve gives it, but with the power spread over the
    // solid angle asked for, and the port's power and chamber counted.
    AcousticPoint base;
    double ka = 0.0;                        // the mouth's radius times k
    // With a driver; NaN without one.
    std::complex<double> axisPressure{NAN, NAN};   // Pa RMS at 1 m, the 1 m delay removed
    double axisSpl = NAN;                   // dB re 20 µPa
    double axisPhaseDeg = NAN;              // of axisPressure, −180 to 180
    double groupDelayMs = NAN;              // −dφ/dω of axisPressure
    // The baffled mouth only.
    double beamwidthDeg = NAN;
    double directivityIndex = NAN;          // dB
    // With xmaxMm and peW.
    double maxSpl = NAN;                    // on the axis at the largest voltage within both limits
    OutputLimit limit = OutputLimit::None;  // the one that sets that voltage
    // With a port: the peak air speed in it, m/s, at the voltage and at
    // the maximum output.
    double portVelocity = NAN;
    double portVelocityMax = NAN;
};

std::string_view OutputLimitName(OutputLimit limit);     // "xmax", "pe" or ""

// The options checked against the driver: a port needs a rear chamber,
// Xmax and Pe go together, each above 0. One line, or no value.
std::optional<std::string> OutputProblem(const OutputOptions& options, const std::optional<DriverInputs>& driver);

std::vector<OutputPoint> HornOutput(const HornAcoustics& model, std::span<const double> frequencies, MouthModel mouth,
                                    const std::optional<DriverInputs>& driver, const OutputOptions& options = {});

// −dφ/dω between two close frequencies of a complex response, from their
// quotient: its argument is the phase turned between them, with no
// unwrapping, as long as that is under half a turn.
double GroupDelaySeconds(std::complex<double> low, std::complex<double> high, double lowHz, double highHz);

// The SPL at angleDeg off the axis, by the piston's directivity.
double OffAxisSpl(const OutputPoint& point, double angleDeg);

} // namespace flarenwood::acoustics
