// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/design_options.h"

#include <cctype>

namespace flarenwood::cli {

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
    d.minBendRadius = o.minBend;
    d.kerfWidth = o.kerfWidth;
    d.kerfSkin = o.kerfSkin;
    d.mouthAngleDeg = o.mouthAngle;
    if (o.plateMargin)
        d.plateMargin = *o.plateMargin;
    return d;
}

} // namespace flarenwood::cli
