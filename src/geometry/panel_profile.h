// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/panel.h"

// The panel on a profile other than the tractrix. The tractrix has closed
// forms in its mouth radius for every figure; any other profile gives r, r'
// and r'' at u = L − x and its arc lengths, and the panel's figures come
// from those: the wall's slope m = dr/du sets the middle line's angle
// atan(k·m), the bevel, the outer face, and with r'' the bend radius
// (1 + k²m²)^(3/2) / (k·|r''|).

namespace flarenwood::profile_panel {

std::optional<ProfilePoint> PointAt(const HornProfile& profile, double x);
PanelStation StationAt(const PanelShape& shape, double x, double thickness);
double ArcFromMouth(const PanelShape& shape, double kappa, double x);

// The plan's shape and end for the profile asked for, or why there is none.
std::optional<PanelRefusal> PlanOnProfile(const PanelRequest& request, PanelPlan& plan);

// The widest outer face between fromX and toX: sampled, then refined by
// golden sections about the best sample.
OuterFaceMaximum WidestOuterFace(const PanelPlan& plan, double fromX, double toX);

// The middle line's bend radius at x.
double BendRadiusAt(const PanelShape& shape, double x);

// The x in [lo, hi] where the rising (or falling) f meets target: bisection
// down to adjacent doubles.
template <class F>
double Bisect(const F& f, double target, double lo, double hi, bool rising)
{
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (!(mid > lo && mid < hi))
            break;
        ((f(mid) < target) == rising ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

} // namespace flarenwood::profile_panel
