// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>

#include <string>

class QLineEdit;

namespace flarenwood::ui {

// The colour of the frame round a box whose text is not used as it stands.
inline constexpr QRgb kInputMarkColour = qRgb(230, 140, 20);

// Shows quietly how a box's text is taken: while there is a note, a coloured
// frame round the box and the note as its tool tip (and for screen
// readers); with an empty note the box's own tool tip and look come back.
// Never a message to dismiss: typing goes on undisturbed.
void ShowInputNote(QLineEdit* box, const std::string& note);

} // namespace flarenwood::ui
