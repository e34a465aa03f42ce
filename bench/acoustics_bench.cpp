// SPDX-License-Identifier: GPL-3.0-or-later
// Time of one whole acoustic curve, as the tool prints it and the window
// redraws it on every keystroke: the 40 Hz, 230 cm, 8-sided bass horn with
// a driver on it, 527 frequencies from 10 Hz to 20 kHz, on one core. The
// whole curve includes laying out the chain of cones; "curve only" reuses it.
//
//   build/bench/acoustics_bench [--benchmark_filter=whole] [other google benchmark flags]

#include "acoustics/horn_output.h"
#include "acoustics/horn_response.h"
#include "common/example_driver.h"
#include "common/panel_plans.h"

#include <benchmark/benchmark.h>

#include <variant>

using namespace flarenwood;
using namespace flarenwood::acoustics;

namespace {

CutHorn benchHorn() { return CutHornOf(PlanOf(40.0, 8, 230.0)); }

void wholeCurve(benchmark::State& state)
{
    const CutHorn horn = benchHorn();
    const DriverInputs driver = ExampleDriverInputs();
    const std::vector<double> grid = DefaultFrequencyGrid(horn.cutoffHz);
    std::size_t segments = 0;
    for (auto _ : state) {
        const HornAcoustics acoustics(horn);
        auto curve = acoustics.curve(grid, MouthModel::Baffle, driver);
        benchmark::DoNotOptimize(curve.data());
        segments = acoustics.segmentCount();
    }
    state.counters["frequencies"] = static_cast<double>(grid.size());
    state.counters["segments"] = static_cast<double>(segments);
}
BENCHMARK(wholeCurve)->Unit(benchmark::kMillisecond);

void curveOnly(benchmark::State& state)
{
    const HornAcoustics acoustics(benchHorn());
    const DriverInputs driver = ExampleDriverInputs();
    const std::vector<double> grid = DefaultFrequencyGrid(40.0);
    for (auto _ : state) {
        auto curve = acoustics.curve(grid, MouthModel::Baffle, driver);
        benchmark::DoNotOptimize(curve.data());
    }
}
BENCHMARK(curveOnly)->Unit(benchmark::kMillisecond);

// The whole curve with every column a listener's table has: the on-axis
// response and its group delay, the beam, the maximum output, a ported
// rear chamber.
void listenerCurve(benchmark::State& state)
{
    const CutHorn horn = benchHorn();
    DriverInputs driver = ExampleDriverInputs();
    driver[DriverField::RearChamber] = 2.0;
    OutputOptions options;
    options.xmaxMm = 0.5;
    options.peW = 20.0;
    options.port = RearPort{10.0, 10.0};
    const std::vector<double> grid = DefaultFrequencyGrid(horn.cutoffHz);
    for (auto _ : state) {
        const HornAcoustics acoustics(horn);
        auto points = HornOutput(acoustics, grid, MouthModel::Baffle, driver, options);
        benchmark::DoNotOptimize(points.data());
    }
}
BENCHMARK(listenerCurve)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
