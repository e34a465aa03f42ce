// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

class QString;

class QLabel;

namespace flarenwood::ui {

// Keeps room for lines of text in a label whose note comes and goes, so
// that nothing below or beside it moves when it does. The text sits at
// alignment within that room.
void KeepRoomForLines(QLabel* label, int lines, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

// A window's status line: what was done, or in bold red what went wrong.
void ShowStatus(QLabel* label, const QString& text, bool problem);

} // namespace flarenwood::ui
