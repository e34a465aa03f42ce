// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/input_reading.h"

#include "geometry/number_text.h"
#include "geometry/point_calculator.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace flarenwood {

namespace {

// Only blanks after what was read: the text says the number and nothing else.
bool onlyBlanksFrom(std::string_view text, std::size_t from)
{
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())), text.end(),
                       [](char c) { return IsBlank(c); });
}

bool readsWhole(std::string_view text, const NumberReading& r)
{
    return r.consumed > 0 && !r.outOfRange && onlyBlanksFrom(text, r.consumed);
}

std::string number(double value)
{
    return FormatCompact(value, 6);
}

std::string lengthUnit(UnitSystem units)
{
    return units == UnitSystem::Inches ? " in" : " cm";
}

} // namespace

InputReading ReadFrequencyInput(std::string_view text)
{
    const NumberReading r = ReadNumberPrefix(text);
    if (!(r.value >= 1.0))
        return {"taken as 1 Hz"};
    if (!readsWhole(text, r))
        return {"read as " + number(r.value) + " Hz"};
    return {};
}

InputReading ReadLengthInput(std::string_view text, UnitSystem units)
{
    const NumberReading r = ReadNumberPrefix(text);
    if (LengthFromTyped(r.value, units).raised)
        return {"taken as " + FormatLengthFloor(units) + lengthUnit(units)};
    if (!readsWhole(text, r))
        return {"read as " + number(r.value) + lengthUnit(units)};
    return {};
}

InputReading ReadSidesInput(std::string_view text)
{
    const WholeNumberReading r = ReadWholeNumberPrefix(text);
    const std::uint32_t sides = SidesFromText(text);
    const std::string count = std::to_string(sides) + (sides == 1 ? " side" : " sides");
    if (r.value != static_cast<std::int64_t>(sides))
        return {"taken as " + count};
    if (r.consumed == 0 || !onlyBlanksFrom(text, r.consumed))
        return {"read as " + count};
    return {};
}

InputReading ReadCalculatorInput(std::string_view text, UnitSystem units)
{
    if (onlyBlanksFrom(text, 0))
        return {};
    const NumberReading r = ReadCalculatorPrefix(text);
    if (!readsWhole(text, r))
        return {"read as " + number(r.value) + lengthUnit(units)};
    return {};
}

} // namespace flarenwood
