// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design/design.h"

#include <string>

namespace flarenwood {

// Reads the design in the file at path. The problem's message names the
// field and what is wrong with it, or why the file could not be read.
DesignReading ReadDesignFile(const std::string& path);

// Writes the design to path: to a new file beside it that replaces path only
// when everything is on disk, so a failure leaves an existing file as it
// was. Returns an empty text when written, else one line saying why not.
std::string WriteDesignFile(const std::string& path, const Design& design);

// A design file is small; anything far larger is not one.
inline constexpr long long kLargestDesignFile = 1 << 20;
// One holding a profile from a file of up to 100,000 points may be larger.
inline constexpr long long kLargestProfileDesignFile = 1 << 23;

} // namespace flarenwood
