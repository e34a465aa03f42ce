// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace flarenwood::ui {

// Asks with the desktop's own dialog where to save a file, starting at the
// suggested path. The dialog adds the suffix to a name typed without it, so
// that it also asks before replacing the file of that full name. An empty
// text when the user cancels.
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath, const QString& filter,
                        const QString& suffix);

} // namespace flarenwood::ui
