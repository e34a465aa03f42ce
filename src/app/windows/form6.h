#pragma once

#include "app/windows/secondary_window.h"

class QGroupBox;
class QPushButton;
class QTextEdit;

// The definition-of-terms window: what each value of the results and each
// input and button of the main window means, read-only, and "Right !".
class Form6 : public flarenwood::SecondaryWindow {
    Q_OBJECT

public:
    explicit Form6(QWidget* owner);

    // Controls, in creation and tab order.
    QTextEdit* rtb_1 = nullptr;
    QGroupBox* groupb_1 = nullptr;
    QPushButton* cb_1 = nullptr;
};

namespace flarenwood {

// Opens the definition of terms over owner and returns when it has closed.
int OpenForm6(QWidget* owner);

} // namespace flarenwood
