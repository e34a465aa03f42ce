// SPDX-License-Identifier: GPL-3.0-or-later
#include "template/sheet_files.h"

#include "build/cut_list.h"
#include "template/dxf_memory_writer.h"
#include "template/template_detail.h"

#include <dl_attributes.h>
#include <dl_codes.h>
#include <dl_dxf.h>
#include <dl_entities.h>

#include <QDir>

#include <cmath>

namespace flarenwood::templ {

namespace {

using build::BuildPart;
using build::Path;
using build::PlacedPart;
using build::Pt;

DL_Attributes on(const std::string& layer) { return DL_Attributes(layer, 256, 0, "BYLAYER", 1.0); }

// R12 text is a single-byte code page: ASCII only.
std::string ascii(const std::string& text)
{
    std::string out;
    for (unsigned char c : text)
        out.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
    return out;
}

void writePath(DL_Dxf& dxf, DL_WriterA& dw, const Path& path, bool closed, const std::string& layer,
               const PlacedPart& placed)
{
    if (path.size() == 2 && !closed) {
        const Pt a = build::Place(placed, path[0]);
        const Pt b = build::Place(placed, path[1]);
        dxf.writeLine(dw, DL_LineData(a.x, a.y, 0.0, b.x, b.y, 0.0), on(layer));
        return;
    }
    dxf.writePolyline(dw, DL_PolylineData(static_cast<int>(path.size()), 0, 0, closed ? 1 : 0), on(layer));
    for (const Pt& p : path) {
        const Pt q = build::Place(placed, p);
        dxf.writeVertex(dw, DL_VertexData(q.x, q.y));
    }
    dxf.writePolylineEnd(dw);
}

void writeText(DL_Dxf& dxf, DL_WriterA& dw, Pt at, double height, double angleDeg, const std::string& text)
{
    dxf.writeText(dw,
                  DL_TextData(at.x, at.y, 0.0, at.x, at.y, 0.0, height, 1.0, 0, 0, 0, ascii(text), "STANDARD",
                              angleDeg * 3.14159265358979323846 / 180.0),
                  on("TEXT"));
}

void writePart(DL_Dxf& dxf, DL_WriterA& dw, const BuildPart& part, const PlacedPart& placed)
{
    writePath(dxf, dw, part.outline, true, "CUT", placed);
    for (const Path& h : part.holes)
        writePath(dxf, dw, h, true, "CUT", placed);
    for (const build::Hole& c : part.circles) {
        const Pt q = build::Place(placed, c.centre);
        dxf.writeCircle(dw, DL_CircleData(q.x, q.y, 0.0, c.radius), on("CUT"));
    }
    for (const Path& m : part.marks)
        writePath(dxf, dw, m, m.size() > 2, "MARK", placed);
    for (const Path& k : part.kerfs)
        writePath(dxf, dw, k, false, "KERF", placed);
    const double turn = placed.turned ? 180.0 : 0.0;
    // The part's name first, where its own first label goes: a shop or a
    // reader finds each part by it.
    bool named = false;
    for (const build::PartText& t : part.texts) {
        if (t.text == part.name)
            named = true;
        writeText(dxf, dw, build::Place(placed, t.at), t.heightMm, t.angleDeg + turn, t.text);
    }
    if (!named) {
        const build::PartText first = part.texts.empty() ? build::PartText{{0.0, 0.0}, 6.0, ""} : part.texts.front();
        const Pt at{first.at.x, first.at.y - 1.5 * first.heightMm};
        const Pt where = build::Place(placed, at);
        writeText(dxf, dw, where, first.heightMm, first.angleDeg + turn, part.name);
    }
}

} // namespace

QByteArray SheetDxfBytes(const build::SheetLayout& layout, int sheet, std::string& error)
{
    MemoryDxfWriter dw;
    DL_Dxf dxf;
    if (!StartR12(dxf, error))
        return {};
    WriteDxfPreamble(dxf, dw);

    dw.sectionEntities();
    const double w = layout.options.sheet.width;
    const double h = layout.options.sheet.height;
    const PlacedPart still;
    writePath(dxf, dw, {{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}}, true, "0", still);
    for (const PlacedPart& placed : layout.sheets[sheet])
        writePart(dxf, dw, layout.parts[placed.part], placed);
    dw.sectionEnd();
    dw.dxfEOF();
    QByteArray bytes = dw.bytes();
    if (bytes.isEmpty())
        error = "the DXF came out empty";
    return bytes;
}

WriteResult WriteSheetFiles(const std::string& dir, const build::SheetLayout& layout)
{
    const QString folder = QString::fromStdString(dir);
    if (folder.isEmpty())
        return {false, "no folder given for the sheets"};
    if (!QDir().mkpath(folder))
        return {false, "cannot make the folder " + dir};
    for (std::size_t s = 0; s < layout.sheets.size(); ++s) {
        std::string error;
        const QByteArray bytes = SheetDxfBytes(layout, static_cast<int>(s), error);
        if (bytes.isEmpty())
            return {false, error};
        const WriteResult written =
            WriteFileAtomically(QDir(folder).filePath(QStringLiteral("sheet-%1.dxf").arg(s + 1)).toStdString(), bytes);
        if (!written.ok)
            return written;
    }
    const std::string csv = build::CutListCsv(layout);
    return WriteFileAtomically(QDir(folder).filePath(QStringLiteral("cut-list.csv")).toStdString(),
                               QByteArray(csv.data(), static_cast<qsizetype>(csv.size())));
}

} // namespace flarenwood::templ
