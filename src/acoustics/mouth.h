// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <complex>
#include <optional>
#include <string_view>

// What the air outside the mouth does to it: the radiation impedance
// normalised to rho·c / S_mouth, as a function of q = k·a (a the radius of
// the mouth's equal-area circle).

namespace flarenwood::acoustics {

enum class MouthModel {
    Baffle,     // a rigid piston in an infinite baffle
    Free,       // an unflanged open end, radiating into the whole space
};

// "baffle" or "free"; no value for anything else.
std::optional<MouthModel> MouthModelFromName(std::string_view name);
std::string_view MouthModelName(MouthModel model);

// Solid angle the power spreads over: 2·pi in front of a baffle, 4·pi free.
double RadiationSolidAngle(MouthModel model);

std::complex<double> MouthImpedance(MouthModel model, double q);

} // namespace flarenwood::acoustics
