// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// File > Export Build Book...: the design's horn as a build book, with the
// tool's defaults for the sheets (2440 x 1220 mm, a 4 mm kerf, 10 mm trim)
// and three formers.

#include "design/design.h"

#include <QString>

#include <functional>

class QWidget;

namespace flarenwood {

struct BuildBookDialogs {
    // Where to write the book; empty when the user cancels.
    std::function<QString(QWidget* parent)> askPath;
    // Tells the user why there is no book.
    std::function<void(QWidget* parent, const QString& text)> problem;
};

BuildBookDialogs DesktopBuildBookDialogs();

// Writes the book where the user says; true when one was written.
bool ExportBuildBook(QWidget* parent, const Design& design, const BuildBookDialogs& dialogs);

} // namespace flarenwood
