// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary horn, board, throat, units and paper through the panel plan, the
// drawing data, the page tiling and the DXF writer: everything drawn is
// finite, the outline is closed and as long as the panel, every kept page
// shows a piece of the panel, and every call returns (run with -timeout).
//
// Input layout (missing bytes are zero): doubles frequency, length,
// thickness, throat radius; uint32 sides; uint8 flags (bit 0 inches, bit 1 a
// throat radius is given, bit 2 write the DXF); uint8 paper (modulo 6).

#include "fuzz_support.h"

#include "geometry/panel.h"
#include "template/panel_template.h"
#include "template/template_detail.h"

#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <variant>

using namespace flarenwood;
using namespace flarenwood::templ;
using flarenwood::fuzz::ByteReader;

namespace {

bool finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

bool finite(const QRectF& r) { return finite(r.topLeft()) && finite(r.bottomRight()); }

void checkDrawing(const PanelPlan& plan, const PanelDrawing& d)
{
    FUZZ_CHECK(d.outline.closed);
    FUZZ_CHECK(d.outline.points.size() >= 4 && d.outline.points.size() % 2 == 0);
    for (const QPointF& p : d.outline.points)
        FUZZ_CHECK(finite(p));
    const auto end = PanelStationAtX(plan.shape, plan.endX, plan.thicknessCm);
    FUZZ_CHECK(end.has_value());
    const double lengthMm = d.panelBounds.width();
    FUZZ_CHECK(std::fabs(lengthMm - 10.0 * end->s) <= 1e-9 * (1.0 + lengthMm));
    FUZZ_CHECK(d.outline.points.front().x() == 0.0);
    for (const Polyline& t : d.ticks) {
        FUZZ_CHECK(t.points.size() == 2);
        FUZZ_CHECK(finite(t.points[0]) && finite(t.points[1]));
        FUZZ_CHECK(t.points[0].x() > 0.0 && t.points[0].x() <= lengthMm);
    }
    FUZZ_CHECK(d.majorTicks.size() == d.ticks.size());
    for (const Label& l : d.labels) {
        FUZZ_CHECK(finite(l.anchor));
        FUZZ_CHECK(!l.text.isEmpty());
    }
    FUZZ_CHECK(!d.titleBlock.isEmpty());
    FUZZ_CHECK(finite(d.bounds) && finite(d.titleBounds));
    // QRectF keeps a width, not a right edge: allow its rounding.
    const double slack = 1e-9 * (1.0 + d.bounds.width() + d.bounds.height());
    FUZZ_CHECK(d.bounds.adjusted(-slack, -slack, slack, slack).contains(d.panelBounds));
    FUZZ_CHECK(!d.tableRows.empty() && d.tableRows.back().x == plan.endX);
}

void checkTiles(const PanelDrawing& d, const TilePlan& t)
{
    FUZZ_CHECK(t.rows >= 1 && t.columns >= 1);
    if (PageCountProblem(t))
        return;
    for (const TilePage& p : t.pages) {
        FUZZ_CHECK(p.row >= 0 && p.row < t.rows && p.column >= 0 && p.column < t.columns);
        FUZZ_CHECK(p.window.intersects(d.bounds));
    }
}

// One directory for the whole run, removed at exit.
QString scratchDir()
{
    static const QTemporaryDir dir;
    return dir.path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ByteReader in(data, size);
    PanelRequest request;
    request.frequencyHz = in.take<double>();
    request.lengthCm = in.take<double>();
    request.thicknessCm = in.take<double>();
    const double throat = in.take<double>();
    request.sides = in.take<std::uint32_t>();
    const auto flags = in.take<std::uint8_t>();
    const auto paper = static_cast<Paper>(in.take<std::uint8_t>() % 6);
    const UnitSystem units = (flags & 1) ? UnitSystem::Inches : UnitSystem::Metric;
    if (flags & 2)
        request.throatRadiusCm = throat;

    const auto planned = PlanPanel(request);
    if (const auto* refusal = std::get_if<PanelRefusal>(&planned)) {
        const std::string text = PanelRefusalText(*refusal, units);
        FUZZ_CHECK(!text.empty() && text.find('\n') == std::string::npos);
        return 0;
    }
    const PanelPlan& plan = std::get<PanelPlan>(planned);
    if (const auto problem = TemplateSizeProblem(plan, units)) {
        FUZZ_CHECK(!problem->empty() && problem->find('\n') == std::string::npos);
        return 0;
    }
    const PanelDrawing drawing = MakePanelDrawing(plan, units);
    checkDrawing(plan, drawing);
    checkTiles(drawing, PlanTiles(drawing, paper));

    if (flags & 4) {
        std::string error;
        const QByteArray dxf = DxfBytes(drawing, error);
        FUZZ_CHECK(error.empty());
        FUZZ_CHECK(dxf.contains("AC1009") && dxf.contains("$INSUNITS") && dxf.endsWith("EOF\n"));
        const std::string path = QDir(scratchDir()).filePath(QStringLiteral("panel.dxf")).toStdString();
        FUZZ_CHECK(WriteFileAtomically(path, dxf).ok);
    }
    return 0;
}
