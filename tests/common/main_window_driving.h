// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Driving the main window as a user does, and telling its two states apart,
// for every test that works through the window.

#include "common/find_control.h"
#include "mainwindow/main_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Types the text into the box key by key, after emptying it.
inline void setText(QLineEdit* box, const QString& text)
{
    box->clear();
    QTest::keyClicks(box, text);
}

// No run: Calculate, the unit switch and the three inputs enabled, Stop not.
inline bool idle(const MainWindow& f)
{
    return Find<QPushButton>(f, "calculateButton")->isEnabled() && !Find<QPushButton>(f, "stopButton")->isEnabled()
           && Find<QCheckBox>(f, "metricCheck")->isEnabled() && Find<QLineEdit>(f, "lengthBox")->isEnabled()
           && Find<QLineEdit>(f, "frequencyBox")->isEnabled() && Find<QLineEdit>(f, "sidesBox")->isEnabled();
}

// A run going: everything the other way round.
inline bool runningState(const MainWindow& f)
{
    return !Find<QPushButton>(f, "calculateButton")->isEnabled() && Find<QPushButton>(f, "stopButton")->isEnabled()
           && !Find<QCheckBox>(f, "metricCheck")->isEnabled() && !Find<QLineEdit>(f, "lengthBox")->isEnabled()
           && !Find<QLineEdit>(f, "frequencyBox")->isEnabled() && !Find<QLineEdit>(f, "sidesBox")->isEnabled();
}
