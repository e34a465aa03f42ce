// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/windows/secondary_window.h"

class QGroupBox;
class QLabel;
class QPushButton;

// The "Info" window: the program's name, a contact line and "Have fun".
class InfoWindow : public flarenwood::SecondaryWindow {
    Q_OBJECT

public:
    explicit InfoWindow(QWidget* owner);

    // Controls, in creation and tab order.
    QPushButton* closeButton = nullptr;
    QGroupBox* frame = nullptr;
    QLabel* programNameLabel = nullptr;
    QLabel* lowerBlankLabel = nullptr;
    QLabel* addressLabel = nullptr;
    QLabel* upperBlankLabel = nullptr;
    QLabel* contactLabel = nullptr;
    QLabel* farewellLabel = nullptr;
};

namespace flarenwood {

// Where questions and comments about the program go.
inline constexpr const char* kContactAddress = "flarenwood@example.org";

// Opens the Info window over owner and returns when it has closed.
int OpenInfoWindow(QWidget* owner);

} // namespace flarenwood
