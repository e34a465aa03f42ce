// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculation/centimetre_chords.h"

#include "calculation/radius_search.h"
#include "geometry/wall_length.h"

#include <cmath>

namespace flarenwood {

void IntegrateCentimetre(RadiusSearch& search, std::uint32_t i, double dx, StopFlags flags, CentimetreChords& out)
{
    out.i = i;
    out.dx = dx;
    out.chords.clear();
    const double start = static_cast<double>(i);
    const double end = start + 1.0;
    if (!IsUsableStep(start, dx)) {
        out.status = CentimetreChords::Status::BadStep;
        return;
    }
    // The first sample has no chord within the centimetre. The loop works on
    // locals: `out` may share a cache line with another thread's work.
    if (flags.raised()) {
        out.status = CentimetreChords::Status::Stopped;
        return;
    }
    const auto r0 = search.radius(start);
    if (!r0) {
        out.status = CentimetreChords::Status::NoRadius;
        return;
    }
    double lastX = start;
    double lastR = *r0;
    auto status = CentimetreChords::Status::Done;
    std::vector<double>& chords = out.chords;
    for (double xc = start + dx; end > xc; xc = xc + dx) {
        if (flags.raised()) {
            status = CentimetreChords::Status::Stopped;
            break;
        }
        const auto rc = search.radius(xc);
        if (!rc) {
            status = CentimetreChords::Status::NoRadius;
            break;
        }
        chords.push_back(ChordLength(lastX, lastR, xc, *rc));
        lastX = xc;
        lastR = *rc;
    }
    out.firstR = *r0;
    out.lastX = lastX;
    out.lastR = lastR;
    out.status = status;
}

void WallLengthSum::add(const CentimetreChords& c)
{
    // The first sample sits at x = i and joins the previous centimetre's last.
    sum = sum + ChordLength(lastX, lastR, static_cast<double>(c.i), c.firstR);
    for (const double d : c.chords)
        sum = sum + d;
    lastX = c.lastX;
    lastR = c.lastR;
}

} // namespace flarenwood
