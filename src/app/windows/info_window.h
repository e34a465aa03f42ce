// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/windows/secondary_window.h"

// The "Info" window: the program's name, a contact line and "Have fun".
class InfoWindow : public flarenwood::SecondaryWindow {
    Q_OBJECT

public:
    explicit InfoWindow(QWidget* owner);
};

namespace flarenwood {

// Where questions and comments about the program go.
inline constexpr const char* kContactAddress = "flarenwood@example.org";

// Opens the Info window over owner and returns when it has closed.
int OpenInfoWindow(QWidget* owner);

} // namespace flarenwood
