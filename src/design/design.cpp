// SPDX-License-Identifier: GPL-3.0-or-later
#include "design/design.h"

#include "acoustics/driver.h"
#include "geometry/number_text.h"
#include "geometry/paper_names.h"

#include <cmath>

namespace flarenwood {

namespace {

// A rule for one number; each returns what is wrong, or nothing.
enum class Rule { Any, NonNegative, Positive, Fraction, MouthAngle };

std::optional<std::string> broken(Rule rule, double v)
{
    if (!std::isfinite(v))
        return "expected a finite number";
    const auto got = [&](const char* expected) { return std::string(expected) + ", got " + FormatShortest(v); };
    switch (rule) {
    case Rule::Any:
        break;
    case Rule::NonNegative:
        if (!(v >= 0.0))
            return got("expected a number of 0 or more");
        break;
    case Rule::Positive:
        if (!(v > 0.0))
            return got("expected a number above 0");
        break;
    case Rule::Fraction:
        if (!(v >= 0.0 && v <= 1.0))
            return got("expected a fraction of the length from 0 to 1");
        break;
    case Rule::MouthAngle:
        if (!(v > 0.0 && v <= 90.0))
            return got("expected degrees above 0 and up to 90");
        break;
    }
    return std::nullopt;
}

// The driver's inputs are bounded where the acoustics define them.
Rule ruleOf(acoustics::DriverField field)
{
    return acoustics::DriverFieldOf(field).zeroAllowed ? Rule::NonNegative : Rule::Positive;
}

} // namespace

Design DefaultDesign(UnitSystem units)
{
    Design d;
    d.units = units;
    d.plateMargin = units == UnitSystem::Inches ? 1.2 : 3.0;
    return d;
}

bool IsDesignPaperName(std::string_view name)
{
    for (std::string_view known : kPaperNames)
        if (name == known)
            return true;
    return false;
}

namespace {

std::string eitherName(std::string_view a, std::string_view b)
{
    return "\"" + std::string(a) + "\" or \"" + std::string(b) + "\"";
}

} // namespace

std::string UnitNamesText()
{
    return eitherName(UnitAbbreviation(UnitSystem::Metric), UnitAbbreviation(UnitSystem::Inches));
}

std::string MouthNamesText()
{
    return eitherName(MouthModelName(MouthModel::Baffle), MouthModelName(MouthModel::Free));
}

std::optional<DesignProblem> CheckDesign(const Design& d)
{
    struct Number {
        const char* field;
        double value;
        Rule rule;
    };
    const Number numbers[] = {
        {"frequency", d.frequencyHz, Rule::Any},
        {"length", d.length, Rule::Any},
        {"zones.high", d.zones.highEnd, Rule::Fraction},
        {"zones.medium", d.zones.mediumEnd, Rule::Fraction},
        {"thickness", d.thickness, Rule::NonNegative},
        {"mouthAngle", d.mouthAngleDeg, Rule::MouthAngle},
        {"plateMargin", d.plateMargin, Rule::NonNegative},
        {"rearChamber", d.rearChamberLitres, ruleOf(acoustics::DriverField::RearChamber)},
        {"throatChamber", d.throatChamberCm3, ruleOf(acoustics::DriverField::ThroatChamber)},
        {"voltage", d.voltage, ruleOf(acoustics::DriverField::Voltage)},
        {"sourceResistance", d.sourceResistance, ruleOf(acoustics::DriverField::SourceResistance)},
    };
    for (const Number& n : numbers)
        if (auto what = broken(n.rule, n.value))
            return DesignProblem{n.field, *what};

    struct Optional {
        const char* field;
        const std::optional<double>& value;
        Rule rule;
    };
    const Optional optionals[] = {
        {"throatRadius", d.throatRadius, Rule::Positive},
        {"minBendRadius", d.minBendRadius, Rule::Positive},
        {"kerfWidth", d.kerfWidth, Rule::Positive},
        {"kerfSkin", d.kerfSkin, Rule::NonNegative},
    };
    for (const Optional& o : optionals)
        if (o.value)
            if (auto what = broken(o.rule, *o.value))
                return DesignProblem{o.field, *what};

    if (d.sides < 1)
        return DesignProblem{"sides", "expected a whole number from 1 to 4294967295, got 0"};
    if (d.zones.mediumEnd < d.zones.highEnd)
        return DesignProblem{"zones.medium", "must not end before zones.high (" + FormatShortest(d.zones.highEnd) + "), got "
                                                 + FormatShortest(d.zones.mediumEnd)};
    if (!IsDesignPaperName(d.paper))
        return DesignProblem{"paper", "expected " + std::string(kPaperNameList)};
    if (d.units != UnitSystem::Metric && d.units != UnitSystem::Inches)
        return DesignProblem{"units", "expected " + UnitNamesText()};
    if (d.mouth != MouthModel::Baffle && d.mouth != MouthModel::Free)
        return DesignProblem{"mouth", "expected " + MouthNamesText()};

    if (d.driver) {
        // The moving parts must have a mass, a compliance, a motor, a
        // resistance and an area; inductance and losses may be left at 0.
        using F = acoustics::DriverField;
        const DriverParameters& p = *d.driver;
        const Number parameters[] = {
            {"driver.Re", p.re, ruleOf(F::Re)},   {"driver.Le", p.le, ruleOf(F::Le)},
            {"driver.Bl", p.bl, ruleOf(F::Bl)},   {"driver.Mmd", p.mmd, ruleOf(F::Mmd)},
            {"driver.Cms", p.cms, ruleOf(F::Cms)}, {"driver.Rms", p.rms, ruleOf(F::Rms)},
            {"driver.Sd", p.sd, ruleOf(F::Sd)},
        };
        for (const Number& n : parameters)
            if (auto what = broken(n.rule, n.value))
                return DesignProblem{n.field, *what};
    }
    return std::nullopt;
}

} // namespace flarenwood
