// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary doubles and a number of sides through the profile, the section,
// the single-point calculator, the formats, one stretch of wall length and
// the flat panel (its plan, one station and the station's table row).
// Every answer is a finite number or "no value", every shown text a plain
// number, and every call returns (run with -timeout so a hang is a finding).
//
// Input layout (missing bytes are zero): doubles f, a, x, r, dx, then the six
// row fields x, r, A, xProj, h, b; uint32 sides; uint8 flags (bit 0 inches,
// bit 1 no h, bit 2 no b, bits 4-7 decimals, taken modulo 16); uint8 i;
// then for the panel doubles thickness, throat radius (NaN: none), length.

#include "fuzz_support.h"

#include "geometry/number_text.h"
#include "geometry/panel.h"
#include "geometry/point_calculator.h"
#include "geometry/profile.h"
#include "geometry/section.h"
#include "geometry/table_format.h"
#include "geometry/units.h"
#include "geometry/wall_length.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <variant>

using namespace flarenwood;
using flarenwood::fuzz::ByteReader;
using flarenwood::fuzz::checkFixedText;

namespace {

bool finiteOrNone(const std::optional<double>& v) { return !v || std::isfinite(*v); }

void checkPointText(const std::string& text, const std::optional<double>& v)
{
    if (!v || !std::isfinite(*v))
        FUZZ_CHECK(text.empty());
    else
        checkFixedText(text, *v, 6, 0);
}

void checkProfile(double a, double x, double r)
{
    if (const auto tx = TractrixX(a, r)) {
        FUZZ_CHECK(std::isfinite(*tx));
        // x is measured from the mouth: never before it, beyond rounding.
        FUZZ_CHECK(*tx >= -1e-12 * a);
        if (r == a)
            FUZZ_CHECK(*tx == 0.0);
    }

    const auto tr = TractrixRadius(a, x);
    if (!std::isfinite(x) || x < 0.0 || !IsUsableMouthRadius(a))
        FUZZ_CHECK(!tr);
    if (tr) {
        FUZZ_CHECK(std::isfinite(*tr));
        FUZZ_CHECK(*tr > 0.0 && *tr <= a);
        const auto back = TractrixX(a, *tr);
        FUZZ_CHECK(back.has_value());
        FUZZ_CHECK(std::fabs(*back - x) <= kTractrixTolerance);
    }
}

void checkSection(double r, std::uint32_t sides)
{
    const PolygonSectionResult s = PolygonSection(r, sides);
    // A is a plain double; it can only stay finite for the radii a profile
    // can have (at most the largest usable mouth radius).
    if (std::isfinite(r) && std::fabs(r) <= 1e150)
        FUZZ_CHECK(std::isfinite(s.A) && s.A >= 0.0);
    FUZZ_CHECK(s.R.has_value() == s.h.has_value() && s.h.has_value() == s.b.has_value());
    if (sides <= 1 && s.A > 0.0)
        FUZZ_CHECK(!s.h);
    if (!s.h)
        return;
    FUZZ_CHECK(std::isfinite(*s.R) && std::isfinite(*s.h) && std::isfinite(*s.b));
    FUZZ_CHECK(*s.R >= 0.0 && *s.h >= 0.0 && *s.b >= 0.0);
    // The polygon of the circle's area reaches beyond the circle with its
    // corners and stays inside it with the middles of its sides. (Only while
    // A holds its precision: for the tiniest radii r * r underflows.)
    if (s.A >= 1e-290) {
        const double ar = std::fabs(r);
        FUZZ_CHECK(*s.h <= ar * (1.0 + 1e-9));
        FUZZ_CHECK(*s.R >= ar * (1.0 - 1e-9));
    }
}

void checkConversion(const PointConversion& c)
{
    FUZZ_CHECK(finiteOrNone(c.value) && finiteOrNone(c.h) && finiteOrNone(c.b));
    const PointTexts t = FormatConversion(c);
    checkPointText(t.value, c.value);
    checkPointText(t.h, c.h);
    checkPointText(t.b, c.b);
}

void checkCalculator(double a, double x, double r, std::uint32_t sides, UnitSystem units)
{
    const PointConversion toR = ConvertXToR(a, x, sides, units);
    checkConversion(toR);
    if (toR.value)
        FUZZ_CHECK(*toR.value > 0.0 && *toR.value <= a * LengthFactor(units) * (1.0 + 1e-12));
    const PointConversion toX = ConvertRToX(a, r, sides, units);
    checkConversion(toX);
}

void checkFormats(const ResultRow& row, UnitSystem units, int decimals, double f)
{
    const auto cells = FormatRow(row, units, decimals);
    const double len = LengthFactor(units);
    const std::optional<double> shown[6] = {row.x * len,
                                            row.r * len,
                                            row.A * AreaFactor(units),
                                            row.xProj * len,
                                            row.h ? std::optional<double>(*row.h * len) : std::nullopt,
                                            row.b ? std::optional<double>(*row.b * len) : std::nullopt};
    for (int c = 0; c < 6; ++c) {
        if (!shown[c] || !std::isfinite(*shown[c]))
            FUZZ_CHECK(cells[c] == kNoValueCell);
        else
            checkFixedText(cells[c], *shown[c], decimals, decimals + 2);
    }

    checkPointText(FormatPoint(row.r), row.r);

    const std::string minimum = FormatMinimumLength(f, units);
    if (const auto m = MinimumLength(f)) {
        FUZZ_CHECK(std::isfinite(*m) && *m >= 0.0);
        const bool metric = units == UnitSystem::Metric;
        const std::string_view suffix = metric ? "cm" : "\"";
        FUZZ_CHECK(minimum.size() > suffix.size() && minimum.ends_with(suffix));
        const std::string_view number(minimum.data(), minimum.size() - suffix.size());
        checkFixedText(number, metric ? *m : *m / kCmPerInch, metric ? 1 : 2, 5);
    } else {
        FUZZ_CHECK(minimum.empty());
    }
}

// An upper bound on the profile evaluations one advance() makes. Each sample
// is one radius search: the walk down from a by factors of 0.9 needs about
// 9.5 steps per mouth radius of x (and ends among the subnormals after some
// 11,000 at most), and the bisection halves a bracket of 0.1 r down to one
// unit in the last place, about 55 steps.
double advanceCost(double a, std::uint32_t i, double dx)
{
    if (!IsUsableMouthRadius(a))
        return 1.0;
    const double samples = std::floor(1.0 / dx) + 2.0;
    const double walk = std::min(11000.0, 9.5 * (i + 1.0) / a + 5.0);
    return samples * (walk + 60.0);
}

void checkWallLength(double a, std::uint32_t i, double dx)
{
    XProjAccumulator acc;
    acc.start(a);
    FUZZ_CHECK(acc.value() == 0.0 && acc.lastX() == 0.0);
    const double r0 = acc.lastR();

    const bool badStep = !(dx >= kSmallestStep) || !std::isfinite(dx);
    // A legitimate fine step of 1e-7 costs ten million samples; stay with the
    // steps the program uses and with stretches the harness can afford, so
    // that a slow input means a hang and not a costly but correct one.
    if (!badStep && (dx < kHighStep || advanceCost(a, i, dx) > 1e6))
        return;

    const auto result = acc.advance(i, dx);
    if (badStep) {
        // Refused before any sample is taken.
        FUZZ_CHECK(result == XProjAccumulator::Advance::BadStep);
        const double lastR = acc.lastR();
        FUZZ_CHECK(acc.value() == 0.0 && acc.lastX() == 0.0);
        FUZZ_CHECK(std::memcmp(&lastR, &r0, sizeof r0) == 0);
        return;
    }
    FUZZ_CHECK(result == XProjAccumulator::Advance::Done || result == XProjAccumulator::Advance::NoRadius);
    FUZZ_CHECK(std::isfinite(acc.value()) && acc.value() >= 0.0);
    if (result == XProjAccumulator::Advance::NoRadius)
        return;

    FUZZ_CHECK(IsUsableMouthRadius(a));
    const double end = static_cast<double>(i) + 1.0;
    // The last sample lies in [i, i + 1) and the next one would not.
    FUZZ_CHECK(acc.lastX() >= static_cast<double>(i) && acc.lastX() < end);
    FUZZ_CHECK(!(end > acc.lastX() + dx));
    FUZZ_CHECK(acc.lastR() > 0.0 && acc.lastR() <= a);
    // A polyline is never shorter than the straight line between its ends.
    const double straight = std::hypot(acc.lastX(), r0 - acc.lastR());
    FUZZ_CHECK(acc.value() >= straight * (1.0 - 1e-9));
}

void checkPanelStation(const PanelShape& shape, const PanelStation& st, double thickness, UnitSystem units,
                       int decimals)
{
    FUZZ_CHECK(std::isfinite(st.s) && std::isfinite(st.edge) && std::isfinite(st.b) && std::isfinite(st.h));
    // The edge runs further from the axis than the middle line.
    FUZZ_CHECK(st.s >= 0.0 && st.edge >= st.s * (1.0 - 1e-12));
    FUZZ_CHECK(st.bevel >= 0.0 && st.bevel <= shape.theta * (1.0 + 1e-12));
    FUZZ_CHECK(!std::isnan(st.rho) && st.rho >= 0.0);
    if (thickness >= 0.0)
        FUZZ_CHECK(!std::isnan(st.bOut) && st.bOut >= st.b);

    const auto cells = FormatPanelRow(st, units, decimals);
    const double len = LengthFactor(units);
    const double shown[9] = {st.x * len,    st.r * len,          st.h * len,    st.b * len,  st.s * len,
                             st.edge * len, Degrees(st.bevel), st.bOut * len, st.rho * len};
    for (std::size_t c = 0; c < 9; ++c) {
        if (!std::isfinite(shown[c])) {
            FUZZ_CHECK(cells[c] == kNoValueCell);
        } else if (FormatFixed(shown[c], decimals).size() <= kMaxPanelCellChars) {
            checkFixedText(cells[c], shown[c], decimals, 0);
        } else {
            // Too long in fixed form: six significant digits with an
            // exponent, short and read back to within their rounding.
            FUZZ_CHECK(cells[c].size() <= kMaxPanelCellChars);
            const NumberReading back = ReadNumberPrefix(cells[c]);
            FUZZ_CHECK(back.consumed == cells[c].size());
            FUZZ_CHECK(std::fabs(back.value - shown[c]) <= 5e-6 * std::fabs(shown[c]));
        }
    }
    // The row as csv: one field per column, no value as an empty field.
    const std::string csv = FormatTable(TableFormat::Csv, kPanelColumns, 1,
                                        [&](std::size_t, int c) -> std::string_view { return cells[std::size_t(c)]; });
    FUZZ_CHECK(std::count(csv.begin(), csv.end(), ',') == 16 && std::count(csv.begin(), csv.end(), '\n') == 2);
    FUZZ_CHECK(csv.find("n/a") == std::string::npos && csv.find("inf") == std::string::npos);
}

void checkPanel(double f, double x, std::uint32_t sides, double thickness, double throat, double length,
                UnitSystem units, int decimals)
{
    const double a = MouthRadius(f);
    const auto p = ExactProfilePoint(a, x);
    if (!std::isfinite(x) || x < 0.0 || !IsUsableMouthRadius(a))
        FUZZ_CHECK(!p);
    if (p) {
        FUZZ_CHECK(p->r >= DBL_MIN && p->r <= a && p->w >= 0.0 && p->w <= a);
        if (x == 0.0)
            FUZZ_CHECK(p->r == a && p->w == 0.0);
        // To machine precision, not to the table's 0.000001 cm: x comes back
        // from r to rounding (which grows with a, and with x near the mouth
        // where r hardly moves x at all).
        if (const auto back = TractrixX(a, p->r); back && p->r < a * (1.0 - 1e-6))
            FUZZ_CHECK(std::fabs(*back - x) <= 1e-12 * std::max(x, a) * 64.0);
    }

    const auto shape = MakePanelShape(a, sides);
    FUZZ_CHECK(shape.has_value() == (sides >= 3 && IsUsableMouthRadius(a)));
    // A station takes any board a plan can hold: finite and not below 0.
    const double board = std::isfinite(thickness) ? std::fabs(thickness) : 0.0;
    if (shape && p)
        checkPanelStation(*shape, PanelStationAt(*shape, *p, board), board, units, decimals);

    PanelRequest request;
    request.frequencyHz = f;
    request.lengthCm = length;
    request.sides = sides;
    request.thicknessCm = thickness;
    if (!std::isnan(throat))
        request.throatRadiusCm = throat;
    const auto planned = PlanPanel(request);
    if (const auto* refusal = std::get_if<PanelRefusal>(&planned)) {
        const std::string text = PanelRefusalText(*refusal, units);
        FUZZ_CHECK(!text.empty() && text.find('\n') == std::string::npos);
        return;
    }
    const PanelPlan& plan = std::get<PanelPlan>(planned);
    FUZZ_CHECK(sides >= 3 && thickness >= 0.0);
    FUZZ_CHECK(std::isfinite(plan.endX) && plan.endX > 0.0 && plan.endX <= plan.lengthCm);
    FUZZ_CHECK(plan.lengthCm >= kMinimumRunLength);
    if (plan.endsAtThroat)
        FUZZ_CHECK(plan.throatRadiusCm && *plan.throatRadiusCm > 0.0 && *plan.throatRadiusCm < plan.shape.a);
    const auto ends = PanelStationsAt(plan, {0.0, plan.endX, x});
    // A station at NaN has no place on the panel and is left out.
    FUZZ_CHECK(ends.size() == (std::isnan(x) ? 2u : 3u) && ends[0].x == 0.0 && ends[1].x == plan.endX);
    for (const PanelStation& st : ends) {
        checkPanelStation(plan.shape, st, plan.thicknessCm, units, decimals);
        FUZZ_CHECK(std::isfinite(st.rho) && std::isfinite(st.bOut));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ByteReader in(data, size);
    const double f = in.take<double>();
    const double aRaw = in.take<double>();
    const double x = in.take<double>();
    const double r = in.take<double>();
    const double dx = in.take<double>();
    ResultRow row;
    row.x = in.take<double>();
    row.r = in.take<double>();
    row.A = in.take<double>();
    row.xProj = in.take<double>();
    row.h = in.take<double>();
    row.b = in.take<double>();
    const std::uint32_t sides = in.take<std::uint32_t>();
    const std::uint8_t flags = in.take<std::uint8_t>();
    const std::uint32_t i = in.take<std::uint8_t>() % 32u;
    const double thickness = in.take<double>();
    const double throat = in.take<double>();
    const double panelLength = in.take<double>();

    const UnitSystem units = (flags & 1) ? UnitSystem::Inches : UnitSystem::Metric;
    if (flags & 2)
        row.h.reset();
    if (flags & 4)
        row.b.reset();
    const int decimals = (flags >> 4) % 16;

    // The mouth radius the program itself would use for f: never above the
    // 1 Hz radius, since lower frequencies are taken as 1 Hz.
    const double a = MouthRadius(f);
    const double a1 = MouthRadius(1.0);
    FUZZ_CHECK(std::isfinite(a) && a >= 0.0 && a <= a1 * (1.0 + 1e-12));
    if (!(f >= 1.0))
        FUZZ_CHECK(a == a1);

    checkProfile(a, x, r);
    checkProfile(aRaw, x, r);
    checkSection(r, sides);
    if (const auto onProfile = TractrixRadius(a, x))
        checkSection(*onProfile, sides);
    checkCalculator(a, x, r, sides, units);
    checkCalculator(aRaw, x, r, sides, units);
    checkFormats(row, units, decimals, f);
    checkWallLength(aRaw, i, dx);
    checkPanel(f, x, sides, thickness, throat, panelLength, units, decimals);
    return 0;
}
