// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The parts on sheets of board: the sheet's size, the saw's kerf between
// parts and the trim at the sheet's edges; parts larger than every sheet
// split into pieces that fit; then all of them nested on as few sheets as
// the nesting library finds. Lengths in millimetres.

#include "build/build_part.h"
#include "build/formers.h"
#include "geometry/panel.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace flarenwood::build {

struct SheetSize {
    double width = 2440.0;      // the long side: the grain runs along it
    double height = 1220.0;
    std::string name = "2440x1220";
};

// "2440x1220", "2500x1250", "3050x1525", "4x8ft", or "W,H" in mm; the
// longer side is taken as the width.
std::variant<SheetSize, std::string> ParseSheetSize(std::string_view text);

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
