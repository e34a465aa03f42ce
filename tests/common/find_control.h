// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windows keep their controls to themselves; a test reaches one by the
// object name it carries, as a screen reader or a style sheet would.

#include <QObject>
#include <QString>
#include <QtTest/QTest>

#include <memory>

template <class Control>
Control* Find(const QObject& owner, const char* name)
{
    auto* found = owner.findChild<Control*>(QLatin1String(name));
    if (!found)
        qFatal("no control named %s in %s", name, qPrintable(owner.objectName()));
    return found;
}
