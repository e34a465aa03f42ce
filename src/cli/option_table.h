// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design/design_fields.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

// Every option of flarenwood-cli, once: the parser finds an option here,
// and --help and the manual page are written from here. An option that
// sets a design's field takes its name, unit, range and default from the
// field table; the tool's own options (what to print, files, the band of
// the acoustics) carry theirs in their row.

namespace flarenwood::cli {

// The parts of --help, in order.
enum class OptionSection : std::uint8_t {
    Horn,           // the horn of the results table
    Output,         // what is printed, and how
    Panel,          // the panel, its board and its templates
    Design,         // design files
    Acoustics,      // with --acoustics
    Build,          // the build book, the sheets, the formers, the driver's bolts
    Program,        // help and version
};

struct OptionRow {
    std::string_view name{};            // the tool's own option; empty for a field's, named in the field table
    std::optional<FieldId> field{};     // the design field the option sets
    std::string_view value{};           // what follows it in the help, "HZ"; empty for a flag
    OptionSection section = OptionSection::Program;
    std::string_view help{};            // what it does
    // The tool's own numbers: unit, range, wholeness and default, as for a
    // field. For a field, range is where the tool takes less than a design
    // may hold (no horn of 0 Hz), and unit and default are left empty.
    std::string_view unit{};
    std::optional<FieldRange> range{};
    bool whole = false;
    std::string_view defaultText{};
    std::string_view note{};            // how it is taken: "below 1 Hz taken as 1 Hz"
    // Refused with its range as it is read; otherwise its range is checked
    // where it is used, with the horn (the board against the mouth) or with
    // the rest of the driver, in the words of that check.
    bool checkedWhenRead = false;
    // The words the value may be, when they are a fixed set: the shell's
    // completion offers them.
    std::span<const std::string_view> choices{};
};

std::span<const OptionRow> OptionTable();

// The option as typed, "--frequency".
std::string_view OptionName(const OptionRow& row);
const OptionRow* FindOption(std::string_view name);
const OptionRow& OptionOf(FieldId field);

// The range the tool holds an option's number to: its row's, or else its
// field's.
FieldRange OptionRange(const OptionRow& row);
// What its number must be, for a refusal: "a number above 0", "a length of
// 0 or more", "a whole number from 0 to 15".
std::string OptionExpectedText(const OptionRow& row);

} // namespace flarenwood::cli
