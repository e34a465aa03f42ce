// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/options.h"

#include <optional>
#include <string>
#include <vector>

namespace flarenwood::cli {

// --design and --save-design, once the arguments have been parsed into
// options: reads the design and parses the arguments again over it, so that
// every option given overrides the file; then writes the design asked for.
// Returns an exit code when the tool is done (a design that cannot be read
// or written, or nothing asked for but the design), or none to go on with
// the options as they now are.
std::optional<int> UseDesignFiles(const std::vector<std::string>& args, Options& options);

} // namespace flarenwood::cli
