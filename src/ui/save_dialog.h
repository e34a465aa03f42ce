// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace flarenwood::ui {

// Asks where to save, starting at suggestedPath; an empty text when the user
// cancels. The dialog adds suffix to a name typed without one itself, so
// that it also asks before replacing the file of that full name.
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath, const QString& filter,
                        const QString& suffix);

} // namespace flarenwood::ui
