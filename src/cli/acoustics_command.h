// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "acoustics/horn_output.h"
#include "design/design.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace flarenwood::cli {

struct Options;

// The acoustic options over the design's inputs, and the frequencies asked for.
struct AcousticsRequest {
    Design inputs;                              // the mouth, the driver, its chambers and generator
    std::vector<double> at;                     // --at, in the order given
    std::optional<double> from, to;
    int perOctave = 48;
    // What a listener hears: the room, the driver's limits, a rear port.
    acoustics::OutputOptions output;
    bool polar = false;
};

// The command line's acoustic options read and checked over the inputs the
// options hold (a design's, say): a driver given on the command line
// replaces the design's, a chamber or the generator changes the driver the
// inputs then have. A refusal is one line without the program's name.
std::variant<AcousticsRequest, std::string> ReadAcousticsOptions(const Options& options);

// --acoustics: the horn planned as for the panel, then one row per
// frequency. Returns the exit code: 0 done, 1 the output could not be
// written, 2 bad input, 3 a horn beyond the profile's reach.
int RunAcousticsCommand(const Options& options);

} // namespace flarenwood::cli
