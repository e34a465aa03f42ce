#pragma once

#include "app/windows/secondary_window.h"

class QPushButton;
class QTextEdit;

// The comments window: why and how the program was made and how to build a
// horn with it, in a box the reader may type into (nothing is kept), and
// "Close", which Enter and Esc press too.
class Form4 : public flarenwood::SecondaryWindow {
    Q_OBJECT

public:
    explicit Form4(QWidget* owner);

    // Controls, in creation and tab order.
    QTextEdit* rtb_1 = nullptr;
    QPushButton* cb_1 = nullptr;
};

namespace flarenwood {

// Opens the comments window over owner and returns when it has closed.
int OpenForm4(QWidget* owner);

} // namespace flarenwood
