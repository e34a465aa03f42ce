// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/units.h"

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The small pieces every part of the panel window makes alike.

namespace flarenwood {

// A button that only a click or Space presses: Enter in a box must never
// start an export or a print.
QPushButton* MakePanelButton(const QString& text, const char* name, QWidget* parent);

// A figure's label: named, said to screen readers, selectable.
QLabel* MakePanelValue(const char* name, const QString& accessibleName, QWidget* parent);

// A length in cm as shown in units: "12.34 cm", "4.858 in (4 7/8)".
QString PanelLengthText(double cm, UnitSystem units, int decimals = 2);
// An angle in degrees as shown, as the templates show it: "14.9°".
QString PanelAngleText(double degrees);
// A bevel, in radians of the program's pi, as shown.
QString PanelDegreesText(double radians);

} // namespace flarenwood
