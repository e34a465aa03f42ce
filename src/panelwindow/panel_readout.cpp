// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelwindow/panel_readout.h"

#include <cmath>

namespace flarenwood {

PanelReadout ReadOutPanel(const PanelPlan& plan)
{
    PanelReadout out;
    out.endX = plan.endX;
    out.panels = plan.shape.sides;
    out.boardThickness = plan.thicknessCm;

    const auto at = [&](double x) { return PanelStationAtX(plan.shape, x, plan.thicknessCm); };
    const auto mouth = at(0.0);
    const auto middle = at(plan.endX / 2.0);
    const auto end = at(plan.endX);
    if (!mouth || !middle || !end)
        return out;

    out.length = end->s;
    out.tableRow = static_cast<std::uint32_t>(std::floor(plan.endX));
    if (const auto row = at(static_cast<double>(out.tableRow)))
        out.lengthAtTableRow = row->s;
    // b = 2·k·r·tan θ falls with r, so the mouth is the widest place.
    out.widestWidth = mouth->b;
    out.bevelMouth = mouth->bevel;
    out.bevelMiddle = middle->bevel;
    out.bevelEnd = end->bevel;

    // rho = w·q³ / (k·a²·r): w and q grow and r shrinks down the horn, so the
    // bend radius only ever grows, and the tightest bend past the first
    // centimetres is where that stretch begins.
    if (plan.endX >= kBendFromX) {
        if (const auto st = at(kBendFromX)) {
            out.tightestBend = st->rho;
            out.tightestBendX = kBendFromX;
        }
    }

    out.boardLength = end->s;
    // The outer face is never narrower than the inner one, so its widest
    // place is the stock width: the one figure the templates and tables give.
    out.boardWidth = WidestOuterFace(plan).bOut;
    return out;
}

} // namespace flarenwood
