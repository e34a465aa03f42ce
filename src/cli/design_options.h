// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/options.h"
#include "design/design.h"

namespace flarenwood::cli {

// The options a design stands for: its inputs over start, which keeps
// everything a design does not hold (decimals, format, files, ...).
Options OptionsFromDesign(const Design& design, Options start = Options());

// The design of the options: every input they hold, with their acoustic
// options read over them. The options start from base (the design read
// with --design, or the defaults), so fields the command line has no
// option for are base's; base also gives the plate margin when none was
// given, as its unit has it.
Design DesignFromOptions(const Options& options, Design base);

} // namespace flarenwood::cli
