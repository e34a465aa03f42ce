// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options.h"

#include "cli/build_options.h"
#include "cli/option_table.h"
#include "design/design_fields.h"
#include "geometry/number_text.h"
#include "geometry/profile_csv.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <optional>
#include <string_view>

namespace flarenwood::cli {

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

UsageError badValue(std::string_view option, std::string_view value, std::string_view expected)
{
    // Keep the message on one line whatever was passed.
    return {"flarenwood-cli: invalid value '" + OneLine(value) + "' for " + std::string(option) + ": expected "
            + std::string(expected)};
}

UsageError unknownOption(std::string_view arg)
{
    return {"flarenwood-cli: unknown option '" + OneLine(arg) + "' (see --help)"};
}

// The board and the throat belong to the panel: every input of its part of
// the help but the paper and the plates' margin, which have rules of their own.
bool isPanelOnly(const OptionRow& row)
{
    return row.section == OptionSection::Panel && row.field && row.field != FieldId::Paper
           && row.field != FieldId::PlateMargin;
}

// A number of one of the design's fields, read as the option's row says.
std::optional<UsageError> readFieldNumber(const OptionRow& row, std::string_view value, Options& o)
{
    const std::string_view name = OptionName(row);
    const FieldId id = *row.field;
    if (id == FieldId::ZoneHigh) {
        // HIGH,MEDIUM: the two ends, made usable as the ruler makes them.
        const auto comma = value.find(',');
        const auto high = comma == std::string_view::npos ? std::nullopt : StrictNumber(value.substr(0, comma));
        const auto medium = comma == std::string_view::npos ? std::nullopt : StrictNumber(value.substr(comma + 1));
        if (!high || !medium)
            return badValue(name, value, "two decimal numbers HIGH,MEDIUM");
        o.zones.highEnd = std::clamp(*high, 0.0, 1.0);
        o.zones.mediumEnd = std::clamp(*medium, o.zones.highEnd, 1.0);
        return std::nullopt;
    }
    if (FieldOf(id).whole) {
        if (!StrictWholeNumber(value))
            return badValue(name, value, "a whole number");
        // The sides box's own rule: 0 is one side, negatives wrap.
        o.sides = SidesFromText(value);
        return std::nullopt;
    }
    const auto v = StrictNumber(value);
    // No horn has a cut-off or a length of 0 or below; taken as the floor,
    // as the window's box would, it would print a table nobody asked for.
    if (row.checkedWhenRead && (!v || !OptionRange(row).holds(*v)))
        return badValue(name, value, OptionExpectedText(row));
    if (!v)
        return badValue(name, value, "a decimal number");
    if (id == FieldId::PlateMargin)
        o.plateMargin = *v;
    else
        SetFieldNumber(o, id, *v);
    return std::nullopt;
}

// The profile options: the profile, the inputs only one profile has, and
// the file of points, read at once so that a bad line is refused with the
// other options. Each input remembers its profile, to refuse it under another.
std::optional<UsageError> readProfileOption(const OptionRow& row, std::string_view value, Options& o,
                                            std::vector<std::pair<std::string_view, ProfileKind>>& seen)
{
    const std::string_view name = OptionName(row);
    if (name == "--profile") {
        const auto kind = ProfileKindFromName(value);
        if (!kind)
            return badValue(name, value, row.unit);
        o.profile.kind = *kind;
        o.profileGiven = true;
        return std::nullopt;
    }
    if (name == "--profile-file") {
        seen.emplace_back(name, ProfileKind::File);
        std::ifstream in{std::string(value), std::ios::binary};
        std::ostringstream text;
        if (!in || !(text << in.rdbuf()))
            return UsageError{"flarenwood-cli: " + OneLine(value) + ": cannot read it"};
        auto read = ReadProfileCsv(text.str(), 1.0);
        if (const auto* why = std::get_if<std::string>(&read))
            return UsageError{"flarenwood-cli: " + OneLine(value) + ": " + *why};
        o.profile.points = std::get<std::vector<ProfileFilePoint>>(std::move(read));
        return std::nullopt;
    }
    const auto v = StrictNumber(value);
    if (!v || !OptionRange(row).holds(*v))
        return badValue(name, value, OptionExpectedText(row));
    if (name == "--hypex-t") {
        seen.emplace_back(name, ProfileKind::Hypex);
        o.profile.hypexT = *v;
    } else if (name == "--mouth-radius") {
        seen.emplace_back(name, ProfileKind::Conical);
        o.profile.mouthRadius = *v;
    } else {
        seen.emplace_back(name, ProfileKind::Waveguide);
        o.profile.coverageDeg = *v;
    }
    return std::nullopt;
}

bool isProfileOption(std::string_view name)
{
    return name == "--profile" || name == "--hypex-t" || name == "--mouth-radius" || name == "--coverage-angle"
           || name == "--profile-file";
}

} // namespace

void NoteTakenValues(const Options& o)
{
    if (o.frequencyHz < 1.0)
        std::fputs("flarenwood-cli: a frequency below 1 Hz is taken as 1 Hz\n", stderr);
    if (LengthFromTyped(o.length, o.units).raised)
        std::fputs("flarenwood-cli: a length below 2 cm is taken as 2 cm\n", stderr);
}

ParseResult ParseOptions(const std::vector<std::string>& args, const Options& start)
{
    Options o = start;
    std::optional<std::string_view> seenPanelOnly;
    std::optional<std::string_view> seenBoardOnly;     // of those, what --acoustics does not take
    bool seenPaper = false;
    bool seenPart = false;
    bool seenMargin = false;
    std::vector<std::pair<std::string_view, ProfileKind>> seenProfileInputs;
    for (std::size_t k = 0; k < args.size(); ++k) {
        std::string_view arg = args[k];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }

        const OptionRow* row = FindOption(name);
        if (!row)
            return unknownOption(arg);
        if (row->value.empty()) {
            if (row->section == OptionSection::Program) {
                if (inlineValue)
                    return unknownOption(arg);
                if (name == "--help")
                    return ShowHelp{};
                return ShowVersion{};
            }
            // The acoustics' own flags are read with their other options.
            if (row->section == OptionSection::Acoustics && name != "--acoustics") {
                if (inlineValue)
                    return UsageError{"flarenwood-cli: " + std::string(name) + " takes no value"};
                o.acousticsArgs.emplace_back(name, std::string());
                continue;
            }
            if (inlineValue)
                return UsageError{"flarenwood-cli: " + std::string(name) + " takes no value"};
            if (row->field == FieldId::Units)
                o.units = UnitSystem::Inches;
            else if (name == "--saw-table")
                o.sawTable = true;
            else
                (name == "--acoustics" ? o.acoustics : name == "--panel" ? o.panel : o.kerfs) = true;
            continue;
        }

        if (isPanelOnly(*row))
            seenPanelOnly = name;
        // The acoustics take the horn as cut, its throat and the mouth angle
        // its panels start at, but not the board, which is outside the air.
        if (isPanelOnly(*row) && row->field != FieldId::ThroatRadius && row->field != FieldId::MouthAngle)
            seenBoardOnly = name;
        seenPaper = seenPaper || row->field == FieldId::Paper;
        seenPart = seenPart || name == "--part";
        seenMargin = seenMargin || row->field == FieldId::PlateMargin;
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (k + 1 < args.size()) {
            value = args[++k];
        } else {
            return UsageError{"flarenwood-cli: option " + std::string(name) + " needs a value"};
        }
        if (row->section == OptionSection::Build) {
            if (auto error = ReadBuildOption(*row, value, o))
                return *error;
            continue;
        }
        // The acoustics read theirs once it is known that they are wanted.
        if (row->section == OptionSection::Acoustics) {
            o.acousticsArgs.emplace_back(name, value);
            continue;
        }

        if (isProfileOption(name)) {
            if (auto error = readProfileOption(*row, value, o, seenProfileInputs))
                return *error;
        } else if (row->field == FieldId::Paper) {
            o.paper = value;    // checked by the template writer, which knows the papers
        } else if (row->field) {
            if (auto error = readFieldNumber(*row, value, o))
                return *error;
        } else if (name == "--decimals" || name == "--threads") {
            const auto v = StrictWholeNumber(value);
            if (!v || !OptionRange(*row).holds(static_cast<double>(*v)))
                return badValue(name, value, OptionExpectedText(*row));
            if (name == "--decimals")
                o.decimals = static_cast<int>(*v);
            else
                o.threads = static_cast<unsigned>(*v);
        } else if (name == "--format" && (value == "frd" || value == "zma")) {
            o.curveFile = value;
            o.format.reset();
        } else if (name == "--format") {
            o.curveFile.clear();
            const auto f = TableFormatFromName(value);
            if (!f)
                return badValue(name, value, "tsv, csv, json, frd or zma");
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
        }
    }
    if (auto error = CheckBuildOptions(o))
        return *error;
    for (const auto& [option, kind] : seenProfileInputs)
        if (o.profile.kind != kind)
            return UsageError{"flarenwood-cli: " + std::string(option) + " belongs to --profile "
                              + ProfileKindName(kind) + ", not " + ProfileKindName(o.profile.kind)};
    if (o.profile.kind == ProfileKind::File && o.profile.points.empty() && o.designPath.empty())
        return UsageError{"flarenwood-cli: --profile file needs --profile-file"};
    // The results table is the tractrix's, whatever the profile; another
    // profile asked for without a table of its own would change nothing.
    if (o.profileGiven && o.profile.kind != ProfileKind::Tractrix && !o.panel && !o.kerfs && o.templatePath.empty()
        && !o.acoustics && o.saveDesignPath.empty() && o.buildBookPath.empty() && o.sheetLayoutDir.empty()
        && !o.sawTable)
        return UsageError{"flarenwood-cli: --profile " + std::string(ProfileKindName(o.profile.kind))
                          + " needs --panel, --kerfs, --template, --acoustics or a build output: the results "
                            "table is the tractrix's"};
    if (o.kerfs && o.panel)
        return UsageError{"flarenwood-cli: --kerfs and --panel each print a table; give one of them"};
    // A design may hold the kerfs; it is read once the options are parsed.
    if (o.kerfs && !o.kerfWidth && o.designPath.empty())
        return UsageError{kKerfsNeedWidth};
    // The board and the throat belong to the panel; taken without it (or a
    // design to keep them in) they would silently change nothing.
    const bool saved = !o.saveDesignPath.empty();
    // The parts of the horn are made from the panel, its board and plates.
    const bool building = o.sawTable || !o.sheetLayoutDir.empty() || !o.buildBookPath.empty();
    if (o.acoustics && (o.panel || o.kerfs || !o.templatePath.empty()))
        return UsageError{"flarenwood-cli: --acoustics cannot be combined with --panel, --kerfs or --template"};
    if (!o.curveFile.empty() && !o.acoustics)
        return UsageError{"flarenwood-cli: --format " + o.curveFile + " needs --acoustics"};
    if (!o.acoustics && !o.acousticsArgs.empty() && !saved)
        return UsageError{"flarenwood-cli: " + o.acousticsArgs.front().first + " needs --acoustics"};
    if (const auto unused = o.acoustics ? seenBoardOnly : seenPanelOnly;
        unused && !o.panel && !o.kerfs && o.templatePath.empty() && !saved && !building)
        return UsageError{"flarenwood-cli: " + std::string(*unused) + " needs --panel, --kerfs or --template"};
    if (seenPaper && o.templatePath.empty() && !saved && o.buildBookPath.empty())
        return UsageError{"flarenwood-cli: --paper needs --template"};
    if (seenPart && o.templatePath.empty())
        return UsageError{"flarenwood-cli: --part needs --template"};
    if (seenMargin && !o.part && !saved && !building)
        return UsageError{"flarenwood-cli: --plate-margin needs --template with --part throat-plate or mouth-flange"};
    return o;
}

} // namespace flarenwood::cli
