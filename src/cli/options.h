// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/table_format.h"
#include "geometry/units.h"
#include "geometry/wall_length.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace flarenwood::cli {

struct Options {
    double frequencyHz = 150.0;
    double length = 100.0;          // in the chosen unit, as typed
    std::uint32_t sides = 12;
    UnitSystem units = UnitSystem::Metric;
    AccuracyZones zones;
    int decimals = 2;
    unsigned threads = 0;           // 0: all cores

    // The panel and its template. Lengths in the chosen unit, as typed; their
    // ranges are checked where the panel is planned, against the horn.
    bool panel = false;                     // print the panel table instead of the results
    std::optional<TableFormat> format;      // none: the clipboard text, or tsv for the panel
    std::string templatePath;               // empty: no template
    std::string paper = "a4";               // a paper name, checked by the template writer
    double thickness = 0.0;
    std::optional<double> throatRadius;
};

struct ShowHelp {};
struct ShowVersion {};
struct UsageError {
    std::string message;            // one line, no line feed
};

using ParseResult = std::variant<Options, ShowHelp, ShowVersion, UsageError>;

// Strict: every value must be wholly a number of its kind.
ParseResult ParseOptions(const std::vector<std::string>& args);

// Says on standard error, in one line, what is taken other than as typed: a
// frequency below 1 Hz is taken as 1 Hz, as the window takes it. Called once
// the answer stands, so that a refusal stays a single line.
void NoteTakenValues(const Options& o);

extern const char* const kUsage;

} // namespace flarenwood::cli
