// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace flarenwood::cli {

// The bash completion of flarenwood-cli, written from the option table:
// every option's name, the words of an option whose value is one of a fixed
// set, file names after an option that takes a FILE.
std::string BashCompletion();

} // namespace flarenwood::cli
