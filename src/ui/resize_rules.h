// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

#include <vector>

class QWidget;

namespace flarenwood::ui {

// How a control follows a change of its window's client size, in per cent of
// the change: move right, move down, grow wider, grow taller.
struct ResizeRule {
    int right = 0, down = 0, wider = 0, taller = 0;
};

// Applies the rules of a window's controls to each change of its size. Moves
// are whole pixels; what a percentage leaves over is carried to the next
// change, so many small changes add up to what one large change would do.
class ResizeRules {
public:
    void add(QWidget* control, ResizeRule rule);
    void apply(QSize oldClientSize, QSize newClientSize);

private:
    struct Entry {
        QWidget* control;
        ResizeRule rule;
        int remainder[4] = {0, 0, 0, 0};   // hundredths of a pixel
    };
    static int step(int percent, int change, int& remainder);
    std::vector<Entry> m_entries;
};

} // namespace flarenwood::ui
