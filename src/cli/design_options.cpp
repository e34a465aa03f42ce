// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/design_options.h"

#include "acoustics/driver.h"
#include "cli/acoustics_command.h"
#include "geometry/number_text.h"

#include <cctype>
#include <variant>

namespace flarenwood::cli {

namespace {

using acoustics::DriverField;

// The design's driver field of each acoustic input, in the tool's units,
// which are the design's too.
double* designValue(Design& d, DriverField f)
{
    switch (f) {
    case DriverField::Re:
        return &d.driver->re;
    case DriverField::Le:
        return &d.driver->le;
    case DriverField::Bl:
        return &d.driver->bl;
    case DriverField::Mmd:
        return &d.driver->mmd;
    case DriverField::Cms:
        return &d.driver->cms;
    case DriverField::Rms:
        return &d.driver->rms;
    case DriverField::Sd:
        return &d.driver->sd;
    case DriverField::RearChamber:
        return &d.rearChamberLitres;
    case DriverField::ThroatChamber:
        return &d.throatChamberCm3;
    case DriverField::Voltage:
        return &d.voltage;
    case DriverField::SourceResistance:
        return &d.sourceResistance;
    }
    return nullptr;
}

// The design's acoustics as the options that say the same. The driver's
// chambers and generator go with the driver: without one they mean nothing
// to a run, and the design keeps them as they are.
std::vector<std::pair<std::string, std::string>> acousticsArgsOf(Design d)
{
    std::vector<std::pair<std::string, std::string>> args;
    args.emplace_back("--mouth", MouthModelName(d.mouth));
    if (!d.driver)
        return args;
    std::string driver;
    for (DriverField f : kDriverParameters) {
        if (!driver.empty())
            driver += ',';
        driver += std::string(acoustics::DriverFieldOf(f).key) + '=' + FormatShortest(*designValue(d, f));
    }
    args.emplace_back("--driver", driver);
    args.emplace_back("--rear-chamber", FormatShortest(d.rearChamberLitres));
    args.emplace_back("--throat-chamber", FormatShortest(d.throatChamberCm3));
    args.emplace_back("--voltage", FormatShortest(d.voltage));
    args.emplace_back("--source-resistance", FormatShortest(d.sourceResistance));
    return args;
}

} // namespace

Options OptionsFromDesign(const Design& d, Options o)
{
    o.frequencyHz = d.frequencyHz;
    o.length = d.length;
    o.sides = d.sides;
    o.units = d.units;
    o.zones = d.zones;
    o.paper = d.paper;
    o.thickness = d.thickness;
    o.throatRadius = d.throatRadius;
    o.designAcousticsArgs = acousticsArgsOf(d);
    o.minBend = d.minBendRadius;
    o.kerfWidth = d.kerfWidth;
    o.kerfSkin = d.kerfSkin;
    o.mouthAngle = d.mouthAngleDeg;
    o.plateMargin = d.plateMargin;
    return o;
}

Design DesignFromOptions(const Options& o, Design d)
{
    d.frequencyHz = o.frequencyHz;
    d.length = o.length;
    d.sides = o.sides;
    d.units = o.units;
    d.zones = o.zones;
    // The command line takes "A4" as well; a design spells it one way.
    d.paper.clear();
    for (char c : o.paper)
        d.paper.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    d.thickness = o.thickness;
    d.throatRadius = o.throatRadius;
    // The acoustic options given on the command line, over the design's;
    // options the tool refuses change nothing here (the tool refuses them
    // before it saves).
    if (!o.acousticsArgs.empty()) {
        const auto read = ReadAcousticsOptions(AcousticsArgsOf(o));
        if (const auto* request = std::get_if<AcousticsRequest>(&read)) {
            d.mouth = request->mouth;
            if (request->driver) {
                d.driver.emplace();
                for (const auto& info : acoustics::kDriverFields)
                    *designValue(d, info.field) = (*request->driver)[info.field];
            }
        }
    }
    d.minBendRadius = o.minBend;
    d.kerfWidth = o.kerfWidth;
    d.kerfSkin = o.kerfSkin;
    d.mouthAngleDeg = o.mouthAngle;
    if (o.plateMargin)
        d.plateMargin = *o.plateMargin;
    return d;
}

} // namespace flarenwood::cli
