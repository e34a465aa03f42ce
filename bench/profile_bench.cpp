// SPDX-License-Identifier: GPL-3.0-or-later
// The panel table and the PDF template of a 2 m horn on three profiles: the
// tractrix (closed forms), the exponential of the same cut-off and throat
// (closed forms and its own arc), and a profile of 10,000 points from a file
// (a spline and quadrature piece by piece). The two others should take no
// more than twice the tractrix's time.
//
//   build/bench/profile_bench [--benchmark_filter=file] [other google benchmark flags]

#include "geometry/panel.h"
#include "geometry/profile.h"
#include "template/panel_template.h"

#include "common/panel_plans.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cmath>
#include <string>
#include <variant>

using namespace flarenwood;
using namespace flarenwood::templ;

namespace {

constexpr double kCutoffHz = 70.0;
constexpr double kLengthCm = 200.0;
constexpr double kThroatCm = 2.5;

PanelRequest request(std::optional<ProfileInputs> profile)
{
    PanelRequest r;
    r.frequencyHz = kCutoffHz;
    r.lengthCm = kLengthCm;
    r.sides = 8;
    r.thicknessCm = 1.2;
    r.throatRadiusCm = kThroatCm;
    r.profile = std::move(profile);
    return r;
}

PanelPlan plan(int which)
{
    std::optional<ProfileInputs> profile;
    if (which > 0) {
        ProfileInputs in;
        in.kind = ProfileKind::Exponential;
        if (which == 2) {
            // The same exponential as 10,000 points from the mouth.
            in.kind = ProfileKind::File;
            const double x0 = kSpeedOfSoundCm / (2.0 * kPi * kCutoffHz);
            for (int i = 0; i < 10000; ++i) {
                const double x = kLengthCm * i / 9999.0;
                in.filePoints.push_back({x, kThroatCm * std::exp((kLengthCm - x) / x0)});
            }
        }
        profile = in;
    }
    return PlanOf(request(profile));
}

void panelTable(benchmark::State& state)
{
    const PanelPlan p = plan(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::string text = PanelTableTsv(p);
        benchmark::DoNotOptimize(text.data());
    }
}

// The same with the plan made each time: a file profile's spline and its
// arc tables are worked out once per plan.
void planAndTable(benchmark::State& state)
{
    for (auto _ : state) {
        const PanelPlan p = plan(static_cast<int>(state.range(0)));
        const std::vector<PanelStation> rows = PanelStations(p);
        benchmark::DoNotOptimize(rows.data());
    }
}

void pdfTemplate(benchmark::State& state)
{
    const PanelPlan p = plan(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("panel.pdf")).toStdString();
    for (auto _ : state) {
        const WriteResult r = WriteTemplate(path, TemplateFormat::Pdf, p, UnitSystem::Metric, Paper::A4);
        if (!r.ok) {
            state.SkipWithError(r.error.c_str());
            return;
        }
    }
}

} // namespace

// 0: tractrix, 1: exponential, 2: a file of 10,000 points.
BENCHMARK(panelTable)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(planAndTable)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(pdfTemplate)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The templates draw with Qt; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
