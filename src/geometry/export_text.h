// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/units.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

// The text in which the rows leave the program: a title line, the unit word,
// the column header and one line per row, tab-separated, bare line feeds.

namespace flarenwood {

inline constexpr std::string_view kMainTitleLine = "Flarenwood\n";
inline constexpr std::string_view kResultsTitleLine = "Flarenwood -- v2.0\n";
inline constexpr std::string_view kColumnHeader = "\nx\tr\tA\txProj\th\tb\n";

std::string_view UnitWord(UnitSystem units);

// cell(row, column) gives the text of one cell; rows are asked for in order,
// 0 to rowCount - 1, columns 0 to 5.
using CellText = std::function<std::string_view(std::size_t row, int column)>;
std::string BuildExportText(std::string_view titleLine, UnitSystem units, std::size_t rowCount,
                            const CellText& cell);

// Just the lines of the given rows, in the given order, as the export writes
// them: what copying a selection of the table gives.
std::string BuildRowLines(std::span<const std::size_t> rows, const CellText& cell);

} // namespace flarenwood
