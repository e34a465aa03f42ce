// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/acoustics_command.h"

#include "acoustics/acoustic_table.h"
#include "acoustics/horn_response.h"
#include "cli/options.h"
#include "cli/panel_request.h"
#include "geometry/number_text.h"
#include "geometry/panel.h"
#include "geometry/table_format.h"
#include "geometry/units.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace flarenwood::cli {

namespace {

using acoustics::DriverField;

// Above this the plane-wave model says nothing and the chain would need
// millions of segments.
constexpr double kHighestFrequency = 1e6;
constexpr std::size_t kMostFrequencies = 100000;

constexpr std::array<std::string_view, 10> kOptions = {
    "--mouth", "--at", "--from", "--to", "--per-octave", "--driver",
    "--rear-chamber", "--throat-chamber", "--voltage", "--source-resistance"};

std::string badValue(std::string_view option, std::string_view value, std::string_view expected)
{
    return "invalid value '" + OneLine(value) + "' for " + std::string(option) + ": expected " + std::string(expected);
}

std::optional<std::string> checkFrequency(std::string_view option, std::string_view text, double& out)
{
    const auto v = StrictNumber(text);
    if (!v || !(*v > 0.0) || *v > kHighestFrequency)
        return badValue(option, text, "a frequency above 0 and up to 1000000 Hz");
    out = *v;
    return std::nullopt;
}

std::optional<std::string> readDriver(std::string_view text, acoustics::DriverInputs& d)
{
    std::array<bool, acoustics::kDriverFieldCount> seen{};
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, comma - start);
        start = comma + 1;
        const std::size_t eq = item.find('=');
        const std::string_view key = item.substr(0, eq);
        const auto field = std::find_if(kDriverParameters.begin(), kDriverParameters.end(), [&](DriverField f) {
            return acoustics::DriverFieldOf(f).key == key;
        });
        if (eq == std::string_view::npos || field == kDriverParameters.end())
            return badValue("--driver", item, "Re, Le, Bl, Mmd, Cms, Rms or Sd with =VALUE");
        const auto index = static_cast<std::size_t>(*field);
        if (seen[index])
            return "--driver gives " + std::string(key) + " twice";
        seen[index] = true;
        const auto v = StrictNumber(item.substr(eq + 1));
        if (!v)
            return badValue("--driver", item, "a decimal number for " + std::string(key));
        d[*field] = *v;
    }
    for (DriverField f : kDriverParameters)
        if (!seen[static_cast<std::size_t>(f)])
            return "--driver needs " + std::string(acoustics::DriverFieldOf(f).key) + " (Re, Le, Bl, Mmd, Cms, Rms and Sd)";
    return std::nullopt;
}

} // namespace

bool IsAcousticsOption(std::string_view name)
{
    return std::find(kOptions.begin(), kOptions.end(), name) != kOptions.end();
}

std::variant<AcousticsRequest, std::string>
ReadAcousticsOptions(const std::vector<std::pair<std::string, std::string>>& args)
{
    AcousticsRequest r;
    acoustics::DriverInputs driver = acoustics::DefaultDriverInputs();
    std::optional<std::string> driverOnly;     // a driver's extra given without --driver
    bool driverGiven = false;
    bool gridGiven = false;
    for (const auto& [name, value] : args) {
        if (name == "--mouth") {
            const auto m = acoustics::MouthModelFromName(value);
            if (!m)
                return badValue(name, value, "baffle or free");
            r.mouth = *m;
        } else if (name == "--at") {
            r.at.clear();
            std::size_t start = 0;
            while (start <= value.size()) {
                const std::size_t comma = std::min(value.find(',', start), value.size());
                double f = 0.0;
                if (auto bad = checkFrequency(name, std::string_view(value).substr(start, comma - start), f))
                    return *bad;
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
            if (!v || *v < 1 || *v > 1000)
                return badValue(name, value, "a whole number from 1 to 1000");
            r.perOctave = static_cast<int>(*v);
            gridGiven = true;
        } else if (name == "--driver") {
            if (auto bad = readDriver(value, driver))
                return *bad;
            driverGiven = true;
        } else {
            // The chambers and the generator, each one number.
            const DriverField field = name == "--rear-chamber"     ? DriverField::RearChamber
                                      : name == "--throat-chamber" ? DriverField::ThroatChamber
                                      : name == "--voltage"        ? DriverField::Voltage
                                                                   : DriverField::SourceResistance;
            const auto v = StrictNumber(value);
            if (!v)
                return badValue(name, value, "a decimal number");
            driver[field] = *v;
            if (!driverOnly)
                driverOnly = name;
        }
    }
    if (!r.at.empty() && gridGiven)
        return std::string("--at cannot be combined with --from, --to or --per-octave");
    if (r.from && r.to && *r.to < *r.from)
        return std::string("--to must not be below --from");
    if (driverOnly && !driverGiven)
        return *driverOnly + " needs --driver";
    if (driverGiven) {
        if (auto problem = acoustics::DriverProblem(driver))
            return "the driver's " + *problem;
        r.driver = driver;
    }
    return r;
}

std::vector<std::pair<std::string, std::string>> AcousticsArgsOf(const Options& o)
{
    auto args = o.designAcousticsArgs;
    args.insert(args.end(), o.acousticsArgs.begin(), o.acousticsArgs.end());
    return args;
}

int RunAcousticsCommand(const Options& o)
{
    const auto read = ReadAcousticsOptions(AcousticsArgsOf(o));
    if (const auto* refusal = std::get_if<std::string>(&read)) {
        std::fprintf(stderr, "flarenwood-cli: %s\n", OneLine(*refusal).c_str());
        return kBadInput;
    }
    const auto& request = std::get<AcousticsRequest>(read);

    // The horn as its panels are cut: a mouth angle starts them, and so the
    // horn, in from the tractrix's mouth. The board itself (its thickness,
    // bends and kerfs) is outside the air and changes nothing here.
    PanelRequest hornRequest = HornRequestOf(o);
    hornRequest.mouthAngleDeg = o.mouthAngle;
    const auto planned = PlanPanel(hornRequest);
    if (const auto* refusal = std::get_if<PanelRefusal>(&planned))
        return RefusePanelPlan(*refusal, o.units);
    const auto& plan = std::get<PanelPlan>(planned);
    const acoustics::CutHorn horn = acoustics::CutHornOf(plan);

    std::vector<double> frequencies = request.at;
    if (frequencies.empty()) {
        const double from = request.from.value_or(std::max(horn.cutoffHz / 4.0, 10.0));
        const double to = request.to.value_or(20000.0);
        if (to < from) {
            std::fprintf(stderr, "flarenwood-cli: the band from %s to %s Hz is empty\n", FormatCompact(from, 3).c_str(),
                         FormatCompact(to, 3).c_str());
            return kBadInput;
        }
        frequencies = acoustics::FrequencyGrid(from, to, request.perOctave);
        if (frequencies.empty()) {
            std::fprintf(stderr, "flarenwood-cli: more than 100000 frequencies asked for\n");
            return kBadInput;
        }
    }
    const double top = *std::max_element(frequencies.begin(), frequencies.end());
    const acoustics::HornAcoustics model(horn, std::max(top, 20000.0));
    const auto curve = model.curve(frequencies, request.mouth, request.driver);

    const std::string text = acoustics::FormatAcousticTable(o.format.value_or(TableFormat::Tsv), curve,
                                                            request.driver.has_value(), TypedInputsOf(o, plan));
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::perror("flarenwood-cli: writing the table");
        return kWriteFailed;
    }
    return 0;
}

} // namespace flarenwood::cli
