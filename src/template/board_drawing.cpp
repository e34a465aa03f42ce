// SPDX-License-Identifier: GPL-3.0-or-later
// What the builder needs besides the outline: where the board will not bend
// (hatched), the kerfs that let it, which way it bends, which end is which
// and at what tilt each end is cut; and on every tile of the PDF, the horn
// and a trim line in each shared overlap.

#include "template/panel_template.h"
#include "template/template_detail.h"

#include "geometry/number_text.h"
#include "geometry/panel_bend.h"
#include "geometry/panel_board.h"
#include "geometry/profile.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace flarenwood::templ {

namespace {

constexpr double kHatchPitchMm = 4.0;
constexpr double kEndGapMm = 1.5;
constexpr double kLineMm = 5.5;
constexpr double kHatchPenMm = 0.1;
constexpr double kKerfPenMm = 0.25;
constexpr double kArrowPenMm = 0.3;
constexpr double kTrimPenMm = 0.15;
constexpr double kCaptionMm = 2.8;

double cross(QPointF a, QPointF b) { return a.x() * b.y() - a.y() * b.x(); }

// The pieces of the segment a–b inside the closed polygon (even-odd), and
// between xMin and xMax.
void clipSegment(QPointF a, QPointF b, const std::vector<QPointF>& polygon, double xMin, double xMax,
                 std::vector<QLineF>& out)
{
    const QPointF d = b - a;
    std::vector<double> ts;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const QPointF p = polygon[i];
        const QPointF e = polygon[(i + 1) % polygon.size()] - p;
        const double denominator = cross(d, e);
        if (std::fabs(denominator) < 1e-12)
            continue;
        const double t = cross(p - a, e) / denominator;
        const double u = cross(p - a, d) / denominator;
        if (u >= 0.0 && u < 1.0 && t >= 0.0 && t <= 1.0)
            ts.push_back(t);
    }
    std::sort(ts.begin(), ts.end());
    for (std::size_t i = 0; i + 1 < ts.size(); i += 2) {
        QPointF p = a + ts[i] * d;
        QPointF q = a + ts[i + 1] * d;
        if (q.x() < p.x())
            std::swap(p, q);
        if (p.x() >= xMax || q.x() <= xMin)
            continue;
        const auto at = [&](double x) { return p + (x - p.x()) / (q.x() - p.x()) * (q - p); };
        if (p.x() < xMin)
            p = at(xMin);
        if (q.x() > xMax)
            q = at(xMax);
        out.emplace_back(p, q);
    }
}

// An end as it is cut, in the lines of a label column beside it: "end cut
// square"; "end tilt 24.1°, outer face longer"; or, above 45°, the tilt
// with the saw's setting, a phrase a line.
QStringList endCutLines(const PanelEndCut& cut)
{
    const EndCutWords words = WordsOf(cut);
    if (words.saw.empty())
        return {QStringLiteral("end cut %1").arg(QString::fromStdString(words.tilt))};
    if (words.saw.size() == 1)
        return {QStringLiteral("end tilt %1, %2").arg(QString::fromStdString(words.tilt),
                                                      QString::fromStdString(words.saw.front()))};
    QStringList lines{QStringLiteral("end tilt %1:").arg(QString::fromStdString(words.tilt))};
    for (const std::string& phrase : words.saw)
        lines << QString::fromStdString(phrase);
    return lines;
}

// The same for the title block: "mouth end 24.1° (outer face longer)", or
// the saw's setting on short lines of its own.
QStringList endCutTitleLines(const QString& end, const PanelEndCut& cut, const QString& after)
{
    const EndCutWords words = WordsOf(cut);
    const QString tilt = QString::fromStdString(words.tilt);
    if (words.saw.empty())
        return {QStringLiteral("  %1 %2%3").arg(end, tilt, after)};
    if (words.saw.size() == 1)
        return {QStringLiteral("  %1 %2 (%3)%4").arg(end, tilt, QString::fromStdString(words.saw.front()), after)};
    QStringList lines{QStringLiteral("  %1 %2:").arg(end, tilt)};
    for (std::size_t i = 0; i < words.saw.size(); ++i)
        lines << QStringLiteral("    %1%2").arg(QString::fromStdString(words.saw[i]),
                                               i + 1 < words.saw.size() ? QStringLiteral(",") : after);
    return lines;
}

// A column of lines reading upwards, just outside an end of the panel:
// `outward` is −1 before the start and +1 beyond the end.
void addEndLabels(double endMm, double outward, const QStringList& lines, std::vector<Label>& labels)
{
    for (int i = 0; i < lines.size(); ++i) {
        Label l;
        l.angleDeg = 90.0;
        l.heightMm = kLabelHeightMm;
        l.align = Label::Align::Centre;
        l.text = lines[i];
        // Reading upwards the letters stand on the right of their baseline.
        const double offset = kEndGapMm + i * kLineMm + (outward > 0.0 ? 1.15 * kLabelHeightMm : 0.0);
        l.anchor = QPointF(endMm + outward * offset, 0.0);
        labels.push_back(l);
    }
}

QString lengthText(double cm, UnitSystem units)
{
    return QString::fromStdString(FormatLength(cm, units));
}

// The kerfs are sawn into the outer face, so they are measured on it, from
// its own mouth end. The mouth end is cut at the tilt psi from square, which
// leaves the outer face T tan psi longer there than the inner face the
// template is drawn on. A panel started at the full mouth cannot be cut at
// 90 degrees: its end is cut square, and both faces start together.
double outerFaceLead(const PanelPlan& plan, const PanelBend& bend)
{
    constexpr double kSquareToAxis = 0.5 * std::numbers::pi - 1e-9;
    return bend.startTilt < kSquareToAxis ? plan.thicknessCm * std::tan(bend.startTilt) : 0.0;
}

void addKerfTable(const PanelPlan& plan, const PanelBend& bend, PanelDrawing& d)
{
    const double lead = outerFaceLead(plan, bend);
    for (const PanelKerf& kerf : bend.kerfs)
        d.kerfRows.push_back(PanelDrawing::KerfRow{kerf.n, kerf.station.x, kerf.station.s + lead});
    d.kerfDepthCm = bend.kerfDepth;
}

// Each kerf line carries its number and its s from the panel's start, as the
// template measures it: reading upwards on the throat side of the line, from
// just below the middle line (the x labels stand above it). Where kerfs lie
// closer together than a line of text, only those with room are labelled,
// from the mouth on; the kerf table lists them all. (Labels staggered down
// the panel would be slid along their lines at the tiles' edges, onto their
// neighbours.)
void addKerfLabels(const PanelBend& bend, UnitSystem units, PanelDrawing& d)
{
    std::vector<QRectF> extents;
    for (const Label& l : d.labels)
        extents.push_back(LabelExtent(l));
    for (const PanelKerf& kerf : bend.kerfs) {
        const Label l{QPointF(kMmPerCm * kerf.station.s + 0.8 + kLabelHeightMm, kLabelGapMm), 90.0, kLabelHeightMm,
                      Label::Align::Right,
                      QStringLiteral("kerf %1, s = %2").arg(kerf.n).arg(lengthText(kerf.station.s, units))};
        const QRectF mine = LabelExtent(l);
        bool clear = true;
        for (std::size_t j = 0; j < extents.size() && clear; ++j)
            clear = !(extents[j].intersects(mine) && LabelsMeet(l, d.labels[j]));
        if (!clear)
            continue;
        d.labels.push_back(l);
        extents.push_back(mine);
    }
}

QPen pen(double widthMm, const QColor& colour, Qt::PenStyle style = Qt::SolidLine)
{
    QPen p(colour, widthMm, style, Qt::FlatCap, Qt::MiterJoin);
    p.setCosmetic(false);
    return p;
}

bool near(const QLineF& line, const QRectF& visible)
{
    return visible.isNull() || QRectF(line.p1(), line.p2()).normalized().adjusted(-1, -1, 1, 1).intersects(visible);
}

} // namespace

void AddBoardMarks(const PanelPlan& plan, UnitSystem units, PanelDrawing& d)
{
    const PanelBend bend = BendOfPanel(plan);
    const QRectF panel = d.panelBounds;
    const double lengthMm = panel.right();

    if (bend.limitS) {
        const double limitMm = kMmPerCm * *bend.limitS;
        const auto limit = PanelStationAtX(plan.shape, *bend.limitX, 0.0);
        const double halfWidth = limit ? 0.5 * kMmPerCm * limit->b : 0.0;
        if (limitMm < lengthMm - 1e-6 && limit)
            d.bendHatch.emplace_back(limitMm, -halfWidth, limitMm, halfWidth);
        // The outline's upper half up to the limit, across, and back below.
        for (const QPointF& p : d.outline.points) {
            if (p.y() > 0.0)
                break;
            if (p.x() < limitMm)
                d.bendStretch.push_back(p);
        }
        const std::size_t upper = d.bendStretch.size();
        d.bendStretch.emplace_back(limitMm, -halfWidth);
        d.bendStretch.emplace_back(limitMm, halfWidth);
        for (std::size_t i = upper; i-- > 0;)
            d.bendStretch.emplace_back(d.bendStretch[i].x(), -d.bendStretch[i].y());
        // Lines at 45°, every kHatchPitchMm, cut to the stretch: clipped to
        // its own outline, which holds only the edge points up to the limit.
        const double h = panel.height();
        for (double c = panel.left() - h; c < limitMm; c += kHatchPitchMm)
            clipSegment(QPointF(c, panel.bottom()), QPointF(c + h, panel.top()), d.bendStretch, panel.left(),
                        limitMm, d.bendHatch);
    }
    for (const PanelKerf& kerf : bend.kerfs) {
        const double x = kMmPerCm * kerf.station.s;
        const double half = 0.5 * kMmPerCm * kerf.station.b;
        d.kerfLines.emplace_back(x, -half, x, half);
    }
    addKerfTable(plan, bend, d);

    // Which end is which, and the tilt it is cut at.
    const QString startName = plan.startX > 0.0 ? QStringLiteral("mouth end (x = %1)").arg(lengthText(plan.startX, units))
                                                : QStringLiteral("mouth");
    addEndLabels(panel.left(), -1.0, QStringList{startName} + endCutLines(StartCut(plan)), d.labels);
    addEndLabels(lengthMm, 1.0, QStringList{QStringLiteral("throat")} + endCutLines(EndCut(plan)), d.labels);

    addKerfLabels(bend, units, d);

    // Below the middle line, away from the x labels above it: which face
    // this is, and an arrow toward the mouth, where the bend tightens.
    const double centre = 0.5 * lengthMm;
    Label face;
    face.anchor = QPointF(centre, 1.0 + 1.15 * kLabelHeightMm);
    face.heightMm = kLabelHeightMm;
    face.align = Label::Align::Centre;
    face.text = QStringLiteral("inner face (horn side): the bevels widen toward the outer face");
    d.labels.push_back(face);

    const double arrowY = face.anchor.y() + 2.5;
    const double tail = 0.4 * lengthMm;
    const double tip = 0.15 * lengthMm;
    d.bendArrow = {QLineF(tail, arrowY, tip, arrowY), QLineF(tip, arrowY, tip + 2.5, arrowY - 1.2),
                   QLineF(tip, arrowY, tip + 2.5, arrowY + 1.2)};
    Label arrowText;
    arrowText.anchor = QPointF(0.5 * (tail + tip), arrowY + 1.0 + 1.15 * kLabelHeightMm);
    arrowText.heightMm = kLabelHeightMm;
    arrowText.align = Label::Align::Centre;
    arrowText.text = QStringLiteral("bends this way, outer face inside, tighter toward the mouth");
    d.labels.push_back(arrowText);

    // Where the panel is narrow the bevel labels outside its lower edge
    // reach the middle: the two lines move down together until they are
    // clear of every other label.
    const auto meetsAny = [&](const Label& l) {
        return std::any_of(d.labels.begin(), d.labels.end() - 2, [&](const Label& other) { return LabelsMeet(l, other); });
    };
    Label& faceLabel = d.labels[d.labels.size() - 2];
    Label& arrowLabel = d.labels.back();
    for (int step = 0; step < 2000 && (meetsAny(faceLabel) || meetsAny(arrowLabel)); ++step) {
        faceLabel.anchor.ry() += 0.5;
        arrowLabel.anchor.ry() += 0.5;
        for (QLineF& line : d.bendArrow)
            line.translate(0.0, 0.5);
    }

    d.tileCaption = QStringLiteral("%1 Hz horn, %2 sides: cut %2 panels")
                        .arg(QString::number(plan.frequencyHz, 'g', 6))
                        .arg(plan.shape.sides);
}

QStringList BoardTitleLines(const PanelPlan& plan, UnitSystem units)
{
    const PanelBend bend = BendOfPanel(plan);
    const auto len = [&](double cm) { return lengthText(cm, units); };
    QStringList t;
    // Short lines: the overview sets the title block beside the table.
    if (plan.startX > 0.0)
        t << QStringLiteral("Starts at x = %1,").arg(len(plan.startX))
          << QStringLiteral("  where the wall meets the axis at %1°").arg(FormatNumber(plan.mouthAngleDeg, 1));
    t << QStringLiteral("End tilts from square:")
      << endCutTitleLines(QStringLiteral("mouth end"), StartCut(plan), QStringLiteral(","))
      << endCutTitleLines(QStringLiteral("throat end"), EndCut(plan), QString());
    if (plan.minBendCm) {
        if (bend.limitX)
            t << QStringLiteral("Hatched: the board must bend tighter")
              << QStringLiteral("  than %1 from the start to x = %2").arg(len(*plan.minBendCm), len(*bend.limitX));
        else
            t << QStringLiteral("The board bends to %1 or wider everywhere").arg(len(*plan.minBendCm));
    }
    if (plan.kerfWidthCm && bend.limitX) {
        t << QStringLiteral("%1 kerfs across the outer face,").arg(bend.kerfs.size())
          << QStringLiteral("  %1 wide, %2 deep (thickness less skin)").arg(len(*plan.kerfWidthCm), len(bend.kerfDepth));
        if (const double lead = outerFaceLead(plan, bend); lead > 0.0)
            t << QStringLiteral("Kerf table: s on the outer face from its")
              << QStringLiteral("  mouth end, the template's s + %1").arg(len(lead));
        if (std::any_of(bend.kerfs.begin(), bend.kerfs.end(), [](const PanelKerf& k) { return k.nearEnd; }))
            t << QStringLiteral("A kerf lies within its width of an end:")
              << QStringLiteral("  cut the board long, kerf it, then trim");
    }
    return t;
}

void PaintBoardMarks(QPainter& painter, const PanelDrawing& drawing, const QRectF& visible)
{
    painter.save();
    // On screen, zoomed out, lines a tenth of a millimetre wide fade to
    // nothing and 4 mm hatching to grey: the stretch is filled with a hatch
    // pattern of the screen's own pixels and the kerfs drawn a pixel wide
    // at least. Files and paper always get the lines at their true size.
    const int device = painter.device() ? painter.device()->devType() : 0;
    const bool screen = device == QInternal::Widget || device == QInternal::Pixmap || device == QInternal::Image;
    const double pixelsPerMm = std::sqrt(std::abs(painter.worldTransform().determinant()));
    if (screen && pixelsPerMm < 2.0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(QColor(110, 110, 110), Qt::BDiagPattern));
        painter.drawPolygon(drawing.bendStretch.data(), static_cast<int>(drawing.bendStretch.size()));
        painter.setBrush(Qt::NoBrush);
        QPen kerf(QColor(200, 0, 0), 1.5);
        kerf.setCosmetic(true);
        painter.setPen(kerf);
        for (const QLineF& l : drawing.kerfLines)
            painter.drawLine(l);
        QPen arrow(Qt::black, 1.0);
        arrow.setCosmetic(true);
        painter.setPen(arrow);
        for (const QLineF& l : drawing.bendArrow)
            painter.drawLine(l);
        painter.restore();
        return;
    }
    // Closer in, the lines keep their widths in mm, but never less than a
    // screen pixel.
    const auto visiblePen = [&](double widthMm, const QColor& colour, Qt::PenStyle style = Qt::SolidLine) {
        QPen p = pen(widthMm, colour, style);
        if (screen && widthMm * pixelsPerMm < 1.0) {
            p.setWidthF(1.0);
            p.setCosmetic(true);
        }
        return p;
    };
    painter.setPen(visiblePen(kHatchPenMm, QColor(110, 110, 110)));
    for (const QLineF& l : drawing.bendHatch)
        if (near(l, visible))
            painter.drawLine(l);
    painter.setPen(visiblePen(kKerfPenMm, QColor(200, 0, 0), Qt::DashLine));
    for (const QLineF& l : drawing.kerfLines)
        if (near(l, visible))
            painter.drawLine(l);
    painter.setPen(pen(kArrowPenMm, Qt::black));
    for (const QLineF& l : drawing.bendArrow)
        if (near(l, visible))
            painter.drawLine(l);
    painter.restore();
}

void PaintTileCaptionAndTrimLines(QPainter& painter, const PanelDrawing& drawing, const TilePlan& plan,
                                  const TilePage& page)
{
    const QRectF w = plan.windowOnPage;
    const double half = 0.5 * kTileOverlapMm;
    painter.save();
    painter.setPen(pen(kTrimPenMm, QColor(90, 90, 90), Qt::DashLine));
    if (plan.hasPage(page.row, page.column - 1))
        painter.drawLine(QLineF(w.left() + half, w.top(), w.left() + half, w.bottom()));
    if (plan.hasPage(page.row, page.column + 1))
        painter.drawLine(QLineF(w.right() - half, w.top(), w.right() - half, w.bottom()));
    if (plan.hasPage(page.row - 1, page.column))
        painter.drawLine(QLineF(w.left(), w.top() + half, w.right(), w.top() + half));
    if (plan.hasPage(page.row + 1, page.column))
        painter.drawLine(QLineF(w.left(), w.bottom() - half, w.right(), w.bottom() - half));
    painter.restore();

    // In the left band, reading upwards from the bottom corner, clear of the
    // neighbour's name in the middle of that band.
    Label caption;
    caption.anchor = QPointF(w.left() - 0.5 * (kTileBandMm - kCaptionMm), w.bottom());
    caption.angleDeg = 90.0;
    caption.heightMm = kCaptionMm;
    caption.text = drawing.tileCaption;
    // It must end before the middle of the band, where the neighbour's name
    // is: a long caption on a short page is set smaller.
    const double room = 0.5 * w.height() - 10.0;
    const double width = MeasuredTextWidth(caption.text, kCaptionMm);
    if (width > room && room > 0.0)
        caption.heightMm = kCaptionMm * room / width;
    PaintLabel(painter, caption);
}

} // namespace flarenwood::templ
