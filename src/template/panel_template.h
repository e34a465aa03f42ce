// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The panel on paper and on screen. The panel is first turned into plain
// data in millimetres (outline, middle line, ticks, labels, title block);
// one painting function draws that data on any QPainter (the preview, PDF,
// SVG, print) and the DXF writer reads the same data. A drawing fault is
// then mended once for every target, and tests check the data without
// pixels.

#include "geometry/panel.h"
#include "geometry/units.h"

#include <QLineF>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace flarenwood::templ {

enum class Paper { A4, Letter, A3, A2, A1, A0 };

// "a4", "letter", "a3", "a2", "a1", "a0", any case; no value otherwise.
std::optional<Paper> PaperFromName(std::string_view name);
const char* PaperName(Paper paper);
// The paper as Qt names its size, for the PDF writer and the printer.
QPageSize::PageSizeId PageSizeId(Paper paper);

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

// A circle cut whole, as a CNC router or laser takes it.
struct Circle {
    QPointF centre;
    double radius = 0.0;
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

    // The title block laid out below the panel's mouth end, as the one-sheet
    // formats (SVG, DXF) show it; titleBounds is its extent (estimated from
    // the number of characters, since no font is needed to build the data).
    std::vector<Label> titleLabels;
    QRectF titleBounds;
    // Beside the title block, two scale bars of exactly 100 mm, so a printed
    // sheet can be checked across and down.
    QLineF scaleBarAcross;
    QLineF scaleBarDown;
    // Every 10 cm (5 in) and the panel's end: the bevel and width table.
    std::vector<PanelStation> tableRows;
    UnitSystem units = UnitSystem::Metric;
    std::vector<bool> majorTicks;      // per tick: at a labelled station, drawn bolder

    // Building it from boards (board_drawing.cpp): hatching over the stretch
    // the board cannot bend, with a line across where it ends; a line across
    // the panel at every kerf, centred on the kerf; an arrow for the bend.
    // Their labels are in labels, their lines in the title block.
    std::vector<QLineF> bendHatch;
    std::vector<QPointF> bendStretch;  // the hatched area's outline, closed
    std::vector<QLineF> kerfLines;
    std::vector<QLineF> bendArrow;
    // The kerfs for the overview's table: each one's x on the axis and s
    // where the saw cuts it, on the outer face from that face's mouth end;
    // and the depth the blade is set to, the same for all.
    struct KerfRow {
        std::uint32_t n = 0;
        double x = 0.0;         // cm
        double sOuter = 0.0;    // cm
    };
    std::vector<KerfRow> kerfRows;
    double kerfDepthCm = 0.0;
    QString tileCaption;               // on every tile: the horn and how many panels

    // A plate (plate_drawing.h) has more than its outline to cut, and the
    // panels' faces to mark where they stand on it; a panel has none.
    std::vector<Polyline> cutHoles;    // closed: the mouth flange's hole
    std::vector<Circle> cutCircles;    // the throat plate's exit
    std::vector<Polyline> plateMarks;  // the N-gons of the faces, the centre
    QString subject = QStringLiteral("panel");   // what the pages and the file's title call it
    bool centredOnAxis = false;        // a plate: tiled about its middle, not from its left edge
};

// Distance below which a polyline's chords stay from the true curved edge.
inline constexpr double kChordToleranceMm = 0.05;

// Templates are for panels a person can build: a panel longer or wider than
// this is refused (the drawing would take minutes and thousands of pages).
inline constexpr double kMaxTemplateMm = 100000.0;

// One line saying why this panel gets no template (too long or too wide);
// no value when it can be drawn. MakePanelDrawing expects a plan that passed.
std::optional<std::string> TemplateSizeProblem(const PanelPlan& plan, UnitSystem units);

PanelDrawing MakePanelDrawing(const PanelPlan& plan, UnitSystem units);

// Draws the panel (outline, middle line, ticks, labels) in the painter's
// current coordinates, which the caller has set to millimetres. With a
// visible rectangle (mm), what lies wholly outside it is left out: a tile
// page or a zoomed view then carries only its own piece. Labels lower than
// smallestLabelMm (too small to read on a screen zoomed out) are left out.
void PaintPanel(QPainter& painter, const PanelDrawing& drawing, const QRectF& visible = QRectF(),
                double smallestLabelMm = 0.0);
// Draws one label the same way; the title block with its scale bars.
void PaintLabel(QPainter& painter, const Label& label);
void PaintTitleBlock(QPainter& painter, const PanelDrawing& drawing);
// The hatching, the kerfs and the bend arrow; PaintPanel calls it.
void PaintBoardMarks(QPainter& painter, const PanelDrawing& drawing, const QRectF& visible = QRectF());

// The PDF and the printer share one tiling. Pages are laid out in mm with
// the origin at the paper's top left corner: a 10 mm margin that stays
// blank, then bands for the page's label, its neighbours and the two scale
// bars, and inside them the window that shows a piece of the panel at 100 %.
// Neighbouring windows overlap by 10 mm. A band holds one line of 2.8 mm
// text (4.6 mm from its accents to its descenders) or a bar: every
// millimetre more would come off the window, and a 50 cm plate on A4 would
// then need eight pages where six do.
inline constexpr double kPageMarginMm = 10.0;
inline constexpr double kTileOverlapMm = 10.0;
inline constexpr double kTileBandMm = 6.0;
inline constexpr double kScaleBarMm = 100.0;
inline constexpr int kMaxTemplatePages = 2000;

QSizeF PaperSizeMm(Paper paper);  // portrait

struct TilePage {
    int row = 0;                       // from 0, top to bottom
    int column = 0;                    // from 0, left to right
    QRectF window;                     // the piece of the drawing shown, mm
};

struct TilePlan {
    Paper paper = Paper::A4;
    bool landscape = false;
    QSizeF pageMm;                     // as oriented
    QRectF windowOnPage;               // where a window sits on its page, mm
    int rows = 0;
    int columns = 0;
    std::vector<TilePage> pages;       // only the pages the panel touches, row by row
    QRectF grid;                       // all windows together, in drawing mm
    bool hasPage(int row, int column) const;
};

// The tiling in the orientation needing fewer pages (portrait on a tie).
TilePlan PlanTiles(const PanelDrawing& drawing, Paper paper);

// Where a tile page carries its scale bars, in page mm: one horizontal and
// one vertical straight line, each exactly kScaleBarMm long.
QLineF HorizontalScaleBar(const TilePlan& plan);
QLineF VerticalScaleBar(const TilePlan& plan);

// The label of a page: "B3" is row 2, column 3 (rows are letters).
QString PageName(int row, int column);

struct WriteResult {
    bool ok = true;
    std::string error;         // one line, for a person
};

// Writes the template at real size. The file appears whole or not at all:
// it is written beside the target under another name and renamed at the
// end. PDF and SVG need a QGuiApplication.
WriteResult WriteTemplate(const std::string& path, TemplateFormat format, const PanelPlan& plan, UnitSystem units,
                          Paper paper = Paper::A4);
// Any drawing the same way: the panel's, or a plate's.
WriteResult WriteDrawing(const std::string& path, TemplateFormat format, const PanelDrawing& drawing, Paper paper);

// The pages the template has on that paper: the overview's, then the tiles.
int TemplatePageCount(const PanelPlan& plan, UnitSystem units, Paper paper);

} // namespace flarenwood::templ
