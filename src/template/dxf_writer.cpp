// SPDX-License-Identifier: GPL-3.0-or-later
// The template as an R12 ASCII DXF for CAD, CNC routers and laser cutters:
// one unit is one millimetre, y points up, the cut lines alone on CUT.

#include "template/dxf_memory_writer.h"
#include "template/template_detail.h"

#include "geometry/profile.h"

#include <dl_attributes.h>
#include <dl_codes.h>
#include <dl_dxf.h>
#include <dl_entities.h>
#include <dl_writer_ascii.h>

#include <memory>

namespace flarenwood::templ {

namespace {

const std::string kCut = "CUT";
const std::string kMark = "MARK";
const std::string kKerf = "KERF";
const std::string kText = "TEXT";

// R12 files are read as a single-byte code page; the degree sign has its own
// control code there, the board's "211.72 × 102.28" keeps its sense with an
// x, and everything else is kept to ASCII.
std::string dxfText(const QString& text)
{
    std::string out;
    for (QChar c : text) {
        if (c == QChar(0x00B0))
            out += "%%d";
        else if (c == QChar(0x00D7))
            out.push_back('x');
        else if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out.push_back(static_cast<char>(c.unicode()));
        else
            out.push_back('?');
    }
    return out;
}

// Drawing coordinates have y pointing down; DXF has it up.
double dxfY(double y)
{
    return y == 0.0 ? 0.0 : -y;
}

void writePolyline(DL_Dxf& dxf, DL_WriterA& dw, const Polyline& line, const std::string& layer)
{
    const DL_Attributes attributes(layer, 256, 0, "BYLAYER", 1.0);
    dxf.writePolyline(dw, DL_PolylineData(static_cast<int>(line.points.size()), 0, 0, line.closed ? 1 : 0),
                      attributes);
    for (const QPointF& p : line.points)
        dxf.writeVertex(dw, DL_VertexData(p.x(), dxfY(p.y())));
    dxf.writePolylineEnd(dw);
}

void writeLabel(DL_Dxf& dxf, DL_WriterA& dw, const Label& label)
{
    const int justification = label.align == Label::Align::Centre ? 1 : (label.align == Label::Align::Right ? 2 : 0);
    const double x = label.anchor.x();
    const double y = dxfY(label.anchor.y());
    // Angles count counter-clockwise in both systems, so flipping y keeps
    // them; dxflib takes them in radians and writes degrees.
    dxf.writeText(dw,
                  DL_TextData(x, y, 0.0, x, y, 0.0, label.heightMm, 1.0, 0, justification, 0, dxfText(label.text),
                              "STANDARD", RadiansFullPi(label.angleDeg)),
                  DL_Attributes(kText, 256, 0, "BYLAYER", 1.0));
}

void writeFile(DL_Dxf& dxf, DL_WriterA& dw, const PanelDrawing& drawing)
{
    WriteDxfPreamble(dxf, dw);

    dw.sectionEntities();
    writePolyline(dxf, dw, drawing.outline, kCut);
    // A plate's holes are cut too: the exit as a true circle, which a router
    // or laser follows exactly.
    for (const Polyline& hole : drawing.cutHoles)
        writePolyline(dxf, dw, hole, kCut);
    for (const Circle& c : drawing.cutCircles)
        dxf.writeCircle(dw, DL_CircleData(c.centre.x(), dxfY(c.centre.y()), 0.0, c.radius),
                        DL_Attributes(kCut, 256, 0, "BYLAYER", 1.0));
    for (const Polyline& mark : drawing.plateMarks)
        writePolyline(dxf, dw, mark, kMark);
    if (drawing.middle.points.size() >= 2)
        writePolyline(dxf, dw, drawing.middle, kMark);
    for (const Polyline& tick : drawing.ticks) {
        const QPointF a = tick.points.front();
        const QPointF b = tick.points.back();
        dxf.writeLine(dw, DL_LineData(a.x(), dxfY(a.y()), 0.0, b.x(), dxfY(b.y()), 0.0),
                      DL_Attributes(kMark, 256, 0, "BYLAYER", 1.0));
    }
    // Kerfs on their own layer, for a router or saw to pick up; the bend
    // hatching and the arrow are marks.
    const auto writeLines = [&](const std::vector<QLineF>& lines, const std::string& layer) {
        for (const QLineF& l : lines)
            dxf.writeLine(dw, DL_LineData(l.x1(), dxfY(l.y1()), 0.0, l.x2(), dxfY(l.y2()), 0.0),
                          DL_Attributes(layer, 256, 0, "BYLAYER", 1.0));
    };
    writeLines(drawing.kerfLines, kKerf);
    writeLines(drawing.bendHatch, kMark);
    writeLines(drawing.bendArrow, kMark);
    for (const Label& l : drawing.labels)
        writeLabel(dxf, dw, l);
    for (const Label& l : drawing.titleLabels)
        writeLabel(dxf, dw, l);
    dw.sectionEnd();
    dw.dxfEOF();
}

} // namespace

bool StartR12(DL_Dxf& dxf, std::string& error)
{
    // DL_Dxf keeps the version it writes in a member that only out() sets;
    // given no file name, out() sets it, opens nothing and returns none.
    std::unique_ptr<DL_WriterA> none(dxf.out("", DL_Codes::AC1009));
    if (none || dxf.getVersion() != DL_Codes::AC1009) {
        error = "the DXF library does not write R12 files here";
        return false;
    }
    return true;
}

void WriteDxfPreamble(DL_Dxf& dxf, DL_WriterA& dw)
{
    dxf.writeHeader(dw);
    // Millimetres, metric: CAD programs then import the panel at its size.
    dw.dxfString(9, "$INSUNITS");
    dw.dxfInt(70, 4);
    dw.dxfString(9, "$MEASUREMENT");
    dw.dxfInt(70, 1);
    dw.sectionEnd();

    dw.sectionTables();
    dxf.writeVPort(dw);
    dw.tableLinetypes(1);
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    dw.tableEnd();
    dw.tableLayers(5);
    dxf.writeLayer(dw, DL_LayerData("0", 0), DL_Attributes("", 7, 0, "CONTINUOUS", 1.0));
    dxf.writeLayer(dw, DL_LayerData(kCut, 0), DL_Attributes("", 1, 0, "CONTINUOUS", 1.0));
    dxf.writeLayer(dw, DL_LayerData(kMark, 0), DL_Attributes("", 5, 0, "CONTINUOUS", 1.0));
    dxf.writeLayer(dw, DL_LayerData(kText, 0), DL_Attributes("", 7, 0, "CONTINUOUS", 1.0));
    dxf.writeLayer(dw, DL_LayerData(kKerf, 0), DL_Attributes("", 3, 0, "CONTINUOUS", 1.0));
    dw.tableEnd();
    dw.tableStyle(1);
    DL_StyleData style("STANDARD", 0, 0.0, 1.0, 0.0, 0, 3.0, "txt", "");
    dxf.writeStyle(dw, style);
    dw.tableEnd();
    dxf.writeView(dw);
    dxf.writeUcs(dw);
    dw.tableAppid(1);
    dxf.writeAppid(dw, "ACAD");
    dw.tableEnd();
    dw.sectionEnd();
}


QByteArray DxfBytes(const PanelDrawing& drawing, std::string& error)
{
    // In memory, not through dxflib's own file, whose failed writes go
    // unreported: the text is written out in one checked piece later.
    MemoryDxfWriter dw;
    DL_Dxf dxf;
    if (!StartR12(dxf, error))
        return {};
    writeFile(dxf, dw, drawing);
    QByteArray bytes = dw.bytes();
    if (bytes.isEmpty())
        error = "the DXF came out empty";
    return bytes;
}

} // namespace flarenwood::templ
