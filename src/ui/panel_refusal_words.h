// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/panel_refusal.h"
#include "geometry/units.h"

#include <QString>

namespace flarenwood::ui {

// Why there is no panel, in the windows' words, ready for translation: one
// clause, lower case first, to go after "No panel: ", "Ignored: " or
// "Left out: ". Lengths in the window's unit.
QString PanelRefusalWords(const PanelRefusal& refusal, UnitSystem units);

} // namespace flarenwood::ui
