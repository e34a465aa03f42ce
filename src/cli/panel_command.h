// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/options.h"

namespace flarenwood::cli {

// --panel and --template: plans the panel, writes the template if one is
// asked for, then prints the panel table if that is asked for. Anything
// refused is one line on standard error and nothing written at all.
// Returns the process exit code: 0 done, 1 the file or the output could not
// be written, 2 bad input, 3 beyond the profile's reach.
int RunPanelCommand(const Options& options, char* programPath);

} // namespace flarenwood::cli
