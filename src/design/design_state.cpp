// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/design_state.h"

#include "geometry/input_reading.h"
#include "geometry/number_text.h"

#include <cstddef>

namespace flarenwood {

namespace {

std::size_t at(FieldId id)
{
    return static_cast<std::size_t>(id);
}

// The value a box stands for when empty, or when it holds nothing the
// design can take.
std::optional<double> defaultOf(FieldId id, UnitSystem units)
{
    const Design fresh = DefaultDesign(units);
    if (FieldOf(id).optional)
        return std::nullopt;
    return FieldNumber(fresh, id);
}

// A field whose box stands for its default when empty: shown empty then.
bool shownEmpty(const Design& d, FieldId id)
{
    const FieldInfo& f = FieldOf(id);
    if (id == FieldId::Frequency || id == FieldId::Length || id == FieldId::Sides || f.isName
        || id == FieldId::ZoneHigh || id == FieldId::ZoneMedium)
        return false;
    return FieldNumber(d, id) == defaultOf(id, d.units);
}

std::string numberText(const Design& d, FieldId id)
{
    if (id == FieldId::Sides)
        return std::to_string(d.sides);
    const auto v = FieldNumber(d, id);
    return v && !shownEmpty(d, id) ? FormatShortest(*v) : std::string();
}

// What a box of the driver holds, if the design can take it.
std::optional<double> usable(const DesignState& s, FieldId id)
{
    const BoxNumber n = ReadBox(s.text(id), FieldOf(id).reading);
    if (n.state == BoxNumber::State::Number && FieldOf(id).range.holds(n.value))
        return n.value;
    return std::nullopt;
}

void readDriver(DesignState& s)
{
    DriverParameters p;
    Design probe;
    probe.driver = p;
    for (int i = static_cast<int>(FieldId::DriverRe); i <= static_cast<int>(FieldId::DriverSd); ++i) {
        const auto id = static_cast<FieldId>(i);
        const auto v = usable(s, id);
        if (!v) {
            s.design.driver.reset();
            return;
        }
        SetFieldNumber(probe, id, *v);
    }
    s.design.driver = probe.driver;
}

} // namespace

DesignState StateOf(const Design& d)
{
    DesignState s;
    s.design = d;
    for (const FieldInfo& f : DesignFields()) {
        if (f.isName)
            continue;
        s.texts[at(f.id)] = numberText(d, f.id);
        s.fromValue[at(f.id)] = true;
    }
    s.texts[at(FieldId::Units)] = UnitAbbreviation(d.units);
    s.texts[at(FieldId::Paper)] = d.paper;
    s.texts[at(FieldId::Mouth)] = std::string(MouthModelName(d.mouth));
    return s;
}

DesignState WithText(const DesignState& state, FieldId field, const std::string& text)
{
    DesignState s = state;
    s.texts[at(field)] = text;
    s.fromValue[at(field)] = false;
    Design& d = s.design;
    switch (field) {
    case FieldId::Frequency:
        d.frequencyHz = ReadNumber(text);
        return s;
    case FieldId::Length:
        d.length = ReadNumber(text);
        return s;
    case FieldId::Sides:
        d.sides = SidesFromText(text);
        return s;
    case FieldId::Units:
    case FieldId::Paper:
    case FieldId::Mouth:
    case FieldId::ZoneHigh:
    case FieldId::ZoneMedium:
        return state;   // chosen, not typed: their own functions set them
    default:
        break;
    }
    if (IsDriverParameter(field)) {
        readDriver(s);
        return s;
    }
    const auto v = usable(s, field);
    SetFieldNumber(d, field, v ? v : defaultOf(field, d.units));
    return s;
}

std::string RoundedLengthText(double cm, UnitSystem units)
{
    std::string shown = FormatCompact(TypedFromCm(cm, units), 2);
    if (cm != 0.0 && ReadBox(shown, kPanelBoxRules).value == 0.0)
        shown = FormatCompact(TypedFromCm(cm, units), 6);
    return shown;
}

DesignState WithUnits(const DesignState& state, UnitSystem units)
{
    if (state.design.units == units)
        return state;
    DesignState s = state;
    const UnitSystem from = state.design.units;
    s.design.units = units;
    s.texts[at(FieldId::Units)] = UnitAbbreviation(units);
    // The board and the throat are the lengths the builder measured: they
    // stay what they are. The other boxes keep their texts in the new unit.
    for (FieldId id : {FieldId::Thickness, FieldId::ThroatRadius}) {
        const BoxNumber n = ReadBox(state.text(id), FieldOf(id).reading);
        if (n.state != BoxNumber::State::Number)
            continue;   // nothing to convert; the text stays for the user to mend
        const auto held = FieldNumber(state.design, id);
        const bool exact = state.isFromValue(id) && held;
        const double cm = CmFromTyped(exact ? *held : n.value, from);
        s.texts[at(id)] = RoundedLengthText(cm, units);
        const bool used = exact || FieldOf(id).range.holds(n.value);
        s.fromValue[at(id)] = used;
        if (used)
            SetFieldNumber(s.design, id, TypedFromCm(cm, units));
    }
    // The same length now in the other unit may be below the floor.
    const LengthInput length = LengthFromTyped(state.design.length, units);
    if (length.raised) {
        s.texts[at(FieldId::Length)] = FormatLengthFloor(units);
        s.design.length = ReadNumber(s.texts[at(FieldId::Length)]);
        s.fromValue[at(FieldId::Length)] = false;
    }
    // The conical's mouth and a file's points are measured lengths too: the
    // horn stays the same horn, written in the new unit.
    const auto convert = [&](double v) { return TypedFromCm(CmFromTyped(v, from), units); };
    if (s.design.profile.mouthRadius)
        s.design.profile.mouthRadius = convert(*s.design.profile.mouthRadius);
    for (ProfileFilePoint& p : s.design.profile.points)
        p = {convert(p.x), convert(p.r)};
    // A margin left at its default is the new unit's default.
    if (s.text(FieldId::PlateMargin).empty())
        s.design.plateMargin = DefaultDesign(units).plateMargin;
    return s;
}

DesignState WithProfile(const DesignState& state, const DesignProfile& profile)
{
    DesignState s = state;
    s.design.profile = profile;
    return s;
}

PanelBoxes PanelBoxesOf(const DesignState& s)
{
    const Design& d = s.design;
    PanelBoxes b;
    b.frequencyHz = d.frequencyHz;
    b.lengthCm = LengthFromTyped(d.length, d.units).cm;
    b.sides = d.sides;
    b.units = d.units;
    b.frequencyGiven = HoldsFrequency(s.text(FieldId::Frequency));
    // A box showing a value rounded after a change of unit stands for the exact value.
    const auto exactBox = [&](FieldId id) {
        const auto v = FieldNumber(d, id);
        return PanelBoxText{s.text(id), s.isFromValue(id) && v && !s.text(id).empty() ? std::optional(CmFromTyped(*v, d.units)) : std::nullopt};
    };
    b.thickness = exactBox(FieldId::Thickness);
    b.throat = exactBox(FieldId::ThroatRadius);
    b.minBend = s.text(FieldId::MinBendRadius);
    b.kerfWidth = s.text(FieldId::KerfWidth);
    b.kerfSkin = s.text(FieldId::KerfSkin);
    b.mouthAngle = s.text(FieldId::MouthAngle);
    if (d.profile.kind != ProfileKind::Tractrix)
        b.profile = ProfileInputsOf(d);
    return b;
}

DesignState WithZones(const DesignState& state, AccuracyZones zones)
{
    DesignState s = state;
    s.design.zones = zones;
    s.texts[at(FieldId::ZoneHigh)] = FormatShortest(zones.highEnd);
    s.texts[at(FieldId::ZoneMedium)] = FormatShortest(zones.mediumEnd);
    return s;
}

DesignState WithPaper(const DesignState& state, const std::string& paper)
{
    DesignState s = state;
    s.design.paper = paper;
    s.texts[at(FieldId::Paper)] = paper;
    return s;
}

DesignState WithMouth(const DesignState& state, MouthModel mouth)
{
    DesignState s = state;
    s.design.mouth = mouth;
    s.texts[at(FieldId::Mouth)] = std::string(MouthModelName(mouth));
    return s;
}

} // namespace flarenwood
