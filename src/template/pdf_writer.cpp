// SPDX-License-Identifier: GPL-3.0-or-later
// The tiled template as a PDF: vector only, one page size, no fitting.

#include "template/template_detail.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace flarenwood::templ {

QPageLayout TemplatePageLayout(const TilePlan& plan)
{
    // No margins: the painter's origin is the paper's corner and the pages
    // keep their own 10 mm.
    return QPageLayout(QPageSize(PageSizeId(plan.paper)),
                       plan.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

QByteArray PdfBytes(const PanelDrawing& drawing, const TilePlan& plan)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(1200);
        pdf.setCreator(ProgramNameAndVersion());
        pdf.setTitle(QStringLiteral("Horn %1 at real size").arg(drawing.subject));
        if (!pdf.setPageLayout(TemplatePageLayout(plan)))
            return {};
        QPainter painter;
        if (!painter.begin(&pdf))
            return {};
        PaintTemplatePages(painter, pdf, drawing, plan);
        if (!painter.end())
            return {};
    }
    return buffer.data();
}

} // namespace flarenwood::templ
