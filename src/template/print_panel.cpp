// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the template: the same pages as the PDF, at 100 %.

#include "template/print_panel.h"
#include "template/template_detail.h"

#include <QPageRanges>
#include <QPainter>
#include <QPrinter>

#include <string>

namespace flarenwood::templ {

WriteResult PrintPanel(QPrinter& printer, const PanelPlan& plan, UnitSystem units, Paper paper)
{
    if (const auto problem = TemplateSizeProblem(plan, units))
        return WriteResult{false, *problem};
    const PanelDrawing drawing = MakePanelDrawing(plan, units);
    const TilePlan tiles = PlanTiles(drawing, paper);
    if (const auto problem = PageCountProblem(tiles))
        return WriteResult{false, *problem};

    const int pages = OverviewPageCount(drawing, tiles) + static_cast<int>(tiles.pages.size());
    const QPageRanges wanted = printer.pageRanges();
    if (!wanted.isEmpty() && wanted.firstPage() > pages)
        return WriteResult{false, "the template has only " + std::to_string(pages) + " pages on this paper"};

    // The painter's origin at the paper's corner, whatever the printer's own
    // margins: the pages keep their 10 mm, and nothing is scaled to fit.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(PageSizeId(paper)));
    printer.setPageOrientation(tiles.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        return WriteResult{false, "the printer could not be started"};
    PaintTemplatePages(painter, printer, drawing, tiles);
    if (!painter.end())
        return WriteResult{false, "the printer did not take the pages"};
    return {};
}

int TemplatePageCount(const PanelPlan& plan, UnitSystem units, Paper paper)
{
    if (TemplateSizeProblem(plan, units))
        return 0;
    const PanelDrawing drawing = MakePanelDrawing(plan, units);
    const TilePlan tiles = PlanTiles(drawing, paper);
    return OverviewPageCount(drawing, tiles) + static_cast<int>(tiles.pages.size());
}

} // namespace flarenwood::templ
