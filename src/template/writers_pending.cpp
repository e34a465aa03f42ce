#include "template/template_detail.h"
namespace flarenwood::templ {
QByteArray PdfBytes(const PanelDrawing&, const TilePlan&) { return {}; }
QByteArray DxfBytes(const PanelDrawing&, std::string& error) { error = "DXF is not ready yet"; return {}; }

}
