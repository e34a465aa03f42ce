// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/option_table.h"

#include <limits>

namespace flarenwood::cli {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr FieldRange kAboveZero{0.0, kInf, false, false};
// Above this the plane-wave model says nothing and the chain would need
// millions of segments.
constexpr FieldRange kBandFrequency{0.0, 1e6, false, true};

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
     .help = "a header line and one line per row, or one JSON object", .unit = "tsv, csv or json",
     .defaultText = "the clipboard text for the results, tsv for the panel"},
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
     .unit = "panel, throat-plate or mouth-flange", .defaultText = "panel"},

    {.field = F::Thickness, .value = "T", .section = S::Panel, .help = "board thickness outside the horn, for bOut",
     .note = "less than the mouth radius"},
    {.field = F::ThroatRadius, .value = "RT", .section = S::Panel,
     .help = "end the panel where the radius is RT, if that comes before the length",
     .note = "less than the mouth radius"},
    {.field = F::Paper, .value = "NAME", .section = S::Panel, .help = "paper the PDF is tiled over"},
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
     .unit = "tractrix, exponential, hypex, conical, waveguide or file", .defaultText = "tractrix"},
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
     .help = "how the mouth radiates: baffle, in a wall, or free, standing free"},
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
