// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

class QLabel;

namespace flarenwood::ui {

// Keeps room for lines of text in a label whose note comes and goes, so
// that nothing below or beside it moves when it does. The text sits at
// alignment within that room.
void KeepRoomForLines(QLabel* label, int lines, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

} // namespace flarenwood::ui
