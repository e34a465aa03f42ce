// SPDX-License-Identifier: GPL-3.0-or-later
#include "acoustics/horn_output.h"

#include "acoustics/piston.h"
#include "geometry/profile.h"

#include <algorithm>
#include <cmath>

namespace flarenwood::acoustics {

namespace {

// ρ·c, the factor that turns the chain's acoustic impedances (Pa·s/m³) into the normalised z and
// back, together with the throat's area.
constexpr double kRhoC = kAirDensity * kSpeedOfSound;
// The group delay is the phase's slope between f·(1 − h) and f·(1 + h):
// the error goes as h², far below anything a plot or a cell shows.
constexpr double kDelayStep = 1e-4;

// One frequency's results: the plain point, the driver's state, the on-axis pressure and the
// port's radiated power. Without a driver the state, axis and port power stay at their zero
// defaults.
struct Solved {
    AcousticPoint point;
    DriverState state;
    std::complex<double> axis;      // delay removed
    double portPower = 0.0;
};

// Works from the throat state for 1 m³/s leaving the mouth: its p/U is the throat impedance, and
// because everything is linear, the driver's throat pressure over that p scales it to the mouth's
// actual volume velocity.
Solved solve(double frequencyHz, const WaveState& unit, double throatArea, MouthModel mouth,
             const std::optional<DriverInputs>& driver, const OutputOptions& options)
{
    Solved s;
    AcousticPoint& pt = s.point;
    pt.frequencyHz = frequencyHz;
    // The same steps as HornAcoustics::curve, so that the same figures come
    // out to the bit.
    pt.z = unit.p / unit.U * (throatArea / kRhoC);
    // Without a driver only the frequency and z are set, and every driver figure in the point
    // stays NaN.
    if (!driver)
        return s;
    const double omega = 2.0 * kPi * frequencyHz;
    std::optional<std::complex<double>> portZ;
    if (options.port)
        portZ = PortImpedance(*options.port, mouth, omega);
    // z is turned back into Pa·s/m³ for DriveHorn, which recovers unit.p / unit.U.
    s.state = DriveHorn(*driver, omega, pt.z * (kRhoC / throatArea), kRhoC, kSpeedOfSound, portZ);
    double power = s.state.hornPower;
    if (portZ) {
        // RMS volume velocity squared times the port's resistance is the power the port radiates,
        // added so that the SPL counts both outlets.
        s.portPower = std::norm(s.state.portVolumeVelocity) * portZ->real();
        power += s.portPower;
    }
    const double solidAngle = options.space ? SolidAngleValue(*options.space) : RadiationSolidAngle(mouth);
    // The intensity at 1 m is W/Ω and p² = I·ρc, so the level is 10·log10(W·ρc/(Ω·p₀²)). An
    // explicit space overrides the mouth model's own solid angle.
    pt.powerSpl = 10.0 * std::log10(power * kRhoC / (solidAngle * kReferencePressure * kReferencePressure));
    pt.zeAbs = std::abs(s.state.ze);
    pt.zePhaseDeg = std::arg(s.state.ze) * 180.0 / kPi;
    // Peak excursion is √2·|v|/ω in metres, times 1000. For example, |v| = 0.1 m/s at 100 Hz gives
    // 0.1414/628.3 = 0.225 mm.
    pt.excursionMm = std::sqrt(2.0) * std::abs(s.state.velocity) / omega * 1000.0;
    // The throat's pressure over that of 1 m³/s out of the mouth.
    const std::complex<double> mouthU = s.state.throatPressure / unit.p;
    // The port's end is a small source: a baffled one beside a baffled
    // mouth, a free one (half the pressure) beside a free mouth.
    const double portShare = mouth == MouthModel::Free ? 0.5 : 1.0;
    const std::complex<double> u = mouthU + portShare * s.state.portVolumeVelocity;
    // j·ρ·f·U/r from the piston formula with e^(−jkr) left out, so the phase carries no 1 m travel
    // delay.
    s.axis = std::complex<double>(0.0, kAirDensity * frequencyHz / kListeningDistance) * u;
    return s;
}

double spl(double pressure)
{
    return 20.0 * std::log10(pressure / kReferencePressure);
}

} // namespace

std::string_view OutputLimitName(OutputLimit limit)
{
    switch (limit) {
    case OutputLimit::Xmax:
        return "xmax";
    case OutputLimit::Pe:
        return "pe";
    case OutputLimit::None:
        break;
    }
    return "";
}

// The checks run in this order and only the first failure is reported. The !(… > 0) forms also
// reject NaN.
std::optional<std::string> OutputProblem(const OutputOptions& o, const std::optional<DriverInputs>& driver)
{
    if (o.xmaxMm.has_value() != o.peW.has_value())
        return std::string("Xmax and Pe go together: the maximum output needs both");
    if (o.xmaxMm && !(std::isfinite(*o.xmaxMm) && *o.xmaxMm > 0.0))
        return std::string("Xmax must be more than 0");
    if (o.peW && !(std::isfinite(*o.peW) && *o.peW > 0.0))
        return std::string("Pe must be more than 0");
    if (o.port) {
        if (auto problem = RearPortProblem(*o.port))
            return problem;
        if (!driver || !((*driver)[DriverField::RearChamber] > 0.0))
            return std::string("a rear port needs a driver with a rear chamber");
    }
    return std::nullopt;
}

std::vector<OutputPoint> HornOutput(const HornAcoustics& model, std::span<const double> frequencies, MouthModel mouth,
                                    const std::optional<DriverInputs>& driver, const OutputOptions& options)
{
    const std::size_t n = frequencies.size();
    // Each frequency and, with a driver, a step either side of it for the
    // group delay, all through the chain at once.
    std::vector<double> all(frequencies.begin(), frequencies.end());
    // all holds the asked frequencies in [0, n), each times 1 − h in [n, 2n) and each times 1 + h
    // in [2n, 3n). The loop below reads all and states by these offsets.
    if (driver) {
        all.reserve(3 * n);
        for (double f : frequencies)
            all.push_back(f * (1.0 - kDelayStep));
        for (double f : frequencies)
            all.push_back(f * (1.0 + kDelayStep));
    }
    // One batched pass through the chain covers all 3n frequencies, or n without a driver.
    const std::vector<WaveState> states = model.throatStates(all, mouth);
    const double throatArea = model.throatAreaM2();
    const double mouthRadius = model.mouthRadiusCm() / 100.0;
    const bool limits = driver && options.xmaxMm && options.peW;

    std::vector<OutputPoint> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double f = frequencies[i];
        const Solved here = solve(f, states[i], throatArea, mouth, driver, options);
        OutputPoint& o = out[i];
        o.base = here.point;
        o.ka = 2.0 * kPi * f / kSpeedOfSound * mouthRadius;
        if (mouth == MouthModel::Baffle) {
            o.beamwidthDeg = PistonBeamwidthDeg(o.ka);
            o.directivityIndex = PistonDirectivityIndex(o.ka);
        }
        // Without a driver, ka and, for a baffle, the beam figures are still set; the axis, delay,
        // limit and port fields keep their NaN or None.
        if (!driver)
            continue;
        o.axisPressure = here.axis;
        o.axisSpl = spl(std::abs(here.axis));
        o.axisPhaseDeg = std::arg(here.axis) * 180.0 / kPi;
        const double fLow = all[n + i], fHigh = all[2 * n + i];
        const Solved low = solve(fLow, states[n + i], throatArea, mouth, driver, options);
        const Solved high = solve(fHigh, states[2 * n + i], throatArea, mouth, driver, options);
        // At 1 kHz the two points are 999.9 and 1000.1 Hz, so the quotient's phase stays under
        // half a turn for delays up to 1/(2·0.2 Hz) = 2.5 s.
        o.groupDelayMs = GroupDelaySeconds(low.axis, high.axis, fLow, fHigh) * 1000.0;

        double scale = 1.0;     // the largest voltage over the given one
        if (limits) {
            // Excursion and current both grow in proportion to the voltage, so each ratio is a
            // voltage multiplier. The Pe one takes a square root because coil heat Re·|I|² grows
            // as the square. For example, Xmax 4 mm at 1 mm of excursion gives 4; Pe 50 W with Re
            // 6 Ω and |I|² = 0.5 gives √16.7 = 4.08. Xmax then limits, and maxSpl = axisSpl +
            // 12.04 dB.
            const double byXmax = *options.xmaxMm / o.base.excursionMm;
            const double re = (*driver)[DriverField::Re];
            const double byPe = std::sqrt(*options.peW / (re * std::norm(here.state.current)));
            // A tie goes to Xmax.
            o.limit = byXmax <= byPe ? OutputLimit::Xmax : OutputLimit::Pe;
            scale = std::min(byXmax, byPe);
            o.maxSpl = o.axisSpl + 20.0 * std::log10(scale);
        }
        if (options.port) {
            const double area = options.port->areaCm2 * 1e-4;
            // cm² to m², and √2 to turn the RMS volume velocity into a peak speed. Port speed is
            // linear in the voltage, so the same scale gives its maximum.
            o.portVelocity = std::sqrt(2.0) * std::abs(here.state.portVolumeVelocity) / area;
            if (limits)
                o.portVelocityMax = o.portVelocity * scale;
        }
    }
    return out;
}

double GroupDelaySeconds(std::complex<double> low, std::complex<double> high, double lowHz, double highHz)
{
    // The sign is negative because a delay makes the phase fall as frequency rises.
    return -std::arg(high / low) / (2.0 * kPi * (highHz - lowHz));
}

double OffAxisSpl(const OutputPoint& point, double angleDeg)
{
    // fabs lets a negative directivity value still give its level. A null gives −inf, and a
    // non-finite result prints as an empty table cell.
    return point.axisSpl + 20.0 * std::log10(std::fabs(PistonDirectivityAt(point.ka, angleDeg)));
}

} // namespace flarenwood::acoustics
