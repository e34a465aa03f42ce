// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

// TractrixRadius for the many samples of one run, giving the same double for
// every x, with less work per call. The search walks down from the mouth
// radius by 0.9 to bracket x and then bisects; both phases only ever look at
// radii that do not depend on x, so their x values can be kept and reused.

namespace flarenwood {

// The radii the bracketing walk tries, a, 0.9a, 0.81a, ..., made by the same
// repeated multiplication, and their x. Built once per run, read-only after
// that, shared by every thread of the run.
class RadiusLadder {
public:
    // Rungs down to the first whose x reaches xMax (or to where the walk
    // itself would end).
    RadiusLadder(double a, double xMax);

    double a() const { return m_a; }
    double radius(std::size_t k) const { return m_r[k]; }

    enum class Bracket { Found, NoRadius, Beyond };
    // Where the walk for x stops: the first rung k >= 1 with !(x > x_k).
    // NoRadius when the walk would get stuck before reaching x; Beyond when
    // the ladder was not built that far.
    Bracket find(double x, std::size_t hint, std::size_t& k) const;

private:
    double m_a;
    std::vector<double> m_r;   // m_r[0] = a
    std::vector<double> m_x;   // m_x[k]: x of m_r[k]; m_x[0] is never compared
    bool m_monotone = true;    // x never falls from rung to rung: bisect for the rung
    bool m_endsStuck = false;  // 0.9 r rounded back to r below the last rung
};

// One thread's search. Consecutive samples lie close together, so their
// bisections agree for the first many steps: the midpoints and their x along
// the last path are kept and reused for as long as the new x takes the same
// turns. Every midpoint comes from the same bracket by the same arithmetic, so
// the result is the one the full search would give.
class RadiusSearch {
public:
    explicit RadiusSearch(const RadiusLadder& ladder);

    // Equal to TractrixRadius(a, x), bit for bit, including "no value".
    std::optional<double> radius(double x);

private:
    struct Step {
        double m;
        double xm;
        double small;        // the bracket m halves
        double big;
        bool towardsSmall;   // xm >= x for the x that last passed here
    };
    const RadiusLadder& m_ladder;
    std::size_t m_rung = 0;    // the rung m_path belongs to; 0: none yet
    std::vector<Step> m_path;
};

} // namespace flarenwood
