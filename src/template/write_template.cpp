// SPDX-License-Identifier: GPL-3.0-or-later
// The three template formats and the printer behind one entry each.

#include "template/panel_template.h"
#include "template/template_detail.h"

namespace flarenwood::templ {

WriteResult WriteTemplate(const std::string& path, TemplateFormat format, const PanelPlan& plan, UnitSystem units,
                          Paper paper)
{
    if (const auto problem = TemplateSizeProblem(plan, units))
        return WriteResult{false, *problem};
    return WriteDrawing(path, format, MakePanelDrawing(plan, units), paper);
}

WriteResult WriteDrawing(const std::string& path, TemplateFormat format, const PanelDrawing& drawing, Paper paper)
{
    QByteArray bytes;
    switch (format) {
    case TemplateFormat::Pdf: {
        const TilePlan tiles = PlanTiles(drawing, paper);
        if (const auto problem = PageCountProblem(tiles))
            return WriteResult{false, *problem};
        bytes = PdfBytes(drawing, tiles);
        break;
    }
    case TemplateFormat::Svg:
        bytes = SvgBytes(drawing);
        break;
    case TemplateFormat::Dxf: {
        std::string error;
        bytes = DxfBytes(drawing, error);
        if (!error.empty())
            return WriteResult{false, error};
        break;
    }
    }
    if (bytes.isEmpty())
        return WriteResult{false, "the template could not be drawn"};
    return WriteFileAtomically(path, bytes);
}

} // namespace flarenwood::templ
