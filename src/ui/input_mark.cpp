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

void ShowInputNote(QLineEdit* box, const std::string& note, InputMark mark)
{
    if (!box->property(kOwnToolTip).isValid())
        box->setProperty(kOwnToolTip, box->toolTip());
    const QString text = QString::fromStdString(note);
    const QRgb colour = mark == InputMark::Refused ? kRefusedMarkColour : kInputMarkColour;
    // The padding keeps a marked box as high as an unmarked one, so that
    // nothing in a layout moves.
    const QString look = note.empty() ? QString()
                                      : QStringLiteral("QLineEdit { border: 2px solid %1; border-radius: 2px; "
                                                       "padding: 1px; }")
                                            .arg(QColor(colour).name());
    // Called at every keystroke: a style sheet set again repolishes the box.
    if (box->styleSheet() != look)
        box->setStyleSheet(look);
    box->setToolTip(note.empty() ? box->property(kOwnToolTip).toString() : text);
    box->setAccessibleDescription(text);
    box->setProperty("inputProblem", !note.empty());
}

} // namespace flarenwood::ui
