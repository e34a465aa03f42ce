// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/note_room.h"

#include <QLabel>

namespace flarenwood::ui {

void KeepRoomForLines(QLabel* label, int lines, Qt::Alignment alignment)
{
    label->setAlignment(alignment);
    label->setMinimumHeight(lines * label->fontMetrics().lineSpacing());
}

void ShowStatus(QLabel* label, const QString& text, bool problem)
{
    label->setText(text);
    label->setStyleSheet(problem ? QStringLiteral("QLabel { color: rgb(170, 30, 20); font-weight: bold; }")
                                 : QString());
}

} // namespace flarenwood::ui
