// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/note_room.h"

#include <QLabel>

namespace flarenwood::ui {

void KeepRoomForLines(QLabel* label, int lines, Qt::Alignment alignment)
{
    label->setAlignment(alignment);
    label->setMinimumHeight(lines * label->fontMetrics().lineSpacing());
}

} // namespace flarenwood::ui
