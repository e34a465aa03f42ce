// SPDX-License-Identifier: GPL-3.0-or-later
// Time and size of what a builder asks for about one panel: the panel table
// and the three templates, for a 40 Hz, 8-sided horn of 230 cm on a 1.2 cm
// board, and the drawing data alone that all templates start from.
//
//   build/bench/template_bench [--benchmark_filter=pdf] [other google benchmark flags]
//
// The file size is the "bytes" counter; the PDF's page count is "pages".

#include "geometry/panel.h"
#include "template/panel_template.h"
#include "template/template_detail.h"

#include "common/panel_plans.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <string>
#include <variant>

using namespace flarenwood;
using namespace flarenwood::templ;

namespace {

PanelPlan benchPlan() { return PlanOf(40.0, 8, 230.0, 1.2); }

void panelTable(benchmark::State& state)
{
    const PanelPlan plan = benchPlan();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = PanelTableTsv(plan);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void drawingData(benchmark::State& state)
{
    const PanelPlan plan = benchPlan();
    std::size_t points = 0;
    for (auto _ : state) {
        const PanelDrawing d = MakePanelDrawing(plan, UnitSystem::Metric);
        points = d.outline.points.size();
        benchmark::DoNotOptimize(d.outline.points.data());
    }
    state.counters["outline_points"] = static_cast<double>(points);
}

void templateFile(benchmark::State& state, TemplateFormat format, const char* name)
{
    const PanelPlan plan = benchPlan();
    QTemporaryDir dir;
    const std::string path = dir.filePath(QString::fromLatin1(name)).toStdString();
    for (auto _ : state) {
        const WriteResult r = WriteTemplate(path, format, plan, UnitSystem::Metric, Paper::A4);
        if (!r.ok) {
            state.SkipWithError(r.error.c_str());
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(QString::fromStdString(path)).size());
    if (format == TemplateFormat::Pdf) {
        const PanelDrawing d = MakePanelDrawing(plan, UnitSystem::Metric);
        const TilePlan tiles = PlanTiles(d, Paper::A4);
        state.counters["pages"] = static_cast<double>(OverviewPageCount(d, tiles) + tiles.pages.size());
    }
}

} // namespace

BENCHMARK(panelTable)->Unit(benchmark::kMillisecond);
BENCHMARK(drawingData)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(templateFile, pdf, TemplateFormat::Pdf, "panel.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(templateFile, svg, TemplateFormat::Svg, "panel.svg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(templateFile, dxf, TemplateFormat::Dxf, "panel.dxf")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // PDF and SVG paint text, which needs a GUI application; no display is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
