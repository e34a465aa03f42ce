// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/wall_length.h"

namespace flarenwood {

// The widths of the ruler's three sections, "High", "Med" and "Low", in pixels.
struct RulerWidths {
    int high = 0;
    int medium = 0;
    int low = 0;
};

// The first layout, from the zones and the ruler's width W. The medium
// section takes mediumEnd * W although mediumEnd is cumulative, so that the
// ruler opens as its users know it; the zones are taken from the widths at
// the first change.
RulerWidths InitialRulerWidths(int width, AccuracyZones zones);

// The ruler as given zones stand, each section its share of the width W
// (the last one what is left): how a design's zones are shown. The default
// zones keep the first layout's look.
RulerWidths RulerWidthsOf(int width, AccuracyZones zones);

struct RulerChange {
    RulerWidths widths;
    AccuracyZones zones;
};

// After the user moved a divider: the first two sections as they are now,
// clamped so that the three fit the width, "Low" taking what is left, and
// the zones those widths stand for. A ruler without width changes nothing.
RulerChange ApplyRulerChange(int width, int high, int medium, AccuracyZones current);

} // namespace flarenwood
