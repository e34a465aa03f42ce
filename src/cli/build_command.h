// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/options.h"

namespace flarenwood::cli {

// --saw-table, --sheet-layout and --build-book: the horn's parts, their
// sheets, the saw's settings and the book. Returns the exit code.
int RunBuildCommand(const Options& options, char* programPath);

} // namespace flarenwood::cli
