#pragma once

#include "app/windows/secondary_window.h"

class QGroupBox;
class QLabel;
class QPushButton;

// The "Info" window: the program's name, a contact line and "Have fun".
class Form3 : public flarenwood::SecondaryWindow {
    Q_OBJECT

public:
    explicit Form3(QWidget* owner);

    // Controls, in creation and tab order.
    QPushButton* cb_1 = nullptr;
    QGroupBox* groupb_1 = nullptr;
    QLabel* label_1 = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* label_6 = nullptr;
};

namespace flarenwood {

// Where questions and comments about the program go.
inline constexpr const char* kContactAddress = "flarenwood@example.org";

// Opens the Info window over owner and returns when it has closed.
int OpenForm3(QWidget* owner);

} // namespace flarenwood
