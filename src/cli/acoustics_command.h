// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "acoustics/driver.h"
#include "acoustics/mouth.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace flarenwood::cli {

struct Options;

// --mouth, --at, --from, --to, --per-octave, --driver, --rear-chamber,
// --throat-chamber, --voltage and --source-resistance: each takes a value.
bool IsAcousticsOption(std::string_view name);

// The seven parameters of --driver, all required, in the order written.
inline constexpr std::array<acoustics::DriverField, 7> kDriverParameters = {
    acoustics::DriverField::Re,  acoustics::DriverField::Le,  acoustics::DriverField::Bl, acoustics::DriverField::Mmd,
    acoustics::DriverField::Cms, acoustics::DriverField::Rms, acoustics::DriverField::Sd};

struct AcousticsRequest {
    acoustics::MouthModel mouth = acoustics::MouthModel::Baffle;
    std::vector<double> at;                     // --at, in the order given
    std::optional<double> from, to;
    int perOctave = 48;
    std::optional<acoustics::DriverInputs> driver;
};

// The options' texts read and checked; a refusal is one line without the
// program's name.
std::variant<AcousticsRequest, std::string>
ReadAcousticsOptions(const std::vector<std::pair<std::string, std::string>>& args);

// The acoustic options that count for a run: a design's first, then the
// command line's.
std::vector<std::pair<std::string, std::string>> AcousticsArgsOf(const Options& options);

// --acoustics: the horn planned as for the panel, then one row per
// frequency. Returns the exit code: 0 done, 1 the output could not be
// written, 2 bad input, 3 a horn beyond the profile's reach.
int RunAcousticsCommand(const Options& options);

} // namespace flarenwood::cli
