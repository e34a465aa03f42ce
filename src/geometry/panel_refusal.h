// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/units.h"

#include <cstdint>
#include <string>

// Why there is no panel, as data: the problem and the figures it names, no
// words. Each surface says it in its own words from this: the tool and the
// templates with PanelRefusalText below, the windows with
// ui::PanelRefusalWords, which they can translate.

namespace flarenwood {

struct PanelRefusal {
    // The input at fault, which a window marks and may set aside. One
    // reason may stand for several problems.
    enum class Reason {
        SidesOutOfRange,
        NegativeThickness,
        BoardTooThick,          // not thinner than the mouth radius
        ThroatOutOfRange,
        BeyondReach,
        UnusableFrequency,
        MouthAngleOutOfRange,
        UnusableBoardBend
    };
    // Exactly what is wrong: one for each thing a person is told.
    enum class Problem {
        SidesOutOfRange,        // count: the sides asked for
        NegativeThickness,
        NoProfile,              // the frequency gives no usable profile
        NoFrequency,            // a window's frequency box holds none
        BoardTooThick,          // lengthCm: the mouth radius
        ThroatOutOfRange,       // lengthCm: the mouth radius
        BeyondReach,            // lengthCm: where the panel would end
        MouthAngleOutOfRange,
        StartBeyondEnd,         // angleDeg: the mouth angle; lengthCm: the panel's end
        NoStart,                // the mouth angle finds no start on the profile
        BendRadiusNotPositive,
        KerfWithoutSkin,        // one of the kerf width and the skin without the other
        KerfWidthNotPositive,
        KerfSkinNotPositive,
        KerfsWithoutBendRadius,
        BoardNotThickerThanSkin, // lengthCm: the skin
        TooManyKerfs,           // count: the most kerfs a plan lists
        ProfileRefused          // text: the profile's own words on its inputs
    };
    Reason reason = Reason::SidesOutOfRange;
    Problem problem = Problem::SidesOutOfRange;
    double lengthCm = 0.0;
    double angleDeg = 0.0;
    std::uint32_t count = 0;
    std::string text;
};

// A refusal of the problem, with the reason it belongs to.
PanelRefusal RefusePanel(PanelRefusal::Problem problem, double lengthCm = 0.0, double angleDeg = 0.0,
                         std::uint32_t count = 0);

// The figures as every surface writes them: a length in the unit with two
// decimals (compact where it is absurdly large, as only a refusal's is) and
// its abbreviation, the angle as compact as it was typed, the count whole.
// A count past the signed 32-bit range came from a negative one held without
// its sign (the sides box keeps −6 as 4294967290): `wrapped` gives it back
// ("-6"), empty for any other count.
struct PanelRefusalFigures {
    std::string length;
    std::string angle;
    std::string count;
    std::string wrapped;
};
PanelRefusalFigures FiguresOf(const PanelRefusal& refusal, UnitSystem units);

// The refusal in the tool's and the templates' words: one clause on one
// line, lower case first, to go after "flarenwood-cli: " or "No panel: ".
std::string PanelRefusalText(const PanelRefusal& refusal, UnitSystem units);

} // namespace flarenwood
