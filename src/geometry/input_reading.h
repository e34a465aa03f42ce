// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/units.h"

#include <string>
#include <string_view>

// How the text of an input box is taken, told back to the user. The boxes
// read the longest number at the start of their text and ignore the rest,
// and some values are then made usable (a frequency below 1 Hz is taken as
// 1 Hz, a negative number of sides wraps around). No message ever stops the
// user for that; instead the window marks a box quietly, with a note of what
// it used ("read as 12 Hz", "taken as 1 Hz"), for as long as its text is not
// used as it stands.

namespace flarenwood {

struct InputReading {
    // Empty when the whole text is the number used.
    std::string note;
    bool asTyped() const { return note.empty(); }
};

// The low-frequency box.
InputReading ReadFrequencyInput(std::string_view text);
// The length box, in the unit system it is read in; a length below the
// floor is noted as the floor the box will be set to.
InputReading ReadLengthInput(std::string_view text, UnitSystem units);
// The number-of-sides box.
InputReading ReadSidesInput(std::string_view text);
// The tractrix calculator's x and r boxes, which take a comma for the
// decimal point. An empty box is not marked: it is the calculator's resting
// state, and the program empties it itself.
InputReading ReadCalculatorInput(std::string_view text, UnitSystem units);

} // namespace flarenwood
