// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/number_text.h"
#include "geometry/units.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The single-point tractrix calculator: one x to its radius, or one radius
// to its x, with h and b of the section there. Inputs and outputs are in the
// display units; the computation is in centimetres.

namespace flarenwood {

struct PointConversion {
    std::optional<double> value;   // r (from x) or x (from r), display units
    std::optional<double> h;
    std::optional<double> b;
};

// The calculator's boxes accept a comma as the decimal mark.
NumberReading ReadCalculatorPrefix(std::string_view text);
inline double ReadCalculatorNumber(std::string_view text) { return ReadCalculatorPrefix(text).value; }

// A point that is not on the profile (a negative x, a radius above the mouth
// or not above 0) has no value, and no h and b either.
PointConversion ConvertXToR(double mouthRadius, double typedX, std::uint32_t sides, UnitSystem units);
PointConversion ConvertRToX(double mouthRadius, double typedR, std::uint32_t sides, UnitSystem units);

// The three texts the boxes show, "%f" or empty for no value.
struct PointTexts {
    std::string value, h, b;
};
PointTexts FormatConversion(const PointConversion& c);

} // namespace flarenwood
