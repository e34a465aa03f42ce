// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/windows/secondary_window.h"

// "More stuff...": eight pictures of a 12-sided horn and of the quantities
// in the results, "Ok, got it..." and "Show me more!", which opens "How to
// make a segment" over this window.
class PicturesWindow : public flarenwood::SecondaryWindow {
    Q_OBJECT

public:
    explicit PicturesWindow(QWidget* owner);
};

namespace flarenwood {

// Opens "More stuff..." over owner and returns when it has closed.
int OpenPicturesWindow(QWidget* owner);

} // namespace flarenwood
