// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Reading numbers from what the user typed, and writing them back, without
// the process locale: a German desktop must still read "1.5" as 1.5 and see
// cells printed with a point.

namespace flarenwood {

enum class UnitSystem; // units.h

// The blanks that the C library's readers skip before a number.
bool IsBlank(char c);

struct NumberReading {
    double value = 0.0;         // always finite
    std::size_t consumed = 0;   // characters taken, leading blanks included; 0 = no number
    bool outOfRange = false;    // beyond the double range: value is the nearest it holds
};

// Skips leading blanks and converts the longest leading part that forms a
// decimal number (optional sign, digits, optional point and digits,
// optional exponent); the rest is ignored. No number reads as 0. A number
// beyond the double range reads as the largest finite double of its sign,
// one too small to hold as 0.
NumberReading ReadNumberPrefix(std::string_view text);
inline double ReadNumber(std::string_view text) { return ReadNumberPrefix(text).value; }

struct WholeNumberReading {
    std::int64_t value = 0;     // saturates at the int64 range
    std::size_t consumed = 0;
};

// Leading blanks, an optional sign, then base-10 digits up to the first other
// character; no digits read as 0.
WholeNumberReading ReadWholeNumberPrefix(std::string_view text);
inline std::int64_t ReadWholeNumber(std::string_view text) { return ReadWholeNumberPrefix(text).value; }

// The number of sides from the text of the sides box: 0 becomes 1, a
// negative reading wraps to its 32-bit two's-complement value (-3 gives
// 4294967293), a reading above the 32-bit range is taken as its largest value.
std::uint32_t SidesFromText(std::string_view text);

// printf's "%W.Pf" for a finite value, in the C locale's manner whatever the
// process locale is: blanks on the left up to width, P decimals.
std::string FormatFixed(double value, int precision, int width = 0);

// A number for a message, short whatever its size: up to maxDecimals
// decimals without trailing zeros ("25870", "12.5"), and from 1e9 on six
// significant digits with an exponent ("1e+308"), so that a huge input does
// not make a line hundreds of digits long.
std::string FormatCompact(double value, int maxDecimals);

// The shortest text that reads back to the very same double ("0.1",
// "1.8", "5e-324"): for files and options that must round-trip exactly.
std::string FormatShortest(double value);

// The nearest 1/32 inch as a rule shows it, the fraction reduced: "1/8",
// "1 7/8", "2", "0", "-3/16". Empty for a value too large for whole
// numbers to hold, or not finite.
std::string InchFraction(double inches);

// A length in inches as a woodworker reads it: three decimals for the
// calipers, and the nearest 1/32 for the rule, "0.125 in (1/8)". Two
// decimals alone would print a 1/8 in kerf as "0.12 in".
std::string FormatInches(double inches);

// A length given in cm, as every surface of the panel and its templates
// writes it: "12.34 cm" (decimals for centimetres only, no "-0.00"), or
// FormatInches of it.
std::string FormatLength(double cm, UnitSystem units, int decimals = 2);

} // namespace flarenwood
