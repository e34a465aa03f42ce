// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/table_format.h"

#include "geometry/number_text.h"
#include "geometry/profile.h"

#include <charconv>
#include <cmath>

namespace flarenwood {

namespace {

std::string_view trimmed(std::string_view t)
{
    while (!t.empty() && IsBlank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && IsBlank(t.back()))
        t.remove_suffix(1);
    return t;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number as json writes it: -?(0|[1-9]digits)(.digits)?([eE][+-]?digits)?
// Everything the cell formats write is one; "inf", "nan" and "n/a" are not.
bool isJsonNumber(std::string_view t)
{
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < t.size() && isDigit(t[i]))
            ++i;
        return i > start;
    };
    if (i < t.size() && t[i] == '-')
        ++i;
    if (i < t.size() && t[i] == '0')
        ++i;
    else if (!digits())
        return false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        if (!digits())
            return false;
    }
    return i == t.size();
}

// The cell as it goes out, or empty for no value.
std::string_view cellValue(std::string_view raw)
{
    const std::string_view t = trimmed(raw);
    return isJsonNumber(t) ? t : std::string_view{};
}

// Column names are ours and plain; still, a name that would break a line or
// a field must not, whatever a caller passes.
void appendCsvField(std::string& out, std::string_view field)
{
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendTsvField(std::string& out, std::string_view field)
{
    for (char c : field)
        out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
}

void appendJsonString(std::string& out, std::string_view s)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

// The shortest text that reads back as the same double; null for no value.
void appendJsonNumber(std::string& out, const std::optional<double>& v)
{
    if (!v || !std::isfinite(*v)) {
        out += "null";
        return;
    }
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, *v);
    out.append(buf, res.ptr);
}

// A column of words ("xmax", "pe") rather than numbers: its cells go out as
// they are, a json string, or no value when empty.
bool isWordColumn(std::span<const bool> wordColumns, std::size_t c)
{
    return c < wordColumns.size() && wordColumns[c];
}

void appendDelimited(std::string& out, char separator, std::span<const std::string_view> columns,
                     std::size_t rowCount, const CellText& cell, std::span<const bool> wordColumns)
{
    const auto field = [&](std::string_view f) {
        if (separator == ',')
            appendCsvField(out, f);
        else
            appendTsvField(out, f);
    };
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c > 0)
            out += separator;
        field(columns[c]);
    }
    out += '\n';
    for (std::size_t row = 0; row < rowCount; ++row) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0)
                out += separator;
            if (isWordColumn(wordColumns, c)) {
                field(trimmed(cell(row, static_cast<int>(c))));
                continue;
            }
            out += cellValue(cell(row, static_cast<int>(c)));
        }
        out += '\n';
    }
}

void appendJson(std::string& out, std::span<const std::string_view> columns, std::size_t rowCount,
                const CellText& cell, const std::optional<TableInputs>& inputs, std::span<const bool> wordColumns)
{
    out += "{\n";
    if (inputs) {
        out += "  \"frequency\": ";
        appendJsonNumber(out, inputs->frequencyHz);
        out += ",\n  \"length\": ";
        appendJsonNumber(out, inputs->length);
        out += ",\n  \"sides\": ";
        out += std::to_string(inputs->sides);
        out += ",\n  \"units\": ";
        appendJsonString(out, UnitAbbreviation(inputs->units));
        out += ",\n  \"thickness\": ";
        appendJsonNumber(out, inputs->thickness);
        out += ",\n  \"throatRadius\": ";
        appendJsonNumber(out, inputs->throatRadius);
        if (inputs->bOutMax) {
            out += ",\n  \"bOutMax\": ";
            const std::string_view v = cellValue(*inputs->bOutMax);
            out += v.empty() ? std::string_view("null") : v;
        }
        out += ",\n";
        for (const auto& [key, value] : inputs->more) {
            out += "  ";
            appendJsonString(out, key);
            out += ": ";
            appendJsonNumber(out, value);
            out += ",\n";
        }
    }
    out += "  \"rows\": [";
    for (std::size_t row = 0; row < rowCount; ++row) {
        out += row == 0 ? "\n    {" : ",\n    {";
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0)
                out += ", ";
            appendJsonString(out, columns[c]);
            out += ": ";
            if (isWordColumn(wordColumns, c)) {
                const std::string_view w = trimmed(cell(row, static_cast<int>(c)));
                if (w.empty())
                    out += "null";
                else
                    appendJsonString(out, w);
                continue;
            }
            const std::string_view v = cellValue(cell(row, static_cast<int>(c)));
            if (v.empty())
                out += "null";
            else
                out += v;
        }
        out += '}';
    }
    out += rowCount == 0 ? "]\n}\n" : "\n  ]\n}\n";
}

} // namespace

std::optional<TableFormat> TableFormatFromName(std::string_view name)
{
    if (name == "tsv")
        return TableFormat::Tsv;
    if (name == "csv")
        return TableFormat::Csv;
    if (name == "json")
        return TableFormat::Json;
    return std::nullopt;
}

std::string FormatTable(TableFormat format, std::span<const std::string_view> columns, std::size_t rowCount,
                        const CellText& cell, const std::optional<TableInputs>& inputs, std::span<const bool> wordColumns)
{
    std::string out;
    out.reserve(64 + rowCount * columns.size() * 12);
    switch (format) {
    case TableFormat::Tsv:
        appendDelimited(out, '\t', columns, rowCount, cell, wordColumns);
        break;
    case TableFormat::Csv:
        appendDelimited(out, ',', columns, rowCount, cell, wordColumns);
        break;
    case TableFormat::Json:
        appendJson(out, columns, rowCount, cell, inputs, wordColumns);
        break;
    }
    return out;
}

std::string FormatPanelCell(double value, int decimals)
{
    if (!std::isfinite(value))
        return std::string(kNoValueCell);
    std::string fixed = FormatFixed(value, decimals);
    if (fixed.size() <= kMaxPanelCellChars)
        return fixed;
    // The form FormatCompact gives huge values in messages.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    return std::string(buf, res.ptr);
}

std::array<std::string, 9> FormatPanelRow(const PanelStation& st, UnitSystem units, int decimals)
{
    const double len = LengthFactor(units);
    const auto cell = [&](double v) { return FormatPanelCell(v, decimals); };
    const double degrees = Degrees(st.bevel);
    return {cell(st.x * len),    cell(st.r * len),   cell(st.h * len),    cell(st.b * len),  cell(st.s * len),
            cell(st.edge * len), cell(degrees),      cell(st.bOut * len), cell(st.rho * len)};
}

} // namespace flarenwood
