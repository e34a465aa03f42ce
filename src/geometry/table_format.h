// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/export_text.h"
#include "geometry/panel.h"
#include "geometry/units.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Tables for other programs to read: tab- or comma-separated values with a
// header line, or one JSON object. Every line ends in a bare line feed and
// every number is written with a point, whatever the process locale.
//
// The cells come in as text, as the results window stores them and as
// FormatRow / FormatPanelRow write them: a number with a point, perhaps with
// blanks in front. Blanks around a cell are dropped; a cell that is empty,
// "n/a" or not a plain decimal number (such as "inf") is "no value": an empty
// field in tsv and csv, null in json.
//
// Typical use, a results table as CSV:
//
//     const std::string text = FormatTable(TableFormat::Csv, kResultsColumns, rows.size(),
//         [&](std::size_t row, int column) { return cells[row][column]; });

namespace flarenwood {

enum class TableFormat { Tsv, Csv, Json };

// "tsv", "csv" or "json" (lower case, as typed on the command line).
std::optional<TableFormat> TableFormatFromName(std::string_view name);

// Column names, which are the json keys as well.
inline constexpr std::array<std::string_view, 6> kResultsColumns = {"x", "r", "A", "xProj", "h", "b"};
inline constexpr std::array<std::string_view, 9> kPanelColumns = {"x",    "r",     "h",    "b",  "s",
                                                                  "edge", "bevel", "bOut", "rho"};

// What a table was computed from, written in front of the rows in json.
// Lengths in the unit of the table.
struct TableInputs {
    double frequencyHz = 0.0;
    double length = 0.0;
    std::uint32_t sides = 0;
    UnitSystem units = UnitSystem::Metric;
    std::optional<double> thickness;        // null when the table has no board
    std::optional<double> throatRadius;     // null when none was given
    // The panel's widest outer face as a cell (FormatPanelCell); written as
    // "bOutMax" only when given, so the results' json stays as it was.
    std::optional<std::string> bOutMax;
    // Further top-level numbers, written after the inputs in this order.
    std::vector<std::pair<std::string, std::optional<double>>> more;
};

// cell(row, column) is asked for rows 0 to rowCount - 1 in order, and for
// columns 0 to columns.size() - 1. Without inputs the json object holds the
// rows only. A column marked in wordColumns holds words, not numbers: its
// cells are written as they are (a json string; empty is no value).
std::string FormatTable(TableFormat format, std::span<const std::string_view> columns, std::size_t rowCount,
                        const CellText& cell, const std::optional<TableInputs>& inputs = std::nullopt,
                        std::span<const bool> wordColumns = {});

// No cell of the panel table is longer than this: a value whose fixed form
// would be (a panel of kilometres, a bend radius of 1e100 cm) is written
// with an exponent, as the messages write huge values.
inline constexpr std::size_t kMaxPanelCellChars = 24;

// One value of the panel table: fixed with the given decimals, or six
// significant digits with an exponent ("1.2e+308", a json number too) where
// that would be longer than kMaxPanelCellChars; "n/a" for no value.
std::string FormatPanelCell(double value, int decimals);

// The nine cells of a panel station in the order of kPanelColumns: lengths
// in the unit's length (cm or inches), the bevel in degrees, each with the
// given number of decimals and no padding.
std::array<std::string, 9> FormatPanelRow(const PanelStation& station, UnitSystem units, int decimals);

} // namespace flarenwood
