// SPDX-License-Identifier: GPL-3.0-or-later
#include "build/build_parts.h"

#include "geometry/number_text.h"
#include "geometry/panel_bend.h"
#include "geometry/panel_board.h"
#include "geometry/plate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace flarenwood::build {

namespace {

constexpr double kMarkStepMm = 50.0;    // the planing marks along a panel's edge

// Used only for the bevel angles on the labels.
double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

std::string cmText(double cm) { return FormatFixed(cm, 1) + " cm"; }

// A square plate about the axis: its outline, the N-gons, a label.
BuildPart squarePart(const PanelPlan& plan, PartKind kind, std::string name, double halfSideCm)
{
    // The plan's centimetres become millimetres here, times 10, as everywhere in this file; the
    // outline is a square of side twice halfSideCm.
    BuildPart part;
    part.kind = kind;
    part.name = std::move(name);
    part.thicknessMm = plan.thicknessCm * 10.0;
    part.outline = SquareRing(halfSideCm * 10.0);
    return part;
}

// The label height is a 25th of the half side, held between 4 and 12 mm; with a half side of 150
// mm it is 6 mm, the lines start at x = -144 and their baselines fall at y = 141, then 132.
void addLabel(BuildPart& part, double halfSideMm, std::vector<std::string> lines)
{
    // Top left, inside the margin's band above the N-gon.
    const double height = std::clamp(halfSideMm / 25.0, 4.0, 12.0);
    double y = halfSideMm - 1.5 * height;
    for (auto& line : lines) {
        part.texts.push_back({{-halfSideMm + height, y}, height, std::move(line)});
        y -= 1.5 * height;
    }
}

} // namespace

BuildPart PanelPart(const PanelPlan& plan)
{
    const PanelBoard board = BoardOfPanel(plan);
    const std::vector<PanelStation> stations = PanelStations(plan);
    // The board runs from board.from() to the last station plus the end allowance, all turned to
    // mm.
    const double from = board.from() * 10.0;
    const double endMm = stations.back().s * 10.0;
    const double to = endMm + board.endAllowance * 10.0;

    // The half width every kMarkStepMm, the widest of the centimetre
    // stations within a step either side, so the straight chords between
    // samples never cut into the board.
    std::vector<Pt> upper;
    // From the board's start to station 0 the outline keeps the board's full width.
    upper.push_back({from, 0.5 * board.width * 10.0});
    upper.push_back({0.0, 0.5 * board.width * 10.0});
    // Samples stop short of endMm; each takes the widest of b and bOut over the stations within a
    // step either side, so at 100 mm it takes the stations from 50 to 150 mm; the 1e-9 keeps a
    // station lying exactly a step away.
    for (double at = kMarkStepMm; at < endMm; at += kMarkStepMm) {
        double half = 0.0;
        for (const PanelStation& st : stations)
            if (std::abs(st.s * 10.0 - at) <= kMarkStepMm + 1e-9)
                half = std::max(half, 0.5 * std::max(st.b, st.bOut) * 10.0);
        upper.push_back({at, half});
    }
    // The end sample, at the far end of the allowance, takes the widest station within the last
    // step.
    double endHalf = 0.0;
    for (const PanelStation& st : stations)
        if (st.s * 10.0 >= endMm - kMarkStepMm - 1e-9)
            endHalf = std::max(endHalf, 0.5 * std::max(st.b, st.bOut) * 10.0);
    upper.push_back({to, endHalf});

    BuildPart part;
    part.kind = PartKind::Panel;
    part.name = "panel";
    // One panel per side of the N-gon.
    part.count = static_cast<int>(plan.shape.sides);
    part.thicknessMm = plan.thicknessCm * 10.0;
    part.grainAlong = true;
    // Counter-clockwise: along the lower edge from the start, back along the upper.
    for (const Pt& p : upper)
        part.outline.push_back({p.x, -p.y});
    for (auto it = upper.rbegin(); it != upper.rend(); ++it)
        part.outline.push_back(*it);

    // The middle line, from station 0 to the last station.
    part.marks.push_back({{0.0, 0.0}, {endMm, 0.0}});
    // Across the panel every 5 cm: the lines a changing bevel is planed to.
    for (const PanelStation& st : PanelStationsAt(plan, [&] {
             std::vector<double> xs;
             for (const PanelStation& s : stations)
                 if (std::fmod(std::round(s.s * 10.0), kMarkStepMm) == 0.0 && s.s > 0.0)
                     xs.push_back(s.x);
             return xs;
         }())) {
        // The planing marks span the face width b, while the kerfs below span bOut.
        const double half = 0.5 * st.b * 10.0;
        part.marks.push_back({{st.s * 10.0, -half}, {st.s * 10.0, half}});
    }
    for (const PanelKerf& k : BendOfPanel(plan).kerfs) {
        const double half = 0.5 * k.station.bOut * 10.0;
        part.kerfs.push_back({{k.station.s * 10.0, -half}, {k.station.s * 10.0, half}});
    }
    // The label height is an eighth of the first station's width, held between 4 and 12 mm: 6 cm
    // gives 7.5 mm. Its baseline lies half a height above the middle line, 20 mm in from station
    // 0.
    const double h = std::clamp(stations.front().b * 10.0 / 8.0, 4.0, 12.0);
    part.texts.push_back({{20.0, 0.5 * h}, h, "panel (" + std::to_string(plan.shape.sides) + ")"});
    return part;
}

// The parts come in this order: the panel, the throat plate, the mouth flange where there is one,
// then the formers. The first refusal met is returned on its own, and no parts with it.
std::variant<HornParts, BuildRefusal> MakeHornParts(const PanelPlan& plan, const BuildOptions& options)
{
    HornParts out;
    out.parts.push_back(PanelPart(plan));

    const auto throat = PlanPlate(plan, PlatePart::ThroatPlate, options.marginCm);
    if (const auto* refusal = std::get_if<PlateRefusal>(&throat))
        return BuildRefusal{refusal->message};
    const PlateShape& tp = std::get<PlateShape>(throat);
    BuildPart plate = squarePart(plan, PartKind::ThroatPlate, "throat plate", tp.halfSide);
    // Without a diameter in the options, the exit is the plate's own exitRadius, doubled and
    // turned to mm.
    const double exitMm = options.exitDiameterMm ? *options.exitDiameterMm : 2.0 * tp.exitRadius * 10.0;
    if (options.driverMount) {
        if (auto problem = MountProblem(*options.driverMount, exitMm, tp.halfSide * 10.0))
            return BuildRefusal{*problem};
        for (const Hole& h : BoltHoles(*options.driverMount))
            plate.circles.push_back(h);
    } else if (!(0.5 * exitMm < tp.halfSide * 10.0) || !(exitMm > 0.0)) {
        return BuildRefusal{"the " + FormatCompact(exitMm, 2) + " mm exit does not fit the throat plate"};
    }
    // Put first, so that the exit comes before any bolt holes among the circles.
    plate.circles.insert(plate.circles.begin(), Hole{{0.0, 0.0}, 0.5 * exitMm});
    // On the throat plate both N-gons are only drawn; the flange and the formers below cut their
    // inner N-gon out as a hole.
    plate.marks.push_back(FlatBottomPolygon(tp.sides, tp.innerApothem * 10.0));
    plate.marks.push_back(FlatBottomPolygon(tp.sides, tp.outerApothem * 10.0));
    addLabel(plate, tp.halfSide * 10.0,
             {"throat plate", "x = " + cmText(tp.x) + ", exit " + FormatCompact(exitMm, 1) + " mm"});
    out.parts.push_back(std::move(plate));

    // A mouth angle of 90 degrees or more gets no flange.
    if (plan.mouthAngleDeg < 90.0) {
        const auto mouth = PlanPlate(plan, PlatePart::MouthFlange, options.marginCm);
        if (const auto* refusal = std::get_if<PlateRefusal>(&mouth))
            return BuildRefusal{refusal->message};
        const PlateShape& mf = std::get<PlateShape>(mouth);
        BuildPart flange = squarePart(plan, PartKind::MouthFlange, "mouth flange", mf.halfSide);
        flange.holes.push_back(FlatBottomPolygon(mf.sides, mf.innerApothem * 10.0));
        flange.marks.push_back(FlatBottomPolygon(mf.sides, mf.outerApothem * 10.0));
        addLabel(flange, mf.halfSide * 10.0,
                 {"mouth flange", "x = " + cmText(mf.x) + ", bevel " + FormatFixed(degrees(mf.tilt), 1) + " deg"});
        out.parts.push_back(std::move(flange));
    }

    const auto stations = FormerStations(plan, options.formers);
    if (const auto* refusal = std::get_if<BuildRefusal>(&stations))
        return *refusal;
    // The formers are numbered from 1 in the order FormerStations gives them.
    std::uint32_t number = 0;
    for (double x : std::get<std::vector<double>>(stations)) {
        auto former = FormerAt(plan, x, options.marginCm);
        if (!former)
            return BuildRefusal{"a former at x = " + cmText(x) + " cannot be worked out"};
        former->number = ++number;
        BuildPart part = squarePart(plan, PartKind::Former, "former " + std::to_string(number), former->halfSide);
        part.holes.push_back(FlatBottomPolygon(plan.shape.sides, former->innerApothem * 10.0));
        part.marks.push_back(FlatBottomPolygon(plan.shape.sides, former->outerApothem * 10.0));
        addLabel(part, former->halfSide * 10.0,
                 {"former " + std::to_string(number) + ", x = " + cmText(x),
                  "hole bevel " + FormatFixed(degrees(former->tilt), 1) + " deg"});
        out.parts.push_back(std::move(part));
        // out.formers runs alongside the former parts: the k-th shape belongs to "former k".
        out.formers.push_back(*former);
    }
    return out;
}

} // namespace flarenwood::build
