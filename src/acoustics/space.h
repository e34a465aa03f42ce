// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "acoustics/mouth.h"

#include <optional>
#include <string_view>

// The solid angle the horn's power spreads over: the whole sphere, half of
// it (a wall), a quarter (a wall and the floor), an eighth (a corner).

namespace flarenwood::acoustics {

enum class SolidAngle {
    FourPi,
    TwoPi,
    Pi,
    HalfPi,
};

// "4pi", "2pi", "pi" or "half-pi"; no value for anything else.
std::optional<SolidAngle> SolidAngleFromName(std::string_view name);
std::string_view SolidAngleName(SolidAngle space);

// In steradians.
double SolidAngleValue(SolidAngle space);

// What the mouth alone implies: 2·pi in front of a baffle, 4·pi free.
SolidAngle DefaultSolidAngle(MouthModel mouth);

} // namespace flarenwood::acoustics
