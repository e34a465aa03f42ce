// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/horn_profile.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A profile's points as a simulator writes them: one "x,r" per line, x from
// the mouth, both in the design's unit. Read strictly, since a horn cut from
// a misread column is wood lost: x strictly rising, r above 0, 4 to 100,000
// points; a line starting with '#' and blank lines are passed over. Any
// other line refuses the file with its number ("line 7: ...").

namespace flarenwood {

inline constexpr std::size_t kMinProfilePoints = 4;
inline constexpr std::size_t kMaxProfilePoints = 100000;

// cmPerUnit turns the file's figures into cm (1 for cm, 2.54 for inches).
std::variant<std::vector<ProfileFilePoint>, std::string> ReadProfileCsv(std::string_view text, double cmPerUnit);

} // namespace flarenwood
