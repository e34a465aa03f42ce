// SPDX-License-Identifier: GPL-3.0-or-later
#include "acoustics/horn_response.h"

#include "geometry/profile.h"

#include <algorithm>
#include <cmath>

namespace flarenwood::acoustics {

namespace {

// ρ·c, which with the throat or mouth area converts between normalised and acoustic impedances.
constexpr double kRhoC = kAirDensity * kSpeedOfSound;

} // namespace

std::vector<double> FrequencyGrid(double from, double to, int perOctave)
{
    std::vector<double> out;
    if (!std::isfinite(from) || !std::isfinite(to) || !(from > 0.0) || !(to >= from) || perOctave < 1)
        return out;
    // The 1e-9 stops a whole count from flooring one short. For example, log2(200/100)·3 = 3 gives
    // 100, 126, 159 and 200 Hz. At 48 per octave, 20 Hz to 20 kHz gives floor(478.36) = 478 steps:
    // 479 points, the last near 19.89 kHz.
    const double steps = std::floor(std::log2(to / from) * perOctave + 1e-9);
    // This test is also false for NaN. The most allowed is 99 999 steps, which is 100 000 points.
    if (!(steps < 100000.0))
        return out;
    const auto count = static_cast<std::size_t>(steps) + 1;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(from * std::exp2(static_cast<double>(i) / perOctave));
    return out;
}

std::vector<double> DefaultFrequencyGrid(double cutoffHz)
{
    // A NaN cut-off fails the comparison and starts at 10 Hz; a 100 Hz cut-off starts at 25 Hz.
    const double from = cutoffHz / 4.0 > 10.0 ? cutoffHz / 4.0 : 10.0;
    return FrequencyGrid(from, 20000.0, 48);
}

// Only points strictly between fromHz and belowHz count. The largest frequency is kept, so the
// curve's order does not matter.
std::optional<double> RippleEndHz(std::span<const AcousticPoint> curve, double fromHz, double belowHz, double band)
{
    std::optional<double> end;
    for (const AcousticPoint& p : curve)
        if (p.frequencyHz > fromHz && p.frequencyHz < belowHz && std::fabs(p.z.real() - 1.0) > band)
            end = std::max(end.value_or(p.frequencyHz), p.frequencyHz);
    return end;
}

// SegmentCount picks how finely to cut the chain for the top frequency, and the other constructor
// builds it.
HornAcoustics::HornAcoustics(const CutHorn& horn, double topFrequencyHz)
    : HornAcoustics(horn, SegmentCount(horn, topFrequencyHz))
{
}

HornAcoustics::HornAcoustics(const CutHorn& horn, std::size_t segments)
    : m_horn(horn), m_chain(HornNodes(horn, segments))
{
    // The end radii are in cm, and the members hold metres. The areas are those of the circles of
    // those radii.
    m_throatRadius = ThroatEndRadius(horn) / 100.0;
    m_mouthRadius = MouthEndRadius(horn) / 100.0;
    m_throatArea = kPi * m_throatRadius * m_throatRadius;
    m_mouthArea = kPi * m_mouthRadius * m_mouthRadius;
}

double HornAcoustics::throatModeHz() const
{
    return ThroatModeHz(throatRadiusCm());
}

std::complex<double> HornAcoustics::mouthLoad(double k, MouthModel mouth) const
{
    // MouthImpedance is normalised to ρc/S_mouth, so this is the acoustic load in Pa·s/m³ that the
    // chain starts from.
    return MouthImpedance(mouth, k * m_mouthRadius) * (kRhoC / m_mouthArea);
}

std::complex<double> HornAcoustics::throatImpedance(double frequencyHz, MouthModel mouth) const
{
    const double k = 2.0 * kPi * frequencyHz / kSpeedOfSound;
    // The chain carries that load back to the throat in acoustic units, and S_throat/ρc normalises
    // the result.
    return m_chain.inputImpedance(mouthLoad(k, mouth), k, kRhoC) * (m_throatArea / kRhoC);
}

AcousticPoint HornAcoustics::at(double frequencyHz, MouthModel mouth, const std::optional<DriverInputs>& driver) const
{
    return pointAt(frequencyHz, throatImpedance(frequencyHz, mouth), mouth, driver);
}

// at and curve both go through here, so they give the same figures. The driver sees the
// unnormalised impedance, and the power spreads over the mouth model's own solid angle.
AcousticPoint HornAcoustics::pointAt(double frequencyHz, std::complex<double> z, MouthModel mouth,
                                     const std::optional<DriverInputs>& driver) const
{
    AcousticPoint pt;
    pt.frequencyHz = frequencyHz;
    pt.z = z;
    if (!driver)
        return pt;
    const double omega = 2.0 * kPi * frequencyHz;
    const DriverState st = DriveHorn(*driver, omega, z * (kRhoC / m_throatArea), kRhoC, kSpeedOfSound);
    const double solidAngle = RadiationSolidAngle(mouth);
    pt.powerSpl = 10.0 * std::log10(st.hornPower * kRhoC / (solidAngle * kReferencePressure * kReferencePressure));
    pt.zeAbs = std::abs(st.ze);
    pt.zePhaseDeg = std::arg(st.ze) * 180.0 / kPi;
    pt.excursionMm = std::sqrt(2.0) * std::abs(st.velocity) / omega * 1000.0;
    return pt;
}

std::vector<AcousticPoint> HornAcoustics::curve(std::span<const double> frequencies, MouthModel mouth,
                                                const std::optional<DriverInputs>& driver) const
{
    // The chain takes all frequencies in blocks; the rest is per point.
    std::vector<double> k(frequencies.size());
    std::vector<std::complex<double>> loads(frequencies.size());
    std::vector<std::complex<double>> z(frequencies.size());
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        k[i] = 2.0 * kPi * frequencies[i] / kSpeedOfSound;
        loads[i] = mouthLoad(k[i], mouth);
    }
    // All frequencies go into the chain in one call; z comes back in acoustic units and is
    // normalised in the loop below.
    m_chain.inputImpedances(k, loads, kRhoC, z);
    std::vector<AcousticPoint> out(frequencies.size());
    for (std::size_t i = 0; i < frequencies.size(); ++i)
        out[i] = pointAt(frequencies[i], z[i] * (m_throatArea / kRhoC), mouth, driver);
    return out;
}

std::vector<WaveState> HornAcoustics::throatStates(std::span<const double> frequencies, MouthModel mouth) const
{
    std::vector<double> k(frequencies.size());
    std::vector<std::complex<double>> loads(frequencies.size());
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        k[i] = 2.0 * kPi * frequencies[i] / kSpeedOfSound;
        loads[i] = mouthLoad(k[i], mouth);
    }
    std::vector<WaveState> out(frequencies.size());
    // Each WaveState is the state for 1 m³/s at the mouth, carried back to the throat.
    m_chain.carryManyToStart(k, loads, kRhoC, out);
    return out;
}

} // namespace flarenwood::acoustics
