// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/panel_board.h"

#include "geometry/number_text.h"
#include "geometry/panel_bend.h"
#include "geometry/profile.h"

#include <algorithm>
#include <cmath>

namespace flarenwood {

namespace {

PanelEndCut cutAt(const PanelPlan& plan, double x, PanelFace longer)
{
    PanelEndCut cut;
    cut.longer = longer;
    const auto p = ExactProfilePoint(plan.shape, x);
    if (!p)
        return cut;
    cut.tilt = MiddleLineAngle(plan.shape, *p);
    cut.overhang = plan.thicknessCm * std::tan(cut.tilt);
    return cut;
}

// s from the panel's start at x.
double lengthTo(const PanelPlan& plan, const ProfilePoint& p)
{
    return PanelArcLength(plan.shape, plan.shape.k, p) - plan.startS;
}

// The x where the middle line, from the panel's start, is s long
// (0 <= s <= the panel's length): bisection down to adjacent doubles.
double xAtLength(const PanelPlan& plan, double s)
{
    double lo = plan.startX;
    double hi = plan.endX;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        const auto p = ExactProfilePoint(plan.shape, mid);
        if (!p || !(mid > lo && mid < hi))
            break;
        (lengthTo(plan, *p) < s ? lo : hi) = mid;
    }
    return lo;
}

// Half the board's width where the throat end's tilted cut takes the outer
// face away: at x the cut leaves the board (L − s)/tan ψe deep, and the
// mitred edge at that depth d stands (h + d·cos ψ)·tan θ off the middle
// line (the outer face's own half width at d = T).
double halfWidthInTheEnd(const PanelPlan& plan, double length, double tanEnd, double x)
{
    const auto p = ExactProfilePoint(plan.shape, x);
    if (!p)
        return 0.0;
    const double k = plan.shape.k;
    const double depth = std::min(plan.thicknessCm, (length - lengthTo(plan, *p)) / tanEnd);
    const double cosPsi = p->w / std::hypot(p->w, k * p->r);
    return (k * p->r + std::max(depth, 0.0) * cosPsi) * std::tan(plan.shape.theta);
}

// The widest of the stretch where the throat end's cut has taken the outer
// face, x from `from` to the end. Where the board bends no tighter than its
// thickness the board there narrows toward the end, and its widest is where
// the cut meets the outer face. Only a panel shorter than its end's overhang,
// ending a few millimetres from the mouth, has the cut reach back to where
// the board bends tighter; a scan with golden sections about its best finds
// the widest there.
double widestInTheEnd(const PanelPlan& plan, double length, double tanEnd, double from)
{
    const auto at = [&](double x) { return halfWidthInTheEnd(plan, length, tanEnd, x); };
    double best = std::max(at(from), at(plan.endX));
    const auto p = ExactProfilePoint(plan.shape, from);
    if (!p || PanelStationAt(plan.shape, *p, 0.0).rho >= plan.thicknessCm)
        return best;
    constexpr int kSamples = 64;
    const double step = (plan.endX - from) / kSamples;
    int top = 0;
    for (int i = 0; i <= kSamples; ++i) {
        if (const double v = at(from + i * step); v > best) {
            best = v;
            top = i;
        }
    }
    double lo = from + std::max(top - 1, 0) * step;
    double hi = from + std::min(top + 1, kSamples) * step;
    const double g = 0.5 * (std::sqrt(5.0) - 1.0);
    for (int i = 0; i < 100 && hi > lo; ++i) {
        const double m1 = hi - g * (hi - lo);
        const double m2 = lo + g * (hi - lo);
        const double v1 = at(m1);
        const double v2 = at(m2);
        best = std::max({best, v1, v2});
        (v1 < v2 ? lo : hi) = v1 < v2 ? m1 : m2;
    }
    return best;
}

} // namespace

PanelEndCut StartCut(const PanelPlan& plan)
{
    // At the mouth the middle line stands square to the axis: the board lies
    // in the mouth's plane, no plate meets it, and its end is cut square.
    if (!(plan.startX > 0.0) && !plan.shape.profile)
        return PanelEndCut{0.0, PanelFace::Outer, 0.0};
    return cutAt(plan, plan.startX, PanelFace::Outer);
}

PanelEndCut EndCut(const PanelPlan& plan)
{
    return cutAt(plan, plan.endX, PanelFace::Inner);
}

PanelBoard BoardOfPanel(const PanelPlan& plan)
{
    PanelBoard board;
    board.thickness = plan.thicknessCm;
    const PanelShape& shape = plan.shape;
    const auto start = ExactProfilePoint(shape, plan.startX);
    const auto end = ExactProfilePoint(shape, plan.endX);
    if (!start || !end)
        return board;
    const double outline = PanelArcLength(shape, shape.k, *end) - plan.startS;

    // Across: every depth of the board is wider than the one above it, the
    // outer face the widest. Where the outer face runs on past the start its
    // mitred edges spread to the corners that stand on the flange's outer
    // polygon, as the flange (plate.cpp) works that polygon out. Over the
    // outline the outer face is bOut wide up to where the throat end's cut
    // meets it, T·tan ψe before the end; beyond, the cut leaves less depth.
    const PanelEndCut startCut = StartCut(plan);
    const PanelEndCut endCut = EndCut(plan);
    double halfWidth = 0.5 * PanelStationAt(shape, *start, 0.0).b;
    if (startCut.tilt > 0.0) {
        const double outerApothem = shape.k * start->r + plan.thicknessCm / std::cos(startCut.tilt);
        halfWidth = std::max(halfWidth, outerApothem * std::tan(shape.theta));
    }
    if (plan.thicknessCm > 0.0) {
        const double tanEnd = std::tan(endCut.tilt);
        const double outerEnd = outline - endCut.overhang;
        const double cutFrom = outerEnd > 0.0 ? xAtLength(plan, outerEnd) : plan.startX;
        if (outerEnd > 0.0)
            halfWidth = std::max(halfWidth, 0.5 * WidestOuterFaceBetween(plan, plan.startX, cutFrom).bOut);
        halfWidth = std::max(halfWidth, widestInTheEnd(plan, outline, tanEnd, cutFrom));
    }
    board.width = 2.0 * halfWidth;

    // Along: the outline, the outer face beyond its start, and the kerfs'
    // room. The kerfs are sawn across the outer face before the ends are
    // trimmed, so a kerf wants its own width of board between it and the
    // board's end; the throat end adds nothing, its outer face stops short.
    board.startOverhang = startCut.overhang;
    if (plan.kerfWidthCm) {
        const double width = *plan.kerfWidthCm;
        for (const PanelKerf& kerf : BendOfPanel(plan).kerfs) {
            board.startAllowance = std::max(board.startAllowance, width - (kerf.station.s + board.startOverhang));
            board.endAllowance = std::max(board.endAllowance, width - (outline - kerf.station.s));
        }
    }
    board.length = board.startAllowance + board.startOverhang + outline + board.endAllowance;
    return board;
}

std::string BoardSizeText(const PanelBoard& board, UnitSystem units)
{
    static constexpr const char* kTimes = " \u00D7 ";
    if (units == UnitSystem::Inches) {
        // Three decimals for the calipers, and the rule's 1/32 in after them,
        // as every inch length of the panel is written.
        const double l = TypedFromCm(board.length, units), w = TypedFromCm(board.width, units),
                     t = TypedFromCm(board.thickness, units);
        return FormatFixed(l, 3) + kTimes + FormatFixed(w, 3) + kTimes + FormatFixed(t, 3) + " in (" + InchFraction(l)
               + kTimes + InchFraction(w) + kTimes + InchFraction(t) + ")";
    }
    const double f = LengthFactor(units);
    return FormatFixed(board.length * f, 2) + kTimes + FormatFixed(board.width * f, 2) + kTimes
           + FormatFixed(board.thickness * f, 2) + ' ' + UnitAbbreviation(units);
}

SawSetting SawSettingOf(const PanelEndCut& cut)
{
    // Judged by the figure a person reads: a tilt shown as 45.0° is one a
    // blade is set to.
    const double tilt = DegreesFullPi(cut.tilt);
    if (std::round(tilt * 10.0) > 450.0)
        return SawSetting{90.0 - tilt, true, cut.longer};
    return SawSetting{tilt, false, cut.longer};
}

const char* FaceName(PanelFace face)
{
    return face == PanelFace::Inner ? "inner face" : "outer face";
}

std::string SawDegreesText(double degrees)
{
    if (std::fabs(degrees) < 0.05)
        degrees = 0.0;     // no "-0.0°"
    return FormatFixed(degrees, 1) + "\u00B0";
}

EndCutWords WordsOf(const PanelEndCut& cut)
{
    if (!(cut.tilt > 0.0))
        return {"square", {}};
    const SawSetting saw = SawSettingOf(cut);
    EndCutWords words{SawDegreesText(DegreesFullPi(cut.tilt)), {}};
    if (!saw.onEnd) {
        words.saw.push_back(std::string(FaceName(cut.longer)) + " longer");
        return words;
    }
    words.saw = {"set the blade to " + SawDegreesText(saw.bladeDeg), "cut with the board on end",
                 std::string(FaceName(saw.longer)) + " against the fence"};
    return words;
}

} // namespace flarenwood
