// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialog_template.h"

#include <array>

namespace flarenwood {

// The main window: position and client size in dialog units.
inline constexpr ui::DialogRect kMainWindowRect{255, 83, 254, 213};

extern const std::array<ui::ControlTemplate, 37> kMainWindowControls;

} // namespace flarenwood
