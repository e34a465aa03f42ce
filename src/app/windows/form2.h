#pragma once

#include "app/windows/secondary_window.h"

class QLabel;
class QPushButton;

// "More stuff...": eight pictures of a 12-sided horn and of the quantities
// in the results, "Ok, got it..." and "Show me more!", which opens "How to
// make a segment" over this window.
class Form2 : public flarenwood::SecondaryWindow {
    Q_OBJECT

public:
    explicit Form2(QWidget* owner);

    // Controls, in creation and tab order.
    QLabel* pictb_1 = nullptr;
    QLabel* pictb_2 = nullptr;
    QLabel* pictb_3 = nullptr;
    QLabel* pictb_4 = nullptr;
    QLabel* pictb_5 = nullptr;
    QLabel* pictb_6 = nullptr;
    QLabel* pictb_7 = nullptr;
    QLabel* pictb_8 = nullptr;
    QPushButton* cb_1 = nullptr;
    QPushButton* cb_2 = nullptr;
};

namespace flarenwood {

// Opens "More stuff..." over owner and returns when it has closed.
int OpenForm2(QWidget* owner);

} // namespace flarenwood
