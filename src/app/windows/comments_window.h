// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/windows/secondary_window.h"

// The comments window: why and how the program was made and how to build a
// horn with it, in a box the reader may type into (nothing is kept), and
// "Close", which Enter and Esc press too.
class CommentsWindow : public flarenwood::SecondaryWindow {
    Q_OBJECT

public:
    explicit CommentsWindow(QWidget* owner);
};

namespace flarenwood {

// Opens the comments window over owner and returns when it has closed.
int OpenCommentsWindow(QWidget* owner);

} // namespace flarenwood
