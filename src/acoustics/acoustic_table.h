// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "acoustics/horn_response.h"
#include "geometry/table_format.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A curve as a table for other programs: f re im, and with a driver also
// spl ze phase excursion, each with a fixed number of decimals.

namespace flarenwood::acoustics {

inline constexpr std::array<std::string_view, 7> kAcousticColumns = {"f",  "re",    "im",       "spl",
                                                                     "ze", "phase", "excursion"};

std::string FormatAcousticTable(TableFormat format, const std::vector<AcousticPoint>& curve, bool withDriver,
                                const std::optional<TableInputs>& inputs = std::nullopt);

} // namespace flarenwood::acoustics
