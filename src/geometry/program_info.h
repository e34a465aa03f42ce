// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's name and version as its windows show them: the Info
// window's heading and the line under the main window's picture.

namespace flarenwood {

inline constexpr const char* kProgramName = "Flarenwood calculations";
inline constexpr const char* kVersionText = "version 2.0";

} // namespace flarenwood
