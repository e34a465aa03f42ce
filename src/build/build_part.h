// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The horn as a builder cuts it: every part with its outline, its marks,
// the board it comes from and how many of it. Pure data in millimetres
// (y up, as a DXF has it), each part in a frame of its own; the sheets,
// the DXF writer and the build book place and draw it.

#include <cstdint>
#include <string>
#include <vector>

namespace flarenwood::build {

struct Pt {
    double x = 0.0;
    double y = 0.0;
};

// A closed ring or an open line of points.
using Path = std::vector<Pt>;

struct Hole {
    Pt centre;
    double radius = 0.0;
};

struct PartText {
    Pt at;                      // left end of the baseline
    double heightMm = 5.0;
    std::string text;
    double angleDeg = 0.0;      // counter-clockwise
};

enum class PartKind { Panel, ThroatPlate, MouthFlange, Former, SplicePlate };

struct BuildPart {
    std::string name;           // "panel", "former 2", "mouth flange 1/4"
    PartKind kind = PartKind::Panel;
    int count = 1;
    double thicknessMm = 0.0;
    // Panels are cut with the board's grain along their middle line (the
    // frame's x axis): on a sheet they may only be turned end for end.
    bool grainAlong = false;
    Path outline;               // CUT, closed, counter-clockwise
    std::vector<Path> holes;    // CUT, closed
    std::vector<Hole> circles;  // CUT, true circles
    std::vector<Path> marks;    // MARK: lines drawn on the part
    std::vector<Path> kerfs;    // KERF: saw kerfs across a bent panel
    std::vector<PartText> texts;
    std::string note;           // said on the cut list: a split, a joint
};

double RingArea(const Path& ring);          // signed, counter-clockwise positive
struct Extent {
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    double width() const { return maxX - minX; }
    double height() const { return maxY - minY; }
};
Extent ExtentOf(const Path& ring);

// The regular N-gon of apothem h about the origin with a flat at the
// bottom, as the plates have it; counter-clockwise from the corner at the
// bottom right.
Path FlatBottomPolygon(std::uint32_t sides, double apothem);
// Its corners' angles from the +x axis, radians, in the same order.
double PolygonCornerAngle(std::uint32_t sides, std::uint32_t corner);

Path SquareRing(double halfSide);

// The part turned counter-clockwise about its origin: a plate's piece
// that fits a sheet only across it or aslant.
BuildPart TurnedBy(const BuildPart& part, double degrees);
Path TurnedBy(const Path& path, double degrees);

} // namespace flarenwood::build
