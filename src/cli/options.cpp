// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options.h"

#include "cli/acoustics_command.h"

#include "geometry/number_text.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>

namespace flarenwood::cli {

const char* const kUsage =
    "usage: flarenwood-cli [--frequency HZ] [--length L] [--sides N] [--inches]\n"
    "                      [--zones HIGH,MEDIUM] [--decimals D] [--threads N]\n"
    "                      [--format tsv|csv|json] [--panel] [--template FILE]\n"
    "                      [--paper NAME] [--thickness T] [--throat-radius RT]\n"
    "                      [--design FILE] [--save-design FILE]\n"
    "                      [--acoustics [--mouth baffle|free] [--at F1,F2,...]\n"
    "                       [--from HZ] [--to HZ] [--per-octave K]\n"
    "                       [--driver Re=..,Le=..,Bl=..,Mmd=..,Cms=..,Rms=..,Sd=..]\n"
    "                       [--rear-chamber LITRES] [--throat-chamber CM3]\n"
    "                       [--voltage V] [--source-resistance OHM]]\n"
    "                      [--mouth-angle A] [--min-bend R] [--kerf-width W]\n"
    "                      [--kerf-skin S] [--kerfs]\n"
    "                      [--part panel|throat-plate|mouth-flange] [--plate-margin M]\n"
    "\n"
    "Prints the rows of a tractrix horn and its polygonal approximation, as the\n"
    "desktop program copies them to the clipboard; or the flat side panel of the\n"
    "horn as a table, and its cutting template at real size.\n"
    "\n"
    "  --frequency HZ       low cut-off frequency above 0 (default 150; below 1\n"
    "                       taken as 1)\n"
    "  --length L           length to calculate, in cm or with --inches in inches\n"
    "                       (default 100; below 2 cm raised to 2 cm)\n"
    "  --sides N            number of sides (default 12; 0 taken as 1)\n"
    "  --inches             read the length and print the rows in inches\n"
    "  --zones HIGH,MEDIUM  ends of the fine and medium step zones, as fractions\n"
    "                       of the length (default 0.1,0.25)\n"
    "  --decimals D         decimals of each cell, 0 to 15 (default 2)\n"
    "  --threads N          worker threads (default 0: all cores)\n"
    "  --format F           tsv, csv or json: a header line and one line per row,\n"
    "                       or one JSON object (default: the clipboard text for\n"
    "                       the results, tsv for the panel)\n"
    "  --panel              print the panel instead of the results: for every cm\n"
    "                       and the panel's end, x r h b s edge bevel bOut rho\n"
    "                       (lengths in cm or inches, bevel in degrees)\n"
    "  --template FILE      write the panel at real size to FILE, a .pdf, .svg or\n"
    "                       .dxf (prints nothing unless --panel is given too)\n"
    "  --paper NAME         paper of the PDF: a4, letter, a3, a2, a1 or a0\n"
    "                       (default a4)\n"
    "  --thickness T        board thickness outside the horn, for bOut (default 0)\n"
    "  --throat-radius RT   end the panel where the radius is RT, if that comes\n"
    "                       before the length\n"
    "  --design FILE        start from the inputs of a .flarenwood design; the\n"
    "                       options given override them\n"
    "  --save-design FILE   write the inputs to a .flarenwood design; prints\n"
    "                       nothing else unless --panel, --template or --format\n"
    "                       is given\n"
    "  --acoustics          print the horn's acoustics instead: f re im (the throat\n"
    "                       impedance over rho*c/S), with a driver also the power\n"
    "                       SPL at 1 m, |Ze|, its phase and the peak excursion\n"
    "  --mouth M            baffle (default) or free\n"
    "  --at F1,F2,...       these frequencies (Hz); or 48 per octave from a\n"
    "                       quarter of the cut-off (10 Hz at least) to 20 kHz,\n"
    "                       changed by --from, --to and --per-octave\n"
    "  --driver P=V,...     Re (ohm), Le (mH), Bl (T*m), Mmd (g), Cms (mm/N),\n"
    "                       Rms (N*s/m), Sd (cm2), all seven\n"
    "  --rear-chamber L     sealed chamber behind the driver, litres (0: none)\n"
    "  --throat-chamber C   chamber before the throat, cm3 (0: none)\n"
    "  --voltage V          generator, V RMS (default 2.83)\n"
    "  --source-resistance R  generator's resistance, ohm (default 0)\n"
    "  --mouth-angle A      start the panel where its middle line meets the axis\n"
    "                       at A degrees (0 < A <= 90, default 90: at the mouth);\n"
    "                       x still counts from the mouth, s and edge from the start\n"
    "  --min-bend R         the board's smallest bend radius: the stretch that\n"
    "                       bends tighter is marked and named (default: no check)\n"
    "  --kerf-width W       kerfs across the outer face in that stretch, W wide,\n"
    "  --kerf-skin S        leaving S of board under each (need --thickness T > S\n"
    "                       and --min-bend)\n"
    "  --kerfs              print the kerfs instead of the panel: n x s rho\n"
    "  --part PART          what --template draws: panel (default), throat-plate\n"
    "                       or mouth-flange (needs --mouth-angle below 90)\n"
    "  --plate-margin M     the plates' margin beyond the boards' outer corners\n"
    "                       (default 3 cm, or 1.2 in)\n"
    "  --version            show the program's name and version\n"
    "  --help               show this text\n";

const char* const kKerfsNeedWidth = "flarenwood-cli: --kerfs needs --kerf-width and --kerf-skin";

namespace {

// The number readers skip leading blanks; an option value must not have any.
bool startsBlank(std::string_view t)
{
    return !t.empty() && IsBlank(t.front());
}

} // namespace

std::optional<double> StrictNumber(std::string_view t)
{
    if (t.empty() || startsBlank(t))
        return std::nullopt;
    const auto n = ReadNumberPrefix(t);
    if (n.consumed != t.size())
        return std::nullopt;
    return n.value;
}

std::optional<std::int64_t> StrictWholeNumber(std::string_view t)
{
    if (t.empty() || startsBlank(t))
        return std::nullopt;
    const auto n = ReadWholeNumberPrefix(t);
    if (n.consumed != t.size())
        return std::nullopt;
    return n.value;
}

std::string OneLine(std::string_view text)
{
    std::string line(text);
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return line;
}

namespace {

bool isBoardOption(std::string_view name)
{
    return name == "--mouth-angle" || name == "--min-bend" || name == "--kerf-width" || name == "--kerf-skin";
}

UsageError badValue(std::string_view option, std::string_view value, std::string_view expected)
{
    // Keep the message on one line whatever was passed.
    return {"flarenwood-cli: invalid value '" + OneLine(value) + "' for " + std::string(option) + ": expected "
            + std::string(expected)};
}

} // namespace

void NoteTakenValues(const Options& o)
{
    if (o.frequencyHz < 1.0)
        std::fputs("flarenwood-cli: a frequency below 1 Hz is taken as 1 Hz\n", stderr);
}

ParseResult ParseOptions(const std::vector<std::string>& args, const Options& start)
{
    Options o = start;
    std::optional<std::string_view> seenPanelOnly;
    std::optional<std::string_view> seenBoardOnly;     // of those, what --acoustics does not take
    bool seenPaper = false;
    bool seenPart = false;
    bool seenMargin = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        std::string_view arg = args[k];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }

        if (name == "--help" && !inlineValue)
            return ShowHelp{};
        if (name == "--version" && !inlineValue)
            return ShowVersion{};
        if (name == "--inches") {
            if (inlineValue)
                return UsageError{"flarenwood-cli: --inches takes no value"};
            o.units = UnitSystem::Inches;
            continue;
        }
        if (name == "--acoustics") {
            if (inlineValue)
                return UsageError{"flarenwood-cli: --acoustics takes no value"};
            o.acoustics = true;
            continue;
        }
        if (name == "--panel") {
            if (inlineValue)
                return UsageError{"flarenwood-cli: --panel takes no value"};
            o.panel = true;
            continue;
        }
        if (name == "--kerfs") {
            if (inlineValue)
                return UsageError{"flarenwood-cli: --kerfs takes no value"};
            o.kerfs = true;
            continue;
        }
        static constexpr std::string_view kWithValue[] = {"--frequency", "--length", "--sides",
                                                          "--zones", "--decimals", "--threads",
                                                          "--format", "--template", "--paper",
                                                          "--thickness", "--throat-radius", "--design",
                                                          "--save-design", "--mouth-angle", "--min-bend",
                                                          "--kerf-width", "--kerf-skin", "--part", "--plate-margin"};
        const bool acousticsOption = IsAcousticsOption(name);
        if (!acousticsOption && std::find(std::begin(kWithValue), std::end(kWithValue), name) == std::end(kWithValue)) {
            return UsageError{"flarenwood-cli: unknown option '" + OneLine(arg) + "' (see --help)"};
        }
        if (name == "--thickness" || name == "--throat-radius" || isBoardOption(name))
            seenPanelOnly = name;
        // The acoustics take the horn as cut, its throat and the mouth angle
        // its panels start at, but not the board, which is outside the air.
        if (name == "--thickness" || (isBoardOption(name) && name != "--mouth-angle"))
            seenBoardOnly = name;
        seenPaper = seenPaper || name == "--paper";
        seenPart = seenPart || name == "--part";
        seenMargin = seenMargin || name == "--plate-margin";
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (k + 1 < args.size()) {
            value = args[++k];
        } else {
            return UsageError{"flarenwood-cli: option " + std::string(name) + " needs a value"};
        }
        // The acoustics command reads and checks its own options.
        if (acousticsOption) {
            o.acousticsArgs.emplace_back(name, value);
            continue;
        }

        if (name == "--frequency") {
            // No horn has a cut-off of 0 Hz or below; taken as 1 Hz, as the
            // window's box would, it would print a table nobody asked for.
            const auto v = StrictNumber(value);
            if (!v || !(*v > 0.0))
                return badValue(name, value, "a number above 0");
            o.frequencyHz = *v;
        } else if (name == "--length") {
            const auto v = StrictNumber(value);
            if (!v)
                return badValue(name, value, "a decimal number");
            o.length = *v;
        } else if (name == "--sides") {
            const auto v = StrictWholeNumber(value);
            if (!v)
                return badValue(name, value, "a whole number");
            // The sides box's own rule: 0 is one side, negatives wrap.
            o.sides = SidesFromText(value);
        } else if (name == "--zones") {
            const auto comma = value.find(',');
            const auto high = comma == std::string_view::npos ? std::nullopt : StrictNumber(value.substr(0, comma));
            const auto medium = comma == std::string_view::npos ? std::nullopt : StrictNumber(value.substr(comma + 1));
            if (!high || !medium)
                return badValue(name, value, "two decimal numbers HIGH,MEDIUM");
            o.zones.highEnd = std::clamp(*high, 0.0, 1.0);
            o.zones.mediumEnd = std::clamp(*medium, o.zones.highEnd, 1.0);
        } else if (name == "--decimals") {
            const auto v = StrictWholeNumber(value);
            if (!v || *v < 0 || *v > 15)
                return badValue(name, value, "a whole number from 0 to 15");
            o.decimals = static_cast<int>(*v);
        } else if (name == "--threads") {
            const auto v = StrictWholeNumber(value);
            if (!v || *v < 0 || *v > 256)
                return badValue(name, value, "a whole number from 0 to 256");
            o.threads = static_cast<unsigned>(*v);
        } else if (name == "--format") {
            const auto f = TableFormatFromName(value);
            if (!f)
                return badValue(name, value, "tsv, csv or json");
            o.format = *f;
        } else if (name == "--template") {
            if (value.empty())
                return badValue(name, value, "a file name");
            o.templatePath = value;
        } else if (name == "--design" || name == "--save-design") {
            if (value.empty())
                return badValue(name, value, "a file name");
            (name == "--design" ? o.designPath : o.saveDesignPath) = value;
        } else if (name == "--part") {
            if (value == "panel")
                o.part.reset();
            else if (const auto part = PlatePartFromName(value))
                o.part = *part;
            else
                return badValue(name, value, "panel, throat-plate or mouth-flange");
        } else if (name == "--plate-margin") {
            const auto v = StrictNumber(value);
            if (!v || !(*v >= 0.0))
                return badValue(name, value, "a length of 0 or more");
            o.plateMargin = *v;
        } else if (name == "--paper") {
            o.paper = value;
        } else if (name == "--thickness") {
            const auto v = StrictNumber(value);
            if (!v)
                return badValue(name, value, "a decimal number");
            o.thickness = *v;
        } else if (name == "--throat-radius") {
            const auto v = StrictNumber(value);
            if (!v)
                return badValue(name, value, "a decimal number");
            o.throatRadius = *v;
        } else if (isBoardOption(name)) {
            const auto v = StrictNumber(value);
            if (!v)
                return badValue(name, value, "a decimal number");
            if (name == "--mouth-angle")
                o.mouthAngle = *v;
            else
                (name == "--min-bend" ? o.minBend : name == "--kerf-width" ? o.kerfWidth : o.kerfSkin) = *v;
        }
    }
    if (o.kerfs && o.panel)
        return UsageError{"flarenwood-cli: --kerfs and --panel each print a table; give one of them"};
    // A design may hold the kerfs; it is read once the options are parsed.
    if (o.kerfs && !o.kerfWidth && o.designPath.empty())
        return UsageError{kKerfsNeedWidth};
    // The board and the throat belong to the panel; taken without it (or a
    // design to keep them in) they would silently change nothing.
    const bool saved = !o.saveDesignPath.empty();
    if (o.acoustics && (o.panel || o.kerfs || !o.templatePath.empty()))
        return UsageError{"flarenwood-cli: --acoustics cannot be combined with --panel, --kerfs or --template"};
    if (!o.acoustics && !o.acousticsArgs.empty() && !saved)
        return UsageError{"flarenwood-cli: " + o.acousticsArgs.front().first + " needs --acoustics"};
    if (const auto unused = o.acoustics ? seenBoardOnly : seenPanelOnly;
        unused && !o.panel && !o.kerfs && o.templatePath.empty() && !saved)
        return UsageError{"flarenwood-cli: " + std::string(*unused) + " needs --panel, --kerfs or --template"};
    if (seenPaper && o.templatePath.empty() && !saved)
        return UsageError{"flarenwood-cli: --paper needs --template"};
    if (seenPart && o.templatePath.empty())
        return UsageError{"flarenwood-cli: --part needs --template"};
    if (seenMargin && !o.part && !saved)
        return UsageError{"flarenwood-cli: --plate-margin needs --template with --part throat-plate or mouth-flange"};
    return o;
}

} // namespace flarenwood::cli
