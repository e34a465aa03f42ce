// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/export_text.h"

namespace flarenwood {

namespace {

// Writes six cells, one for each of the header's six names, with a tab between cells and none
// after the last, then a line feed.
void appendRow(std::string& text, std::size_t row, const CellText& cell)
{
    text += cell(row, 0);
    for (int column = 1; column < 6; ++column) {
        text += '\t';
        text += cell(row, column);
    }
    text += '\n';
}

} // namespace

std::string_view UnitWord(UnitSystem units)
{
    // No line feed of its own: it completes the title's next line, and kColumnHeader's leading
    // line feed ends it.
    return units == UnitSystem::Metric ? "metrics (cm)" : "inches (\")";
}

std::string BuildExportText(std::string_view titleLine, UnitSystem units, std::size_t rowCount,
                            const CellText& cell)
{
    std::string text;
    // An estimate of 48 bytes a row. It only saves reallocations; longer rows just make the string
    // grow.
    text.reserve(titleLine.size() + 40 + rowCount * 48);
    text += titleLine;
    text += UnitWord(units);
    text += kColumnHeader;
    for (std::size_t row = 0; row < rowCount; ++row)
        appendRow(text, row, cell);
    return text;
}

// No title, unit or header. Rows are written in the order given, and a row listed twice is written
// twice.
std::string BuildRowLines(std::span<const std::size_t> rows, const CellText& cell)
{
    std::string text;
    text.reserve(rows.size() * 48);
    for (const std::size_t row : rows)
        appendRow(text, row, cell);
    return text;
}

} // namespace flarenwood
