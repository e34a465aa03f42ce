// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every part of a planned horn as it is cut: the N panels, the throat
// plate with the driver's exit and bolts, the mouth flange when the panel
// starts in from the mouth, and the formers.

#include "build/build_part.h"
#include "build/driver_mount.h"
#include "build/formers.h"
#include "geometry/panel.h"

#include <optional>
#include <variant>
#include <vector>

namespace flarenwood::build {

struct BuildOptions {
    FormerChoice formers;
    double marginCm = 3.0;                      // the plates' and formers' margin beyond the outer N-gon
    std::optional<DriverMount> driverMount;
    std::optional<double> exitDiameterMm;       // none: the plate's own exit
};

struct HornParts {
    std::vector<BuildPart> parts;
    std::vector<FormerShape> formers;
};

std::variant<HornParts, BuildRefusal> MakeHornParts(const PanelPlan& plan, const BuildOptions& options);

// The panel as cut: the board's outline along its middle line (x from the
// board's start, mm), at least as wide as both faces and the mitred
// edges anywhere.
BuildPart PanelPart(const PanelPlan& plan);

} // namespace flarenwood::build
