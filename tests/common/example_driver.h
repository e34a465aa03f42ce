// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The driver the worked acoustic figures, the benchmark and the design files
// of the tests are for: Re 6 ohm, Le 0.05 mH, Bl 15 T*m, Mmd 3 g,
// Cms 0.03 mm/N, Rms 1.5 N*s/m, Sd 40 cm^2, on a 0.05 litre rear chamber
// and a 10 cm^3 throat chamber.

#include "acoustics/driver.h"
#include "design/design.h"

inline constexpr flarenwood::DriverParameters kExampleDriver{6.0, 0.05, 15.0, 3.0, 0.03, 1.5, 40.0};
inline constexpr double kExampleRearChamberLitres = 0.05;
inline constexpr double kExampleThroatChamberCm3 = 10.0;

// The same as the acoustics take it, at the default generator.
inline flarenwood::acoustics::DriverInputs ExampleDriverInputs()
{
    using flarenwood::acoustics::DriverField;
    flarenwood::acoustics::DriverInputs d = flarenwood::acoustics::DefaultDriverInputs();
    d[DriverField::Re] = kExampleDriver.re;
    d[DriverField::Le] = kExampleDriver.le;
    d[DriverField::Bl] = kExampleDriver.bl;
    d[DriverField::Mmd] = kExampleDriver.mmd;
    d[DriverField::Cms] = kExampleDriver.cms;
    d[DriverField::Rms] = kExampleDriver.rms;
    d[DriverField::Sd] = kExampleDriver.sd;
    d[DriverField::RearChamber] = kExampleRearChamberLitres;
    d[DriverField::ThroatChamber] = kExampleThroatChamberCm3;
    return d;
}
