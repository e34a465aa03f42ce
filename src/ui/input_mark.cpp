// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/input_mark.h"

#include <QColor>
#include <QLineEdit>
#include <QVariant>

namespace flarenwood::ui {

namespace {
// Where a box keeps the tool tip it had before its first note.
constexpr const char* kOwnToolTip = "flarenwoodOwnToolTip";
constexpr const char* kDesignBox = "flarenwoodDesignBox";
}

void MarkAsDesignBox(QLineEdit* box)
{
    box->setProperty(kDesignBox, true);
}

bool IsDesignBox(const QObject* object)
{
    return qobject_cast<const QLineEdit*>(object) && object->property(kDesignBox).toBool();
}

void ShowInputNote(QLineEdit* box, const QString& note, InputUse use)
{
    if (!box->property(kOwnToolTip).isValid())
        box->setProperty(kOwnToolTip, box->toolTip());
    const QRgb colour = use == InputUse::SetAside ? kSetAsideMarkColour : kInputMarkColour;
    // The padding keeps the box as high as it is unmarked, so that nothing
    // round it moves when a note comes or goes.
    const QString look = note.isEmpty() ? QString()
                                        : QStringLiteral("QLineEdit { border: 2px solid %1; border-radius: 2px; "
                                                         "padding: 1px; }")
                                              .arg(QColor(colour).name());
    // Called at every keystroke: a style sheet set again repolishes the box.
    if (box->styleSheet() != look)
        box->setStyleSheet(look);
    box->setToolTip(note.isEmpty() ? box->property(kOwnToolTip).toString() : note);
    box->setAccessibleDescription(note);
    box->setProperty("inputProblem", use == InputUse::SetAside && !note.isEmpty());
}

void ShowInputNote(QLineEdit* box, const std::string& note, InputUse use)
{
    ShowInputNote(box, QString::fromStdString(note), use);
}

} // namespace flarenwood::ui
