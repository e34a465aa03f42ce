// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design/design.h"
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

// The inputs of a design, as typed (lengths in the chosen unit), and what
// the tool is to do with them. The inputs are checked against the horn
// where the panel is planned; the options read here are only read.
struct Options : Design {
    int decimals = 2;
    unsigned threads = 0;           // 0: all cores

    bool panel = false;                     // print the panel table instead of the results
    bool kerfs = false;                     // print the kerf table instead of the panel table
    std::optional<TableFormat> format;      // none: the clipboard text, or tsv for the panel
    std::string templatePath;               // empty: no template
    std::optional<PlatePart> part;          // none: the panel
    // The plates' margin when one is given, by an option or a design read;
    // none: 3 cm, or 1.2 in, whichever the unit is once every option is read.
    // It stands in for the design's own, which the options leave alone.
    std::optional<double> plateMargin;

    // A design file to start from, and one to write the inputs to.
    std::string designPath;                 // empty: none
    std::string saveDesignPath;             // empty: none

    // The acoustics of the horn as cut. Their options are read once it is
    // known that they are wanted (--acoustics, or a design to save), over
    // the design's inputs: the texts as given, in order.
    bool acoustics = false;
    // "frd" or "zma" given as --format: the acoustics as crossover programs read them.
    std::string curveFile;
    std::vector<std::pair<std::string, std::string>> acousticsArgs;

    // Building it: the book, the sheets, the saw table, and what they take.
    std::string buildBookPath;              // empty: none
    std::string sheetLayoutDir;             // empty: none
    bool sawTable = false;
    std::string sheet = "2440x1220";
    double sawKerfMm = 4.0;
    double sheetTrimMm = 10.0;
    std::uint32_t formers = 3;
    std::optional<double> formerSpacing;    // in the unit's length
    std::string driverMount;                // empty: none
    std::optional<double> exitDiameterMm;
    bool seenBuildOption = false;           // one of the options above but the three that ask for output
    bool profileGiven = false;              // --profile on the command line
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

// Says on standard error, one line each, what is taken other than as typed:
// a frequency below 1 Hz as 1 Hz and a length below 2 cm as 2 cm, as the
// window takes them. Called once the answer stands, so that a refusal stays
// a single line.
void NoteTakenValues(const Options& o);

// An option's value read as wholly a number of its kind: no leading blanks,
// nothing after it; no value otherwise.
std::optional<double> StrictNumber(std::string_view text);
std::optional<std::int64_t> StrictWholeNumber(std::string_view text);
// The text with its line breaks as blanks: a message stays one line
// whatever a file name or value held.
std::string OneLine(std::string_view text);

extern const char* const kKerfsNeedWidth;   // the one line when --kerfs has no kerfs to list

} // namespace flarenwood::cli
