#pragma once

#include "app/windows/secondary_window.h"

class QLabel;
class QPushButton;

// "How to make a segment": five pictures that show how a side panel is drawn
// from the x proj and b values, and "Sure...". There is no pictb_2.
class Form5 : public flarenwood::SecondaryWindow {
    Q_OBJECT

public:
    explicit Form5(QWidget* owner);

    // Controls, in creation and tab order.
    QPushButton* cb_1 = nullptr;
    QLabel* pictb_1 = nullptr;
    QLabel* pictb_3 = nullptr;
    QLabel* pictb_4 = nullptr;
    QLabel* pictb_5 = nullptr;
    QLabel* pictb_6 = nullptr;
};

namespace flarenwood {

// Opens "How to make a segment" over owner and returns when it has closed.
int OpenForm5(QWidget* owner);

} // namespace flarenwood
