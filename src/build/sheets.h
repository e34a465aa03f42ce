// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The parts on sheets of board: the sheet's size, the saw's kerf between
// parts and the trim at the sheet's edges; parts larger than every sheet
// split into pieces that fit; then all of them nested on as few sheets as
// the nesting library finds. Lengths in millimetres.

#include "build/build_part.h"
#include "build/formers.h"
#include "build/sheet_size.h"
#include "geometry/panel.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace flarenwood::build {

struct SheetOptions {
    SheetSize sheet;
    double kerfMm = 4.0;
    double trimMm = 10.0;
};

struct PlacedPart {
    int part = 0;               // into SheetLayout::parts
    int copy = 0;               // 0 to the part's count less 1
    bool turned = false;        // end for end
    double dx = 0.0;            // sheet point = (turned ? −p : p) + (dx, dy)
    double dy = 0.0;
};

struct SheetLayout {
    SheetOptions options;
    std::vector<BuildPart> parts;               // after splitting
    std::vector<std::vector<PlacedPart>> sheets;
    std::vector<int> sheetOfPart;               // the first sheet each part lies on
    std::vector<std::string> splits;            // one line per split part
    double partArea = 0.0;                      // all parts' cut area, mm²
    // The fewest sheets the parts' area alone would need.
    double areaLowerBound() const { return partArea / (options.sheet.width * options.sheet.height); }
};

Pt Place(const PlacedPart& placed, Pt p);

// The nesting keeps parts this much further apart than the kerf, so that
// its rounding to micrometres never brings two within the kerf.
inline constexpr double kNestSlackMm = 0.5;

// Two copies of a panel head to tail: the second turned end for end and
// moved by `second`, at least `gap` from the first everywhere; the ring
// around both, which the nesting places as one part.
struct PanelPair {
    Pt second;
    Path ring;
};
std::optional<PanelPair> HeadToTail(const BuildPart& panel, double gap);

// Splits what does not fit, then nests. The plan gives the panel's
// stations for a splice.
std::variant<SheetLayout, BuildRefusal> LayOutSheets(const PanelPlan& plan, std::vector<BuildPart> parts,
                                                     const SheetOptions& options);

// The pieces of a square plate with an N-gon hole: two (cut across from the
// hole's leftmost and rightmost corners) or four (and up and down from its
// top and bottom corners), each cut running square to the plate's edge.
std::vector<BuildPart> SplitSquarePlate(const BuildPart& plate, int pieces);

// A panel cut in two or more at the given middle-line stations (mm from the
// outline's start), and the splice plates that join it there.
std::vector<BuildPart> SplitPanel(const PanelPlan& plan, const BuildPart& panel, const std::vector<double>& joints);

} // namespace flarenwood::build
