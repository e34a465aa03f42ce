// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>
#include <QString>

#include <string>

class QLineEdit;
class QObject;

namespace flarenwood::ui {

// How much of a box's text is used, which its frame shows in colour.
enum class InputUse {
    // Used otherwise than it stands: the number at its start, or raised
    // to what a run can take ("read as 12 Hz", "taken as 1 Hz").
    ReadOtherwise,
    // Not used at all: the program goes on with something else meanwhile
    // ("0 is used meanwhile") until the box is mended.
    SetAside
};

// The colours of the frame round a box with a note, for each use.
inline constexpr QRgb kInputMarkColour = qRgb(230, 140, 20);
inline constexpr QRgb kSetAsideMarkColour = qRgb(200, 50, 40);

// Shows quietly how a box's text is taken: while there is a note, a coloured
// frame round the box and the note as its tool tip (and for screen
// readers); with an empty note the box's own tool tip and look come back.
// Never a message to dismiss: typing goes on undisturbed. A box set aside
// also says so in its "inputProblem" property.
void ShowInputNote(QLineEdit* box, const QString& note, InputUse use = InputUse::ReadOtherwise);
void ShowInputNote(QLineEdit* box, const std::string& note, InputUse use = InputUse::ReadOtherwise);

// A box that edits a field of the design, whichever window it is in: its
// Ctrl+Z and Ctrl+Y belong to the design's history, not the box's own.
void MarkAsDesignBox(QLineEdit* box);
bool IsDesignBox(const QObject* object);

} // namespace flarenwood::ui
