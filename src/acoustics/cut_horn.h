// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "acoustics/cone_chain.h"
#include "geometry/horn_profile.h"
#include "geometry/panel.h"

#include <cstddef>
#include <memory>
#include <vector>

// The horn exactly as its panels are cut: the tractrix of mouth radius a
// from the station where the panels begin to the one where they end (the
// throat). The polygon has the circle's area at every x, so the circle of
// radius r(x) stands for it acoustically.

namespace flarenwood::acoustics {

struct CutHorn {
    double a = 0.0;             // the tractrix's mouth radius, cm
    double startX = 0.0;        // where the panels begin (the mouth end), cm from the tractrix mouth
    double endX = 0.0;          // where they end (the throat), cm
    double cutoffHz = 0.0;
    // Another profile than the tractrix: the horn is then its stretch from
    // u = L − startX down to u = L − endX, and a is its mouth radius.
    std::shared_ptr<const HornProfile> profile;
};

// The one place that says which stretch of the profile the panels cover.
CutHorn CutHornOf(const PanelPlan& plan);

// Radii of the two ends, cm.
double MouthEndRadius(const CutHorn& horn);
double ThroatEndRadius(const CutHorn& horn);

// The tractrix parameter of a station: x = a(τ − tanh τ), r = a / cosh τ.
double TractrixParameter(const CutHorn& horn, double x);

// Nodes from the throat (position 0) to the mouth end, in metres. On the
// tractrix evenly spaced in τ: the profile is smooth in τ right up to the
// mouth, where in x its slope grows without bound. On another profile as
// ProfileNodes places them.
std::vector<DuctNode> HornNodes(const CutHorn& horn, std::size_t segments);

// How many cones carry this horn to a relative error of z below 1e-4 up to
// topFrequencyHz (the convergence test beside the model's tests checks it).
std::size_t SegmentCount(const CutHorn& horn, double topFrequencyHz);

// The nodes of a horn on another profile than the tractrix, placed for
// topFrequencyHz (see cut_horn.cpp).
std::vector<DuctNode> ProfileNodes(const CutHorn& horn, std::size_t segments, double topFrequencyHz);

// The first axisymmetric cross mode of a round duct of radius r (cm):
// above it the plane-wave model no longer describes the throat.
double ThroatModeHz(double throatRadiusCm);

} // namespace flarenwood::acoustics
