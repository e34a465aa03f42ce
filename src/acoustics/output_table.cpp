// SPDX-License-Identifier: GPL-3.0-or-later
#include "acoustics/output_table.h"

#include "geometry/number_text.h"

#include <array>
#include <cmath>

namespace flarenwood::acoustics {

namespace {

// The plain curve's columns with the decimals the plain table gives them.
constexpr std::array<std::string_view, 7> kPlain = {"f", "re", "im", "spl", "ze", "phase", "excursion"};
// Decimals by position in kPlain: f to 1e-3 Hz, re and im to 1e-6, spl and ze to 1e-4, phase to
// 1e-3 degrees, excursion to 1e-8 mm.
constexpr int kPlainDecimals[] = {3, 6, 6, 4, 4, 3, 8};

// Non-finite values, such as the NaN left in driver figures when there is no driver, become empty
// cells rather than text.
std::string cell(double v, int decimals)
{
    return std::isfinite(v) ? FormatFixed(v, decimals) : std::string();
}

// A null text marks either a plain column, filled by plainCell from its position, or the trailing
// curve column.
struct Column {
    std::string_view name;
    // True only for limit and curve, whose cells are words, not numbers. It goes to FormatTable
    // per column.
    bool word = false;
    // The cell of a point.
    std::string (*text)(const OutputPoint&);
};

// dB to 1e-4, degrees to 1e-3, milliseconds to a nanosecond, m/s to 1e-6.
const Column kAxis[] = {
    {"axis_spl", false, [](const OutputPoint& p) { return cell(p.axisSpl, 4); }},
    {"axis_phase", false, [](const OutputPoint& p) { return cell(p.axisPhaseDeg, 3); }},
    {"group_delay_ms", false, [](const OutputPoint& p) { return cell(p.groupDelayMs, 6); }},
};
// Added for a baffled mouth whether or not there is a driver, since HornOutput sets these from ka
// alone.
const Column kBeam[] = {
    {"beamwidth", false, [](const OutputPoint& p) { return cell(p.beamwidthDeg, 3); }},
    {"di", false, [](const OutputPoint& p) { return cell(p.directivityIndex, 4); }},
};
const Column kLimits[] = {
    {"max_spl", false, [](const OutputPoint& p) { return cell(p.maxSpl, 4); }},
    {"limit", true, [](const OutputPoint& p) { return std::string(OutputLimitName(p.limit)); }},
};
const Column kPortSpeed{"port_velocity", false, [](const OutputPoint& p) { return cell(p.portVelocity, 6); }};
const Column kPortSpeedMax{"port_velocity_max", false,
                           [](const OutputPoint& p) { return cell(p.portVelocityMax, 6); }};

// The order is always plain, axis, beam, limits, port. Without a driver only f, re and im of the
// plain columns appear, and the limits and port groups need a driver as well.
std::vector<Column> columnsOf(const OutputColumns& c)
{
    std::vector<Column> out;
    const std::size_t plain = c.driver ? kPlain.size() : 3;
    for (std::size_t i = 0; i < plain; ++i)
        out.push_back({kPlain[i], false, nullptr});
    if (c.driver)
        out.insert(out.end(), std::begin(kAxis), std::end(kAxis));
    if (c.baffle)
        out.insert(out.end(), std::begin(kBeam), std::end(kBeam));
    if (c.driver && c.limits)
        out.insert(out.end(), std::begin(kLimits), std::end(kLimits));
    if (c.driver && c.port) {
        out.push_back(kPortSpeed);
        if (c.limits)
            out.push_back(kPortSpeedMax);
    }
    return out;
}

// i must be a plain column's index. Those columns come first in every list, in kPlain's order,
// which v matches.
std::string plainCell(const OutputPoint& o, std::size_t i)
{
    const AcousticPoint& p = o.base;
    const double v[] = {p.frequencyHz, p.z.real(), p.z.imag(), p.powerSpl, p.zeAbs, p.zePhaseDeg, p.excursionMm};
    return cell(v[i], kPlainDecimals[i]);
}

} // namespace

std::vector<std::string_view> OutputColumnNames(const OutputColumns& columns)
{
    std::vector<std::string_view> names;
    for (const Column& c : columnsOf(columns))
        names.push_back(c.name);
    return names;
}

std::string FormatOutputTable(TableFormat format, const std::vector<OutputPoint>& points, const OutputColumns& columns,
                              const std::optional<TableInputs>& inputs, const std::vector<std::string>& curveNames)
{
    std::vector<Column> cols = columnsOf(columns);
    const bool named = !curveNames.empty();
    if (named)
        cols.push_back({"curve", true, nullptr});
    std::vector<std::string_view> names;
    for (const Column& c : cols)
        names.push_back(c.name);
    std::vector<std::vector<std::string>> cells(points.size());
    // A column's own text is used first. Otherwise, when curve names are given, the last column
    // takes the row's curve name, so curveNames needs one entry per point. Anything else is a
    // plain column.
    for (std::size_t r = 0; r < points.size(); ++r)
        for (std::size_t c = 0; c < cols.size(); ++c)
            cells[r].push_back(cols[c].text        ? cols[c].text(points[r])
                               : named && c + 1 == cols.size() ? curveNames[r]
                                                               : plainCell(points[r], c));
    // std::vector<bool> has no span; the columns are a handful.
    std::array<bool, 32> wordArray{};
    // columnsOf gives at most 7 + 3 + 2 + 2 + 2 = 16 columns, or 17 with the curve column, within
    // the array's 32.
    for (std::size_t c = 0; c < cols.size(); ++c)
        wordArray[c] = cols[c].word;
    // FormatTable reads each cell through the lambda by row and column. The cells vector lives
    // until the call returns.
    return FormatTable(format, names, cells.size(),
                       [&](std::size_t row, int column) -> std::string_view {
                           return cells[row][static_cast<std::size_t>(column)];
                       },
                       inputs, std::span<const bool>(wordArray.data(), cols.size()));
}

std::string FormatPolarTable(TableFormat format, const std::vector<OutputPoint>& points,
                             const std::optional<TableInputs>& inputs)
{
    // 90/5 + 1 = 19 angles (0 to 90), so the table has points × 19 rows.
    constexpr std::size_t angles = kPolarLastDeg / kPolarStepDeg + 1;
    static constexpr std::array<std::string_view, 3> names = {"f", "angle", "spl"};
    std::vector<std::array<std::string, 3>> cells;
    cells.reserve(points.size() * angles);
    for (const OutputPoint& p : points)
        for (std::size_t a = 0; a < angles; ++a) {
            const double deg = static_cast<double>(a * kPolarStepDeg);
            // Without a driver axisSpl is NaN, so every spl cell is empty. The angle is printed
            // with no decimals.
            cells.push_back({cell(p.base.frequencyHz, 3), FormatFixed(deg, 0), cell(OffAxisSpl(p, deg), 4)});
        }
    return FormatTable(format, names, cells.size(),
                       [&](std::size_t row, int column) -> std::string_view {
                           return cells[row][static_cast<std::size_t>(column)];
                       },
                       inputs);
}

namespace {

// Writes one "f magnitude phase" line per point and skips any point where either value is not
// finite, so without a driver the text is empty.
std::string threeColumns(const std::vector<OutputPoint>& points, double (*magnitude)(const OutputPoint&),
                         double (*phase)(const OutputPoint&))
{
    std::string out;
    for (const OutputPoint& p : points) {
        const double m = magnitude(p), ph = phase(p);
        if (!std::isfinite(m) || !std::isfinite(ph))
            continue;
        out += FormatFixed(p.base.frequencyHz, 3) + ' ' + FormatFixed(m, 4) + ' ' + FormatFixed(ph, 3) + '\n';
    }
    return out;
}

} // namespace

std::string FormatFrd(const std::vector<OutputPoint>& points)
{
    // The on-axis level and phase at 1 m, with the travel delay already removed.
    return threeColumns(points, [](const OutputPoint& p) { return p.axisSpl; },
                        [](const OutputPoint& p) { return p.axisPhaseDeg; });
}

std::string FormatZma(const std::vector<OutputPoint>& points)
{
    // The driver's electrical input impedance: its modulus in ohms and its phase in degrees.
    return threeColumns(points, [](const OutputPoint& p) { return p.base.zeAbs; },
                        [](const OutputPoint& p) { return p.base.zePhaseDeg; });
}

} // namespace flarenwood::acoustics
