// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/windows/secondary_window.h"

// "How to make a segment": five pictures that show how a side panel is drawn
// from the x proj and b values, and "Sure...".
class SegmentWindow : public flarenwood::SecondaryWindow {
    Q_OBJECT

public:
    explicit SegmentWindow(QWidget* owner);
};

namespace flarenwood {

// Opens "How to make a segment" over owner and returns when it has closed.
int OpenSegmentWindow(QWidget* owner);

} // namespace flarenwood
