// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

class QHBoxLayout;
class QLabel;
class QString;
class QWidget;

namespace flarenwood::ui {

// Keeps room for lines of text in a label whose note comes and goes, so
// that nothing below or beside it moves when it does. The text sits at
// alignment within that room.
void KeepRoomForLines(QLabel* label, int lines, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

// Lays out a window as its controls over a status line: a status bar
// (objectName "statusBar") along the window's bottom edge, in sight at every
// window size whatever scrolls above it. Returns the row the window's
// controls go in, with the window's usual margins; status is set to the
// status line's one label (objectName "statusLabel"), which keeps room for
// two lines and takes more when a message needs them.
QHBoxLayout* LayOutOverStatusLine(QWidget* window, QLabel*& status);

// A window's status line: what was done, or in bold red what went wrong.
void ShowStatus(QLabel* label, const QString& text, bool problem);

} // namespace flarenwood::ui
