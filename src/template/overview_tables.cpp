// SPDX-License-Identifier: GPL-3.0-or-later
// The overview's tables, the kerfs' and the bevels', flowed over the first
// page and the pages after it; and its title block broken into lines.

#include "template/overview_tables.h"

#include "geometry/number_text.h"
#include "geometry/profile.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace flarenwood::templ {

namespace {

constexpr double kTableColumnMm = 16.0;   // at least; wider where a cell needs it
constexpr double kCellGapMm = 4.0;
constexpr double kBlockGapMm = 7.0;

// A length in a table's cell, in the unit its header names: "12.34", or
// "4.858 (4 7/8)" in inches.
QString lengthCell(double cm, UnitSystem units)
{
    if (units != UnitSystem::Inches)
        return FormatNumber(cm, 2);
    const double inches = TypedFromCm(cm, units);
    const std::string fraction = InchFraction(inches);
    return QString::fromStdString(FormatFixed(inches, 3) + (fraction.empty() ? "" : " (" + fraction + ")"));
}

void setWidths(Table& t)
{
    t.widths.assign(static_cast<std::size_t>(t.headers.size()), kTableColumnMm);
    const auto widen = [&](const QStringList& cells) {
        for (qsizetype c = 0; c < cells.size() && c < t.headers.size(); ++c)
            t.widths[static_cast<std::size_t>(c)] = std::max(t.widths[static_cast<std::size_t>(c)],
                                                             MeasuredTextWidth(cells[c], kTableTextMm) + kCellGapMm);
    };
    widen(t.headers);
    for (const QStringList& row : t.rows)
        widen(row);
}

} // namespace

QStringList WrappedLines(const QStringList& lines, double width, double cap)
{
    QStringList out;
    for (const QString& line : lines) {
        qsizetype indent = 0;
        while (indent < line.size() && line[indent] == QLatin1Char(' '))
            ++indent;
        const QString more = line.left(indent) + QStringLiteral("  ");
        QString current = line.left(indent);
        bool empty = true;
        for (const QString& word : line.mid(indent).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = empty ? current + word : current + QLatin1Char(' ') + word;
            if (!empty && MeasuredTextWidth(longer, cap) > width) {
                out << current;
                current = more + word;
            } else {
                current = longer;
            }
            empty = false;
        }
        out << current;
    }
    return out;
}

std::vector<Table> OverviewTables(const PanelDrawing& drawing)
{
    const UnitSystem units = drawing.units;
    const QString u = UnitName(units);
    std::vector<Table> tables;
    if (!drawing.kerfRows.empty()) {
        Table kerfs{QStringLiteral("Kerfs"),
                    {QStringLiteral("kerf"), QStringLiteral("x %1").arg(u), QStringLiteral("s outer %1").arg(u),
                     QStringLiteral("depth %1").arg(u)},
                    {},
                    {}};
        const QString depth = lengthCell(drawing.kerfDepthCm, units);
        for (const PanelDrawing::KerfRow& k : drawing.kerfRows)
            kerfs.rows.push_back({QString::number(k.n), lengthCell(k.x, units), lengthCell(k.sOuter, units), depth});
        tables.push_back(std::move(kerfs));
    }
    if (!drawing.tableRows.empty()) {
        Table bevels{QStringLiteral("Bevel and width"),
                     {QStringLiteral("x %1").arg(u), QStringLiteral("s %1").arg(u), QStringLiteral("b %1").arg(u),
                      QStringLiteral("outer %1").arg(u), QStringLiteral("bevel °")},
                     {},
                     {}};
        for (const PanelStation& st : drawing.tableRows)
            bevels.rows.push_back({lengthCell(st.x, units), lengthCell(st.s, units), lengthCell(st.b, units),
                                   lengthCell(st.bOut, units), FormatNumber(Degrees(st.bevel), 1)});
        tables.push_back(std::move(bevels));
    }
    for (Table& t : tables)
        setWidths(t);
    return tables;
}

TablePlace FlowTables(QPainter* painter, const std::vector<Table>& tables, TablePlace from, const QRectF& area)
{
    TablePlace at = from;
    double top = area.top();
    while (at.table < tables.size()) {
        const Table& t = tables[at.table];
        const std::size_t remaining = t.rows.size() - std::min(at.row, t.rows.size());
        const int room = static_cast<int>((area.bottom() - top - 1.0) / kTableRowMm) - 1; // rows under a header
        const int across = static_cast<int>((area.width() + kBlockGapMm) / (t.width() + kBlockGapMm));
        if (remaining > 0 && (room <= 0 || across <= 0))
            break;
        // As few blocks as the room down the rectangle allows, their rows
        // shared out evenly.
        const auto tall = static_cast<std::size_t>(std::max(room, 1));
        const std::size_t blocks = std::min<std::size_t>(static_cast<std::size_t>(std::max(across, 1)),
                                                         (remaining + tall - 1) / tall);
        const std::size_t perBlock = blocks == 0 ? 0 : std::min(tall, (remaining + blocks - 1) / blocks);
        double left = area.left();
        for (int b = 0; b < across && at.row < t.rows.size(); ++b) {
            double y = top + kTableRowMm;
            const auto paintRow = [&](const QStringList& cells) {
                double right = left;
                for (qsizetype c = 0; c < cells.size(); ++c) {
                    right += t.widths[static_cast<std::size_t>(c)];
                    PaintLabel(*painter, Label{QPointF(right - 1.0, y), 0.0, kTableTextMm, Label::Align::Right, cells[c]});
                }
            };
            if (painter) {
                paintRow(t.headers);
                painter->setPen(QPen(Qt::black, 0.15, Qt::SolidLine, Qt::FlatCap));
                painter->drawLine(QPointF(left, y + 1.0), QPointF(left + t.width(), y + 1.0));
            }
            y += 1.0;
            for (std::size_t r = 0; r < perBlock && at.row < t.rows.size(); ++r, ++at.row) {
                y += kTableRowMm;
                if (painter)
                    paintRow(t.rows[at.row]);
            }
            left += t.width() + kBlockGapMm;
        }
        if (at.row < t.rows.size())
            break; // the rectangle is full
        ++at.table;
        at.row = 0;
        top += (static_cast<double>(perBlock) + 2.0) * kTableRowMm + 1.0;
    }
    return at;
}

} // namespace flarenwood::templ
