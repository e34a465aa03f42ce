// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/input_reading.h"
#include "geometry/panel.h"
#include "geometry/units.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The panel window's rules, apart from its widgets: from what its boxes hold
// to the panel it shows. A box the panel cannot use is set aside and noted,
// never the cause of no panel: only what the horn itself lacks leaves none.

namespace flarenwood {

// A box that may show an exact value rounded: its text, and the exact value
// in cm for as long as the text is the one shown for it after a change of
// unit.
struct PanelBoxText {
    std::string text;
    std::optional<double> exactCm;
};

// The box's number in the unit given: the exact value where there is one,
// else the text by the panel boxes' rules.
BoxNumber ReadPanelBox(const PanelBoxText& box, UnitSystem units);

// The panel window's boxes, each typed in the horn's unit (the wall angle in
// degrees), and the horn as the main window gives it.
struct PanelBoxes {
    double frequencyHz = 150.0;
    double lengthCm = 100.0;
    std::uint32_t sides = 12;
    UnitSystem units = UnitSystem::Metric;
    bool frequencyGiven = true;     // false: the Low freq box holds no frequency
    PanelBoxText thickness;
    PanelBoxText throat;
    std::string minBend;
    std::string kerfWidth;
    std::string kerfSkin;
    std::string mouthAngle;
    std::optional<ProfileInputs> profile;   // another profile than the tractrix, lengths in cm
};

enum class PanelBox { Thickness, Throat, MinBend, KerfWidth, KerfSkin, MouthAngle };

// What was set aside in one box, and the figure or refusal its words name.
struct PanelBoxNote {
    enum class Kind {
        ThicknessNotANumber,        // not a number of 0 or more: 0 is used
        ThicknessTooThick,          // not less than the mouth radius (figureCm): 0 is used
        ThicknessBeyondReach,       // no panel with this board, one without it: 0 is used
        ThroatNotANumber,           // no throat cut
        ThroatRefused,              // refused by the panel (refusal): no throat cut
        NotAPositiveLength,         // a bending box: left out
        KerfsNeedBoth,              // a kerf's width without its skin or the other way: no kerfs
        SkinNotThinner,             // the skin not thinner than the board (figureCm): no kerfs
        KerfsNeedBendRadius,        // no kerfs
        AngleOutOfRange,            // not above 0 and up to 90 degrees: 90 is used
        LeftOut                     // refused by the panel (refusal): the box's input left out
    };
    PanelBox box = PanelBox::Thickness;
    Kind kind = Kind::ThicknessNotANumber;
    double figureCm = 0.0;
    std::optional<PanelRefusal> refusal;
};

struct PanelDecision {
    PanelRequest request;                   // as finally planned
    // The panel, or why there is none: a refusal of the horn, or the Low
    // freq box holding no frequency, of which no panel is made.
    std::variant<PanelPlan, PanelRefusal> planned;
    // In the order a reader is told them; a box shows the last of its own.
    std::vector<PanelBoxNote> notes;

    // The last note on box, if any.
    const PanelBoxNote* noteOn(PanelBox box) const;
};

PanelDecision DecidePanel(const PanelBoxes& boxes);

} // namespace flarenwood
