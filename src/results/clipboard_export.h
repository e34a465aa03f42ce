// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/export_text.h"
#include "geometry/units.h"

#include <span>
#include <string>
#include <string_view>

namespace flarenwood {

class ResultsModel;

// The export text of the model's rows as they stand: the title line, the
// unit word, the column header and one tab-separated line per row.
std::string ExportText(std::string_view titleLine, UnitSystem units, const ResultsModel& model);

// Puts exactly those bytes on the clipboard as plain text: no terminator,
// no line-end conversion. The clipboard owns the data from then on.
void CopyResultsToClipboard(std::string_view titleLine, UnitSystem units, const ResultsModel& model);

// The given rows alone, one tab-separated line each, in the order given.
std::string RowsText(const ResultsModel& model, std::span<const std::size_t> rows);
void CopyRowsToClipboard(const ResultsModel& model, std::span<const std::size_t> rows);

} // namespace flarenwood
