// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a user can see of a window without scrolling or resizing it.

#include <QLabel>
#include <QRect>
#include <QWidget>

// The whole of the widget is shown in its window: it is visible, and no
// widget it lies in (a scroll area's view, a group) nor the window itself
// cuts any of it off.
inline bool WhollyInSight(const QWidget* widget)
{
    if (!widget->isVisible() || widget->width() <= 0 || widget->height() <= 0)
        return false;
    QRect r = widget->rect();
    for (const QWidget* w = widget; !w->isWindow(); w = w->parentWidget()) {
        r.translate(w->pos());
        if (!w->parentWidget()->rect().contains(r))
            return false;
    }
    return true;
}

// A label shows all its text: wide enough for it on one line, or, when it
// wraps, tall enough for the lines it wraps to.
inline bool ShowsAllItsText(const QLabel* label)
{
    if (label->wordWrap())
        return label->height() >= label->heightForWidth(label->width());
    return label->width() >= label->sizeHint().width();
}
