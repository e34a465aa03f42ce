// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Acting on a modal window from inside the call that opened it.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs act on the modal window once one is up. It must close the window on
// every path, or the opening call never returns; so it only records what it
// sees, and the test checks afterwards. Waiting ends with guard.
inline void WhenModalOpens(QObject* guard, std::function<void(QWidget*)> act)
{
    QTimer::singleShot(10, guard, [guard, act] {
        if (QWidget* w = QApplication::activeModalWidget())
            act(w);
        else
            WhenModalOpens(guard, act);
    });
}
