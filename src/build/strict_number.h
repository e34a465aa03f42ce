// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

namespace flarenwood::build {

// A number that is the whole text, with a point, in any locale; no value
// for anything else, an infinity or not a number. The sheet and mount
// options are read with it.
inline std::optional<double> StrictDecimal(std::string_view text)
{
    double v = 0.0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v);
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace flarenwood::build
