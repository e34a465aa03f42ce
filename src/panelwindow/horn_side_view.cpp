// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelwindow/horn_side_view.h"

#include "geometry/number_text.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <variant>

namespace flarenwood {

namespace {

constexpr int kSamples = 240;

// A tick step for about `count` ticks over span.
double niceStep(double span, int count)
{
    if (!(span > 0.0) || !std::isfinite(span))
        return 1.0;
    // The largest of 1, 2 or 5 times a power of ten that still gives at
    // least `count` steps: never fewer ticks than asked for.
    const double raw = span / std::max(count, 1);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    for (double m : {2.0, 5.0})
        if (m * power <= raw)
            step = m * power;
    return step;
}

// A stretch a reader takes in at a glance and can trust: two significant
// digits, rounded down (1.27 gives 1.2, 37.6 gives 37, 153 gives 150), so
// that the view drawn with it still fits where the exact one did.
double readableFactor(double factor)
{
    if (!(factor > 1.0) || !std::isfinite(factor))
        return 1.0;
    const double unit = std::pow(10.0, std::floor(std::log10(factor)) - 1.0);
    return std::floor(factor / unit + 1e-9) * unit;
}

QString factorText(double factor)
{
    return QString::fromStdString(FormatCompact(factor, factor < 10.0 ? 1 : 0));
}

QString tickText(double value, double step)
{
    const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step)));
    return QString::fromStdString(FormatFixed(value, std::min(decimals, 6)));
}

} // namespace

HornSideView::HornSideView(QWidget* parent) : QWidget(parent)
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

QSize HornSideView::sizeHint() const
{
    return {420, 220};
}

QSize HornSideView::minimumSizeHint() const
{
    return {240, 140};
}

void HornSideView::setPlan(const PanelPlan& plan, UnitSystem units)
{
    m_plan = plan;
    m_units = units;
    m_curves = {};
    const double a = plan.shape.a;
    if (plan.shape.profile) {
        // Any other profile is smooth in x: even steps from the mouth to
        // the throat, the end exactly.
        m_xEnd = plan.endX;
        for (int i = 0; i <= kSamples; ++i) {
            const double x = i == kSamples ? m_xEnd : m_xEnd * i / kSamples;
            const double r = plan.shape.profile->radius(plan.shape.profile->length() - x);
            m_curves.r.emplace_back(x, r);
            m_curves.h.emplace_back(x, plan.shape.k * r);
            m_curves.R.emplace_back(x, plan.shape.kR * r);
        }
        update();
        return;
    }
    // To the horn's length, or, where a throat cut ends the panel first, a
    // little past the cut (shaded): a length far beyond the cut, or beyond
    // the profile's reach, would leave the panel a speck or nothing.
    m_xEnd = plan.lengthCm;
    if (plan.endsAtThroat && plan.lengthCm > plan.endX * 1.25)
        m_xEnd = plan.endX * 1.25;
    auto last = ExactProfilePoint(a, m_xEnd);
    if (!last || !std::isfinite(last->r) || !(last->r > 0.0)) {
        m_xEnd = plan.endX;
        last = ExactProfilePoint(a, m_xEnd);
    }
    // Spread evenly over the angle φ of r = a·cos φ: the profile leaves the
    // mouth square to the axis, and even steps in x would miss that turn.
    const double phiEnd = last ? std::acos(std::clamp(last->r / a, 0.0, 1.0)) : 0.0;
    for (int i = 0; i <= kSamples; ++i) {
        const auto p = i == kSamples && last ? last : ProfilePointAtRadius(a, a * std::cos(phiEnd * i / kSamples));
        if (!p || !std::isfinite(p->x))
            continue;
        m_curves.r.emplace_back(p->x, p->r);
        m_curves.h.emplace_back(p->x, plan.shape.k * p->r);
        m_curves.R.emplace_back(p->x, plan.shape.kR * p->r);
    }
    update();
}

void HornSideView::setComparedProfiles(std::vector<ComparedProfile> profiles)
{
    if (profiles.size() > static_cast<std::size_t>(kMostCompared))
        profiles.resize(kMostCompared);
    m_compared = std::move(profiles);
    update();
}

double HornSideView::topCm() const
{
    double top = m_plan ? m_plan->shape.kR * m_plan->shape.a : 0.0;
    for (const ComparedProfile& c : m_compared)
        for (const QPointF& q : c.r)
            if (std::isfinite(q.y()))
                top = std::max(top, q.y());
    return top;
}

double HornSideView::plotEndCm() const
{
    double end = m_xEnd;
    for (const ComparedProfile& c : m_compared)
        for (const QPointF& q : c.r)
            if (std::isfinite(q.x()))
                end = std::max(end, q.x());
    return end;
}

std::vector<QPointF> ProfileRadiiAlongX(const ProfileInputs& inputs)
{
    const auto made = MakeHornProfile(inputs);
    const auto* profile = std::get_if<HornProfile>(&made);
    if (!profile)
        return {};
    const double length = profile->length();
    // Even steps, and as many again packed towards the mouth by a cube.
    std::vector<double> xs;
    for (int i = 0; i <= kSamples; ++i) {
        const double t = static_cast<double>(i) / kSamples;
        xs.push_back(length * t);
        xs.push_back(length * t * t * t);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::vector<QPointF> radii;
    radii.reserve(xs.size());
    for (double x : xs) {
        const double r = profile->radius(length - x);
        if (std::isfinite(r))
            radii.emplace_back(x, r);
    }
    return radii;
}

void HornSideView::clearPlan(UnitSystem units)
{
    m_plan.reset();
    m_units = units;
    m_curves = {};
    m_xEnd = 0.0;
    update();
}

HornSideView::Layout HornSideView::layOut() const
{
    Layout l;
    if (!m_plan || m_curves.r.empty() || !(m_xEnd > 0.0))
        return l;
    const QFontMetrics fm(font());
    const double f = LengthFactor(m_units);
    const double top = topCm(); // R at the mouth, the widest, or a wider compared horn
    const double xEnd = plotEndCm();
    const double yStepGuess = niceStep(2 * top * f, 4);
    const QString widest = tickText(-std::floor(top * f / yStepGuess) * yStepGuess, yStepGuess);
    const int left = fm.horizontalAdvance(widest) + fm.height() + 10;
    const int bottom = 2 * fm.height() + 8;
    const int topMargin = fm.height() + 6;
    // Room on the right for half the last number along x.
    const int right = std::max(12, fm.horizontalAdvance(tickText(xEnd * f, 1.0)) / 2 + 4);
    const QRectF room(left, topMargin, width() - left - right, height() - topMargin - bottom);
    if (room.width() < 10 || room.height() < 10)
        return l;

    // One scale across and down, so that the horn keeps its true shape,
    // unless that leaves it a strip less than half the room high.
    l.xEnd = xEnd;
    const double along = room.width() / xEnd;
    const double fill = room.height() / (2.0 * top);
    // A short horn far wider than long is drawn longer than it is, so that
    // its x axis has room for its numbers. Either stretch is a factor the
    // axis states exactly.
    const QString unit = QString::fromLatin1(UnitAbbreviation(m_units));
    l.pxPerCmX = l.pxPerCmY = std::min(along, fill);
    l.xTitle = QStringLiteral("x (%1)").arg(unit);
    if (along < fill && 2.0 * top * along < 0.5 * room.height()) {
        const double factor = readableFactor(fill / along);
        l.pxPerCmY = along * factor;
        l.stretched = true;
        l.xTitle = tr("x (%1); across drawn %2 times larger").arg(unit, factorText(factor));
    } else if (const double numbers = 6.0 * fm.horizontalAdvance(QStringLiteral("0000"));
               along > fill && xEnd * fill < std::min(0.2 * room.width(), numbers)) {
        // To 30 % of the width: room for the numbers. A horn that takes a
        // fifth of the width as it is, or has room for a few numbers, keeps
        // its true shape: a stretch of less than one and a half would
        // distort it for nothing, and a wide window needs none.
        const double factor = readableFactor(std::min(along, 0.3 * room.width() / xEnd) / fill);
        l.pxPerCmX = fill * factor;
        l.stretched = true;
        l.xTitle = tr("x (%1); along drawn %2 times larger").arg(unit, factorText(factor));
    }
    const double plotW = xEnd * l.pxPerCmX;
    const double plotH = 2.0 * top * l.pxPerCmY;
    l.plot = QRectF(room.left(), room.top() + (room.height() - plotH) / 2.0, plotW, plotH);

    // Numbers along x: as many as fit with a gap of two digits between the
    // widest of them.
    const double gap = fm.horizontalAdvance(QStringLiteral("00"));
    const double axisY = l.plot.bottom();
    for (int count = std::max(2, static_cast<int>(plotW / (fm.horizontalAdvance(QStringLiteral("0000")) * 1.6)));
         count >= 1; --count) {
        const double step = niceStep(xEnd * f, count);
        std::vector<Layout::Label> ticks;
        double widestW = 0.0;
        for (int i = 0;; ++i) {
            const double v = i * step;
            if (v > xEnd * f * (1 + 1e-9) || i > 1000)
                break;
            const QString t = tickText(v, step);
            const double w = fm.horizontalAdvance(t);
            widestW = std::max(widestW, w);
            const double x = l.plot.left() + v / f * l.pxPerCmX;
            ticks.push_back({QRectF(x - w / 2.0, axisY + 4, w, fm.height()), t});
        }
        if (count == 1 || step / f * l.pxPerCmX >= widestW + gap) {
            l.ticks = std::move(ticks);
            break;
        }
    }
    // Whatever the steps, no number is written over another.
    std::vector<Layout::Label> apart;
    for (Layout::Label& t : l.ticks)
        if (apart.empty() || t.box.left() >= apart.back().box.right() + gap / 2.0)
            apart.push_back(std::move(t));
    l.ticks = std::move(apart);

    // Numbers down the side: one line of space between them at least.
    const int yCount = std::max(1, static_cast<int>(plotH / (fm.height() * 3.0)));
    const double yStep = niceStep(2 * top * f, yCount);
    const double centreY = l.plot.center().y();
    for (double v = -std::floor(top * f / yStep) * yStep; v <= top * f * (1 + 1e-9); v += yStep) {
        const QString t = tickText(std::abs(v) < yStep * 1e-9 ? 0.0 : v, yStep);
        const double w = fm.horizontalAdvance(t);
        const double y = centreY - v / f * l.pxPerCmY;
        l.ticks.push_back({QRectF(l.plot.left() - 6 - w, y - fm.height() / 2.0, w, fm.height()), t});
    }
    return l;
}

void HornSideView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    const QString unit = QString::fromLatin1(UnitAbbreviation(m_units));

    if (!m_plan || m_curves.r.empty()) {
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(rect(), Qt::AlignCenter, tr("No horn to show"));
        return;
    }
    const Layout l = layOut();
    if (l.plot.isEmpty())
        return;

    const double top = topCm();
    const double plotW = l.plot.width();
    const double plotH = l.plot.height();
    const QPointF origin(l.plot.left(), l.plot.center().y());
    const auto map = [&](double x, double y) {
        return QPointF(origin.x() + x * l.pxPerCmX, origin.y() - y * l.pxPerCmY);
    };

    // Axes, grid and numbers, in the unit in use.
    const QColor axisColour = palette().color(QPalette::Text);
    const QColor gridColour = palette().color(QPalette::Mid);
    p.setPen(QPen(axisColour, 1));
    const double axisY = l.plot.bottom();
    p.drawLine(QPointF(origin.x(), axisY), QPointF(origin.x() + plotW, axisY));
    p.drawLine(QPointF(origin.x(), l.plot.top()), QPointF(origin.x(), axisY));
    for (const Layout::Label& t : l.ticks) {
        const bool alongX = t.box.top() > axisY;
        p.setPen(QPen(gridColour, 0, Qt::DotLine));
        if (alongX) {
            const double x = t.box.center().x();
            p.drawLine(QPointF(x, l.plot.top()), QPointF(x, axisY));
            p.setPen(QPen(axisColour, 1));
            p.drawLine(QPointF(x, axisY), QPointF(x, axisY + 4));
        } else {
            const double y = t.box.center().y();
            p.drawLine(QPointF(origin.x(), y), QPointF(origin.x() + plotW, y));
            p.setPen(QPen(axisColour, 1));
            p.drawLine(QPointF(origin.x() - 4, y), QPointF(origin.x(), y));
        }
        p.drawText(t.box, Qt::AlignCenter, t.text);
    }
    const QString& xTitle = l.xTitle;
    p.drawText(QPointF(std::max(origin.x(), origin.x() + plotW - fm.horizontalAdvance(xTitle)), height() - 4), xTitle);
    p.save();
    p.translate(fm.ascent(), origin.y());
    p.rotate(-90);
    const QString yTitle = QStringLiteral("r, h, R (%1)").arg(unit);
    p.drawText(QPointF(-fm.horizontalAdvance(yTitle) / 2.0, 0), yTitle);
    p.restore();

    // Both walls of each curve.
    const auto drawCurve = [&](const std::vector<QPointF>& pts, const QPen& pen) {
        for (double sign : {1.0, -1.0}) {
            QPainterPath path;
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const QPointF q = map(pts[i].x(), sign * pts[i].y());
                if (i == 0)
                    path.moveTo(q);
                else
                    path.lineTo(q);
            }
            p.strokePath(path, pen);
        }
    };
    const QColor rColour(30, 90, 200), hColour(0, 120, 60), bigRColour(190, 60, 40);
    drawCurve(m_curves.R, QPen(bigRColour, 1.2));
    drawCurve(m_curves.r, QPen(rColour, 1.2, Qt::DashLine));
    drawCurve(m_curves.h, QPen(hColour, 1.6));
    // The compared horns in colours apart from the panel's three.
    static const QColor comparedColours[kMostCompared] = {QColor(140, 50, 170), QColor(230, 130, 0),
                                                          QColor(0, 150, 160), QColor(120, 80, 40)};
    for (std::size_t i = 0; i < m_compared.size(); ++i)
        drawCurve(m_compared[i].r, QPen(comparedColours[i], 1.2, Qt::DotLine));

    // The part past the panel's end is shaded: the panel does not cover it.
    if (m_plan->endX < m_xEnd) {
        const QPointF a = map(m_plan->endX, top), b = map(m_xEnd, -top);
        p.fillRect(QRectF(a, b), QColor(128, 128, 128, 60));
    }
    const auto mark = [&](double x, const QString& text) {
        const QPointF a = map(x, top), b = map(x, -top);
        p.setPen(QPen(axisColour, 1, Qt::DashDotLine));
        p.drawLine(a, b);
        const int w = fm.horizontalAdvance(text);
        const double tx = std::clamp(a.x() - w / 2.0, 2.0, width() - w - 2.0);
        p.drawText(QPointF(tx, fm.ascent() + 1), text);
    };
    // A throat radius that the length stops short of leaves no cut to mark.
    mark(m_plan->endX, m_plan->endsAtThroat ? tr("throat cut, panel end") : tr("panel end"));

    // Legend in the corner at the mouth, over the widest part.
    QStringList names = {tr("R (edge)"), tr("r (round)"), tr("h (middle)")};
    std::vector<QColor> colours = {bigRColour, rColour, hColour};
    std::vector<Qt::PenStyle> styles = {Qt::SolidLine, Qt::DashLine, Qt::SolidLine};
    for (std::size_t i = 0; i < m_compared.size(); ++i) {
        names << tr("r of %1").arg(m_compared[i].name);
        colours.push_back(comparedColours[i]);
        styles.push_back(Qt::DotLine);
    }
    // Beside the plot where the horn leaves room for the panel's own three
    // names (it is drawn to one scale, so a short wide view has it), else
    // in the corner over the throat. A compared horn's name is long: it is
    // cut to the room there.
    int legendW = 0;
    for (int i = 0; i < 3; ++i)
        legendW = std::max(legendW, fm.horizontalAdvance(names[i]));
    QPointF at(origin.x() + plotW + 16, origin.y() - plotH / 2.0 + 4);
    const bool beside = at.x() + legendW + 30 <= width();
    const int room = beside ? width() - static_cast<int>(at.x()) - 32 : static_cast<int>(plotW) - 40;
    for (QString& n : names) {
        n = fm.elidedText(n, Qt::ElideRight, std::max(legendW, room));
        legendW = std::max(legendW, fm.horizontalAdvance(n));
    }
    if (!beside)
        at.setX(std::max(origin.x() + plotW - legendW - 34, origin.x() + 4));
    for (qsizetype i = 0; i < names.size(); ++i) {
        const double y = at.y() + i * fm.height() + fm.height() / 2.0;
        p.setPen(QPen(colours[i], 1.6, styles[i]));
        p.drawLine(QPointF(at.x(), y), QPointF(at.x() + 24, y));
        p.setPen(axisColour);
        p.drawText(QPointF(at.x() + 28, y + fm.ascent() / 2.5), names[i]);
    }
}

} // namespace flarenwood
