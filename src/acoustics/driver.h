// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <complex>
#include <optional>
#include <string>
#include <string_view>

// A moving-coil driver on the horn's throat, by its small-signal
// parameters, with a sealed chamber behind it and a chamber between the
// diaphragm and the throat, fed from a generator of Eg volts (RMS) through Rg.

namespace flarenwood::acoustics {

// The inputs in the units people read from data sheets.
enum class DriverField {
    Re,                 // Ω, > 0
    Le,                 // mH
    Bl,                 // T·m, > 0
    Mmd,                // g, > 0
    Cms,                // mm/N, > 0
    Rms,                // N·s/m
    Sd,                 // cm², > 0
    RearChamber,        // litres, 0: none
    ThroatChamber,      // cm³, 0: none
    Voltage,            // V RMS, > 0
    SourceResistance,   // Ω
};
inline constexpr std::size_t kDriverFieldCount = 11;

struct DriverFieldInfo {
    DriverField field;
    std::string_view key;       // as written in "Re=6,Le=0.05"
    std::string_view unit;
    bool zeroAllowed;           // else it must be above 0
    double defaultValue;        // what an absent optional input is
};
extern const std::array<DriverFieldInfo, kDriverFieldCount> kDriverFields;

const DriverFieldInfo& DriverFieldOf(DriverField field);

// True for a finite value within the field's bounds.
bool IsValidDriverValue(DriverField field, double value);

struct DriverInputs {
    std::array<double, kDriverFieldCount> values{};
    double& operator[](DriverField f) { return values[static_cast<std::size_t>(f)]; }
    double operator[](DriverField f) const { return values[static_cast<std::size_t>(f)]; }
};

// The same with every field at its default: chambers 0, 2.83 V, 0 Ω, the
// seven parameters 0 (so they must be given).
DriverInputs DefaultDriverInputs();

// One line naming the first bad value, or no value when all are good.
std::optional<std::string> DriverProblem(const DriverInputs& inputs);

// What flows at one frequency.
struct DriverState {
    std::complex<double> current;       // A RMS
    std::complex<double> velocity;      // diaphragm, m/s RMS
    std::complex<double> ze;            // electrical input impedance, Ω
    double hornPower = 0.0;             // W entering the horn
    std::complex<double> throatPressure;    // Pa RMS, in front of the diaphragm
    // Out of the rear chamber through its port, m³/s RMS; 0 without a port.
    std::complex<double> portVolumeVelocity;
};

// hornImpedance: the acoustic impedance p/U at the throat (Pa·s/m³).
// portImpedance: the rear chamber's port (its air's mass and radiation,
// p/U), open to the room; none for a sealed chamber.
DriverState DriveHorn(const DriverInputs& inputs, double omega, std::complex<double> hornImpedance, double rhoC,
                      double speedOfSound, std::optional<std::complex<double>> portImpedance = std::nullopt);

} // namespace flarenwood::acoustics
