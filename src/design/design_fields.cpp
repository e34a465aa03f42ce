// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/design_fields.h"

#include <cmath>
#include <limits>

namespace flarenwood {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Any finite number: the main window's horn boxes hold whatever was typed,
// and a run makes it usable.
constexpr FieldRange kAnyNumber{-kInf, kInf, false, false};
constexpr FieldRange kZeroOrMore{0.0, kInf, true, false};
constexpr FieldRange kAboveZero{0.0, kInf, false, false};
constexpr FieldRange kFraction{0.0, 1.0, true, true};
constexpr FieldRange kNoRange{};

constexpr FieldRange driverRange(bool zeroAllowed)
{
    return zeroAllowed ? kZeroOrMore : kAboveZero;
}

using U = UnitKind;
using F = FieldId;

// Columns: id, file key, option, label, unit kind, fixed unit, range, whole,
// optional, name, box reading.
constexpr FieldInfo kFields[] = {
    {F::Units, "units", "--inches", "Unit", U::None, "", kNoRange, false, false, true, kPanelBoxRules},
    {F::Frequency, "frequency", "--frequency", "Low freq", U::Frequency, "Hz", kAnyNumber, false, false, false, kHornBoxRules},
    {F::Length, "length", "--length", "Length", U::Length, "", kAnyNumber, false, false, false, kHornBoxRules},
    {F::Sides, "sides", "--sides", "Number of sides", U::Count, "", {1.0, 4294967295.0, true, true}, true, false, false, kHornBoxRules},
    {F::ZoneHigh, "zones.high", "--zones", "Accuracy ruler", U::None, "", kFraction, false, false, false, kPanelBoxRules},
    {F::ZoneMedium, "zones.medium", "", "Accuracy ruler", U::None, "", kFraction, false, false, false, kPanelBoxRules},
    {F::Thickness, "thickness", "--thickness", "Board thickness", U::Length, "", kZeroOrMore, false, false, false, kPanelBoxRules},
    {F::ThroatRadius, "throatRadius", "--throat-radius", "Throat radius", U::Length, "", kAboveZero, false, true, false, kPanelBoxRules},
    {F::Paper, "paper", "--paper", "Paper", U::None, "", kNoRange, false, false, true, kPanelBoxRules},
    {F::MinBendRadius, "minBendRadius", "--min-bend", "Smallest bend radius", U::Length, "", kAboveZero, false, true, false, kPanelBoxRules},
    {F::KerfWidth, "kerfWidth", "--kerf-width", "Kerf width", U::Length, "", kAboveZero, false, true, false, kPanelBoxRules},
    {F::KerfSkin, "kerfSkin", "--kerf-skin", "Skin under a kerf", U::Length, "", kZeroOrMore, false, true, false, kPanelBoxRules},
    {F::MouthAngle, "mouthAngle", "--mouth-angle", "Wall angle at the start", U::Angle, "°", {0.0, 90.0, false, true}, false, false, false, kPanelBoxRules},
    {F::PlateMargin, "plateMargin", "--plate-margin", "Plate margin", U::Length, "", kZeroOrMore, false, false, false, kPanelBoxRules},
    {F::Mouth, "mouth", "--mouth", "Mouth", U::None, "", kNoRange, false, false, true, kPanelBoxRules},
    {F::DriverRe, "driver.Re", "", "Re", U::None, "Ω", driverRange(false), false, true, false, kPanelBoxRules},
    {F::DriverLe, "driver.Le", "", "Le", U::None, "mH", driverRange(true), false, true, false, kPanelBoxRules},
    {F::DriverBl, "driver.Bl", "", "Bl", U::None, "T·m", driverRange(false), false, true, false, kPanelBoxRules},
    {F::DriverMmd, "driver.Mmd", "", "Mmd", U::None, "g", driverRange(false), false, true, false, kPanelBoxRules},
    {F::DriverCms, "driver.Cms", "", "Cms", U::None, "mm/N", driverRange(false), false, true, false, kPanelBoxRules},
    {F::DriverRms, "driver.Rms", "", "Rms", U::None, "N·s/m", driverRange(true), false, true, false, kPanelBoxRules},
    {F::DriverSd, "driver.Sd", "", "Sd", U::None, "cm²", driverRange(false), false, true, false, kPanelBoxRules},
    {F::RearChamber, "rearChamber", "--rear-chamber", "Rear chamber", U::Volume, "litres", kZeroOrMore, false, false, false, kPanelBoxRules},
    {F::ThroatChamber, "throatChamber", "--throat-chamber", "Throat chamber", U::Volume, "cm³", kZeroOrMore, false, false, false, kPanelBoxRules},
    {F::Voltage, "voltage", "--voltage", "Voltage", U::None, "V", kAboveZero, false, false, false, kPanelBoxRules},
    {F::SourceResistance, "sourceResistance", "--source-resistance", "Source resistance", U::None, "Ω", kZeroOrMore, false, false, false, kPanelBoxRules},
};
static_assert(std::size(kFields) == kFieldCount);

constexpr bool inOrder()
{
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (static_cast<std::size_t>(kFields[i].id) != i)
            return false;
    return true;
}
static_assert(inOrder(), "the table is indexed by FieldId");

// The member behind a field, const or not as the design is.
template <class P>
auto driverMember(P& p, FieldId id) -> decltype(&p.re)
{
    switch (id) {
    case F::DriverRe: return &p.re;
    case F::DriverLe: return &p.le;
    case F::DriverBl: return &p.bl;
    case F::DriverMmd: return &p.mmd;
    case F::DriverCms: return &p.cms;
    case F::DriverRms: return &p.rms;
    case F::DriverSd: return &p.sd;
    default: return nullptr;
    }
}

template <class D>
auto numberMember(D& d, FieldId id) -> decltype(&d.frequencyHz)
{
    switch (id) {
    case F::Frequency: return &d.frequencyHz;
    case F::Length: return &d.length;
    case F::ZoneHigh: return &d.zones.highEnd;
    case F::ZoneMedium: return &d.zones.mediumEnd;
    case F::Thickness: return &d.thickness;
    case F::MouthAngle: return &d.mouthAngleDeg;
    case F::PlateMargin: return &d.plateMargin;
    case F::RearChamber: return &d.rearChamberLitres;
    case F::ThroatChamber: return &d.throatChamberCm3;
    case F::Voltage: return &d.voltage;
    case F::SourceResistance: return &d.sourceResistance;
    default: return nullptr;
    }
}

template <class D>
auto optionalMember(D& d, FieldId id) -> decltype(&d.throatRadius)
{
    switch (id) {
    case F::ThroatRadius: return &d.throatRadius;
    case F::MinBendRadius: return &d.minBendRadius;
    case F::KerfWidth: return &d.kerfWidth;
    case F::KerfSkin: return &d.kerfSkin;
    default: return nullptr;
    }
}

} // namespace

bool FieldRange::holds(double v) const
{
    if (std::isnan(v))
        return false;
    const bool aboveLow = lowIncluded ? v >= low : v > low;
    const bool belowHigh = highIncluded ? v <= high : v < high;
    return aboveLow && belowHigh && std::isfinite(v);
}

std::span<const FieldInfo> DesignFields()
{
    return kFields;
}

const FieldInfo& FieldOf(FieldId id)
{
    return kFields[static_cast<std::size_t>(id)];
}

std::optional<FieldId> FieldWithKey(std::string_view key)
{
    for (const FieldInfo& f : kFields)
        if (f.key == key)
            return f.id;
    return std::nullopt;
}

std::optional<FieldId> FieldWithOption(std::string_view option)
{
    for (const FieldInfo& f : kFields)
        if (!option.empty() && f.option == option)
            return f.id;
    return std::nullopt;
}

bool IsDriverParameter(FieldId id)
{
    return id >= F::DriverRe && id <= F::DriverSd;
}

bool IsLengthField(FieldId id)
{
    return FieldOf(id).unit == UnitKind::Length;
}

std::optional<double> FieldNumber(const Design& design, FieldId id)
{
    const Design& d = design;
    if (id == F::Sides)
        return static_cast<double>(d.sides);
    if (IsDriverParameter(id)) {
        if (!d.driver)
            return std::nullopt;
        return *driverMember(*d.driver, id);
    }
    if (const double* n = numberMember(d, id))
        return *n;
    if (const std::optional<double>* o = optionalMember(d, id))
        return *o;
    return std::nullopt;
}

void SetFieldNumber(Design& d, FieldId id, std::optional<double> value)
{
    if (id == F::Sides) {
        if (value)
            d.sides = static_cast<std::uint32_t>(*value);
        return;
    }
    if (IsDriverParameter(id)) {
        if (!value)
            return;
        if (!d.driver)
            d.driver = DriverParameters{};
        *driverMember(*d.driver, id) = *value;
        return;
    }
    if (double* n = numberMember(d, id)) {
        if (value)
            *n = *value;
        return;
    }
    if (std::optional<double>* o = optionalMember(d, id))
        *o = value;
}

} // namespace flarenwood
