// SPDX-License-Identifier: GPL-3.0-or-later
#include "acoustics/acoustic_table.h"

#include "geometry/number_text.h"

#include <cmath>
#include <span>

namespace flarenwood::acoustics {

namespace {

// Decimals per column: Hz to a thousandth, z to 1e-6 (well inside the
// model's own 1e-4), dB and Ω to 1e-4, degrees to 1e-3, and the excursion
// in mm to 1e-8, as it falls to micrometres at the top of the band.
constexpr int kDecimals[] = {3, 6, 6, 4, 4, 3, 8};

std::string cell(double v, int decimals)
{
    return std::isfinite(v) ? FormatFixed(v, decimals) : std::string();
}

} // namespace

std::string FormatAcousticTable(TableFormat format, const std::vector<AcousticPoint>& curve, bool withDriver,
                                const std::optional<TableInputs>& inputs)
{
    const std::size_t columns = withDriver ? kAcousticColumns.size() : 3;
    std::vector<std::array<std::string, kAcousticColumns.size()>> cells(curve.size());
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const AcousticPoint& p = curve[i];
        const double v[] = {p.frequencyHz, p.z.real(), p.z.imag(), p.powerSpl, p.zeAbs, p.zePhaseDeg, p.excursionMm};
        for (std::size_t c = 0; c < columns; ++c)
            cells[i][c] = cell(v[c], kDecimals[c]);
    }
    return FormatTable(format, std::span<const std::string_view>(kAcousticColumns.data(), columns), cells.size(),
                       [&](std::size_t row, int column) -> std::string_view {
                           return cells[row][static_cast<std::size_t>(column)];
                       },
                       inputs);
}

} // namespace flarenwood::acoustics
