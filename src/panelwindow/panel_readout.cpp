// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelwindow/panel_readout.h"

#include <algorithm>
#include <cmath>

namespace flarenwood {

namespace {

double outerWidthAtRadius(const PanelPlan& plan, double r)
{
    const auto p = ProfilePointAtRadius(plan.shape.a, r);
    if (!p)
        return 0.0;
    return PanelStationAt(plan.shape, *p, plan.thicknessCm).bOut;
}

// The outer face is widest a little way in from the mouth: there the panel
// narrows slowly while the mitre widens the outer face fast. It is found
// over the radius, whose angle φ (r = a·cos φ) spreads the samples where the
// profile turns fastest, then narrowed by golden sections.
double widestOuterFace(const PanelPlan& plan, double startRadius, double endRadius)
{
    const double a = plan.shape.a;
    const double phiStart = std::acos(std::clamp(startRadius / a, 0.0, 1.0));
    const double phiEnd = std::acos(std::clamp(endRadius / a, 0.0, 1.0));
    const auto width = [&](double phi) { return outerWidthAtRadius(plan, a * std::cos(phi)); };
    constexpr int kSamples = 400;
    int best = 0;
    double bestWidth = width(phiStart);
    for (int i = 1; i <= kSamples; ++i) {
        const double w = width(phiStart + (phiEnd - phiStart) * i / kSamples);
        if (w > bestWidth) {
            bestWidth = w;
            best = i;
        }
    }
    double lo = phiStart + (phiEnd - phiStart) * std::max(best - 1, 0) / kSamples;
    double hi = phiStart + (phiEnd - phiStart) * std::min(best + 1, kSamples) / kSamples;
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    for (int step = 0; step < 60 && hi - lo > 1e-12; ++step) {
        const double m1 = hi - g * (hi - lo);
        const double m2 = lo + g * (hi - lo);
        if (width(m1) < width(m2))
            lo = m1;
        else
            hi = m2;
    }
    return std::max(bestWidth, width((lo + hi) / 2.0));
}

} // namespace

PanelReadout ReadOutPanel(const PanelPlan& plan)
{
    PanelReadout out;
    out.endX = plan.endX;
    out.panels = plan.shape.sides;
    out.boardThickness = plan.thicknessCm;

    const auto at = [&](double x) { return PanelStationAtX(plan.shape, x, plan.thicknessCm); };
    // The panel as cut: from its start, which a wall angle may move in from
    // the mouth.
    const auto mouth = at(plan.startX);
    const auto middle = at(plan.endX / 2.0);
    const auto end = at(plan.endX);
    if (!mouth || !middle || !end)
        return out;

    out.length = end->s - plan.startS;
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
    const double bendFrom = std::max(kBendFromX, plan.startX);
    if (plan.endX >= bendFrom) {
        if (const auto st = at(bendFrom)) {
            out.tightestBend = st->rho;
            out.tightestBendX = bendFrom;
        }
    }

    out.boardLength = end->s - plan.startS;
    out.boardWidth = std::max(out.widestWidth, widestOuterFace(plan, mouth->r, end->r));
    return out;
}

} // namespace flarenwood
