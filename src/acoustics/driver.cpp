// SPDX-License-Identifier: GPL-3.0-or-later
#include "acoustics/driver.h"


#include <cmath>

namespace flarenwood::acoustics {

const std::array<DriverFieldInfo, kDriverFieldCount> kDriverFields = {{
    {DriverField::Re, "Re", "Ω", false, 0.0},
    {DriverField::Le, "Le", "mH", true, 0.0},
    {DriverField::Bl, "Bl", "T·m", false, 0.0},
    {DriverField::Mmd, "Mmd", "g", false, 0.0},
    {DriverField::Cms, "Cms", "mm/N", false, 0.0},
    {DriverField::Rms, "Rms", "N·s/m", true, 0.0},
    {DriverField::Sd, "Sd", "cm²", false, 0.0},
    {DriverField::RearChamber, "rear chamber", "litres", true, 0.0},
    {DriverField::ThroatChamber, "throat chamber", "cm³", true, 0.0},
    {DriverField::Voltage, "voltage", "V", false, 2.83},
    {DriverField::SourceResistance, "source resistance", "Ω", true, 0.0},
}};

const DriverFieldInfo& DriverFieldOf(DriverField field)
{
    return kDriverFields[static_cast<std::size_t>(field)];
}

bool IsValidDriverValue(DriverField field, double value)
{
    if (!std::isfinite(value))
        return false;
    return DriverFieldOf(field).zeroAllowed ? value >= 0.0 : value > 0.0;
}

DriverInputs DefaultDriverInputs()
{
    DriverInputs in;
    for (const DriverFieldInfo& f : kDriverFields)
        in[f.field] = f.defaultValue;
    return in;
}

std::optional<std::string> DriverProblem(const DriverInputs& inputs)
{
    for (const DriverFieldInfo& f : kDriverFields) {
        if (!IsValidDriverValue(f.field, inputs[f.field]))
            return std::string(f.key) + (f.zeroAllowed ? " must be 0 or more" : " must be more than 0");
    }
    return std::nullopt;
}

DriverState DriveHorn(const DriverInputs& in, double omega, std::complex<double> hornImpedance, double rhoC,
                      double speedOfSound, std::optional<std::complex<double>> portImpedance)
{
    using C = std::complex<double>;
    const C jw(0.0, omega);
    const double rhoC2 = rhoC * speedOfSound;
    const double re = in[DriverField::Re];
    const double le = in[DriverField::Le] * 1e-3;               // H
    const double bl = in[DriverField::Bl];
    const double mmd = in[DriverField::Mmd] * 1e-3;             // kg
    const double cms = in[DriverField::Cms] * 1e-3;             // m/N
    const double rms = in[DriverField::Rms];
    const double sd = in[DriverField::Sd] * 1e-4;               // m²
    const double rear = in[DriverField::RearChamber] * 1e-3;    // m³
    const double front = in[DriverField::ThroatChamber] * 1e-6; // m³
    const double eg = in[DriverField::Voltage];
    const double rg = in[DriverField::SourceResistance];

    // The throat chamber's compliance shunts the horn: admittances add.
    const C zf = front > 0.0 ? 1.0 / (1.0 / hornImpedance + jw * (front / rhoC2)) : hornImpedance;
    C zr = rear > 0.0 ? 1.0 / (jw * (rear / rhoC2)) : C(0.0);
    // A port lets the chamber's air out beside its compliance: the chamber's
    // pressure drives both, so their admittances add.
    if (portImpedance && rear > 0.0)
        zr = 1.0 / (jw * (rear / rhoC2) + 1.0 / *portImpedance);
    const C zm = rms + jw * mmd + 1.0 / (jw * cms) + sd * sd * (zf + zr);

    DriverState st;
    st.ze = re + jw * le + bl * bl / zm;
    st.current = eg / (rg + st.ze);
    st.velocity = bl * st.current / zm;
    // The diaphragm's volume velocity makes the pressure in front of it;
    // the chamber is lossless, so all the real power goes into the horn.
    const C volume = sd * st.velocity;
    st.hornPower = std::norm(volume) * zf.real();
    st.throatPressure = volume * zf;
    // The diaphragm moving out of the chamber lowers its pressure, −U·zr,
    // which pushes the air of the port inwards.
    if (portImpedance && rear > 0.0)
        st.portVolumeVelocity = -volume * zr / *portImpedance;
    return st;
}

} // namespace flarenwood::acoustics
