// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/units.h"

#include "geometry/number_text.h"
#include "geometry/profile.h"

#include <cmath>

namespace flarenwood {

// Converts lengths between centimetres and the unit the user types in, applies the 2 cm floor to
// run lengths, and formats numbers as the window's cells, boxes and labels show them. Typed inches
// become centimetres through the exact 2.54, while table cells are scaled by the rounded
// LengthFactor and AreaFactor. A missing or non-finite value becomes "n/a" in a table cell but
// empty text in the calculator's boxes.
double LengthFactor(UnitSystem units)
{
    return units == UnitSystem::Inches ? kInchLengthFactor : 1.0;
}

double AreaFactor(UnitSystem units)
{
    return units == UnitSystem::Inches ? kInchAreaFactor : 1.0;
}

LengthInput LengthFromTyped(double typed, UnitSystem units)
{
    LengthInput in;
    in.cm = CmFromTyped(typed, units);
    // Written negated so that NaN, which fails every comparison, is raised to the floor as well.
    if (!(in.cm >= kMinimumRunLength)) {
        in.cm = kMinimumRunLength;
        in.raised = true;
    }
    return in;
}

double UsedLengthCm(double cm)
{
    return cm >= kMinimumRunLength ? cm : kMinimumRunLength;
}

double CmFromTyped(double typed, UnitSystem units)
{
    return units == UnitSystem::Inches ? typed * kCmPerInch : typed;
}

double TypedFromCm(double cm, UnitSystem units)
{
    return units == UnitSystem::Inches ? cm / kCmPerInch : cm;
}

double TypedLengthUsed(double typed, UnitSystem units)
{
    // A raised length in inches comes out as 2 × 0.3937007874 ≈ 0.7874.
    return LengthFromTyped(typed, units).raised ? kMinimumRunLength * LengthFactor(units) : typed;
}

std::string FormatLengthFloor(UnitSystem units)
{
    const double inUnit = TypedFromCm(kMinimumRunLength, units);
    // Rounded up rather than to nearest: 2 / 2.54 ≈ 0.787 becomes "0.79", which reads back as at
    // least the floor and is not raised again.
    std::string text = FormatFixed(std::ceil(inUnit * 100.0) / 100.0, 2);
    // Trailing zeros go, then a bare point: metric "2.00" becomes "2.", then "2".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

std::string FormatCell(double value)
{
    return FormatFixed(value, 2, 4);
}

std::string FormatCell(const std::optional<double>& value)
{
    if (!value || !std::isfinite(*value))
        return std::string(kNoValueCell);
    return FormatCell(*value);
}

std::array<std::string, 6> FormatRow(const ResultRow& row, UnitSystem units, int decimals)
{
    const double len = LengthFactor(units);
    const double area = AreaFactor(units);
    // Two decimals give width 4, as "%4.2f".
    const int width = decimals + 2;
    auto cell = [&](const std::optional<double>& v, double factor) {
        if (!v || !std::isfinite(*v * factor))
            return std::string(kNoValueCell);
        return FormatFixed(*v * factor, decimals, width);
    };
    return {cell(row.x, len), cell(row.r, len), cell(row.A, area),
            cell(row.xProj, len), cell(row.h, len), cell(row.b, len)};
}

std::string FormatPoint(const std::optional<double>& value)
{
    if (!value || !std::isfinite(*value))
        return {};
    return FormatFixed(*value, 6);
}

std::string FormatMinimumLength(double frequencyHz, UnitSystem units)
{
    const auto m = MinimumLength(frequencyHz);
    if (!m)
        return {};
    if (units == UnitSystem::Metric)
        return FormatFixed(*m, 1, 5) + "cm";
    // Divided by the exact 2.54, not scaled by the rounded LengthFactor.
    return FormatFixed(*m / kCmPerInch, 2, 5) + "\"";
}

std::string FormatProgress(std::uint32_t x)
{
    return "x : " + std::to_string(x);
}

} // namespace flarenwood
