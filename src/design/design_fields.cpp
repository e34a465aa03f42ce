// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/design_fields.h"

#include "geometry/number_text.h"
#include "geometry/paper_names.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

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

std::string_view GroupOf(const FieldInfo& field)
{
    const auto dot = field.key.find('.');
    return dot == std::string_view::npos ? std::string_view() : field.key.substr(0, dot);
}

std::string_view SubKey(const FieldInfo& field)
{
    const auto dot = field.key.find('.');
    return dot == std::string_view::npos ? field.key : field.key.substr(dot + 1);
}

std::string GroupKeysText(std::string_view group, std::string_view last)
{
    std::vector<std::string_view> keys;
    for (const FieldInfo& f : kFields)
        if (GroupOf(f) == group)
            keys.push_back(SubKey(f));
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0)
            text += i + 1 == keys.size() ? " " + std::string(last) + " " : std::string(", ");
        text += keys[i];
    }
    return text;
}

bool IsFractionOfLength(FieldId id)
{
    return id == F::ZoneHigh || id == F::ZoneMedium;
}

namespace {

// A bound as a person writes it: 4294967295 and 1000000 in full, not in
// the shortest form's exponent.
std::string boundText(double v)
{
    if (v != std::floor(v) || std::fabs(v) >= 1e15)
        return FormatShortest(v);
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 0).ptr;
    return std::string(buffer, end);
}

} // namespace

std::string RangeClause(const FieldRange& r)
{
    const bool lowBound = std::isfinite(r.low);
    const bool highBound = std::isfinite(r.high);
    const std::string low = boundText(r.low);
    const std::string high = boundText(r.high);
    if (lowBound && highBound) {
        const std::string from = r.lowIncluded ? "from " + low : "above " + low;
        const std::string to = r.highIncluded ? (r.lowIncluded ? " to " : " and up to ") + high : " and below " + high;
        return from + to;
    }
    if (lowBound)
        return r.lowIncluded ? "of " + low + " or more" : "above " + low;
    if (highBound)
        return r.highIncluded ? "of " + high + " or less" : "below " + high;
    return {};
}

std::string ExpectedText(const FieldInfo& f)
{
    const std::string noun = f.whole                    ? "a whole number"
                             : IsFractionOfLength(f.id) ? "a fraction of the length"
                             : f.unit == UnitKind::Angle ? "degrees"
                                                         : "a number";
    const std::string clause = RangeClause(f.range);
    return clause.empty() ? noun : noun + " " + clause;
}

std::optional<std::string> FieldProblem(const FieldInfo& f, double v)
{
    if (!std::isfinite(v))
        return "expected a finite number";
    if (f.range.holds(v) && (!f.whole || v == std::floor(v)))
        return std::nullopt;
    return "expected " + ExpectedText(f) + ", got " + FormatShortest(v);
}

namespace {

std::string eitherName(std::string_view a, std::string_view b)
{
    return "\"" + std::string(a) + "\" or \"" + std::string(b) + "\"";
}

} // namespace

std::string FieldName(const Design& d, FieldId id)
{
    switch (id) {
    case F::Units: return UnitAbbreviation(d.units);
    case F::Paper: return d.paper;
    case F::Mouth: return std::string(MouthModelName(d.mouth));
    default: return {};
    }
}

bool SetFieldName(Design& d, FieldId id, std::string_view name)
{
    switch (id) {
    case F::Units:
        for (UnitSystem u : {UnitSystem::Metric, UnitSystem::Inches})
            if (name == UnitAbbreviation(u)) {
                d.units = u;
                return true;
            }
        return false;
    case F::Paper:
        for (std::string_view known : kPaperNames)
            if (name == known) {
                d.paper = name;
                return true;
            }
        return false;
    case F::Mouth:
        if (const auto model = MouthModelFromName(name)) {
            d.mouth = *model;
            return true;
        }
        return false;
    default:
        return false;
    }
}

std::string FieldNameChoices(FieldId id)
{
    switch (id) {
    case F::Units: return eitherName(UnitAbbreviation(UnitSystem::Metric), UnitAbbreviation(UnitSystem::Inches));
    case F::Paper: return std::string(kPaperNameList);
    case F::Mouth: return eitherName(MouthModelName(MouthModel::Baffle), MouthModelName(MouthModel::Free));
    default: return {};
    }
}

// The driver's fields stand in the table in the acoustics' own order, from
// Re to the source resistance, so each is the other's by its place.
static_assert(static_cast<std::size_t>(F::SourceResistance) - static_cast<std::size_t>(F::DriverRe) + 1
              == acoustics::kDriverFieldCount);
static_assert(static_cast<std::size_t>(F::RearChamber) - static_cast<std::size_t>(F::DriverRe)
              == static_cast<std::size_t>(acoustics::DriverField::RearChamber));
static_assert(static_cast<std::size_t>(F::SourceResistance) == kFieldCount - 1);

std::optional<acoustics::DriverField> AcousticsFieldOf(FieldId id)
{
    if (id < F::DriverRe)
        return std::nullopt;
    return static_cast<acoustics::DriverField>(static_cast<std::size_t>(id) - static_cast<std::size_t>(F::DriverRe));
}

std::optional<acoustics::DriverInputs> DriverInputsOf(const Design& d)
{
    if (!d.driver)
        return std::nullopt;
    acoustics::DriverInputs in;
    for (const FieldInfo& f : kFields)
        if (const auto field = AcousticsFieldOf(f.id))
            in[*field] = *FieldNumber(d, f.id);
    return in;
}

} // namespace flarenwood
