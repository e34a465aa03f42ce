// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/resize_rules.h"

#include <QWidget>

namespace flarenwood::ui {

void ResizeRules::add(QWidget* control, ResizeRule rule)
{
    m_entries.push_back({control, rule});
}

int ResizeRules::step(int percent, int change, int& remainder)
{
    remainder += percent * change;
    const int pixels = remainder / 100;
    remainder -= pixels * 100;
    return pixels;
}

void ResizeRules::apply(QSize oldClientSize, QSize newClientSize)
{
    const int dw = newClientSize.width() - oldClientSize.width();
    const int dh = newClientSize.height() - oldClientSize.height();
    if (dw == 0 && dh == 0)
        return;
    for (Entry& e : m_entries) {
        QRect g = e.control->geometry();
        const int right = step(e.rule.right, dw, e.remainder[0]);
        const int down = step(e.rule.down, dh, e.remainder[1]);
        const int wider = step(e.rule.wider, dw, e.remainder[2]);
        const int taller = step(e.rule.taller, dh, e.remainder[3]);
        g.translate(right, down);
        g.setWidth(std::max(0, g.width() + wider));
        g.setHeight(std::max(0, g.height() + taller));
        e.control->setGeometry(g);
    }
}

} // namespace flarenwood::ui
