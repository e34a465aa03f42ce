// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/help_text.h"

#include "cli/option_table.h"
#include "design/design_fields.h"
#include "geometry/number_text.h"
#include "geometry/program_info.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace flarenwood::cli {

namespace {

constexpr std::string_view kIntro =
    "Prints the rows of a tractrix horn and its polygonal approximation, as the desktop program copies them to the "
    "clipboard; or the flat side panel of the horn as a table, and its cutting template at real size; or the horn's "
    "acoustics.";
constexpr std::string_view kExitCodes =
    "Exit codes: 0 done; 1 a file or the output could not be written; 2 bad input, said in one line; 3 a horn "
    "beyond the reach of the tractrix profile.";

std::string_view sectionTitle(OptionSection s)
{
    switch (s) {
    case OptionSection::Horn: return "The horn";
    case OptionSection::Output: return "What it prints";
    case OptionSection::Panel: return "The panel, its board and the plates";
    case OptionSection::Design: return "Designs";
    case OptionSection::Acoustics: return "The acoustics (with --acoustics)";
    case OptionSection::Build: return "Building it (with --build-book, --sheet-layout or --saw-table)";
    case OptionSection::Program: return "The program";
    }
    return {};
}

// "0 or more", "above 0 and up to 90", "whole number, 1 to 1000".
std::string rangeWords(const FieldRange& range, bool whole)
{
    std::string clause = RangeClause(range);
    for (std::string_view lead : {"of ", "from "})
        if (clause.starts_with(lead))
            clause.erase(0, lead.size());
    return whole ? (clause.empty() ? "whole number" : "whole number, " + clause) : clause;
}

std::string unitWords(const FieldInfo& f)
{
    if (IsFractionOfLength(f.id))
        return "fractions of the length";
    switch (f.unit) {
    case UnitKind::Length:
        return "cm, or in with " + std::string(FieldOf(FieldId::Units).option);
    case UnitKind::Angle:
        return "degrees";
    case UnitKind::Count:
        return {};
    default:
        return std::string(f.unitText);
    }
}

std::string withoutQuotes(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return text;
}

std::string defaultWords(const FieldInfo& f)
{
    const Design metric = DefaultDesign(UnitSystem::Metric);
    if (f.isName)
        return FieldName(metric, f.id);
    if (f.id == FieldId::ZoneHigh)     // --zones sets both ends
        return FormatShortest(metric.zones.highEnd) + "," + FormatShortest(metric.zones.mediumEnd);
    const auto m = FieldNumber(metric, f.id);
    const auto in = FieldNumber(DefaultDesign(UnitSystem::Inches), f.id);
    if (!m)
        return "none";
    if (f.unit == UnitKind::Length && in && *in != *m)
        return FormatShortest(*m) + " cm, or " + FormatShortest(*in) + " in";
    return FormatShortest(*m);
}

// The driver's parameters as --driver takes them: "Re in Ω above 0, ...".
std::string driverWords()
{
    std::string words;
    for (const FieldInfo& f : DesignFields()) {
        if (!IsDriverParameter(f.id))
            continue;
        if (!words.empty())
            words += ", ";
        words += std::string(SubKey(f)) + " in " + std::string(f.unitText) + " " + rangeWords(f.range, f.whole);
    }
    return words;
}

struct Entry {
    std::string option;     // "--frequency"
    std::string value;      // "HZ", or empty
    std::string text;       // what it does, then its unit, range, default and note in brackets
};

Entry entryOf(const OptionRow& row)
{
    Entry e{std::string(OptionName(row)), std::string(row.value), std::string(row.help)};
    std::vector<std::string> details;
    const auto add = [&details](std::string part, std::string_view prefix = {}) {
        if (!part.empty())
            details.push_back(std::string(prefix) + part);
    };
    if (row.value.empty()) {
        // A flag: nothing to measure.
    } else if (row.field) {
        const FieldInfo& f = FieldOf(*row.field);
        add(unitWords(f));
        add(f.isName ? withoutQuotes(FieldNameChoices(f.id)) : rangeWords(OptionRange(row), f.whole));
        add(defaultWords(f), "default ");
    } else if (OptionName(row) == "--driver") {
        add(driverWords());
    } else {
        add(std::string(row.unit));
        if (row.range)
            add(rangeWords(*row.range, row.whole));
        add(std::string(row.defaultText), "default ");
    }
    add(std::string(row.note));
    if (!details.empty()) {
        e.text += " (";
        for (std::size_t i = 0; i < details.size(); ++i)
            e.text += (i ? "; " : "") + details[i];
        e.text += ")";
    }
    return e;
}

// Characters as a terminal counts them: UTF-8 continuation bytes take no
// column of their own.
std::size_t columns(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

constexpr std::size_t kWidth = 79;
constexpr std::size_t kTextColumn = 24;

// The words of text in lines of at most kWidth columns, the first starting
// at column `at` of a line already holding `line`, the rest indented.
void wrapInto(std::string& out, std::string line, std::string_view text, std::size_t indent)
{
    std::size_t start = 0;
    bool lineHasWord = false;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view word = text.substr(start, end - start);
        if (lineHasWord && columns(line) + 1 + columns(word) > kWidth) {
            std::replace(line.begin(), line.end(), '~', ' ');
            out += line + "\n";
            line.assign(indent, ' ');
            lineHasWord = false;
        }
        if (lineHasWord)
            line += ' ';
        line += word;
        lineHasWord = true;
        start = end + 1;
    }
    std::replace(line.begin(), line.end(), '~', ' ');
    out += line + "\n";
}

std::string manEscaped(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c == '\\')
                out += "\\e";
            else if (c == '~')
                out += "\\ ";     // a blank no line breaks at
            else if (c == '-')
                out += "\\-";
            else if ((c == '.' || c == '\'') && (out.empty() || out.back() == '\n'))
                out += "\\&" + std::string(1, static_cast<char>(c));
            else
                out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A character beyond ASCII by its code point, which every roff reads.
        const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        std::uint32_t code = c & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        char hex[16];
        std::snprintf(hex, sizeof hex, "\\[u%04X]", static_cast<unsigned>(code));
        out += hex;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

} // namespace

std::string HelpText()
{
    std::string out = "usage: flarenwood-cli [OPTION]...\n\n";
    wrapInto(out, {}, kIntro, 0);
    std::optional<OptionSection> section;
    for (const OptionRow& row : OptionTable()) {
        if (row.section != section) {
            section = row.section;
            out += "\n" + std::string(sectionTitle(row.section)) + ":\n";
        }
        const Entry e = entryOf(row);
        std::string head = "  " + e.option + (e.value.empty() ? "" : " " + e.value);
        if (head.size() + 2 > kTextColumn) {
            out += head + "\n";
            head.clear();
        }
        head.resize(kTextColumn, ' ');
        wrapInto(out, head, e.text, kTextColumn);
    }
    out += "\n";
    wrapInto(out, {}, kExitCodes, 0);
    return out;
}

std::string ManPage()
{
    std::string out = ".TH FLARENWOOD\\-CLI 1 \"\" \"Flarenwood " + std::string(std::string_view(kVersionText).substr(8))
                      + "\" \"User Commands\"\n";
    out += ".SH NAME\nflarenwood\\-cli \\- tables, panels, templates and acoustics of tractrix horns\n";
    out += ".SH SYNOPSIS\n.B flarenwood\\-cli\n[\\fIOPTION\\fR]...\n";
    out += ".SH DESCRIPTION\n" + manEscaped(kIntro) + "\n";
    out += ".SH OPTIONS\n";
    std::optional<OptionSection> section;
    for (const OptionRow& row : OptionTable()) {
        if (row.section != section) {
            section = row.section;
            out += ".SS \"" + manEscaped(sectionTitle(row.section)) + "\"\n";
        }
        const Entry e = entryOf(row);
        out += ".TP\n\\fB" + manEscaped(e.option) + "\\fR";
        if (!e.value.empty())
            out += " \\fI" + manEscaped(e.value) + "\\fR";
        out += "\n" + manEscaped(e.text) + "\n";
    }
    out += ".SH \"EXIT STATUS\"\n" + manEscaped(kExitCodes) + "\n";
    return out;
}

} // namespace flarenwood::cli
