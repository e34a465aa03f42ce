// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "acoustics/driver.h"
#include "design/design.h"
#include "geometry/input_reading.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Every input of a design, described once: its key in the design file, its
// option on the command line, its words in a window, its unit, its range and
// how its box reads text. The file, the tool's options and help, the
// windows' boxes and the undo items' names all come from this one table.

namespace flarenwood {

enum class FieldId : std::uint8_t {
    Units,
    Frequency,
    Length,
    Sides,
    ZoneHigh,
    ZoneMedium,
    Thickness,
    ThroatRadius,
    Paper,
    MinBendRadius,
    KerfWidth,
    KerfSkin,
    MouthAngle,
    PlateMargin,
    Mouth,
    DriverRe,
    DriverLe,
    DriverBl,
    DriverMmd,
    DriverCms,
    DriverRms,
    DriverSd,
    RearChamber,
    ThroatChamber,
    Voltage,
    SourceResistance,
};
inline constexpr std::size_t kFieldCount = 26;

// What a field's number measures. A length is in the design's unit (cm or
// inches); every other kind has its own fixed unit, whatever the length unit.
enum class UnitKind : std::uint8_t {
    Length,
    Frequency,
    Angle,
    Count,
    Volume,
    None,       // a name (units, paper, mouth), a fraction, or a driver's figure in its data sheet unit
};

// The values a field may hold: low to high, each end in or out.
struct FieldRange {
    double low = 0.0;
    double high = 0.0;
    bool lowIncluded = true;
    bool highIncluded = true;
    bool holds(double v) const;
};

struct FieldInfo {
    FieldId id;
    std::string_view key;       // in the design file: "thickness", "zones.high", "driver.Re"
    std::string_view option;    // on the command line, "--thickness"; empty where it has none of its own
    std::string_view label;     // in a window, without its unit: "Board thickness"
    UnitKind unit;
    std::string_view unitText;  // the fixed unit, "Hz", "°", "Ω", "litres"; empty for a length or none
    FieldRange range;           // what the design file holds; a name field's range is unused
    bool whole;                 // a whole number (the sides)
    bool optional;              // may be none: null in the file, an empty box
    bool isName;                // a name, not a number: units, paper, mouth
    BoxRules reading;           // how its box reads a number from text
};

// The table, in the order of FieldId.
std::span<const FieldInfo> DesignFields();
const FieldInfo& FieldOf(FieldId id);
std::optional<FieldId> FieldWithKey(std::string_view key);
std::optional<FieldId> FieldWithOption(std::string_view option);

// The number a field holds in a design: none for an optional field that is
// none, for a driver parameter when the design has no driver, and for a
// name field.
std::optional<double> FieldNumber(const Design& design, FieldId id);

// Puts a number into a field; none empties an optional field. A driver
// parameter given while the design has no driver starts one with every
// other parameter 0. Name fields are set by their own members.
void SetFieldNumber(Design& design, FieldId id, std::optional<double> value);

bool IsDriverParameter(FieldId id);
// The lengths the unit switch converts: every Length field.
bool IsLengthField(FieldId id);

// A key with a dot is a member of an object in the file: "zones.high" is
// "high" in "zones". The group is empty for a field of its own.
std::string_view GroupOf(const FieldInfo& field);
std::string_view SubKey(const FieldInfo& field);
// The members of a group by their sub-keys, as a message lists them:
// "Re, Le, Bl, Mmd, Cms, Rms and Sd" (last joined by "and" or "or").
std::string GroupKeysText(std::string_view group, std::string_view last);

// The accuracy ruler's two ends: fractions of the length.
bool IsFractionOfLength(FieldId id);

// What a number of the field must be, as a message says it: "a number of
// 0 or more", "a whole number from 1 to 4294967295", "degrees above 0 and up
// to 90". RangeClause is the part after the noun: "of 0 or more".
std::string RangeClause(const FieldRange& range);
std::string ExpectedText(const FieldInfo& field);
// What is wrong with v as the field's number ("expected a number above 0,
// got 0"), or nothing.
std::optional<std::string> FieldProblem(const FieldInfo& field, double v);

// The name a name field holds as the file writes it ("cm", "a4", "baffle"),
// and the names it may hold, for a message ("\"cm\" or \"in\"").
std::string FieldName(const Design& design, FieldId id);
// Puts a name into a name field; false (and the design as it was) for a
// name it may not hold.
bool SetFieldName(Design& design, FieldId id, std::string_view name);
std::string FieldNameChoices(FieldId id);

// The driver, its chambers and its generator are the acoustics' driver
// inputs, field for field: the model's own shape of them, made from the
// design in one place. None when the design has no driver.
std::optional<acoustics::DriverField> AcousticsFieldOf(FieldId id);
std::optional<acoustics::DriverInputs> DriverInputsOf(const Design& design);

} // namespace flarenwood
