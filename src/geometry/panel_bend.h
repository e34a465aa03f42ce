// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/panel.h"

#include <cstdint>
#include <optional>
#include <vector>

// The panel as a board has to take it: how its middle line turns and bends,
// where it bends tighter than the board can, the kerfs that let it, and the
// tilts at which its two ends are cut.
//
// Along the tractrix, written through its parameter τ, the middle line
// (x, k·r) meets the axis at ψ = atan(k / sinh τ): square (90°) at the mouth,
// flattening toward the throat. It has turned by Φ = 90° − ψ from the mouth,
// and it bends with the radius ρ = ds/dΦ, which grows from 0 at the mouth.
// sinh τ is w / r for a profile point, so every angle here is a ratio of
// lengths the profile already keeps to full precision.
//
// Lengths in centimetres, angles in radians.

namespace flarenwood {

// ψ, the middle line's angle with the axis at p.
double MiddleLineAngle(const PanelShape& shape, const ProfilePoint& p);

// Φ = 90° − ψ, how far the middle line has turned from the mouth.
double MiddleLineTurn(const PanelShape& shape, const ProfilePoint& p);

// The profile point where the middle line has turned by phi (0 <= phi < 90°);
// no value outside that range or beyond the doubles.
std::optional<ProfilePoint> ProfilePointAtTurn(const PanelShape& shape, double phi);

// The profile point where the middle line bends with the radius rho (> 0).
std::optional<ProfilePoint> ProfilePointAtBendRadius(const PanelShape& shape, double rho);

// The x where the middle line meets the axis at psiDeg degrees
// (0 < psiDeg <= 90); exactly 0 at 90.
std::optional<double> StationAtAngle(const PanelShape& shape, double psiDeg);

struct PanelKerf {
    std::uint32_t n = 0;            // 1 from the start
    PanelStation station;           // s and edge from the panel's start
    bool nearEnd = false;           // within its own width of an end: cut the board long, kerf, then trim
};

struct PanelBend {
    // The end cuts' tilts from square: ψ at the start, except at the mouth,
    // where the board lies in the mouth's plane and is cut square (0); ψ at
    // the end.
    double startTilt = 0.0;
    double endTilt = 0.0;
    // The stretch from the start where the board must bend tighter than its
    // smallest radius; none when the board can take the whole panel or no
    // radius was given. It ends at the panel's end if ρ never reaches it.
    std::optional<double> limitX;
    std::optional<double> limitS;   // from the start
    double stretchTurn = 0.0;       // how far the middle line turns over the stretch
    double kerfCloses = 0.0;        // the turn at which one kerf closes
    double kerfDepth = 0.0;         // board thickness less the skin
    std::vector<PanelKerf> kerfs;   // none without kerfs asked for, or without a stretch
};

// Kerfs beyond this many mean a kerf far too narrow for the board; the plan
// refuses them rather than listing millions of cuts.
inline constexpr std::uint32_t kMaxKerfs = 10000;

PanelBend BendOfPanel(const PanelPlan& plan);

// Checks the board inputs of a request and settles the panel's start on a
// plan whose end is already known. Called by PlanPanel.
std::optional<PanelRefusal> PlanPanelBoard(const PanelRequest& request, PanelPlan& plan);

} // namespace flarenwood
