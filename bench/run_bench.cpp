// SPDX-License-Identifier: GPL-3.0-or-later
// Time per run and samples per second of the straightforward run and of the
// engine, for the default horn and a heavy one, and the engine's speed-up
// over the straightforward run measured in the same process.
//
//   build-speed/bench/run_bench [--benchmark_filter=default] [other google benchmark flags]
//
// Each case runs three times; the summary gives the best and the spread.

#include "calculation/reference_run.h"
#include "calculation/run_engine.h"
#include "geometry/profile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace flarenwood;

namespace {

struct Horn {
    const char* name;
    double frequencyHz;
    std::uint32_t sides;
    double lengthCm;
    AccuracyZones zones;
};

// The desktop program's defaults, and every centimetre of a metre-long horn
// at the finest step (about ten million samples).
const Horn kHorns[] = {
    {"default", 150.0, 12, 100.0, {0.1, 0.25}},
    {"heavy", 150.0, 12, 1000.0, {1.0, 1.0}},
};

struct Version {
    const char* name;
    bool reference;
    unsigned threads;
};

const Version kVersions[] = {
    {"straightforward", true, 1},
    {"engine, 1 thread", false, 1},
    {"engine, all cores", false, 0},
};

RunRequest requestOf(const Horn& h)
{
    return {MouthRadius(h.frequencyHz), h.lengthCm, h.sides};
}

// A fingerprint of every bit of every row, so the summary can say whether the
// timed runs agreed.
std::uint64_t fold(std::uint64_t hash, double v)
{
    return (hash ^ std::bit_cast<std::uint64_t>(v)) * 1099511628211ull;
}

std::uint64_t runOnce(const Horn& horn, const Version& version)
{
    std::uint64_t hash = 14695981039346656037ull;
    std::atomic<bool> stop{false};
    const ZonesSource zones = [&horn] { return horn.zones; };
    const RowSink sink = [&hash](std::uint32_t, const ResultRow& row) {
        for (double v : {row.x, row.r, row.A, row.xProj, row.h.value_or(-1.0), row.b.value_or(-1.0)})
            hash = fold(hash, v);
    };
    const RunOutcome outcome = version.reference
        ? reference::RunCalculation(requestOf(horn), zones, stop, sink)
        : RunCalculation(requestOf(horn), zones, stop, sink, version.threads);
    return outcome == RunOutcome::Completed ? hash : 0;
}

struct Measured {
    std::vector<double> seconds;   // per run, one entry per repetition
    std::uint64_t fingerprint = 0;
};
std::map<std::string, Measured> g_measured;
std::map<std::string, std::uint64_t> g_samples;

std::string keyOf(const Horn& h, const Version& v)
{
    return std::string(h.name) + "/" + v.name;
}

void benchRun(benchmark::State& state, const Horn* horn, const Version* version)
{
    std::uint64_t fingerprint = 0;
    for (auto _ : state)
        fingerprint = runOnce(*horn, *version);
    if (fingerprint == 0)
        state.SkipWithError("the run did not complete");
    g_measured[keyOf(*horn, *version)].fingerprint = fingerprint;
    state.counters["samples/s"] = benchmark::Counter(static_cast<double>(g_samples[horn->name]),
                                                     benchmark::Counter::kIsIterationInvariantRate);
}

// The console table as usual, then the summary from the same runs.
class SpeedUpReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                g_measured[run.run_name.function_name].seconds.push_back(run.real_accumulated_time
                                                                         / static_cast<double>(run.iterations));
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-8s %-18s %12s %8s %14s %9s  %s\n", "horn", "version", "best ms", "spread", "samples/s",
                    "speed-up", "rows");
        for (const Horn& h : kHorns) {
            const auto base = g_measured.find(keyOf(h, kVersions[0]));
            for (const Version& v : kVersions) {
                const auto it = g_measured.find(keyOf(h, v));
                if (it == g_measured.end() || it->second.seconds.empty())
                    continue;
                const auto& s = it->second.seconds;
                const double best = *std::min_element(s.begin(), s.end());
                const double worst = *std::max_element(s.begin(), s.end());
                char speedUp[32] = "-";
                const char* rows = "";
                if (base != g_measured.end() && !base->second.seconds.empty() && !v.reference) {
                    const auto& b = base->second.seconds;
                    std::snprintf(speedUp, sizeof speedUp, "%.2fx", *std::min_element(b.begin(), b.end()) / best);
                    rows = it->second.fingerprint == base->second.fingerprint ? "same bits as straightforward"
                                                                : "DIFFERENT from straightforward";
                }
                std::printf("%-8s %-18s %12.3f %7.1f%% %14.0f %9s  %s\n", h.name, v.name, best * 1e3,
                            100.0 * (worst - best) / best, static_cast<double>(g_samples[h.name]) / best, speedUp,
                            rows);
            }
        }
        std::printf("(best of the repetitions; spread = slowest over best - 1; speed-up = best against best)\n");
    }
};

} // namespace

int main(int argc, char** argv)
{
    for (const Horn& h : kHorns)
        g_samples[h.name] = reference::CountSamples(requestOf(h), h.zones);
    for (const Horn& h : kHorns)
        for (const Version& v : kVersions)
            benchmark::RegisterBenchmark(keyOf(h, v).c_str(), benchRun, &h, &v)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Repetitions(3);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SpeedUpReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
