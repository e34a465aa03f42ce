// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/option_table.h"

#include "geometry/paper_names.h"

#include <limits>

namespace flarenwood::cli {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr FieldRange kAboveZero{0.0, kInf, false, false};
// Above this the plane-wave model says nothing and the chain would need
// millions of segments.
constexpr FieldRange kBandFrequency{0.0, 1e6, false, true};

constexpr std::string_view kFormats[] = {"tsv", "csv", "json", "frd", "zma"};
// Names a value may be; the option takes its own numbers as well.
constexpr std::string_view kSheets[] = {"2440x1220", "2500x1250", "3050x1525", "4x8ft"};
constexpr std::string_view kMounts[] = {"1in-2xM6", "1in-3xM6", "4xM6"};
constexpr std::string_view kProfiles[] = {"tractrix", "exponential", "hypex", "conical", "waveguide", "file"};
constexpr std::string_view kSpaces[] = {"4pi", "2pi", "pi", "half-pi"};
constexpr std::string_view kParts[] = {"panel", "throat-plate", "mouth-flange"};
constexpr std::string_view kMouths[] = {"baffle", "free"};

using F = FieldId;
using S = OptionSection;

// In the order --help lists them. Rows of fields name only what the tool
// adds to the field table: the words of the help, a narrower range, a note.
// A '~' in the words is a blank that a line never breaks at ("2~cm").
constexpr OptionRow kOptions[] = {
    {.field = F::Frequency, .value = "HZ", .section = S::Horn, .help = "low cut-off frequency",
     .range = kAboveZero, .note = "below 1~Hz taken as 1~Hz", .checkedWhenRead = true},
    {.field = F::Length, .value = "L", .section = S::Horn, .help = "length of the horn to calculate",
     .range = kAboveZero, .note = "below 2~cm taken as 2~cm", .checkedWhenRead = true},
    {.field = F::Sides, .value = "N", .section = S::Horn, .help = "number of sides", .note = "0 taken as 1"},
    {.field = F::Units, .section = S::Horn, .help = "read and write every length in inches instead of cm"},
    {.field = F::ZoneHigh, .value = "HIGH,MEDIUM", .section = S::Horn,
     .help = "where the fine and the medium step zones of the results end",
     .note = "each taken into 0 to 1, MEDIUM not before HIGH"},

    {.name = "--format", .value = "F", .section = S::Output,
     .help = "a header line and one line per row, or one JSON object; with --acoustics also frd (f, on-axis dB, "
             "phase) or zma (f, |Ze|, phase), the files crossover programs read",
     .unit = "tsv, csv, json, frd or zma",
     .defaultText = "the clipboard text for the results, tsv for the panel", .choices = kFormats},
    {.name = "--decimals", .value = "D", .section = S::Output, .help = "decimals of each cell of the results and the panel",
     .range = FieldRange{0.0, 15.0, true, true}, .whole = true, .defaultText = "2", .checkedWhenRead = true},
    {.name = "--threads", .value = "N", .section = S::Output, .help = "worker threads of the results",
     .range = FieldRange{0.0, 256.0, true, true}, .whole = true, .defaultText = "0, all cores",
     .checkedWhenRead = true},
    {.name = "--panel", .section = S::Output,
     .help = "print the flat side panel instead of the results: for every cm and the panel's end, x r h b s edge "
             "bevel bOut rho (lengths in cm or inches, bevel in degrees)"},
    {.name = "--kerfs", .section = S::Output, .help = "print the kerfs instead of the panel: n x s rho"},
    {.name = "--template", .value = "FILE", .section = S::Output,
     .help = "write the panel at real size to FILE, a .pdf, .svg or .dxf; prints nothing unless --panel is given too"},
    {.name = "--part", .value = "PART", .section = S::Output,
     .help = "what --template draws; a mouth flange needs --mouth-angle below 90",
     .unit = "panel, throat-plate or mouth-flange", .defaultText = "panel", .choices = kParts},

    {.field = F::Thickness, .value = "T", .section = S::Panel, .help = "board thickness outside the horn, for bOut",
     .note = "less than the mouth radius"},
    {.field = F::ThroatRadius, .value = "RT", .section = S::Panel,
     .help = "end the panel where the radius is RT, if that comes before the length",
     .note = "less than the mouth radius"},
    {.field = F::Paper, .value = "NAME", .section = S::Panel, .help = "paper the PDF is tiled over",
     .choices = kPaperNames},
    {.field = F::MouthAngle, .value = "A", .section = S::Panel,
     .help = "start the panel where its middle line meets the axis at A degrees; x still counts from the mouth, "
             "s and edge from the start; the horn of --acoustics starts there too"},
    {.field = F::MinBendRadius, .value = "R", .section = S::Panel,
     .help = "the board's smallest bend radius: the stretch that bends tighter is marked and named"},
    {.field = F::KerfWidth, .value = "W", .section = S::Panel,
     .help = "kerfs across the outer face in that stretch, W wide", .note = "needs --kerf-skin and --min-bend"},
    {.field = F::KerfSkin, .value = "S", .section = S::Panel, .help = "board left under each kerf",
     .range = kAboveZero, .note = "needs --thickness above S"},
    {.field = F::PlateMargin, .value = "M", .section = S::Panel,
     .help = "how far the throat plate and the mouth flange reach beyond the boards' outer corners",
     .checkedWhenRead = true},
    {.name = "--profile", .value = "NAME", .section = S::Panel,
     .help = "the horn's profile for the panel, its templates and the acoustics; the results table stays the "
             "tractrix's. Every profile but the tractrix and the file needs --throat-radius",
     .unit = "tractrix, exponential, hypex, conical, waveguide or file", .defaultText = "tractrix",
     .choices = kProfiles},
    {.name = "--hypex-t", .value = "T", .section = S::Panel,
     .help = "the hypex's r = r_t(cosh(u/x0) + T sinh(u/x0)): 0 the catenoidal, 1 the exponential",
     .range = FieldRange{0.0, kInf, true, false}, .defaultText = "1", .note = "with --profile hypex",
     .checkedWhenRead = true},
    {.name = "--mouth-radius", .value = "RM", .section = S::Panel, .help = "the conical's mouth radius",
     .unit = "cm, or in with --inches", .range = kAboveZero, .defaultText = "the tractrix's for the frequency", .note = "with --profile conical",
     .checkedWhenRead = true},
    {.name = "--coverage-angle", .value = "DEG", .section = S::Panel,
     .help = "the waveguide's coverage half-angle: r = sqrt(r_t^2 + (u tan DEG)^2)", .unit = "degrees",
     .range = FieldRange{0.0, 90.0, false, false}, .defaultText = "45", .note = "with --profile waveguide",
     .checkedWhenRead = true},
    {.name = "--profile-file", .value = "FILE", .section = S::Panel,
     .help = "the profile's points: a CSV of x from the mouth and r, one pair a line, in cm or inches as the "
             "other lengths; kept in a saved design",
     .note = "with --profile file"},

    {.name = "--design", .value = "FILE", .section = S::Design,
     .help = "start from the inputs of a .flarenwood design; the options given override them"},
    {.name = "--save-design", .value = "FILE", .section = S::Design,
     .help = "write the inputs to a .flarenwood design; prints nothing else unless --panel, --template or "
             "--format is given"},

    {.name = "--acoustics", .section = S::Acoustics,
     .help = "print the horn's acoustics instead: f re im (the throat impedance over rho*c/S), with a driver also "
             "the power SPL at 1~m, |Ze|, its phase and the peak excursion"},
    {.field = F::Mouth, .value = "M", .section = S::Acoustics,
     .help = "how the mouth radiates: baffle, in a wall, or free, standing free", .choices = kMouths},
    {.name = "--at", .value = "F1,F2,...", .section = S::Acoustics,
     .help = "these frequencies, instead of 48 per octave from a quarter of the cut-off (10~Hz at least) to 20~kHz",
     .unit = "Hz", .range = kBandFrequency},
    {.name = "--from", .value = "HZ", .section = S::Acoustics, .help = "the band's lowest frequency", .unit = "Hz",
     .range = kBandFrequency, .defaultText = "a quarter of the cut-off, 10~Hz at least"},
    {.name = "--to", .value = "HZ", .section = S::Acoustics, .help = "the band's highest frequency", .unit = "Hz",
     .range = kBandFrequency, .defaultText = "20000"},
    {.name = "--per-octave", .value = "K", .section = S::Acoustics, .help = "frequencies per octave of the band",
     .range = FieldRange{1.0, 1000.0, true, true}, .whole = true, .defaultText = "48"},
    {.name = "--driver", .value = "P=V,...", .section = S::Acoustics,
     .help = "a driver on the throat by its parameters, all seven"},
    {.field = F::RearChamber, .value = "L", .section = S::Acoustics, .help = "sealed chamber behind the driver",
     .note = "0: none"},
    {.field = F::ThroatChamber, .value = "C", .section = S::Acoustics,
     .help = "chamber between the diaphragm and the throat", .note = "0: none"},
    {.field = F::Voltage, .value = "V", .section = S::Acoustics, .help = "the generator's voltage, RMS"},
    {.field = F::SourceResistance, .value = "R", .section = S::Acoustics, .help = "the generator's resistance"},
    {.name = "--space", .value = "S", .section = S::Acoustics,
     .help = "the solid angle the power SPL spreads over", .unit = "4pi, 2pi, pi or half-pi",
     .defaultText = "2pi for a baffled mouth, 4pi for a free one", .choices = kSpaces},
    {.name = "--xmax", .value = "MM", .section = S::Acoustics,
     .help = "the driver's peak excursion; with --pe adds max_spl limit, the most on the axis within both and which "
             "one binds",
     .unit = "mm", .range = kAboveZero},
    {.name = "--pe", .value = "W", .section = S::Acoustics, .help = "the power the coil takes, Re*I^2",
     .unit = "W", .range = kAboveZero},
    {.name = "--rear-port", .value = "AREA,LENGTH", .section = S::Acoustics,
     .help = "a port out of the rear chamber, its area in cm^2 and length in cm; adds port_velocity (peak air "
             "speed, m/s), and port_velocity_max with --xmax and --pe"},
    {.name = "--polar", .section = S::Acoustics,
     .help = "print f angle spl instead, the SPL at 1~m from 0 to 90 degrees off the axis in steps of 5 (a baffled "
             "mouth, with a driver)"},

    {.name = "--build-book", .value = "FILE", .section = S::Build,
     .help = "write the build book to FILE, a .pdf: the cut list, the sheets, the saw settings, the kerfs, the "
             "formers, the order of assembly and every part at real size"},
    {.name = "--sheet-layout", .value = "DIR", .section = S::Build,
     .help = "write every part nested on sheets into DIR: sheet-N.dxf, one per sheet (CUT, MARK, KERF, TEXT, 1:1 "
             "in mm), and cut-list.csv"},
    {.name = "--saw-table", .section = S::Build,
     .help = "print the saw's settings instead: s x bevel saw complement, every 5~cm of the panel's middle line "
             "and both ends (in --format)"},
    {.name = "--sheet", .value = "W,H", .section = S::Build, .help = "the sheets' size in mm, or a name",
     .unit = "2440x1220, 2500x1250, 3050x1525, 4x8ft or W,H", .defaultText = "2440x1220", .choices = kSheets},
    {.name = "--saw-kerf", .value = "MM", .section = S::Build, .help = "the gap the saw takes between two parts",
     .unit = "mm", .range = FieldRange{0.0, 100.0, true, true}, .defaultText = "4", .checkedWhenRead = true},
    {.name = "--sheet-trim", .value = "MM", .section = S::Build, .help = "the strip left at every edge of a sheet",
     .unit = "mm", .range = FieldRange{0.0, 1000.0, true, true}, .defaultText = "10", .checkedWhenRead = true},
    {.name = "--formers", .value = "COUNT", .section = S::Build,
     .help = "formers evenly between the panel's ends, to hold the panels while the glue sets",
     .range = FieldRange{0.0, 200.0, true, true}, .whole = true, .defaultText = "3", .checkedWhenRead = true},
    {.name = "--former-spacing", .value = "L", .section = S::Build,
     .help = "a former every L along the axis from the panel's start, instead of a count", .unit = "cm, or in with --inches",
     .range = kAboveZero, .checkedWhenRead = true},
    {.name = "--driver-mount", .value = "MOUNT", .section = S::Build,
     .help = "the driver's bolt holes through the throat plate: two M6 on a 76.2~mm circle, three on 57.2~mm (1~in "
             "exits), four on 101.6~mm at 45 degrees, or a pattern of your own",
     .unit = "1in-2xM6, 1in-3xM6, 4xM6 or COUNT,CIRCLE_MM,HOLE_MM,START_DEG", .defaultText = "none",
     .choices = kMounts},
    {.name = "--exit-diameter", .value = "MM", .section = S::Build, .help = "the throat plate's exit hole, 25.4, "
     "35.6, 50.8 or any", .unit = "mm", .range = kAboveZero, .defaultText = "the throat's diameter",
     .checkedWhenRead = true},

    {.name = "--version", .section = S::Program, .help = "show the program's name and version"},
    {.name = "--help", .section = S::Program, .help = "show this text"},
};

} // namespace

std::span<const OptionRow> OptionTable()
{
    return kOptions;
}

std::string_view OptionName(const OptionRow& row)
{
    return row.field ? FieldOf(*row.field).option : row.name;
}

const OptionRow* FindOption(std::string_view name)
{
    for (const OptionRow& row : kOptions)
        if (OptionName(row) == name)
            return &row;
    return nullptr;
}

const OptionRow& OptionOf(FieldId field)
{
    for (const OptionRow& row : kOptions)
        if (row.field == field)
            return row;
    // Every field with an option of its own has a row; the test of the
    // table holds it to that.
    return kOptions[0];
}

FieldRange OptionRange(const OptionRow& row)
{
    if (row.range)
        return *row.range;
    return row.field ? FieldOf(*row.field).range : FieldRange{-kInf, kInf, false, false};
}

std::string OptionExpectedText(const OptionRow& row)
{
    const bool whole = row.whole || (row.field && FieldOf(*row.field).whole);
    const bool length = row.field && FieldOf(*row.field).unit == UnitKind::Length;
    const std::string noun = whole ? "a whole number" : length ? "a length" : "a number";
    const std::string clause = RangeClause(OptionRange(row));
    return clause.empty() ? noun : noun + " " + clause;
}

} // namespace flarenwood::cli
