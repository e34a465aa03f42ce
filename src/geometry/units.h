// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/section.h"

#include <array>
#include <cstdint>
#include <string>

namespace flarenwood {

// Everything is computed in centimetres; the unit system only changes what
// is read from the screen and what is written to it.
enum class UnitSystem { Metric, Inches };

inline constexpr double kInchLengthFactor = 0.3937007874; // cm -> inches, for display
inline constexpr double kInchAreaFactor = 0.15500031;     // cm^2 -> square inches
inline constexpr double kCmPerInch = 2.54;                // typed inches -> cm

double LengthFactor(UnitSystem units);
// The unit's short name as every surface writes it: "cm" or "in".
constexpr const char* UnitAbbreviation(UnitSystem units) { return units == UnitSystem::Inches ? "in" : "cm"; }
double AreaFactor(UnitSystem units);

// A length typed in the length box, in centimetres, raised to the 2 cm floor.
struct LengthInput {
    double cm = 2.0;
    bool raised = false;    // the typed value was below 2 cm: the box shows "2"
};
inline constexpr double kMinimumRunLength = 2.0;
LengthInput LengthFromTyped(double typed, UnitSystem units);
// A length in cm raised to the floor.
double UsedLengthCm(double cm);
// A typed length in centimetres, as it stands, and back: exact, where the
// display's LengthFactor is rounded to the digits the table shows.
double CmFromTyped(double typed, UnitSystem units);
double TypedFromCm(double cm, UnitSystem units);
// The length a run uses, in the unit it was typed in: as typed, or the
// floor in that unit.
double TypedLengthUsed(double typed, UnitSystem units);
// The floor as the length box shows it after raising a length, in the box's
// own unit and rounded up to two decimals, so that the box reads back as a
// length that is not raised again: "2", or "0.79" inches.
std::string FormatLengthFloor(UnitSystem units);

// "%4.2f": one cell of the results table.
std::string FormatCell(double value);
// A cell for a value that may be missing (h and b with one side): "n/a".
std::string FormatCell(const std::optional<double>& value);
inline constexpr const char* kNoValueCell = "n/a";

// The six cells of a row in display units, column 0 to 5, each "%W.Pf" with
// P decimals (two for the program's table) and width P + 2.
std::array<std::string, 6> FormatRow(const ResultRow& row, UnitSystem units, int decimals = 2);

// "%f": the tractrix calculator's boxes; an empty text for no value.
std::string FormatPoint(const std::optional<double>& value);

// The minimum-length display: "%5.1fcm" or "%5.2f\"" of the frequency read
// from the box; empty when there is no minimum length (f <= 0).
std::string FormatMinimumLength(double frequencyHz, UnitSystem units);

// "x : %ld" of the row being computed.
std::string FormatProgress(std::uint32_t x);

} // namespace flarenwood
