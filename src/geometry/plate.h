// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/panel.h"
#include "geometry/units.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The two flat plates square to the axis that the panels meet: the throat
// plate they stand on, with the driver's exit through it, and the mouth
// flange at the panel's start. Where a panel's end meets a plate, its inner
// face lies on the regular N-gon of apothem h and its outer face on the one
// of apothem h + T / cos ψ: the board of thickness T, tilted by ψ from the
// axis, is that much wider where the plate cuts it.
//
// Lengths in centimetres, angles in radians.

namespace flarenwood {

enum class PlatePart { ThroatPlate, MouthFlange };

struct PlateShape {
    PlatePart part = PlatePart::ThroatPlate;
    std::uint32_t sides = 0;
    double x = 0.0;                 // where the plate sits on the axis, from the tractrix's mouth
    double tilt = 0.0;              // ψ, the end tilt of the panels there
    double innerApothem = 0.0;      // h: the panels' inner faces
    double outerApothem = 0.0;      // h + T / cos ψ: their outer faces
    double innerCorner = 0.0;       // the N-gons' corner radii
    double outerCorner = 0.0;
    double margin = 0.0;
    double halfSide = 0.0;          // of the square plate: outer corner radius plus margin
    // The throat plate's hole for the driver's exit: the throat radius, or
    // the radius at the panel's end when none is given; 0 for the flange.
    double exitRadius = 0.0;
    // How far the exit reaches past the middle of the inner N-gon's flats:
    // the panels' ends overhang the exit by that much; 0 where they do not.
    double exitCrossing = 0.0;
    // The round horn's radius where the panels end; and when they end before
    // the throat radius given is reached, how much smaller the exit is: a
    // step the sound meets at the plate. 0 for the flange, or with no step.
    double endRadius = 0.0;
    double exitStep = 0.0;
};

struct PlateRefusal {
    std::string message;            // one line, for a person
};

// The plate of a panel that was planned; the mouth flange needs a start
// below 90 degrees, since at the full mouth the boards lie in its plane.
std::variant<PlateShape, PlateRefusal> PlanPlate(const PanelPlan& plan, PlatePart part, double marginCm);

// The throat plate's step in one line, for the plate, the panel window and
// the tool: "the horn ends at r = 18.89 cm, the exit hole (8 cm) is smaller:
// a step of 10.89 cm"; no value when the exit meets the horn's end.
std::optional<std::string> PlateStepText(const PlateShape& plate, UnitSystem units);

// "throat-plate" and "mouth-flange", as the command line spells them.
const char* PlatePartName(PlatePart part);
std::optional<PlatePart> PlatePartFromName(std::string_view name);

} // namespace flarenwood
