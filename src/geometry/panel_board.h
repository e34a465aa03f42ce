// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/panel.h"
#include "geometry/units.h"

#include <string>
#include <vector>

// The board a panel is cut from, and how its two ends are cut.
//
// The panel is cut flat. Its inner (horn side) face is the outline the
// templates draw; the outer face lies the thickness T behind it, its edges
// mitred in the planes through the axis, so it is bOut wide where the inner
// face is b. Each end is sawn as one plane tilted from square by the end
// tilt ψ, the middle line's angle with the axis there, so that the end
// stands flat on its plate square to the axis; the longer face runs
// T·tan ψ past the other along the board.
//
// At the start that is the outer face, which so reaches beyond the outline.
// No inner face is left there to bend the board, so that piece runs on
// straight, and its mitred edges spread until its far corners stand on the
// plate's outer polygon, of apothem h + T / cos ψ (plate.h): that corner
// makes the board wider than the outer face anywhere over the outline. At
// the throat end the inner face is the longer one, and it is the outline
// itself: the outer face stops short of it and nothing lies beyond.
//
// Lengths in centimetres, angles in radians.

namespace flarenwood {

enum class PanelFace { Inner, Outer };

struct PanelEndCut {
    double tilt = 0.0;                      // from square; 0: the end is cut square
    PanelFace longer = PanelFace::Outer;    // the face that runs past the other
    double overhang = 0.0;                  // how far, along the board: T·tan(tilt)
};

// The start: square at the mouth, where the board lies in the mouth's plane
// and no plate meets it; further in, tilted by the mouth angle, the outer
// face longer. The throat end: tilted by the end tilt, the inner face longer.
PanelEndCut StartCut(const PanelPlan& plan);
PanelEndCut EndCut(const PanelPlan& plan);

// The smallest rectangle along the panel's middle line that holds the whole
// panel as cut: both faces, both tilted ends and the mitred edges, and room
// enough at an end for every kerf to lie its own width from the board's end.
struct PanelBoard {
    double length = 0.0;
    double width = 0.0;                     // symmetric about the middle line
    double thickness = 0.0;
    double startOverhang = 0.0;             // the outer face beyond the outline's start
    double startAllowance = 0.0;            // cut long beyond that for a kerf near the start
    double endAllowance = 0.0;              // cut long beyond the outline's end for a kerf near it
    // Where the rectangle starts, along the middle line from the outline's
    // start: 0 or less.
    double from() const { return -(startOverhang + startAllowance); }
};

PanelBoard BoardOfPanel(const PanelPlan& plan);

// "211.72 × 102.28 × 1.80 cm": the board as every surface writes it, two
// decimals in the unit.
std::string BoardSizeText(const PanelBoard& board, UnitSystem units);

// How a saw is set for an end cut. A blade tilts 45° at most; a steeper
// end is cut with the board standing on that end, one face against the
// fence, and the blade set to the complement of the tilt, which is the
// cut's angle with that face. Leaning away from the fence it leaves the
// fence's face the longer one: the longer face goes against the fence.
struct SawSetting {
    double bladeDeg = 0.0;                  // the blade's tilt from square
    bool onEnd = false;                     // the board stands on the end, `longer` against the fence
    PanelFace longer = PanelFace::Outer;
};
SawSetting SawSettingOf(const PanelEndCut& cut);

// The cut in words, as the templates and the windows write it after
// "mouth end " or "throat end ": `tilt` is "square", or the tilt from square
// ("24.1°"); `saw` says which face is longer ({"outer face longer"}), or for
// a tilt above 45° how to set the saw, in phrases that a surface joins with
// ", " or sets on lines of their own ({"set the blade to 15.0°", "cut with
// the board on end", "outer face against the fence"}); none for a square end.
struct EndCutWords {
    std::string tilt;
    std::vector<std::string> saw;
};
EndCutWords WordsOf(const PanelEndCut& cut);

// "outer face", "inner face".
const char* FaceName(PanelFace face);

// An angle a saw is set to, as the panel's figures show it: one decimal and
// the degree sign, "24.1°".
std::string SawDegreesText(double degrees);

} // namespace flarenwood
