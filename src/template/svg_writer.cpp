// SPDX-License-Identifier: GPL-3.0-or-later
// The template as one SVG sheet in millimetres.

#include "template/template_detail.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <cmath>

namespace flarenwood::templ {

namespace {
constexpr double kSheetMarginMm = 10.0;
// QSvgGenerator takes its size in whole pixels at a whole-number resolution;
// 254 dpi makes a pixel a tenth of a millimetre, so the sheet keeps 0.1 mm.
constexpr int kSvgDpi = 254;
constexpr double kPxPerMm = kSvgDpi / 25.4;
} // namespace

QRectF SvgSheet(const PanelDrawing& drawing)
{
    const QRectF content = drawing.bounds.united(drawing.titleBounds);
    return QRectF(content.left() - kSheetMarginMm, content.top() - kSheetMarginMm,
                  std::ceil(content.width() + 2 * kSheetMarginMm), std::ceil(content.height() + 2 * kSheetMarginMm));
}

QByteArray SvgBytes(const PanelDrawing& drawing)
{
    const QRectF sheet = SvgSheet(drawing);
    const double widthMm = sheet.width();
    const double heightMm = sheet.height();

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setResolution(kSvgDpi);
    svg.setSize(QSize(static_cast<int>(std::lround(widthMm * kPxPerMm)), static_cast<int>(std::lround(heightMm * kPxPerMm))));
    svg.setViewBox(QRectF(0.0, 0.0, widthMm, heightMm));
    svg.setTitle(QStringLiteral("Horn %1 at real size").arg(drawing.subject));
    svg.setDescription(drawing.titleBlock.join(QLatin1Char('\n')));
    {
        QPainter painter;
        if (!painter.begin(&svg))
            return {};
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(-sheet.topLeft());
        PaintPanel(painter, drawing);
        PaintTitleBlock(painter, drawing);
        if (!painter.end())
            return {};
    }
    return buffer.data();
}

} // namespace flarenwood::templ
