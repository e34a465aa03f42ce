// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/units.h"

#include <cstddef>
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

// How a box reads a number from its text. Every box of the program reads
// through ReadBox; the boxes differ only in these two rules.
struct BoxRules {
    // A comma is a decimal point too ("1,8" is 1.8), as the tractrix
    // calculator and the panel window take it. The main window's horn boxes
    // stop at a comma ("12,5" is 12 Hz), as their users know them.
    bool decimalComma = false;
    // The whole text, blanks around it aside, is the number or nothing is
    // read: the panel window never takes "12 mm" or "1.2.3" as something
    // the builder did not mean. Without it the number at the start is read
    // and the rest ignored.
    bool wholeText = false;
};

inline constexpr BoxRules kHornBoxRules{};
inline constexpr BoxRules kCalculatorBoxRules{.decimalComma = true};
inline constexpr BoxRules kPanelBoxRules{.decimalComma = true, .wholeText = true};

struct BoxNumber {
    enum class State { Empty, Number, Bad };
    State state = State::Empty;  // Empty: blanks only; Bad: no number by the rules
    double value = 0.0;          // the number read; 0 unless Number
    std::size_t consumed = 0;    // characters of the text read, leading blanks included
};

BoxNumber ReadBox(std::string_view text, BoxRules rules);

// The Low freq box holds a frequency to build a horn for: a number above 0
// at its start. The run takes anything else as 1 Hz; a panel is never made
// of that.
bool HoldsFrequency(std::string_view text);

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
