// SPDX-License-Identifier: GPL-3.0-or-later
// Time of laying out the 45 Hz bass horn (7 sides, 190 cm, 18 mm board,
// 8 cm throat, from 60 degrees) on 2440 x 1220 sheets: its 7 panels, the
// throat plate, the mouth flange and 3 formers, split where they exceed a
// sheet, then nested. The counters give the sheets used and the fewest the
// parts' area alone would need.
//
//   build/bench/sheet_bench [google benchmark flags]

#include "build/build_parts.h"
#include "build/sheets.h"
#include "common/panel_plans.h"

#include <benchmark/benchmark.h>

#include <variant>

using namespace flarenwood;

namespace {

PanelPlan bassHorn()
{
    return PlanOf(BassHornRequest(60.0));
}

void bassHornOnSheets(benchmark::State& state)
{
    const PanelPlan plan = bassHorn();
    const auto parts = std::get<build::HornParts>(build::MakeHornParts(plan, build::BuildOptions{}));
    std::size_t sheets = 0;
    double bound = 0.0;
    for (auto _ : state) {
        const auto laid = build::LayOutSheets(plan, parts.parts, build::SheetOptions{});
        const auto& layout = std::get<build::SheetLayout>(laid);
        sheets = layout.sheets.size();
        bound = layout.areaLowerBound();
        benchmark::DoNotOptimize(sheets);
    }
    state.counters["sheets"] = static_cast<double>(sheets);
    state.counters["areaBound"] = bound;
}
BENCHMARK(bassHornOnSheets)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
