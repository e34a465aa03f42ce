// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// What --help prints and the manual page, both written from the option
// table, so that neither can leave out an option or tell another range.

namespace flarenwood::cli {

// The text of --help: lines of at most 79 characters, each ending in a
// line feed.
std::string HelpText();

// flarenwood-cli(1) in roff with the man macros.
std::string ManPage();

} // namespace flarenwood::cli
