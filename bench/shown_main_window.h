// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window benchmarks start as a user does: the main window on screen,
// the horn typed into its three boxes.

#include "mainwindow/main_window.h"

#include <QLineEdit>
#include <QString>
#include <QTest>

#include <optional>

struct HornBoxes {
    QLineEdit* frequency = nullptr;
    QLineEdit* length = nullptr;
    QLineEdit* sides = nullptr;
};

// Shows the window and finds its horn boxes; none when it never came up.
inline std::optional<HornBoxes> ShowMainWindow(MainWindow& form)
{
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return std::nullopt;
    return HornBoxes{form.findChild<QLineEdit*>(QStringLiteral("frequencyBox")),
                     form.findChild<QLineEdit*>(QStringLiteral("lengthBox")),
                     form.findChild<QLineEdit*>(QStringLiteral("sidesBox"))};
}
