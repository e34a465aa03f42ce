// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The throat plate and the mouth flange at real size, as drawing data of
// the same kind as the panel's: the tiling, the painting and the PDF, SVG
// and DXF writers take either.

#include "geometry/plate.h"
#include "template/panel_template.h"

namespace flarenwood::templ {

// Drawing coordinates in mm, y down, the horn's axis at (0, 0). Both
// N-gons have a flat at the bottom, parallel to the square's lower edge.
PanelDrawing MakePlateDrawing(const PanelPlan& plan, const PlateShape& plate, UnitSystem units);

// One line saying why this plate gets no template (too large); no value
// when it can be drawn.
std::optional<std::string> PlateSizeProblem(const PlateShape& plate, UnitSystem units);

// Writes the plate at real size, as WriteTemplate writes the panel.
WriteResult WritePlateTemplate(const std::string& path, TemplateFormat format, const PanelPlan& plan,
                               const PlateShape& plate, UnitSystem units, Paper paper = Paper::A4);

} // namespace flarenwood::templ
