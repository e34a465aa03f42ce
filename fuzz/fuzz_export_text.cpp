// SPDX-License-Identifier: GPL-3.0-or-later
// Cell texts and a row count through the export text builder, compared with
// the text put together here piece by piece; and through the tsv, csv and
// json tables, whose shape must hold whatever the cells hold.
//
// Input layout: byte 0 the row count, byte 1 flags (bit 0 the results
// window's title line, bit 1 inches), the rest split on tab and line feed
// into cell texts (cells never hold either), handed out in turn.

#include "fuzz_support.h"

#include "geometry/export_text.h"
#include "geometry/table_format.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace flarenwood;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ByteReader in(data, size);
    const std::size_t rowCount = in.take<std::uint8_t>();
    const std::uint8_t flags = in.take<std::uint8_t>();
    const std::string_view rest = in.rest();

    // Views into libFuzzer's buffer, so a read past a cell is caught.
    std::vector<std::string_view> pieces;
    if (!rest.empty()) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t cut = rest.find_first_of("\t\n", start);
            pieces.push_back(rest.substr(start, cut - start));
            if (cut == std::string_view::npos)
                break;
            start = cut + 1;
        }
    }

    const std::string_view title = (flags & 1) ? "Flarenwood -- v2.0\n" : "Flarenwood\n";
    const UnitSystem units = (flags & 2) ? UnitSystem::Inches : UnitSystem::Metric;
    const std::string_view unitWord = units == UnitSystem::Metric ? "metrics (cm)" : "inches (\")";
    const std::string_view header = "\nx\tr\tA\txProj\th\tb\n";

    std::size_t nextCall = 0;
    const CellText cell = [&](std::size_t row, int column) -> std::string_view {
        // Asked for row by row, columns 0 to 5, each cell once.
        FUZZ_CHECK(row < rowCount && column >= 0 && column < 6);
        FUZZ_CHECK(row * 6 + static_cast<std::size_t>(column) == nextCall);
        ++nextCall;
        if (pieces.empty())
            return {};
        return pieces[(row * 6 + static_cast<std::size_t>(column)) % pieces.size()];
    };

    const std::string text = BuildExportText(title, units, rowCount, cell);
    FUZZ_CHECK(nextCall == rowCount * 6);

    std::string expected;
    expected += title;
    expected += unitWord;
    expected += header;
    std::size_t cellChars = 0;
    for (std::size_t row = 0; row < rowCount; ++row) {
        for (std::size_t column = 0; column < 6; ++column) {
            const std::string_view c = pieces.empty() ? std::string_view{}
                                                      : pieces[(row * 6 + column) % pieces.size()];
            expected += c;
            expected += column < 5 ? '\t' : '\n';
            cellChars += c.size();
        }
    }
    FUZZ_CHECK(text == expected);
    // The header line with its leading line feed is 17 characters; each row
    // adds its cells, five tabs and a line feed.
    FUZZ_CHECK(header.size() == 17);
    FUZZ_CHECK(text.size() == title.size() + unitWord.size() + 17 + cellChars + 6 * rowCount);
    FUZZ_CHECK(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) == 3 + rowCount);
    FUZZ_CHECK(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\t')) == 5 + 5 * rowCount);
    FUZZ_CHECK(text.ends_with('\n'));

    const auto lookup = [&](std::size_t row, int column) -> std::string_view {
        return pieces.empty() ? std::string_view{} : pieces[(row * 6 + static_cast<std::size_t>(column)) % pieces.size()];
    };
    const auto count = [](const std::string& s, char c) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), c)); };
    TableInputs inputs;
    inputs.units = units;
    for (const TableFormat format : {TableFormat::Tsv, TableFormat::Csv, TableFormat::Json}) {
        const std::string table = FormatTable(format, kResultsColumns, rowCount, lookup, inputs);
        FUZZ_CHECK(table.ends_with('\n'));
        // Only what a number is made of, the names and the separators get
        // through: a cell can never add a line, a field, a quote or a key.
        for (char c : table)
            FUZZ_CHECK(c == '\n' || (c == '\t' && format == TableFormat::Tsv) || (c >= 0x20 && c < 0x7f));
        if (format == TableFormat::Json) {
            FUZZ_CHECK(count(table, '{') == rowCount + 1 && count(table, '}') == rowCount + 1);
            FUZZ_CHECK(count(table, '"') == 2 * (7 + 6 * rowCount) + 2);   // keys and "cm"/"in"
            continue;
        }
        const char separator = format == TableFormat::Csv ? ',' : '\t';
        FUZZ_CHECK(count(table, '\n') == 1 + rowCount);
        FUZZ_CHECK(count(table, separator) == 5 * (1 + rowCount));
        FUZZ_CHECK(count(table, '"') == 0);
    }
    return 0;
}
