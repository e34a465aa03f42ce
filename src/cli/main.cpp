// SPDX-License-Identifier: GPL-3.0-or-later
// flarenwood-cli: the desktop program's table on standard output, for
// scripting and for checking the numbers; and the flat panel of the horn,
// as a table and as a template at real size.

#include "calculation/run_engine.h"
#include "calculation/run_plan.h"
#include "cli/design_command.h"
#include "cli/acoustics_command.h"
#include "cli/build_command.h"
#include "cli/help_text.h"
#include "cli/options.h"
#include "cli/panel_command.h"
#include "cli/panel_request.h"
#include "geometry/program_info.h"
#include "geometry/export_text.h"
#include "geometry/profile.h"
#include "geometry/table_format.h"
#include "geometry/units.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

using namespace flarenwood;

namespace {

// A progress line on standard error while a long run goes, only when a
// person is watching it.
class ProgressLine {
public:
    explicit ProgressLine(std::uint32_t lastRow)
        : m_lastRow(lastRow), m_enabled(isatty(STDERR_FILENO) == 1), m_start(Clock::now()), m_lastShown(m_start)
    {
    }
    ~ProgressLine()
    {
        if (m_shown)
            std::fputs("\r\033[K", stderr);
    }
    void row(std::uint32_t i)
    {
        if (!m_enabled)
            return;
        const auto now = Clock::now();
        if (now - m_start < std::chrono::milliseconds(500) || now - m_lastShown < std::chrono::milliseconds(200))
            return;
        m_lastShown = now;
        m_shown = true;
        std::fprintf(stderr, "\rflarenwood-cli: x : %u of %u", i, m_lastRow);
        std::fflush(stderr);
    }

private:
    using Clock = std::chrono::steady_clock;
    std::uint32_t m_lastRow;
    bool m_enabled;
    bool m_shown = false;
    Clock::time_point m_start;
    Clock::time_point m_lastShown;
};

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = cli::ParseOptions(args);
    if (std::holds_alternative<cli::ShowHelp>(parsed)) {
        std::fputs(cli::HelpText().c_str(), stdout);
        return 0;
    }
    if (std::holds_alternative<cli::ShowVersion>(parsed)) {
        std::printf("%s %s\n", kProgramName, kVersionText);
        return 0;
    }
    if (const auto* error = std::get_if<cli::UsageError>(&parsed)) {
        std::fprintf(stderr, "%s\n", error->message.c_str());
        return 2;
    }
    auto o = std::get<cli::Options>(parsed);
    if (const auto done = cli::UseDesignFiles(args, o))
        return *done;
    if (o.acoustics)
        return cli::RunAcousticsCommand(o);
    if (o.sawTable || !o.sheetLayoutDir.empty() || !o.buildBookPath.empty())
        return cli::RunBuildCommand(o, argv[0]);
    if (o.panel || o.kerfs || !o.templatePath.empty())
        return cli::RunPanelCommand(o, argv[0]);

    const RunPlan plan = PlanRun(o.frequencyHz, o.length, o.units, o.sides);
    if (!plan.lastRow) {
        std::fprintf(stderr, "flarenwood-cli: %s\n", RefusalReason(plan).c_str());
        return 3;
    }
    const RunRequest& request = plan.request;
    const std::uint32_t lastRow = *plan.lastRow;

    std::vector<std::array<std::string, 6>> cells;
    cells.reserve(lastRow + 1u);
    std::atomic<bool> stop{false};
    ProgressLine progress(lastRow);
    const auto outcome = RunCalculation(
        request, [&] { return o.zones; }, stop,
        [&](std::uint32_t i, const ResultRow& row) {
            cells.push_back(FormatRow(row, o.units, o.decimals));
            progress.row(i);
        },
        o.threads);
    if (outcome != RunOutcome::Completed) {
        std::fprintf(stderr, "flarenwood-cli: the run could not be completed\n");
        return 3;
    }

    const CellText cell = [&](std::size_t row, int column) -> std::string_view {
        return cells[row][static_cast<std::size_t>(column)];
    };
    std::string text;
    if (o.format) {
        TableInputs inputs;
        inputs.frequencyHz = UsedFrequency(o.frequencyHz);
        inputs.length = TypedLengthUsed(o.length, o.units);
        inputs.sides = o.sides;
        inputs.units = o.units;
        text = FormatTable(*o.format, kResultsColumns, cells.size(), cell, inputs);
    } else {
        // The clipboard text, byte for byte.
        text = BuildExportText(kMainTitleLine, o.units, cells.size(), cell);
    }
    cli::NoteTakenValues(o);
    return cli::WriteTableOut(text);
}
