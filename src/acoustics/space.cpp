// SPDX-License-Identifier: GPL-3.0-or-later
#include "acoustics/space.h"

#include <array>
#include <numbers>

namespace flarenwood::acoustics {

namespace {

// One row per SolidAngle, holding the name that is read and written and its size in steradians.
struct SpaceRow {
    SolidAngle space;
    std::string_view name;
    double steradians;
};

// rowOf indexes this table by the enum's integer value, so the rows must stay in the enum's
// declaration order.
constexpr std::array<SpaceRow, 4> kSpaces = {{
    {SolidAngle::FourPi, "4pi", 4.0 * std::numbers::pi},
    {SolidAngle::TwoPi, "2pi", 2.0 * std::numbers::pi},
    {SolidAngle::Pi, "pi", std::numbers::pi},
    {SolidAngle::HalfPi, "half-pi", 0.5 * std::numbers::pi},
}};

const SpaceRow& rowOf(SolidAngle space)
{
    return kSpaces[static_cast<std::size_t>(space)];
}

} // namespace

// A linear search with an exact, case-sensitive comparison against the four names.
std::optional<SolidAngle> SolidAngleFromName(std::string_view name)
{
    for (const SpaceRow& row : kSpaces)
        if (row.name == name)
            return row.space;
    return std::nullopt;
}

std::string_view SolidAngleName(SolidAngle space)
{
    return rowOf(space).name;
}

double SolidAngleValue(SolidAngle space)
{
    return rowOf(space).steradians;
}

SolidAngle DefaultSolidAngle(MouthModel mouth)
{
    // Only FourPi and TwoPi can come out of this; Pi and HalfPi have to be chosen explicitly.
    return mouth == MouthModel::Free ? SolidAngle::FourPi : SolidAngle::TwoPi;
}

} // namespace flarenwood::acoustics
