// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace flarenwood::ui {

// The program's pictures by their number (101 to 114), at their own size in
// device-independent pixels: 160 x 160, 320 x 115, or 90 x 68 for the main
// window's 109. They are drawn for a screen of the given device pixel ratio,
// so that a high-density screen shows them sharp rather than enlarged.
// A null pixmap for a number the program does not have.
QPixmap Picture(int id, qreal devicePixelRatio = 1.0);

// The program icon (picture 100), drawn for every size a desktop asks for.
QIcon ProgramIcon();

// A text of the program: "comments" or "terms".
QString ProgramText(const QString& name);

} // namespace flarenwood::ui
