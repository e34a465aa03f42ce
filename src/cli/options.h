// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/plate.h"
#include "geometry/table_format.h"
#include "geometry/units.h"
#include "geometry/wall_length.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

    // A design file to start from, and one to write the inputs to.
    std::string designPath;                 // empty: none
    std::string saveDesignPath;             // empty: none
    // The acoustics of the horn as cut: the options' texts as given, in
    // order, read and checked by the acoustics command.
    bool acoustics = false;
    std::vector<std::pair<std::string, std::string>> acousticsArgs;
    // The acoustics a design file holds, as the same options, read before
    // the command line's so that those override them.
    std::vector<std::pair<std::string, std::string>> designAcousticsArgs;
    // Building it from boards: lengths in the chosen unit, the angle in degrees.
    bool kerfs = false;                     // print the kerf table instead of the panel table
    std::optional<double> minBend;
    std::optional<double> kerfWidth;
    std::optional<double> kerfSkin;
    double mouthAngle = 90.0;
    // The template of a plate instead of the panel; its margin in the unit.
    std::optional<PlatePart> part;          // none: the panel
    std::optional<double> plateMargin;      // none: 3 cm, or 1.2 in
};

struct ShowHelp {};
struct ShowVersion {};
struct UsageError {
    std::string message;            // one line, no line feed
};

using ParseResult = std::variant<Options, ShowHelp, ShowVersion, UsageError>;

// Strict: every value must be wholly a number of its kind. The options
// given override those of start (a design's, say), which are taken as they
// are.
ParseResult ParseOptions(const std::vector<std::string>& args, const Options& start = Options());

// Says on standard error, in one line, what is taken other than as typed: a
// frequency below 1 Hz is taken as 1 Hz, as the window takes it. Called once
// the answer stands, so that a refusal stays a single line.
void NoteTakenValues(const Options& o);

// An option's value read as wholly a number of its kind: no leading blanks,
// nothing after it; no value otherwise.
std::optional<double> StrictNumber(std::string_view text);
std::optional<std::int64_t> StrictWholeNumber(std::string_view text);
// The text with its line breaks as blanks: a message stays one line
// whatever a file name or value held.
std::string OneLine(std::string_view text);

extern const char* const kUsage;
extern const char* const kKerfsNeedWidth;   // the one line when --kerfs has no kerfs to list

} // namespace flarenwood::cli
