#pragma once

// The panel on paper and on screen. The panel is first turned into plain
// data in millimetres (outline, middle line, ticks, labels, title block);
// one painting function draws that data on any QPainter (the preview, PDF,
// SVG, print) and the DXF writer reads the same data. A drawing fault is
// then mended once for every target, and tests check the data without
// pixels.

#include "geometry/panel.h"
#include "geometry/units.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPainter;
class QPrinter;

namespace flarenwood::templ {

enum class Paper { A4, Letter, A3, A2, A1, A0 };

// "a4", "letter", "a3", "a2", "a1", "a0", any case; no value otherwise.
std::optional<Paper> PaperFromName(std::string_view name);
const char* PaperName(Paper paper);

enum class TemplateFormat { Pdf, Svg, Dxf };

// From the file name's extension (".pdf", ".svg", ".dxf", any case).
std::optional<TemplateFormat> TemplateFormatFromPath(std::string_view path);

// Drawing coordinates are millimetres with y pointing down (as on a page):
// the panel's middle line runs along y = 0 from the mouth at x = 0 to the
// panel's end at x = s(end) · 10.
struct Polyline {
    std::vector<QPointF> points;
    bool closed = false;
};

struct Label {
    enum class Align { Left, Centre, Right };
    QPointF anchor;            // baseline point, mm
    double angleDeg = 0.0;     // counter-clockwise on the page
    double heightMm = 3.0;
    Align align = Align::Left;
    QString text;
};

struct PanelDrawing {
    Polyline outline;                  // the cut line, closed
    Polyline middle;                   // the middle line
    std::vector<Polyline> ticks;       // across the panel at every station
    std::vector<Label> labels;         // x every 10 cm (5 in), bevel along the edge
    QStringList titleBlock;            // lines of the title block
    QRectF panelBounds;                // of the outline, mm
    QRectF bounds;                     // of everything drawn on the panel, mm
};

PanelDrawing MakePanelDrawing(const PanelPlan& plan, UnitSystem units);

// Draws the panel (outline, middle line, ticks, labels) in the painter's
// current coordinates, which the caller has set to millimetres.
void PaintPanel(QPainter& painter, const PanelDrawing& drawing);

struct WriteResult {
    bool ok = true;
    std::string error;         // one line, for a person
};

// Writes the template at real size. The file appears whole or not at all:
// it is written beside the target under another name and renamed at the
// end. PDF and SVG need a QGuiApplication.
WriteResult WriteTemplate(const std::string& path, TemplateFormat format, const PanelPlan& plan, UnitSystem units,
                          Paper paper = Paper::A4);

// Prints the panel tiled at 100 % exactly as the PDF is, never fitted.
WriteResult PrintPanel(QPrinter& printer, const PanelPlan& plan, UnitSystem units, Paper paper);

} // namespace flarenwood::templ
