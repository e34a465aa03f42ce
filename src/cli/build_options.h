// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The options of building it: read here, one at a time, and checked
// together once all are read.

#include "cli/option_table.h"
#include "cli/options.h"

#include <optional>
#include <string_view>

namespace flarenwood::cli {

std::optional<UsageError> ReadBuildOption(const OptionRow& row, std::string_view value, Options& o);
std::optional<UsageError> CheckBuildOptions(const Options& o);

} // namespace flarenwood::cli
