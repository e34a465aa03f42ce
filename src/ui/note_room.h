// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

class QBoxLayout;
class QLabel;
class QString;
class QWidget;

namespace flarenwood::ui {

// Keeps room for lines of text in a label whose note comes and goes, so
// that nothing below or beside it moves when it does. The text sits at
// alignment within that room.
void KeepRoomForLines(QLabel* label, int lines, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

// A window's status line: a status bar (objectName "statusBar") added
// last to layout, the window's outermost one, so that it runs along the
// window's bottom edge and stays in sight at every size, whatever scrolls
// above it. Its one label (objectName "statusLabel") is returned; it keeps
// room for two lines and takes more when a message needs them.
QLabel* AddStatusLine(QWidget* window, QBoxLayout& layout);

// A window's status line: what was done, or in bold red what went wrong.
void ShowStatus(QLabel* label, const QString& text, bool problem);

} // namespace flarenwood::ui
