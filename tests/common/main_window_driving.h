#pragma once

// Driving the main window as a user does, and telling its two states apart,
// for every test that works through the window.

#include "mainwindow/form1.h"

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
inline bool idle(const Form1& f)
{
    return f.cb_1->isEnabled() && !f.cb_8->isEnabled() && f.checkbox_metric->isEnabled() && f.textb_1->isEnabled()
           && f.textb_2->isEnabled() && f.textb_3->isEnabled();
}

// A run going: everything the other way round.
inline bool runningState(const Form1& f)
{
    return !f.cb_1->isEnabled() && f.cb_8->isEnabled() && !f.checkbox_metric->isEnabled() && !f.textb_1->isEnabled()
           && !f.textb_2->isEnabled() && !f.textb_3->isEnabled();
}
