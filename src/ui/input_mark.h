// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>

#include <string>

class QLineEdit;

namespace flarenwood::ui {

// The colour of the frame round a box whose text is not used as it stands.
inline constexpr QRgb kInputMarkColour = qRgb(230, 140, 20);
// The colour of the frame round a box whose text is not used at all.
inline constexpr QRgb kRefusedMarkColour = qRgb(200, 50, 40);

// What a note says of a box's text: it is used, but not as it stands (read
// in part, raised to a floor), or it is not used at all.
enum class InputMark { Taken, Refused };

// Shows quietly how a box's text is taken: while there is a note, a coloured
// frame round the box and the note as its tool tip (and for screen
// readers); with an empty note the box's own tool tip and look come back.
// Never a message to dismiss: typing goes on undisturbed. The box carries
// the property "inputProblem" while it has a note.
void ShowInputNote(QLineEdit* box, const std::string& note, InputMark mark = InputMark::Taken);

} // namespace flarenwood::ui
