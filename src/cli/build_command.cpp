// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/build_command.h"

#include "build/build_parts.h"
#include "build/driver_mount.h"
#include "build/saw_table.h"
#include "build/sheet_size.h"
#include "cli/panel_request.h"
#include "cli/template_module.h"
#include "geometry/number_text.h"
#include "geometry/profile.h"
#include "geometry/table_format.h"

#include <array>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

namespace flarenwood::cli {

namespace {

// The message goes to stderr on one line with the program's prefix, and the code given is returned
// unchanged.
int refuse(int code, const std::string& message)
{
    std::fprintf(stderr, "flarenwood-cli: %s\n", OneLine(message).c_str());
    return code;
}

// s and x are scaled into the chosen units; angles stay in degrees, and complement is written as 1
// or 0. Each end adds three extra inputs prefixed start or end (startTilt, startSaw, startOnEnd),
// followed by the smallest and largest bevel.
std::string sawTableText(const Options& o, const PanelPlan& plan, const build::SawTable& t)
{
    static constexpr std::array<std::string_view, 5> kColumns = {"s", "x", "bevel", "saw", "complement"};
    const double len = LengthFactor(o.units);
    std::vector<std::array<std::string, 5>> cells;
    for (const build::SawRow& r : t.rows)
        cells.push_back({FormatPanelCell(r.s * len, o.decimals), FormatPanelCell(r.x * len, o.decimals),
                         FormatPanelCell(r.bevelDeg, o.decimals), FormatPanelCell(r.bladeDeg, o.decimals),
                         r.complement ? "1" : "0"});
    TableInputs in = TypedInputsOf(o, plan);
    in.thickness = o.thickness;
    const auto endNumbers = [&](const char* which, const build::SawEnd& e) {
        const std::string w = which;
        in.more.push_back({w + "Tilt", DegreesFullPi(e.cut.tilt)});
        in.more.push_back({w + "Saw", e.saw.bladeDeg});
        in.more.push_back({w + "OnEnd", e.saw.onEnd ? 1.0 : 0.0});
    };
    endNumbers("start", t.start);
    endNumbers("end", t.end);
    in.more.push_back({"smallestBevel", t.smallestDeg});
    in.more.push_back({"largestBevel", t.largestDeg});
    return FormatTable(o.format.value_or(TableFormat::Tsv), kColumns, cells.size(),
                       [&](std::size_t row, int column) -> std::string_view {
                           return cells[row][static_cast<std::size_t>(column)];
                       },
                       in);
}

} // namespace

int RunBuildCommand(const Options& o, char* programPath)
{
    const TemplateModule* module = nullptr;
    // The module is loaded only when a book or sheet layout is asked for, and before any planning,
    // so a missing module is reported first and as kWriteFailed.
    if (!o.buildBookPath.empty() || !o.sheetLayoutDir.empty()) {
        std::string error;
        module = LoadTemplateModule(error);
        if (!module)
            return refuse(kWriteFailed, error);
    }
    const auto planned = PlanPanel(PanelRequestOf(o));
    if (const auto* refusal = std::get_if<PanelRefusal>(&planned))
        return RefusePanelPlan(*refusal, o.units);
    const auto& plan = std::get<PanelPlan>(planned);

    build::BuildOptions options;
    options.formers.count = o.formers;
    if (o.formerSpacing)
        options.formers.spacingCm = CmFromTyped(*o.formerSpacing, o.units);
    options.marginCm = PlateMarginCm(o);
    if (!o.driverMount.empty())
        options.driverMount = std::get<build::DriverMount>(build::ParseDriverMount(o.driverMount));
    options.exitDiameterMm = o.exitDiameterMm;
    auto made = build::MakeHornParts(plan, options);
    if (const auto* refusal = std::get_if<build::BuildRefusal>(&made))
        return refuse(kBadInput, refusal->message);

    const build::SawTable saw = build::SawTableOf(plan);
    // The saw table is always worked out, because the stderr notes below read it; its text is made
    // only for --saw-table and is otherwise empty.
    const std::string table = o.sawTable ? sawTableText(o, plan, saw) : std::string();

    if (module) {
        TemplateModule::BuildJob job;
        job.plan = plan;
        // The parts are moved into the job, and made is not read again after this.
        job.parts = std::move(std::get<build::HornParts>(made));
        job.sheets.sheet = std::get<build::SheetSize>(build::ParseSheetSize(o.sheet));
        job.sheets.kerfMm = o.sawKerfMm;
        job.sheets.trimMm = o.sheetTrimMm;
        job.bookPath = o.buildBookPath;
        job.sheetDir = o.sheetLayoutDir;
        job.units = o.units;
        job.paper = o.paper;
        const TableInputs in = TypedInputsOf(o, plan);
        // The frequency, the length with its unit abbreviation and the sides are joined into one
        // phrase for the book.
        job.inputsText = FormatCompact(in.frequencyHz, 2) + " Hz, " + FormatCompact(in.length, 2) + " "
                         + UnitAbbreviation(o.units) + " long, " + std::to_string(in.sides) + " sides";
        const auto outcome = module->build(job, programPath);
        // A nonzero code from the module becomes the exit code, along with its message.
        if (outcome.code != 0)
            return refuse(outcome.code, outcome.message);
        std::fprintf(stderr, "flarenwood-cli: %d sheets of %s (the parts' area alone needs %s)\n", outcome.sheets,
                     o.sheet.c_str(), FormatFixed(outcome.areaLowerBound, 2).c_str());
    }
    NoteTakenValues(o);
    if (o.sawTable) {
        std::fprintf(stderr, "flarenwood-cli: %s\n", build::EdgeMethodText(saw).c_str());
        // saw.start is the mouth end and saw.end the throat end; only an end cut on the end gets a
        // line.
        for (const auto& [which, end] : {std::pair{"mouth end", saw.start}, std::pair{"throat end", saw.end}})
            if (end.saw.onEnd)
                std::fprintf(stderr, "flarenwood-cli: %s\n", build::EndCutText(which, end).c_str());
    }
    // Without --saw-table the text written is empty.
    return WriteTableOut(table);
}

} // namespace flarenwood::cli
