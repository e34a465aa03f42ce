// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace flarenwood {

// The papers a template is tiled over, by the names the tool's option and
// the design file use: a design keeps its paper by name and the template
// must know every name it may hold.
inline constexpr std::string_view kPaperNames[] = {"a4", "letter", "a3", "a2", "a1", "a0"};
// The same for a message: "a4, letter, a3, a2, a1 or a0".
inline constexpr std::string_view kPaperNameList = "a4, letter, a3, a2, a1 or a0";

} // namespace flarenwood
