// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/acoustics_command.h"

#include "acoustics/horn_response.h"
#include "acoustics/output_table.h"
#include "cli/option_table.h"
#include "cli/options.h"
#include "cli/panel_request.h"
#include "design/design_fields.h"
#include "geometry/number_text.h"
#include "geometry/panel.h"
#include "geometry/table_format.h"
#include "geometry/units.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace flarenwood::cli {

namespace {

// The cap on the list --at may build; the refusal below writes the same number out as text.
constexpr std::size_t kMostFrequencies = 100000;

// The value goes through OneLine, so a value holding line breaks still gives a one-line refusal.
std::string badValue(std::string_view option, std::string_view value, std::string_view expected)
{
    return "invalid value '" + OneLine(value) + "' for " + std::string(option) + ": expected " + std::string(expected);
}

// FindOption's result is dereferenced without a check, so option must be a name in the table. The
// text is parsed strictly and held against the row's range. On success it writes out and returns
// no message; on failure it returns the message and leaves out as it was.
std::optional<std::string> checkFrequency(std::string_view option, std::string_view text, double& out)
{
    const OptionRow& row = *FindOption(option);
    const auto v = StrictNumber(text);
    if (!v || !OptionRange(row).holds(*v))
        return badValue(option, text, "a frequency " + RangeClause(OptionRange(row)) + " " + std::string(row.unit));
    out = *v;
    return std::nullopt;
}

// "Re=6,Le=0.05,...": the driver's seven parameters by their keys in the
// design file, all of them, each once.
std::optional<std::string> readDriver(std::string_view text, Design& d)
{
    // The driver parameters are taken in the order DesignFields lists them, and seen runs parallel
    // to this list.
    std::vector<const FieldInfo*> parameters;
    for (const FieldInfo& f : DesignFields())
        if (IsDriverParameter(f.id))
            parameters.push_back(&f);
    std::vector<bool> seen(parameters.size(), false);
    // The items are read into a copy, so a refusal part way through leaves d untouched; d is
    // replaced only after every key has been seen.
    Design read = d;
    std::size_t start = 0;
    // The loop runs while start is at most the size, so a trailing comma or an empty text yields
    // one last empty item. That item has no '=' and is refused: "Re=6," reads Re, then refuses the
    // empty item.
    while (start <= text.size()) {
        // find gives npos when no comma is left; min clamps it to the size, so the last item runs
        // to the end of the text.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, comma - start);
        start = comma + 1;
        const std::size_t eq = item.find('=');
        // Without an '=', eq is npos and the whole item becomes the key; the check below refuses
        // it through eq even if that key matches.
        const std::string_view key = item.substr(0, eq);
        const auto found = std::find_if(parameters.begin(), parameters.end(),
                                        [&](const FieldInfo* f) { return SubKey(*f) == key; });
        if (eq == std::string_view::npos || found == parameters.end())
            return badValue("--driver", item, GroupKeysText("driver", "or") + " with =VALUE");
        const auto index = static_cast<std::size_t>(found - parameters.begin());
        // A repeated key is refused before its value is read, so "Re=6,Re=x" reports the repeat,
        // not the bad number.
        if (seen[index])
            return "--driver gives " + std::string(key) + " twice";
        seen[index] = true;
        const auto v = StrictNumber(item.substr(eq + 1));
        if (!v)
            return badValue("--driver", item, "a decimal number for " + std::string(key));
        SetFieldNumber(read, (*found)->id, *v);
    }
    // The missing parameter named is the first one in field order.
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (!seen[i])
            return "--driver needs " + std::string(SubKey(*parameters[i])) + " (" + GroupKeysText("driver", "and") + ")";
    d = read;
    return std::nullopt;
}

// The driver as the model takes it, every input within its field's range.
std::optional<std::string> driverProblem(const Design& d)
{
    // With no driver nothing is checked, since the chambers and generator matter only alongside a
    // driver.
    if (!d.driver)
        return std::nullopt;
    for (const FieldInfo& f : DesignFields()) {
        const auto field = AcousticsFieldOf(f.id);
        const auto v = FieldNumber(d, f.id);
        // This skips a field with no acoustic counterpart, one with no number in this design, and
        // one whose value is in range. The first field out of range ends the check.
        if (!field || !v || f.range.holds(*v))
            continue;
        // A driver parameter is named by its --driver key, any other field by the key of its
        // acoustic driver field.
        const std::string name(IsDriverParameter(f.id) ? SubKey(f) : acoustics::DriverFieldOf(*field).key);
        const std::string low = FormatShortest(f.range.low);
        // Only the low end is spoken of, included or not: a low of 0 that is not included reads
        // "must be more than 0".
        return "the driver's " + name + (f.range.lowIncluded ? " must be " + low + " or more" : " must be more than " + low);
    }
    return std::nullopt;
}

} // namespace

std::variant<AcousticsRequest, std::string> ReadAcousticsOptions(const Options& o)
{
    // d aliases r.inputs, so every setter below changes the request's design, which starts as the
    // inputs the options hold.
    AcousticsRequest r;
    r.inputs = o;
    Design& d = r.inputs;
    std::optional<std::string> driverOnly;     // a driver's extra given without a driver
    bool gridGiven = false;
    // Options are taken in the order given, so a later --at replaces an earlier one (the list is
    // cleared first) and a later --from or --to overwrites.
    for (const auto& [name, value] : o.acousticsArgs) {
        const OptionRow& row = *FindOption(name);
        if (row.field == FieldId::Mouth) {
            if (!SetFieldName(d, FieldId::Mouth, value)) {
                std::string names = FieldNameChoices(FieldId::Mouth);
                // The choices text has its quote marks stripped before it goes into the message.
                names.erase(std::remove(names.begin(), names.end(), '"'), names.end());
                return badValue(name, value, names);
            }
        } else if (row.field) {
            // The chambers and the generator, each one number, checked with
            // the driver they go with.
            const auto v = StrictNumber(value);
            if (!v)
                return badValue(name, value, "a decimal number");
            SetFieldNumber(d, *row.field, *v);
            // Only the first such option is kept, for the "needs --driver" refusal after the loop.
            if (!driverOnly)
                driverOnly = name;
        } else if (name == "--at") {
            r.at.clear();
            std::size_t start = 0;
            // This is the same comma splitting as readDriver: a trailing comma gives an empty
            // item, which checkFrequency refuses.
            while (start <= value.size()) {
                const std::size_t comma = std::min(value.find(',', start), value.size());
                double f = 0.0;
                if (auto bad = checkFrequency(name, std::string_view(value).substr(start, comma - start), f))
                    return *bad;
                // The size is checked before the push, so exactly kMostFrequencies values are
                // taken and one more is refused.
                if (r.at.size() == kMostFrequencies)
                    return "--at takes at most 100000 frequencies";
                r.at.push_back(f);
                start = comma + 1;
            }
        } else if (name == "--from" || name == "--to") {
            double f = 0.0;
            if (auto bad = checkFrequency(name, value, f))
                return *bad;
            (name == "--from" ? r.from : r.to) = f;
            gridGiven = true;
        } else if (name == "--per-octave") {
            const auto v = StrictWholeNumber(value);
            // The whole number is turned into a double only for the row's range check.
            if (!v || !OptionRange(row).holds(static_cast<double>(*v)))
                return badValue(name, value, OptionExpectedText(row));
            r.perOctave = static_cast<int>(*v);
            gridGiven = true;
        } else if (name == "--driver") {
            if (auto bad = readDriver(value, d))
                return *bad;
        } else if (name == "--polar") {
            r.polar = true;
        } else if (name == "--space") {
            const auto space = acoustics::SolidAngleFromName(value);
            if (!space)
                return badValue(name, value, std::string(row.unit));
            r.output.space = *space;
        } else if (name == "--xmax" || name == "--pe") {
            const auto v = StrictNumber(value);
            if (!v || !OptionRange(row).holds(*v))
                return badValue(name, value, OptionExpectedText(row));
            (name == "--xmax" ? r.output.xmaxMm : r.output.peW) = *v;
        } else if (name == "--rear-port") {
            const std::size_t comma = value.find(',');
            const auto area = StrictNumber(std::string_view(value).substr(0, comma));
            const auto length = comma == std::string::npos ? std::nullopt
                                                           : StrictNumber(std::string_view(value).substr(comma + 1));
            // The negated comparisons also refuse NaN. A value without a comma has no length and
            // is refused.
            if (!area || !length || !(*area > 0.0) || !(*length >= 0.0))
                return badValue(name, value, "AREA,LENGTH: an area above 0 cm^2 and a length of 0 cm or more");
            r.output.port = acoustics::RearPort{*area, *length};
        }
    }
    // The checks after the loop run in a fixed order, so when there are several problems only the
    // first in this order is reported.
    if (!r.at.empty() && gridGiven)
        return std::string("--at cannot be combined with --from, --to or --per-octave");
    if (r.from && r.to && *r.to < *r.from)
        return std::string("--to must not be below --from");
    // A chamber or generator given while the design has no driver is refused, naming the first
    // such option.
    if (driverOnly && !d.driver)
        return *driverOnly + " needs --driver";
    if (auto problem = driverProblem(d))
        return *problem;
    // --xmax and --pe come as a pair: one without the other is refused.
    if (r.output.xmaxMm.has_value() != r.output.peW.has_value())
        return std::string(r.output.xmaxMm ? "--xmax needs --pe" : "--pe needs --xmax");
    const bool needsDriver = r.output.xmaxMm || r.output.port || r.polar || o.curveFile == "frd" || o.curveFile == "zma";
    if (needsDriver && !d.driver) {
        // The option named is the first, in this order, of those that need a driver.
        const char* what = r.output.xmaxMm ? "--xmax" : r.output.port ? "--rear-port" : r.polar ? "--polar" : o.curveFile == "frd" ? "--format frd" : "--format zma";
        return std::string(what) + " needs --driver";
    }
    // The rear chamber must be above zero, and the negation also refuses NaN.
    if (r.output.port && !(d.rearChamberLitres > 0.0))
        return std::string("--rear-port needs --rear-chamber above 0");
    if (r.polar && d.mouth != acoustics::MouthModel::Baffle)
        return std::string("--polar needs --mouth baffle: the piston's spread holds for a mouth in a wall");
    if (r.polar && !o.curveFile.empty())
        return std::string("--polar prints a table: give it --format tsv, csv or json");
    return r;
}

int RunAcousticsCommand(const Options& o)
{
    const auto read = ReadAcousticsOptions(o);
    // A refusal is written to stderr on one line and ends the command with kBadInput.
    if (const auto* refusal = std::get_if<std::string>(&read)) {
        std::fprintf(stderr, "flarenwood-cli: %s\n", OneLine(*refusal).c_str());
        return kBadInput;
    }
    const auto& request = std::get<AcousticsRequest>(read);

    // The horn as its panels are cut: a mouth angle starts them, and so the
    // horn, in from the tractrix's mouth. The board itself (its thickness,
    // bends and kerfs) is outside the air and changes nothing here.
    PanelRequest hornRequest = HornRequestOf(o);
    // The mouth angle is set over whatever HornRequestOf gave.
    hornRequest.mouthAngleDeg = o.mouthAngleDeg;
    const auto planned = PlanPanel(hornRequest);
    if (const auto* refusal = std::get_if<PanelRefusal>(&planned))
        return RefusePanelPlan(*refusal, o.units);
    const auto& plan = std::get<PanelPlan>(planned);
    const acoustics::CutHorn horn = acoustics::CutHornOf(plan);

    std::vector<double> frequencies = request.at;
    if (frequencies.empty()) {
        // Without --from the band starts at a quarter of the cut horn's cutoff, but not below 10
        // Hz: a 400 Hz cutoff gives 100 Hz and a 30 Hz cutoff gives 10 Hz. Without --to it ends at
        // 20000 Hz.
        const double from = request.from.value_or(std::max(horn.cutoffHz / 4.0, 10.0));
        const double to = request.to.value_or(20000.0);
        // The read step compared from and to only when both were given. Here a default can meet a
        // given value: --to 50 with a 400 Hz cutoff starts at 100, and the band is refused.
        if (to < from) {
            std::fprintf(stderr, "flarenwood-cli: the band from %s to %s Hz is empty\n", FormatCompact(from, 3).c_str(),
                         FormatCompact(to, 3).c_str());
            return kBadInput;
        }
        frequencies = acoustics::FrequencyGrid(from, to, request.perOctave);
        // An empty grid is reported as too many frequencies asked for.
        if (frequencies.empty()) {
            std::fprintf(stderr, "flarenwood-cli: more than 100000 frequencies asked for\n");
            return kBadInput;
        }
    }
    // frequencies is not empty here, since --at yields at least one item and an empty grid was
    // refused. The model reaches the highest frequency asked for, and at least 20000 Hz.
    const double top = *std::max_element(frequencies.begin(), frequencies.end());
    const acoustics::HornAcoustics model(horn, std::max(top, 20000.0));
    const auto driver = DriverInputsOf(request.inputs);
    const auto points = acoustics::HornOutput(model, frequencies, request.inputs.mouth, driver, request.output);
    const TableFormat format = o.format.value_or(TableFormat::Tsv);
    std::string text;
    // A curve file format comes before polar and the plain table; the read step already refused
    // --polar together with a curve file.
    if (o.curveFile == "frd")
        text = acoustics::FormatFrd(points);
    else if (o.curveFile == "zma")
        text = acoustics::FormatZma(points);
    else if (request.polar)
        text = acoustics::FormatPolarTable(format, points, TypedInputsOf(o, plan));
    else
        text = acoustics::FormatOutputTable(format, points,
                                            {.driver = driver.has_value(),
                                             .baffle = request.inputs.mouth == acoustics::MouthModel::Baffle,
                                             .limits = request.output.xmaxMm.has_value(),
                                             .port = request.output.port.has_value()},
                                            TypedInputsOf(o, plan));
    // This runs only once the text is complete, just before it is written.
    NoteTakenValues(o);
    return WriteTableOut(text);
}

} // namespace flarenwood::cli
