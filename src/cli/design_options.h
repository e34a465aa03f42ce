// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/options.h"
#include "design/design.h"

namespace flarenwood::cli {

// The options a design stands for: its inputs over start, which keeps
// everything a design does not hold (decimals, format, files, ...).
Options OptionsFromDesign(const Design& design, Options start = Options());

// The design of the options: base (the design read with --design, or the
// defaults) with every input the options hold put in. Fields the command
// line has no option for stay as base has them.
Design DesignFromOptions(const Options& options, Design base);

} // namespace flarenwood::cli
