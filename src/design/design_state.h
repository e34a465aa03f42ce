// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design/design.h"
#include "design/design_fields.h"
#include "geometry/panel_boxes.h"

#include <array>
#include <bitset>
#include <string>

// The design as the program holds it while a person works on it: the exact
// values a file keeps, and beside them what each box shows. The two differ
// where a box holds text the design cannot take as it stands ("abc", a
// driver with three of its seven figures) or shows an exact value rounded
// (after a change of unit). Every edit goes through the functions here, so
// that one text is read one way, whichever window it was typed in.

namespace flarenwood {

struct DesignState {
    Design design;
    // What each field's box shows; a name field's entry is its name.
    std::array<std::string, kFieldCount> texts;
    // Set where the text was made from the design's value (an opened file,
    // a change of unit) rather than typed: as long as the box shows it, the
    // value is the exact one, not the text read back.
    std::bitset<kFieldCount> fromValue;

    const std::string& text(FieldId id) const { return texts[static_cast<std::size_t>(id)]; }
    bool isFromValue(FieldId id) const { return fromValue[static_cast<std::size_t>(id)]; }
    bool operator==(const DesignState&) const = default;
};

// The boxes as they show a design: exact values, shortest; a value at its
// default where the window's box stands for it empty (no board, no throat,
// 90 degrees, the unit's margin, no chamber, 2.83 V, no driver).
DesignState StateOf(const Design& design);

// A box typed in: its text kept as typed, the design's value read from it
// by the field's rules. The horn's boxes read as a run reads them; every
// other box takes a comma as a decimal point and its whole text as the
// number: a box it cannot use (not a number, out of its range) leaves the
// field at its default, and the box is marked by the window that shows it.
// The driver is all seven of its figures or none.
DesignState WithText(const DesignState& state, FieldId field, const std::string& text);

// The unit switched: the board and the throat keep their exact lengths and
// show them rounded in the new unit; a length below the new unit's floor is
// raised to it, as the main window raises it.
DesignState WithUnits(const DesignState& state, UnitSystem units);

DesignState WithZones(const DesignState& state, AccuracyZones zones);
DesignState WithPaper(const DesignState& state, const std::string& paper);
DesignState WithMouth(const DesignState& state, MouthModel mouth);
DesignState WithProfile(const DesignState& state, const DesignProfile& profile);

// The panel's boxes as the design holds them, with the horn read as a run
// reads the main window's boxes: what the panel is decided from.
PanelBoxes PanelBoxesOf(const DesignState& state);

// A length shown rounded after a change of unit: two decimals as typed by
// hand, more where two would round it away.
std::string RoundedLengthText(double cm, UnitSystem units);

} // namespace flarenwood
