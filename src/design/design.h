// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "acoustics/mouth.h"
#include "geometry/horn_profile.h"
#include "geometry/units.h"
#include "geometry/wall_length.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flarenwood {

// How the horn's mouth radiates, for the acoustics: the file and the tool's
// option name it with the acoustics' own words.
using acoustics::MouthModel;
using acoustics::MouthModelFromName;
using acoustics::MouthModelName;

// A driver by its small-signal parameters, in the units a data sheet gives
// them: ohm, mH, T*m, g, mm/N, N*s/m and cm^2.
struct DriverParameters {
    double re = 0.0;
    double le = 0.0;
    double bl = 0.0;
    double mmd = 0.0;
    double cms = 0.0;
    double rms = 0.0;
    double sd = 0.0;
    bool operator==(const DriverParameters&) const = default;
};

// The horn's profile when it is not the tractrix: its kind and the inputs
// that only it has. Its cut-off, length and throat radius are the design's
// own; lengths in the design's unit.
struct DesignProfile {
    ProfileKind kind = ProfileKind::Tractrix;
    double hypexT = 1.0;
    std::optional<double> mouthRadius;          // the conical's; none: the tractrix's mouth for fc
    double coverageDeg = 45.0;                  // the waveguide's half-angle
    std::vector<ProfileFilePoint> points;       // a file profile's, x from the mouth
    bool operator==(const DesignProfile&) const = default;
};

// Everything a builder puts in to get a horn: what the windows' boxes and
// the command line's options hold, as exact numbers. Lengths are in the
// design's unit (cm, or inches), as they are typed; nothing is converted, so
// a design reopens to the very same boxes and the very same results.
struct Design {
    double frequencyHz = 150.0;
    double length = 100.0;
    std::uint32_t sides = 12;
    UnitSystem units = UnitSystem::Metric;
    AccuracyZones zones;

    // The board, the throat and the paper of the panel.
    double thickness = 0.0;
    std::optional<double> throatRadius;
    std::string paper = "a4";
    std::optional<double> minBendRadius;    // none: the bend is not checked
    std::optional<double> kerfWidth;        // none: no kerfs
    std::optional<double> kerfSkin;
    double mouthAngleDeg = 90.0;            // the panel starts where the wall stands at this angle
    double plateMargin = 3.0;               // 3 cm, or 1.2 in: see DefaultDesign

    // The acoustics.
    MouthModel mouth = MouthModel::Baffle;
    std::optional<DriverParameters> driver;
    double rearChamberLitres = 0.0;         // 0: none
    double throatChamberCm3 = 0.0;          // 0: none
    double voltage = 2.83;                  // volts RMS
    double sourceResistance = 0.0;          // ohm

    DesignProfile profile;

    bool operator==(const Design&) const = default;
};

// The program's defaults in the given unit (the plate margin is 3 cm or 1.2 in).
Design DefaultDesign(UnitSystem units = UnitSystem::Metric);

// A tractrix design is written as format 1, as it always was, so that a
// file opened and saved unchanged stays the same; a design of another
// profile is format 2, with its "profile".
inline constexpr int kDesignFormat = 2;
inline constexpr std::string_view kDesignSuffix = "flarenwood";

// One line: the field (as named in the file, "zones.high") and what is wrong.
struct DesignProblem {
    std::string field;      // empty when the text as a whole is wrong
    std::string what;
    std::string message() const { return field.empty() ? what : field + ": " + what; }
};

// The profile's inputs in cm, for the panel; the tractrix's when the design
// has no other.
ProfileInputs ProfileInputsOf(const Design& design);

// Whether the design is one the file can hold and the program can read back:
// every number finite and within its field's range (design_fields.h), the
// names known.
std::optional<DesignProblem> CheckDesign(const Design& design);
// The same for the profile alone: its inputs within their ranges, a file
// profile's points as strict as the file they came from.
std::optional<DesignProblem> CheckDesignProfile(const DesignProfile& profile);

// The paper names a design may hold, as the command line spells them.
bool IsDesignPaperName(std::string_view name);

struct DesignReading {
    std::optional<Design> design;   // set when the text was a design of this program
    DesignProblem problem;          // otherwise what was wrong
};

// The design as the text of a .flarenwood file: JSON, one field a line,
// numbers written shortest so that they read back to the same bits,
// whatever the process locale. The design must pass CheckDesign.
std::string DesignText(const Design& design);

// Reads a .flarenwood text. Fields left out take their defaults; an unknown
// field, a wrong type, a value out of its range, a file of a newer format or
// a text that is not a design at all are refused with one line.
DesignReading ReadDesignText(std::string_view text);

} // namespace flarenwood
