// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace flarenwood {

// A number box of the panel window, read strictly: unlike the main window's
// boxes, which take the number at the start and ignore the rest, these are
// read whole or not at all, so "1,2" or "12 mm" is never taken silently as
// something the builder did not mean.
struct FieldReading {
    enum class State { Empty, Number, Bad };
    State state = State::Empty;
    double value = 0.0;
};

// Blanks around the number are allowed; a point is the decimal separator.
FieldReading ReadField(std::string_view text);

} // namespace flarenwood
