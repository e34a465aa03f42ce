// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/radius_search.h"

#include "geometry/profile.h"

#include <algorithm>
#include <cmath>

namespace flarenwood {

namespace {
// The walk reaches a radius of 0 or gets stuck among the subnormals within
// about 10,300 steps for any usable mouth radius; this only bounds memory.
constexpr std::size_t kMaxRungs = 1u << 15;
} // namespace

RadiusLadder::RadiusLadder(double a, double xMax)
    : m_a(a)
{
    m_r.push_back(a);
    m_x.push_back(0.0);
    if (!IsUsableMouthRadius(a))
        return;
    double small = a;
    while (m_r.size() < kMaxRungs) {
        const auto next = detail::WalkDown(small);
        if (!next) {
            m_endsStuck = true;
            break;
        }
        small = *next;
        const double x = detail::TractrixXUnchecked(a, small);
        // A NaN x, or one lower than the rung before, makes the rungs
        // unsuitable for bisecting; the walk then goes through them in order.
        if (m_x.size() > 1 && !(x >= m_x.back()))
            m_monotone = false;
        m_r.push_back(small);
        m_x.push_back(x);
        if (!(xMax > x))
            break;
    }
}

RadiusLadder::Bracket RadiusLadder::find(double x, std::size_t hint, std::size_t& k) const
{
    const std::size_t n = m_x.size();
    if (m_monotone) {
        if (hint >= 1 && hint < n && !(x > m_x[hint]) && (hint == 1 || x > m_x[hint - 1])) {
            k = hint;
            return Bracket::Found;
        }
        const auto it = std::partition_point(m_x.begin() + 1, m_x.end(), [x](double xk) { return x > xk; });
        k = static_cast<std::size_t>(it - m_x.begin());
    } else {
        k = 1;
        while (k < n && x > m_x[k])
            ++k;
    }
    if (k < n)
        return Bracket::Found;
    return m_endsStuck ? Bracket::NoRadius : Bracket::Beyond;
}

RadiusSearch::RadiusSearch(const RadiusLadder& ladder)
    : m_ladder(ladder)
{
}

std::optional<double> RadiusSearch::radius(double x)
{
    const double a = m_ladder.a();
    if (!IsUsableMouthRadius(a) || !std::isfinite(x) || x < 0.0)
        return std::nullopt;

    std::size_t k = 0;
    switch (m_ladder.find(x, m_rung, k)) {
    case RadiusLadder::Bracket::Found:
        break;
    case RadiusLadder::Bracket::NoRadius:
        return std::nullopt;
    case RadiusLadder::Bracket::Beyond:
        return TractrixRadius(a, x);
    }
    if (k != m_rung) {
        m_rung = k;
        m_path.clear();
    }

    // The bisection of TractrixRadius, step for step. Along the kept path
    // only x is compared; where the path turns elsewhere or ends, the search
    // carries on from that step's bracket exactly as the full search would.
    double small = m_ladder.radius(k);
    double big = m_ladder.radius(k - 1);
    for (std::size_t d = 0; d < m_path.size(); ++d) {
        Step& step = m_path[d];
        const bool towardsSmall = step.xm >= x;
        if (towardsSmall == step.towardsSmall && d + 1 < m_path.size()) {
            // An earlier search went on from here the same way, so the
            // bracket moved: the step can end the search only by the
            // tolerance. This is the hot path of a run; it touches no bracket.
            if (detail::EndsSearch(x, step.xm))
                return std::isnan(step.xm) ? std::nullopt : std::optional<double>(step.m);
            continue;
        }
        if (towardsSmall != step.towardsSmall) {
            m_path.resize(d + 1);
            step.towardsSmall = towardsSmall;
        }
        small = step.small;
        big = step.big;
        switch (detail::BisectionStep(x, step.m, step.xm, small, big)) {
        case detail::Bisection::Go:
            break;
        case detail::Bisection::Found:
            return step.m;
        case detail::Bisection::NoValue:
            return std::nullopt;
        }
        break;
    }
    return detail::Bisect(a, x, small, big, [&](double m, double xm, double s, double b) {
        m_path.push_back({m, xm, s, b, xm >= x});
    });
}

} // namespace flarenwood
