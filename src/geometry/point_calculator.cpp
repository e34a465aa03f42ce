// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/point_calculator.h"

#include "geometry/number_text.h"
#include "geometry/profile.h"
#include "geometry/section.h"

#include <algorithm>
#include <string>

namespace flarenwood {

NumberReading ReadCalculatorPrefix(std::string_view text)
{
    // Each comma becomes a point in place, so what was consumed counts the
    // same characters of the text as typed.
    std::string s(text);
    std::replace(s.begin(), s.end(), ',', '.');
    return ReadNumberPrefix(s);
}

namespace {

void addSection(PointConversion& c, double r, std::uint32_t sides, double f)
{
    const auto s = PolygonSection(r, sides);
    if (s.h)
        c.h = *s.h * f;
    if (s.b)
        c.b = *s.b * f;
}

} // namespace

PointConversion ConvertXToR(double mouthRadius, double typedX, std::uint32_t sides, UnitSystem units)
{
    const double f = LengthFactor(units);
    PointConversion c;
    const auto r = TractrixRadius(mouthRadius, typedX / f);
    if (!r)
        return c; // no radius: h and b have nothing to stand on either
    c.value = *r * f;
    addSection(c, *r, sides, f);
    return c;
}

PointConversion ConvertRToX(double mouthRadius, double typedR, std::uint32_t sides, UnitSystem units)
{
    const double f = LengthFactor(units);
    PointConversion c;
    const double r = typedR / f;
    const auto x = TractrixX(mouthRadius, r);
    if (!x)
        return c; // a radius off the profile is no point of this horn: no section either
    c.value = *x * f;
    addSection(c, r, sides, f);
    return c;
}

PointTexts FormatConversion(const PointConversion& c)
{
    return {FormatPoint(c.value), FormatPoint(c.h), FormatPoint(c.b)};
}

} // namespace flarenwood
