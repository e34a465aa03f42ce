// SPDX-License-Identifier: GPL-3.0-or-later
#include "build/sheet_size.h"

#include "build/strict_number.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace flarenwood::build {

// Names must match exactly. Otherwise the text is split at its first comma only, and both sides
// must be strict decimals from above 0 up to 100000 mm.
std::variant<SheetSize, std::string> ParseSheetSize(std::string_view text)
{
    if (text == "2440x1220")
        return SheetSize{2440.0, 1220.0, "2440x1220"};
    if (text == "2500x1250")
        return SheetSize{2500.0, 1250.0, "2500x1250"};
    if (text == "3050x1525")
        return SheetSize{3050.0, 1525.0, "3050x1525"};
    if (text == "4x8ft")
        return SheetSize{2438.4, 1219.2, "4x8ft"};
    const std::string usage = "the sheet is W,H in mm, 2440x1220, 2500x1250, 3050x1525 or 4x8ft";
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return usage;
    const auto w = StrictDecimal(text.substr(0, comma));
    const auto h = StrictDecimal(text.substr(comma + 1));
    if (!w || !h)
        return usage;
    if (!(*w > 0.0 && *h > 0.0) || *w > 100000.0 || *h > 100000.0)
        return std::string("the sheet's sides must be above 0 and up to 100000 mm");
    // The longer side becomes the width whatever the typed order, so "1220,2440" gives 2440 by
    // 1220 and keeps its typed name.
    return SheetSize{std::max(*w, *h), std::min(*w, *h), std::string(text)};
}

} // namespace flarenwood::build
