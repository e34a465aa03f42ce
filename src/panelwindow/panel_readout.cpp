// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelwindow/panel_readout.h"

#include <cmath>

namespace flarenwood {

PanelReadout ReadOutPanel(const PanelPlan& plan)
{
    PanelReadout out;
    out.startX = plan.startX;
    out.endX = plan.endX;
    out.middleX = PanelMiddleX(plan);
    out.panels = plan.shape.sides;

    const auto at = [&](double x) { return PanelStationAtX(plan.shape, x, plan.thicknessCm); };
    // The panel as cut: from its start, which a wall angle may move in from
    // the mouth.
    const auto start = at(plan.startX);
    const auto middle = at(out.middleX);
    const auto end = at(plan.endX);
    if (!start || !middle || !end)
        return out;

    out.length = end->s - plan.startS;
    out.tableRow = static_cast<std::uint32_t>(std::floor(plan.endX));
    if (const auto row = at(static_cast<double>(out.tableRow)))
        out.lengthAtTableRow = row->s;
    // b = 2·k·r·tan θ falls with r, so the start is the widest place.
    out.widestWidth = start->b;
    out.bevelMouth = start->bevel;
    out.bevelMiddle = middle->bevel;
    out.bevelEnd = end->bevel;

    out.startBend = start->rho;
    if (!(plan.startX > 0.0) && plan.endX >= kBendFromX) {
        if (const auto past = at(kBendFromX))
            out.bendPast = past->rho;
    }
    out.board = BoardOfPanel(plan);
    return out;
}

} // namespace flarenwood
