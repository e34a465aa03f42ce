// SPDX-License-Identifier: GPL-3.0-or-later
#include "build/saw_table.h"

#include "geometry/profile.h"

#include <algorithm>
#include <cmath>

namespace flarenwood::build {

namespace {

// The x where the middle line is s long from the start: bisection.
double xAtS(const PanelPlan& plan, double s)
{
    // Bisects on x and so takes s to grow with x between the ends. It stops after 200 halvings or
    // at a relative width of 1e-12, and a failed station ends the search at the midpoint reached
    // so far.
    double lo = plan.startX;
    double hi = plan.endX;
    for (int i = 0; i < 200 && hi - lo > 1e-12 * (1.0 + hi); ++i) {
        const double mid = 0.5 * (lo + hi);
        const auto st = PanelStationAtX(plan.shape, mid, plan.thicknessCm);
        if (!st)
            break;
        (st->s - plan.startS < s ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// A bevel above 45° is cut by its complement with the board on edge, so 52° sets the blade to 38°.
SawRow rowAt(const PanelStation& st)
{
    SawRow row;
    row.s = st.s;
    row.x = st.x;
    row.bevelDeg = DegreesFullPi(st.bevel);
    row.complement = row.bevelDeg > 45.0;
    row.bladeDeg = row.complement ? 90.0 - row.bevelDeg : row.bevelDeg;
    return row;
}

} // namespace

// Rows are the start, then each 5 cm mark of s below the length, then the end. A 23 cm panel, for
// example, gives rows at the start, 5, 10, 15 and 20 cm, and the end: six in all.
SawTable SawTableOf(const PanelPlan& plan)
{
    SawTable t;
    const std::vector<PanelStation> ends = PanelStationsAt(plan, {plan.startX, plan.endX});
    const double length = ends.back().s;
    std::vector<double> xs{plan.startX};
    // Multiplied, not added, so the last mark does not drift.
    for (int i = 1; i * kSawStepCm < length - 1e-9; ++i)
        xs.push_back(xAtS(plan, i * kSawStepCm));
    xs.push_back(plan.endX);
    for (const PanelStation& st : PanelStationsAt(plan, xs)) {
        SawRow row = rowAt(st);
        t.rows.push_back(row);
    }
    // Each mark at its exact 5 cm, whatever digits the bisection left.
    for (std::size_t i = 1; i + 1 < t.rows.size(); ++i)
        t.rows[i].s = i * kSawStepCm;
    // The range covers every row, ends included, and EdgeMethodText relies on it.
    t.smallestDeg = t.largestDeg = t.rows.front().bevelDeg;
    for (const SawRow& r : t.rows) {
        t.smallestDeg = std::min(t.smallestDeg, r.bevelDeg);
        t.largestDeg = std::max(t.largestDeg, r.bevelDeg);
    }
    t.start.cut = StartCut(plan);
    t.start.saw = SawSettingOf(t.start.cut);
    t.end.cut = EndCut(plan);
    t.end.saw = SawSettingOf(t.end.cut);
    return t;
}

std::string EdgeMethodText(const SawTable& t)
{
    // A spread under 0.05° counts as unchanged, so 30.00° to 30.04° is cut at one setting.
    if (t.largestDeg - t.smallestDeg < 0.05)
        return "the edges' bevel stays at " + SawDegreesText(t.smallestDeg) + ": one setting of the saw";
    return "the edges' bevel changes from " + SawDegreesText(t.smallestDeg) + " to " + SawDegreesText(t.largestDeg)
           + ": cut at " + SawDegreesText(t.smallestDeg)
           + " and plane to the lines marked across the panel every 5 cm";
}

std::string EndCutText(const char* which, const SawEnd& end)
{
    const EndCutWords words = WordsOf(end.cut);
    // "tilted " is written only for a positive tilt. The first saw word follows ": " and the rest
    // follow ", ".
    std::string text = std::string(which) + " " + (end.cut.tilt > 0.0 ? "tilted " : "") + words.tilt;
    for (std::size_t i = 0; i < words.saw.size(); ++i)
        text += (i == 0 ? ": " : ", ") + words.saw[i];
    return text;
}

} // namespace flarenwood::build
