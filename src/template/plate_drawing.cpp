// SPDX-License-Identifier: GPL-3.0-or-later
// The plates as plain data in millimetres, centred on the horn's axis.

#include "template/plate_drawing.h"
#include "template/template_detail.h"

#include "geometry/number_text.h"
#include "geometry/profile.h"

#include <cmath>
#include <numbers>

namespace flarenwood::templ {

namespace {

constexpr double kHeadingHeightMm = 4.0;
constexpr double kCentreArmMm = 5.0;
constexpr double kHoleLabelMm = 2.5;

// The regular N-gon of this apothem, a flat at the bottom (y down): its
// corners lie half a side's angle either side of straight down.
Polyline polygon(std::uint32_t sides, double apothemMm)
{
    Polyline p;
    p.closed = true;
    const double half = std::numbers::pi / sides;
    const double corner = apothemMm / std::cos(half);
    for (std::uint32_t j = 0; j < sides; ++j) {
        const double a = 0.5 * std::numbers::pi + half + 2.0 * half * j;
        p.points.emplace_back(corner * std::cos(a), corner * std::sin(a));
    }
    return p;
}

Label centred(QPointF at, const QString& text, double height = kLabelHeightMm)
{
    return Label{at, 0.0, height, Label::Align::Centre, text};
}

} // namespace

std::optional<std::string> PlateSizeProblem(const PlateShape& plate, UnitSystem units)
{
    const double sideMm = 2.0 * kMmPerCm * plate.halfSide;
    if (sideMm <= kMaxTemplateMm)
        return std::nullopt;
    const double f = LengthFactor(units);
    const QString u = UnitName(units);
    return QStringLiteral("the %1 is %2 %3 square; templates are made up to %4 %3")
        .arg(plate.part == PlatePart::MouthFlange ? QStringLiteral("mouth flange") : QStringLiteral("throat plate"),
             FormatNumber(2.0 * plate.halfSide * f, 0), u, FormatNumber(kMaxTemplateMm / kMmPerCm * f, 0))
        .toStdString();
}

PanelDrawing MakePlateDrawing(const PanelPlan& plan, const PlateShape& plate, UnitSystem units)
{
    const bool flange = plate.part == PlatePart::MouthFlange;
    const auto len = [&](double cm, int decimals = 2) { return QString::fromStdString(FormatLength(cm, units, decimals)); };
    const auto deg = [](double rad) { return DegreeText(DegreesFullPi(rad)); };

    PanelDrawing d;
    d.units = units;
    d.subject = flange ? QStringLiteral("mouth flange") : QStringLiteral("throat plate");
    d.centredOnAxis = true;
    const double half = kMmPerCm * plate.halfSide;
    d.outline.closed = true;
    d.outline.points = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    const Polyline inner = polygon(plate.sides, kMmPerCm * plate.innerApothem);
    const Polyline outer = polygon(plate.sides, kMmPerCm * plate.outerApothem);
    if (flange)
        d.cutHoles.push_back(inner);
    else
        d.cutCircles.push_back(Circle{QPointF(0.0, 0.0), kMmPerCm * plate.exitRadius});
    d.plateMarks = {inner, outer};
    // The axis, for a compass or the driver's bolt circle.
    const double arm = std::min(kCentreArmMm, 0.5 * kMmPerCm * plate.innerApothem);
    d.plateMarks.push_back(Polyline{{{-arm, 0.0}, {arm, 0.0}}, false});
    d.plateMarks.push_back(Polyline{{{0.0, -arm}, {0.0, arm}}, false});

    // Which line is which: the outer faces' name below their bottom flat,
    // the inner faces' in the band the board stands on when it has room.
    const double innerMm = kMmPerCm * plate.innerApothem;
    const double outerMm = kMmPerCm * plate.outerApothem;
    d.labels.push_back(centred({0.0, outerMm + kLabelGapMm + kLabelHeightMm}, QStringLiteral("outer faces")));
    const bool room = outerMm - innerMm >= kLabelHeightMm + 2.0 * kLabelGapMm;
    d.labels.push_back(centred({0.0, room ? innerMm + kLabelGapMm + kLabelHeightMm : innerMm - kLabelGapMm},
                               QStringLiteral("inner faces")));
    if (flange) {
        d.labels.push_back(centred({0.0, -kLabelGapMm - arm}, QStringLiteral("cut out"), kHoleLabelMm));
    } else {
        d.labels.push_back(centred({0.0, -kLabelGapMm - arm},
                                   QStringLiteral("exit, r = %1").arg(len(plate.exitRadius)), kHoleLabelMm));
        // Below the centre, one line each: an exit between the inner
        // N-gon's flats and the horn's round end has both.
        double below = arm + kLabelGapMm + kHoleLabelMm;
        if (plate.exitCrossing > 0.0) {
            d.labels.push_back(centred({0.0, below}, QStringLiteral("flats cross by %1").arg(len(plate.exitCrossing, 3)),
                                       kHoleLabelMm));
            below += 2.0 * kHoleLabelMm;
        }
        if (plate.exitStep > 0.0)
            d.labels.push_back(centred({0.0, below}, QStringLiteral("a step of %1 to the horn").arg(len(plate.exitStep)),
                                       kHoleLabelMm));
    }
    d.labels.push_back(Label{QPointF(-half, -half - 2.0 * kLabelGapMm), 0.0, kHeadingHeightMm, Label::Align::Left,
                             QStringLiteral("%1: a flat at the bottom")
                                 .arg(flange ? QStringLiteral("Mouth flange") : QStringLiteral("Throat plate"))});

    d.panelBounds = QRectF(QPointF(-half, -half), QPointF(half, half));
    d.bounds = d.panelBounds;
    for (const Label& l : d.labels)
        d.bounds = d.bounds.united(LabelExtent(l));

    QStringList& t = d.titleBlock;
    t << ProgramNameAndVersion();
    t << QStringLiteral("%1 at real size (1:1), square to the axis")
             .arg(flange ? QStringLiteral("Mouth flange") : QStringLiteral("Throat plate"));
    t << QStringLiteral("Frequency %1 Hz, %2 sides").arg(FormatNumber(plan.frequencyHz, 2)).arg(plan.shape.sides);
    if (const QString profile = ProfileTitleLine(plan, units); !profile.isEmpty())
        t << profile;
    if (plan.endsAtThroat)
        t << QStringLiteral("Throat radius %1, at x = %2").arg(len(*plan.throatRadiusCm), len(plan.endX));
    else
        t << QStringLiteral("Length %1").arg(len(plan.lengthCm));
    t << QStringLiteral("Board thickness %1").arg(len(plan.thicknessCm));
    if (flange)
        t << QStringLiteral("At the panels' start, x = %1, where the wall meets the axis at %2 (their end tilt)")
                 .arg(len(plate.x), deg(plate.tilt));
    else
        t << QStringLiteral("At the panels' throat end, x = %1, where they are cut at %2 from square (end tilt)")
                 .arg(len(plate.x), deg(plate.tilt));
    t << QStringLiteral("Plate %1 square: outer corners at %2 from the axis, plus a margin of %3")
             .arg(len(2.0 * plate.halfSide), len(plate.outerCorner), len(plate.margin));
    if (flange)
        t << QStringLiteral("Cut: the outline, and the hole along the panels' inner faces (apothem %1)")
                 .arg(len(plate.innerApothem));
    else
        t << QStringLiteral("Cut: the outline, and the driver's exit, radius %1").arg(len(plate.exitRadius));
    t << QStringLiteral("Mark: the panels' inner faces, apothem %1; outer faces, apothem %2 (h + T / cos %3)")
             .arg(len(plate.innerApothem), len(plate.outerApothem), deg(plate.tilt));
    if (const auto step = PlateStepText(plate, units)) {
        QString line = QString::fromStdString(*step);
        line[0] = line[0].toUpper();
        t << line + QStringLiteral("; the panels end before the throat radius");
    }
    if (plate.exitCrossing > 0.0)
        t << QStringLiteral("The flats cross into the exit by %1: the panels' ends overhang it there; chamfer them "
                            "if you like")
                 .arg(len(plate.exitCrossing, 3));
    t << QStringLiteral("Seen from the mouth: a flat of each polygon at the bottom, parallel to the plate's lower edge");
    LayOutTitleBlock(d);

    d.tileCaption = QStringLiteral("%1 Hz horn, %2 sides: the %3")
                        .arg(QString::number(plan.frequencyHz, 'g', 6))
                        .arg(plan.shape.sides)
                        .arg(d.subject);
    return d;
}

WriteResult WritePlateTemplate(const std::string& path, TemplateFormat format, const PanelPlan& plan,
                               const PlateShape& plate, UnitSystem units, Paper paper)
{
    if (const auto problem = PlateSizeProblem(plate, units))
        return WriteResult{false, *problem};
    return WriteDrawing(path, format, MakePlateDrawing(plan, plate, units), paper);
}

} // namespace flarenwood::templ
