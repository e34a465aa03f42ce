// SPDX-License-Identifier: GPL-3.0-or-later
// The panel as plain data in millimetres: no font, no paint device, so the
// command-line tool, the DXF writer and the tests use it without a display.

#include "template/panel_template.h"
#include "template/template_detail.h"

#include "geometry/number_text.h"
#include "geometry/panel_board.h"
#include "geometry/profile.h"
#include "geometry/program_info.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace flarenwood::templ {

namespace {

constexpr double kTitleHeightMm = 4.0;
constexpr double kTitleLineMm = 6.5;
constexpr double kTitleGapMm = 12.0;
// Labels whose extents lie further apart than this cannot meet.
constexpr double kNearMm = 1.0;
// The subdivision aims below the promised tolerance: it samples three points
// of each chord, and the true curve between them may bulge a little further.
constexpr double kSubdivisionTargetMm = 0.4 * kChordToleranceMm;

// The panel is drawn from its start: s counts from there.
QPointF edgePoint(const PanelPlan& plan, double x)
{
    const auto st = PanelStationAtX(plan.shape, x, 0.0);
    if (!st)
        return {};
    return {kMmPerCm * (st->s - plan.startS), -0.5 * kMmPerCm * st->b};
}

double distanceToChord(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double len2 = QPointF::dotProduct(d, d);
    double t = len2 > 0.0 ? QPointF::dotProduct(p - a, d) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = a + t * d - p;
    return std::hypot(q.x(), q.y());
}

// Appends the points after p0 up to p1 so that every chord stays within the
// target of the edge between x0 and x1.
void refineEdge(const PanelPlan& shape, double x0, QPointF p0, double x1, QPointF p1, int depth,
                std::vector<QPointF>& out)
{
    const double xm = 0.5 * (x0 + x1);
    const QPointF pm = edgePoint(shape, xm);
    double worst = distanceToChord(pm, p0, p1);
    if (worst <= kSubdivisionTargetMm) {
        worst = std::max(distanceToChord(edgePoint(shape, x0 + 0.25 * (x1 - x0)), p0, p1),
                         distanceToChord(edgePoint(shape, x0 + 0.75 * (x1 - x0)), p0, p1));
    }
    if (worst <= kSubdivisionTargetMm || depth >= 60 || !(xm > x0 && xm < x1)) {
        out.push_back(p1);
        return;
    }
    refineEdge(shape, x0, p0, xm, pm, depth + 1, out);
    refineEdge(shape, xm, pm, x1, p1, depth + 1, out);
}

// The upper edge from the mouth to the panel's end, y = −b/2.
std::vector<QPointF> upperEdge(const PanelPlan& plan, const std::vector<double>& stationXs)
{
    std::vector<QPointF> pts;
    double x0 = plan.startX;
    QPointF p0 = edgePoint(plan, x0);
    pts.push_back(p0);
    auto advance = [&](double x1) {
        if (!(x1 > x0))
            return;
        const QPointF p1 = edgePoint(plan, x1);
        refineEdge(plan, x0, p0, x1, p1, 0, pts);
        x0 = x1;
        p0 = p1;
    };
    // Vertices at the stations: the ticks then end exactly on the outline.
    for (double x : stationXs)
        advance(x);
    advance(plan.endX);
    return pts;
}

} // namespace

QString UnitName(UnitSystem units)
{
    return QLatin1String(UnitAbbreviation(units));
}

std::vector<QPointF> CirclePoints(const Circle& circle, int segments)
{
    std::vector<QPointF> pts;
    pts.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const double a = 2.0 * std::numbers::pi * i / segments;
        pts.emplace_back(circle.centre.x() + circle.radius * std::cos(a), circle.centre.y() + circle.radius * std::sin(a));
    }
    return pts;
}

namespace {

QRectF pointsExtent(const std::vector<QPointF>& pts)
{
    if (pts.empty())
        return {};
    double minX = pts[0].x(), maxX = minX, minY = pts[0].y(), maxY = minY;
    for (const QPointF& p : pts) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

// Bevel labels sit just outside both edges, following them, so they stay
// readable however narrow the panel gets and are in view while sawing.
void addBevelLabels(const PanelPlan& plan, double x, const QString& text, std::vector<Label>& labels)
{
    const double dx = std::max(1e-3, 1e-4 * plan.endX);
    const double xa = std::max(plan.startX, x - dx);
    const double xb = std::min(plan.endX, x + dx);
    const QPointF pa = edgePoint(plan, xa);
    const QPointF pb = edgePoint(plan, xb);
    const QPointF p = edgePoint(plan, x);
    QPointF t = pb - pa;
    const double len = std::hypot(t.x(), t.y());
    if (!(len > 0.0))
        return;
    t /= len;
    const QPointF outUp(t.y(), -t.x()); // left of the direction of travel: away from the middle line
    const double angle = DegreesFullPi(std::atan2(-t.y(), t.x()));

    Label upper;
    upper.anchor = p + kLabelGapMm * outUp;
    upper.angleDeg = angle;
    upper.heightMm = kLabelHeightMm;
    upper.align = Label::Align::Centre;
    upper.text = text;
    labels.push_back(upper);

    // The mirror image below, with the text's foot away from the edge.
    Label lower = upper;
    const QPointF outDown(outUp.x(), -outUp.y());
    lower.anchor = QPointF(p.x(), -p.y()) + (kLabelGapMm + kLabelHeightMm) * outDown;
    lower.angleDeg = -angle;
    labels.push_back(lower);
}

// Corners of a convex quadrilateral, in order.
using Quad = std::array<QPointF, 4>;

// Whether some axis of either quadrilateral separates them (touching counts
// as apart).
bool quadsMeet(const Quad& a, const Quad& b)
{
    for (const Quad* q : {&a, &b}) {
        for (int i = 0; i < 4; ++i) {
            const QPointF e = (*q)[(i + 1) % 4] - (*q)[i];
            const QPointF n(-e.y(), e.x());
            double aMin = 1e300, aMax = -1e300, bMin = 1e300, bMax = -1e300;
            for (const QPointF& p : a) {
                const double v = QPointF::dotProduct(p, n);
                aMin = std::min(aMin, v);
                aMax = std::max(aMax, v);
            }
            for (const QPointF& p : b) {
                const double v = QPointF::dotProduct(p, n);
                bMin = std::min(bMin, v);
                bMax = std::max(bMax, v);
            }
            if (aMax <= bMin || bMax <= aMin)
                return false;
        }
    }
    return true;
}

} // namespace

std::array<QPointF, 4> LabelCorners(const Label& l, double w)
{
    double x0 = 0.0;
    if (l.align == Label::Align::Centre)
        x0 = -0.5 * w;
    else if (l.align == Label::Align::Right)
        x0 = -w;
    // Text frame: along the baseline, up is −y; DejaVu Sans rises to 1.27 cap
    // heights with its accents and descends 0.32 below the baseline.
    const double top = -1.3 * l.heightMm;
    const double bottom = 0.35 * l.heightMm;
    const QPointF frame[4] = {{x0, top}, {x0 + w, top}, {x0 + w, bottom}, {x0, bottom}};
    const double a = RadiansFullPi(l.angleDeg);
    const double c = std::cos(a);
    const double s = std::sin(a);
    std::array<QPointF, 4> corners;
    for (int i = 0; i < 4; ++i) {
        // Counter-clockwise on a page whose y points down.
        const QPointF p = frame[i];
        corners[i] = QPointF(l.anchor.x() + c * p.x() + s * p.y(), l.anchor.y() - s * p.x() + c * p.y());
    }
    return corners;
}

QRectF LabelExtent(const Label& l)
{
    const auto corners = LabelCorners(l, EstimatedTextWidth(l.text, l.heightMm));
    return pointsExtent(std::vector<QPointF>(corners.begin(), corners.end()));
}

bool LabelsMeet(const Label& a, const Label& b)
{
    return quadsMeet(LabelCorners(a, EstimatedTextWidth(a.text, a.heightMm)),
                     LabelCorners(b, EstimatedTextWidth(b.text, b.heightMm)));
}

double EstimatedTextWidth(const QString& text, double capHeightMm)
{
    // DejaVu Sans has its capitals at 0.73 em. Its widest letters (m, w, M,
    // W, %) take up to 1 em, digits, capitals and most small letters up to
    // 0.7 em, the narrow ones (i, l, t, r, punctuation, space) up to 0.45 em:
    // the sum errs on the wide side for every text a template carries.
    constexpr double emPerCap = 1.0 / 0.729;
    double ems = 0.0;
    for (const QChar c : text) {
        if (QStringLiteral("mwMW%@").contains(c))
            ems += 1.0;
        else if (QStringLiteral("iljtfr .,:;'|!()[]").contains(c))
            ems += 0.45;
        else
            ems += 0.7;
    }
    return ems * emPerCap * capHeightMm;
}

QString FormatNumber(double value, int decimals)
{
    if (!std::isfinite(value))
        return QStringLiteral("-");
    if (std::fabs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0.0; // no "-0.0"
    return QString::number(value, 'f', decimals);
}

QString DegreeText(double degrees)
{
    // As the panel window shows them: one figure, one rounding.
    return QString::fromStdString(SawDegreesText(degrees));
}

QString ProgramNameAndVersion()
{
    return QStringLiteral("%1 %2").arg(QLatin1String(kProgramName), QLatin1String(kVersionText));
}

QString ProfileTitleLine(const PanelPlan& plan, UnitSystem units)
{
    if (!plan.shape.profile)
        return {};
    const HornProfile& profile = *plan.shape.profile;
    const auto len = [&](double cm) { return QString::fromStdString(FormatLength(cm, units)); };
    return QStringLiteral("Profile %1, throat radius %2, mouth radius %3")
        .arg(QLatin1String(ProfileKindName(profile.kind())), len(profile.throatRadius()), len(profile.mouthRadius()));
}

std::optional<TemplateFormat> TemplateFormatFromPath(std::string_view path)
{
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::nullopt;
    const std::string ext = LowerCase(path.substr(dot + 1));
    if (ext == "pdf")
        return TemplateFormat::Pdf;
    if (ext == "svg")
        return TemplateFormat::Svg;
    if (ext == "dxf")
        return TemplateFormat::Dxf;
    return std::nullopt;
}

std::optional<std::string> TemplateSizeProblem(const PanelPlan& plan, UnitSystem units)
{
    // The panel as cut: from its start, which a mouth angle moves in from
    // the mouth, and as wide as its stock.
    const auto start = PanelStationAtX(plan.shape, plan.startX, plan.thicknessCm);
    const auto end = PanelStationAtX(plan.shape, plan.endX, plan.thicknessCm);
    if (!start || !end)
        return std::string("this panel cannot be drawn");
    const double lengthCm = end->s - plan.startS;
    const double widthCm = std::max(start->b, WidestOuterFace(plan).bOut);
    const double lengthMm = kMmPerCm * lengthCm;
    const double widthMm = kMmPerCm * widthCm;
    if (lengthMm <= kMaxTemplateMm && widthMm <= kMaxTemplateMm && std::isfinite(lengthMm) && std::isfinite(widthMm))
        return std::nullopt;
    const double f = LengthFactor(units);
    const QString u = UnitName(units);
    const double limit = kMaxTemplateMm / kMmPerCm * f;
    return QStringLiteral("the panel is %1 %3 long and %2 %3 wide; templates are made up to %4 %3")
        .arg(FormatNumber(lengthCm * f, 0), FormatNumber(widthCm * f, 0), u, FormatNumber(limit, 0))
        .toStdString();
}

void LayOutTitleBlock(PanelDrawing& d)
{
    const QStringList& t = d.titleBlock;
    const double titleTop = d.bounds.bottom() + kTitleGapMm;
    double titleWidth = 0.0;
    for (int i = 0; i < t.size(); ++i) {
        Label l;
        l.anchor = QPointF(d.panelBounds.left(), titleTop + kTitleHeightMm + i * kTitleLineMm);
        l.heightMm = kTitleHeightMm;
        l.text = t[i];
        d.titleLabels.push_back(l);
        d.titleBounds = i == 0 ? LabelExtent(l) : d.titleBounds.united(LabelExtent(l));
        titleWidth = std::max(titleWidth, EstimatedTextWidth(l.text, l.heightMm));
    }
    const double left = d.panelBounds.left();
    const double barsTop = d.titleBounds.bottom() + kTitleLineMm;
    d.scaleBarAcross = QLineF(left, barsTop, left + kScaleBarMm, barsTop);
    const double downX = left + std::max(titleWidth, kScaleBarMm) + kTitleGapMm;
    d.scaleBarDown = QLineF(downX, titleTop, downX, titleTop + kScaleBarMm);
    Label across{QPointF(left + kScaleBarMm + 3.0, barsTop + 0.5 * kTitleHeightMm), 0.0, kTitleHeightMm,
                 Label::Align::Left, QStringLiteral("100 mm")};
    // Reading downwards, its letters to the right of the bar.
    Label down{QPointF(downX + 2.0, titleTop + 3.0), -90.0, kTitleHeightMm, Label::Align::Left,
               QStringLiteral("100 mm")};
    d.titleLabels.push_back(across);
    d.titleLabels.push_back(down);
    for (const Label& l : {across, down})
        d.titleBounds = d.titleBounds.united(LabelExtent(l));
    d.titleBounds = d.titleBounds.united(QRectF(d.scaleBarAcross.p1(), d.scaleBarDown.p2()).normalized());
}

PanelDrawing MakePanelDrawing(const PanelPlan& plan, UnitSystem units)
{
    PanelDrawing d;
    d.units = units;
    const bool inches = units == UnitSystem::Inches;
    const double stepCm = inches ? kCmPerInch : 1.0; // a tick every cm or inch
    const int labelEvery = inches ? 5 : 10;          // stations between labels
    const QString u = UnitName(units);

    // Stations strictly inside the panel: the mouth and the end are the outline.
    std::vector<double> stationXs;
    std::vector<int> stationNumbers;
    for (int n = static_cast<int>(std::floor(plan.startX / stepCm)) + 1;; ++n) {
        const double x = n * stepCm;
        if (!(x < plan.endX - 1e-9))
            break;
        stationXs.push_back(x);
        stationNumbers.push_back(n);
    }

    const std::vector<QPointF> upper = upperEdge(plan, stationXs);
    d.outline.closed = true;
    d.outline.points = upper;
    for (auto it = upper.rbegin(); it != upper.rend(); ++it)
        d.outline.points.emplace_back(it->x(), -it->y());
    const double lengthMm = upper.back().x();
    d.middle.points = {QPointF(0.0, 0.0), QPointF(lengthMm, 0.0)};

    d.ticks.reserve(stationXs.size());
    d.majorTicks.reserve(stationXs.size());
    for (std::size_t i = 0; i < stationXs.size(); ++i) {
        const QPointF p = edgePoint(plan, stationXs[i]);
        d.ticks.push_back(Polyline{{p, QPointF(p.x(), -p.y())}, false});
        d.majorTicks.push_back(stationNumbers[i] % labelEvery == 0);
    }

    // x along the tick, reading upwards from just above the middle line.
    auto addXLabel = [&](double baselineX, const QString& text) {
        Label l;
        l.anchor = QPointF(baselineX, -kLabelGapMm);
        l.angleDeg = 90.0;
        l.heightMm = kLabelHeightMm;
        l.text = text;
        d.labels.push_back(l);
    };
    // Beside the tick on the throat side.
    const double besideTick = 0.8 + kLabelHeightMm;
    // The labels say they are x, along the axis: not lengths on the board.
    addXLabel(besideTick, plan.startX > 0.0 ? QStringLiteral("x = %1").arg(QString::fromStdString(FormatLength(plan.startX, units)))
                                            : QStringLiteral("x = 0 %1").arg(u));
    std::vector<double> tableXs{plan.startX};
    for (std::size_t i = 0; i < stationXs.size(); ++i) {
        if (stationNumbers[i] % labelEvery != 0)
            continue;
        const double x = stationXs[i];
        addXLabel(d.ticks[i].points[0].x() + besideTick, QStringLiteral("x = %1 %2").arg(stationNumbers[i]).arg(u));
        tableXs.push_back(x);
        if (const auto st = PanelStationAtX(plan.shape, x, plan.thicknessCm))
            addBevelLabels(plan, x, QStringLiteral("bevel %1").arg(DegreeText(Degrees(st->bevel))),
                           d.labels);
    }
    tableXs.push_back(plan.endX);
    d.tableRows = PanelStationsAt(plan, tableXs);
    d.panelBounds = pointsExtent(d.outline.points);
    AddBoardMarks(plan, units, d);

    // Where the panel is too narrow for a station's label above the middle
    // line, it would reach the edge and the bevel label there: it is
    // centred on the middle line instead, and where even that is too wide,
    // it stands beyond the upper bevel label.
    //
    // The full test of two labels is dear and a long panel carries
    // thousands: only labels whose extents come within a millimetre of each
    // other are tested, which gives the same answer (labels that far apart
    // cannot meet). Labels are found by their extents' left edges, sorted;
    // a station's label moves along its own text only, up and down the
    // page, so its left and right edges stay where they are.
    std::vector<QRectF> extents;
    extents.reserve(d.labels.size());
    double widest = 0.0;
    for (const Label& l : d.labels) {
        extents.push_back(LabelExtent(l).adjusted(-kNearMm, -kNearMm, kNearMm, kNearMm));
        widest = std::max(widest, extents.back().width());
    }
    std::vector<std::size_t> byLeft(d.labels.size());
    for (std::size_t j = 0; j < byLeft.size(); ++j)
        byLeft[j] = j;
    std::sort(byLeft.begin(), byLeft.end(),
              [&](std::size_t a, std::size_t b) { return extents[a].left() < extents[b].left(); });
    std::vector<double> lefts;
    lefts.reserve(byLeft.size());
    for (const std::size_t j : byLeft)
        lefts.push_back(extents[j].left());
    for (std::size_t i = 0; i < d.labels.size(); ++i) {
        Label& l = d.labels[i];
        if (l.angleDeg != 90.0)
            continue;
        auto crowded = [&] {
            const QRectF mine = LabelExtent(l).adjusted(-kNearMm, -kNearMm, kNearMm, kNearMm);
            auto k = static_cast<std::size_t>(
                std::lower_bound(lefts.begin(), lefts.end(), mine.left() - widest) - lefts.begin());
            for (; k < lefts.size() && lefts[k] <= mine.right(); ++k) {
                const std::size_t j = byLeft[k];
                if (j != i && mine.intersects(extents[j]) && LabelsMeet(l, d.labels[j]))
                    return true;
            }
            return false;
        };
        if (!crowded())
            continue;
        const Label above = l;
        l.anchor.setY(0.0);
        l.align = Label::Align::Centre;
        if (crowded()) {
            l = above;
            for (int step = 0; step < 1000 && crowded(); ++step)
                l.anchor.ry() -= 0.5;
        }
        // Where it came to rest, for the labels after it.
        extents[i] = LabelExtent(l).adjusted(-kNearMm, -kNearMm, kNearMm, kNearMm);
    }

    // The end's label stands beyond the end line, across the middle line:
    // inside, it would run into the last station's label and, where the
    // panel ends narrow, over the edge into the bevel labels. It moves on
    // past any bevel label that reaches beyond the end.
    Label endLabel;
    endLabel.anchor = QPointF(lengthMm + kLabelGapMm + kLabelHeightMm, 0.0);
    endLabel.angleDeg = 90.0;
    endLabel.heightMm = kLabelHeightMm;
    endLabel.align = Label::Align::Centre;
    endLabel.text = QStringLiteral("end x = %1").arg(QString::fromStdString(FormatLength(plan.endX, units)));
    for (int step = 0; step < 1000; ++step) {
        const QRectF mine = LabelExtent(endLabel).adjusted(-kNearMm, -kNearMm, kNearMm, kNearMm);
        bool clear = true;
        for (std::size_t j = 0; j < d.labels.size() && clear; ++j)
            clear = !(mine.intersects(extents[j]) && LabelsMeet(endLabel, d.labels[j]));
        if (clear)
            break;
        endLabel.anchor.rx() += 0.5;
    }
    d.labels.push_back(endLabel);

    d.bounds = d.panelBounds;
    for (const Label& l : d.labels)
        d.bounds = d.bounds.united(LabelExtent(l));

    // The title block.
    const auto mouth = PanelStationAtX(plan.shape, plan.startX, plan.thicknessCm);
    const auto middle = PanelStationAtX(plan.shape, PanelMiddleX(plan), plan.thicknessCm);
    const auto end = PanelStationAtX(plan.shape, plan.endX, plan.thicknessCm);
    auto len = [&](double cm) { return QString::fromStdString(FormatLength(cm, units)); };
    // A bevel comes from the program's pi, as the table's does.
    auto deg = [](double rad) { return DegreeText(Degrees(rad)); };
    QStringList& t = d.titleBlock;
    t << ProgramNameAndVersion();
    t << QStringLiteral("Horn panel at real size (1:1)");
    t << QStringLiteral("Frequency %1 Hz, %2 sides").arg(FormatNumber(plan.frequencyHz, 2)).arg(plan.shape.sides);
    if (const QString profile = ProfileTitleLine(plan, units); !profile.isEmpty())
        t << profile;
    if (plan.endsAtThroat) {
        t << QStringLiteral("Throat radius %1").arg(len(*plan.throatRadiusCm));
        t << QStringLiteral("The panel ends there, at x = %1").arg(len(plan.endX));
    } else if (plan.throatRadiusCm) {
        t << QStringLiteral("Length %1").arg(len(plan.lengthCm));
        t << QStringLiteral("(throat radius %1 lies further in)").arg(len(*plan.throatRadiusCm));
    } else {
        t << QStringLiteral("Length %1").arg(len(plan.lengthCm));
    }
    t << QStringLiteral("Board thickness %1").arg(len(plan.thicknessCm));
    if (mouth && end) {
        t << QStringLiteral("Panel length %1 (middle line)").arg(len(end->s - plan.startS));
        t << QStringLiteral("Widest width %1").arg(len(mouth->b));
        // The stock: beyond the outline the outer face runs on past a tilted
        // start, and a kerf near an end wants board around it.
        const PanelBoard board = BoardOfPanel(plan);
        t << QStringLiteral("Board per panel %1").arg(QString::fromStdString(BoardSizeText(board, units)));
        if (board.startOverhang > 0.0)
            t << QStringLiteral("  (the outer face runs %1 past the mouth end)").arg(len(board.startOverhang));
        if (board.startAllowance > 0.0 || board.endAllowance > 0.0)
            t << QStringLiteral("  (%1 longer for kerfs near an end)").arg(len(board.startAllowance + board.endAllowance));
    }
    if (mouth && middle && end)
        t << QStringLiteral("Bevel: mouth %1, middle %2, end %3").arg(deg(mouth->bevel), deg(middle->bevel), deg(end->bevel));
    t << QStringLiteral("Cut %1 panels").arg(plan.shape.sides);
    t << QStringLiteral("Ticks every %1 of x, along the axis").arg(inches ? QStringLiteral("inch") : u);
    t << BoardTitleLines(plan, units);

    LayOutTitleBlock(d);
    return d;
}

} // namespace flarenwood::templ
