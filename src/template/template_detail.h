// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the template's parts share among themselves and nobody else needs.

#include "template/panel_template.h"

#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <array>
#include <string>
#include <string_view>
#include <vector>

class QPagedPaintDevice;

namespace flarenwood::templ {

inline constexpr double kMmPerCm = 10.0;
// Every label on a template: its cap height, and its distance from what it names.
inline constexpr double kLabelHeightMm = 3.0;
inline constexpr double kLabelGapMm = 1.0;

// The program's name and version, as its windows show them.
QString ProgramNameAndVersion();

// The title block's line naming a profile other than the tractrix, so that
// templates of several profiles are told apart on the bench: "Profile
// exponential, throat radius 2.50 cm, mouth radius 17.40 cm". Empty for the
// tractrix, whose title block says what it always said.
QString ProfileTitleLine(const PanelPlan& plan, UnitSystem units);

// A number with a decimal point whatever the locale, and no "-0".
QString FormatNumber(double value, int decimals);
// "12.5°": an angle in degrees, to one decimal.
QString DegreeText(double degrees);

// A generous guess of how long a line of text is, from its cap height, for
// layout that must not depend on fonts being available.
double EstimatedTextWidth(const QString& text, double capHeightMm);

// The width of a line as the painting sets it; needs a QGuiApplication.
double MeasuredTextWidth(const QString& text, double capHeightMm);

// The corners of a label's text on the page for a line of the given width,
// from above its accents to below its descenders.
std::array<QPointF, 4> LabelCorners(const Label& label, double widthMm);
// The page area a label takes at its estimated width: no font needed.
QRectF LabelExtent(const Label& label);
// Whether two labels at their estimated widths share any area.
bool LabelsMeet(const Label& a, const Label& b);

// Where a label is drawn on the tiles: where the drawing has it when some
// window holds it whole, else slid along its own line into the first window
// that holds its anchor, so no page cuts a text in two.
Label PlacedLabel(const Label& label, const TilePlan& plan);
// The labels one tile page carries, each whole inside its window.
std::vector<Label> LabelsOnPage(const PanelDrawing& drawing, const TilePlan& plan, const TilePage& page);

// The panel's lines alone (outline, middle line, ticks), as PaintPanel draws them.
void PaintPanelLines(QPainter& painter, const PanelDrawing& drawing, const QRectF& visible);

// Every page of the tiled template (overview first, then the tiles), painted
// on a paged device whose painter's origin is the paper's top left corner.
// Used alike for the PDF writer and the printer.
void PaintTemplatePages(QPainter& painter, QPagedPaintDevice& device, const PanelDrawing& drawing,
                        const TilePlan& plan);

// "cm" or "in".
QString UnitName(UnitSystem units);
// The text in lower case, ASCII only, whatever the locale.
std::string LowerCase(std::string_view text);

// Below the drawing's bounds: its titleBlock as labels, and the two 100 mm
// scale bars beside them.
void LayOutTitleBlock(PanelDrawing& drawing);

// A circle as a closed polygon, for what needs lines (page tiling, overview).
std::vector<QPointF> CirclePoints(const Circle& circle, int segments = 256);

// The board's marks added to a drawing whose outline and labels are made,
// and its lines for the title block (board_drawing.cpp).
void AddBoardMarks(const PanelPlan& plan, UnitSystem units, PanelDrawing& drawing);
QStringList BoardTitleLines(const PanelPlan& plan, UnitSystem units);

// On a tile: the horn's caption and a dashed trim line in the middle of
// each overlap shared with a neighbour (board_drawing.cpp).
void PaintTileCaptionAndTrimLines(QPainter& painter, const PanelDrawing& drawing, const TilePlan& plan,
                                  const TilePage& page);

// The page size and orientation of a tiling, with no margins.
QPageLayout TemplatePageLayout(const TilePlan& plan);

// One line when the tiling has more pages than anyone would print.
std::optional<std::string> PageCountProblem(const TilePlan& plan);

// Pages that PaintTemplatePages paints before the tiles.
int OverviewPageCount(const PanelDrawing& drawing, const TilePlan& plan);

// The file's bytes in the three formats. PDF and SVG need a QGuiApplication.
QByteArray PdfBytes(const PanelDrawing& drawing, const TilePlan& plan);
QByteArray SvgBytes(const PanelDrawing& drawing);
// The SVG's sheet in drawing mm: everything drawn plus a margin, whole mm.
QRectF SvgSheet(const PanelDrawing& drawing);
// Empty with a message when the DXF library fails.
QByteArray DxfBytes(const PanelDrawing& drawing, std::string& error);

// Writes the bytes to a temporary file beside path and renames it over path
// when everything is on disk; on any failure path is left as it was.
WriteResult WriteFileAtomically(const std::string& path, const QByteArray& bytes);

} // namespace flarenwood::templ
