// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/panel_command.h"

#include "cli/panel_request.h"
#include "cli/template_module.h"
#include "geometry/panel.h"
#include "geometry/panel_bend.h"
#include "geometry/panel_board.h"
#include "geometry/plate.h"
#include "geometry/profile.h"
#include "geometry/table_format.h"
#include "geometry/units.h"

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

namespace flarenwood::cli {

namespace {

// One line, whatever a file or paper name held.
int refuse(int code, const std::string& message)
{
    std::fprintf(stderr, "flarenwood-cli: %s\n", OneLine(message).c_str());
    return code;
}

TableInputs inputsOf(const Options& o, const PanelPlan& plan)
{
    TableInputs in = TypedInputsOf(o, plan);
    in.thickness = o.thickness;
    in.bOutMax = FormatPanelCell(WidestOuterFace(plan).bOut * LengthFactor(o.units), o.decimals);
    // Where the panel as cut starts and ends, and what bends too tight.
    const double len = LengthFactor(o.units);
    // The tilts come from the standard library's atan2, so they go to
    // degrees with the full pi, not the program's.
    const double deg = DegreesFullPi(1.0);
    const PanelBend bend = BendOfPanel(plan);
    // The board each panel is cut from, as the window and the templates give it.
    const PanelBoard board = BoardOfPanel(plan);
    in.more = {{"startX", plan.startX * len},
               {"startTilt", bend.startTilt * deg},
               {"endX", plan.endX * len},
               {"endTilt", bend.endTilt * deg},
               {"bendLimitX", bend.limitX ? std::optional<double>(*bend.limitX * len) : std::nullopt},
               {"kerfCount", static_cast<double>(bend.kerfs.size())},
               {"boardLength", board.length * len},
               {"boardWidth", board.width * len}};
    return in;
}

// n x s rho for every kerf, formatted as the panel table's cells.
std::string kerfTable(const Options& o, const PanelPlan& plan)
{
    static constexpr std::array<std::string_view, 4> kKerfColumns = {"n", "x", "s", "rho"};
    std::vector<std::array<std::string, 4>> cells;
    for (const PanelKerf& kerf : BendOfPanel(plan).kerfs) {
        auto row = FormatPanelRow(kerf.station, o.units, o.decimals);
        cells.push_back({std::to_string(kerf.n), std::move(row[0]), std::move(row[4]), std::move(row[8])});
    }
    return FormatTable(o.format.value_or(TableFormat::Tsv), kKerfColumns, cells.size(),
                       [&](std::size_t row, int column) -> std::string_view {
                           return cells[row][static_cast<std::size_t>(column)];
                       },
                       inputsOf(o, plan));
}

std::string panelTable(const Options& o, const PanelPlan& plan)
{
    std::vector<std::array<std::string, 9>> cells;
    for (const PanelStation& st : PanelStations(plan))
        cells.push_back(FormatPanelRow(st, o.units, o.decimals));
    return FormatTable(o.format.value_or(TableFormat::Tsv), kPanelColumns, cells.size(),
                       [&](std::size_t row, int column) -> std::string_view {
                           return cells[row][static_cast<std::size_t>(column)];
                       },
                       inputsOf(o, plan));
}

} // namespace

int RunPanelCommand(const Options& o, char* programPath)
{
    // Everything about the file is settled before anything is written.
    const TemplateModule* templates = nullptr;
    if (!o.templatePath.empty()) {
        std::string error;
        templates = LoadTemplateModule(error);
        if (!templates)
            return refuse(kWriteFailed, error);
        if (const std::string problem = templates->check(o); !problem.empty())
            return refuse(kBadInput, problem);
    }

    const auto planned = PlanPanel(PanelRequestOf(o));
    if (const auto* refusal = std::get_if<PanelRefusal>(&planned))
        return RefusePanelPlan(*refusal, o.units);
    const auto& plan = std::get<PanelPlan>(planned);

    std::optional<PlateShape> plate;
    if (o.part && templates) {
        const auto plated = PlanPlate(plan, *o.part, PlateMarginCm(o));
        if (const auto* refusal = std::get_if<PlateRefusal>(&plated))
            return refuse(kBadInput, refusal->message);
        plate = std::get<PlateShape>(plated);
    }

    // The table is made before the file is written and printed after it, so
    // that a failed write leaves standard output empty.
    const std::string table = o.panel ? panelTable(o, plan) : o.kerfs ? kerfTable(o, plan) : std::string();
    if (templates) {
        if (const std::string error = templates->write(o, plan, plate, programPath); !error.empty())
            return refuse(kWriteFailed, error);
    }
    NoteTakenValues(o);
    // A plate written whole that leaves a step in the horn: the builder is
    // told as the tool tells of other values it took.
    if (plate)
        if (const auto step = PlateStepText(*plate, o.units))
            std::fprintf(stderr, "flarenwood-cli: %s\n", step->c_str());
    return WriteTableOut(table);
}

} // namespace flarenwood::cli
