// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/input_mark.h"

#include <QColor>
#include <QLineEdit>
#include <QVariant>

namespace flarenwood::ui {

namespace {
// Where a box keeps the tool tip it had before its first note.
constexpr const char* kOwnToolTip = "flarenwoodOwnToolTip";
}

void ShowInputNote(QLineEdit* box, const std::string& note)
{
    if (!box->property(kOwnToolTip).isValid())
        box->setProperty(kOwnToolTip, box->toolTip());
    const QString text = QString::fromStdString(note);
    const QString look =
        note.empty() ? QString()
                     : QStringLiteral("QLineEdit { border: 2px solid %1; }").arg(QColor(kInputMarkColour).name());
    // Called at every keystroke: a style sheet set again repolishes the box.
    if (box->styleSheet() != look)
        box->setStyleSheet(look);
    box->setToolTip(note.empty() ? box->property(kOwnToolTip).toString() : text);
    box->setAccessibleDescription(text);
}

} // namespace flarenwood::ui
