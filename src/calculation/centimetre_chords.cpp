#include "calculation/centimetre_chords.h"

#include "calculation/radius_search.h"
#include "geometry/wall_length.h"

#include <cmath>

namespace flarenwood {

namespace {
// Written as the accumulator writes it, so both round alike.
double chord(double lastX, double lastR, double xc, double rc)
{
    const double dr = lastR - rc;
    const double dX = xc - lastX;
    return std::sqrt(dr * dr + dX * dX);
}
} // namespace

void IntegrateCentimetre(RadiusSearch& search, std::uint32_t i, double dx, StopFlags flags, CentimetreChords& out)
{
    out.i = i;
    out.dx = dx;
    out.chords.clear();
    const double start = static_cast<double>(i);
    const double end = start + 1.0;
    if (!(dx >= kSmallestStep) || !std::isfinite(dx) || start + dx == start) {
        out.status = CentimetreChords::Status::BadStep;
        return;
    }
    bool first = true;
    for (double xc = start; end > xc; xc = xc + dx) {
        if (flags.raised()) {
            out.status = CentimetreChords::Status::Stopped;
            return;
        }
        const auto rc = search.radius(xc);
        if (!rc) {
            out.status = CentimetreChords::Status::NoRadius;
            return;
        }
        if (first)
            out.firstR = *rc;
        else
            out.chords.push_back(chord(out.lastX, out.lastR, xc, *rc));
        first = false;
        out.lastX = xc;
        out.lastR = *rc;
    }
    out.status = CentimetreChords::Status::Done;
}

void WallLengthSum::add(const CentimetreChords& c)
{
    // The first sample sits at x = i and joins the previous centimetre's last.
    sum = sum + chord(lastX, lastR, static_cast<double>(c.i), c.firstR);
    for (const double d : c.chords)
        sum = sum + d;
    lastX = c.lastX;
    lastR = c.lastR;
}

} // namespace flarenwood
