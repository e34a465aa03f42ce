// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/windows/secondary_window.h"

// The definition-of-terms window: what each value of the results and each
// input and button of the main window means, read-only, and "Right !".
class TermsWindow : public flarenwood::SecondaryWindow {
    Q_OBJECT

public:
    explicit TermsWindow(QWidget* owner);
};

namespace flarenwood {

// Opens the definition of terms over owner and returns when it has closed.
int OpenTermsWindow(QWidget* owner);

} // namespace flarenwood
