// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The size of the sheets a horn is cut from, by name or in millimetres.

#include <string>
#include <string_view>
#include <variant>

namespace flarenwood::build {

struct SheetSize {
    double width = 2440.0;      // the long side: the grain runs along it
    double height = 1220.0;
    std::string name = "2440x1220";
};

// "2440x1220", "2500x1250", "3050x1525", "4x8ft", or "W,H" in mm; the
// longer side is taken as the width.
std::variant<SheetSize, std::string> ParseSheetSize(std::string_view text);

} // namespace flarenwood::build
