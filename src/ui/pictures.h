#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace flarenwood::ui {

// The program's pictures by their number (101 to 114), drawn at their own
// pixel size: 160 x 160, 320 x 115, or 90 x 68 for the main window's 109.
// A null pixmap for a number the program does not have.
QPixmap Picture(int id);

// The program icon (picture 100), 32 x 32.
QIcon ProgramIcon();

// A text of the program: "comments" or "terms".
QString ProgramText(const QString& name);

} // namespace flarenwood::ui
