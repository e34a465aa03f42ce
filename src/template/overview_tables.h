// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The overview's tables and title block, for the pages of the tiled
// template (template_pages.cpp).

#include "template/template_detail.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <numeric>
#include <vector>

class QPainter;

namespace flarenwood::templ {

inline constexpr double kTableTextMm = 2.3;
inline constexpr double kTableRowMm = 3.9;

// A table of the overview: its rows flow in blocks side by side, each block
// under the table's header, and on over the pages after the first.
struct Table {
    QString name;                     // for the pages it continues on
    QStringList headers;
    std::vector<QStringList> rows;
    std::vector<double> widths;       // of the columns, mm
    double width() const { return std::accumulate(widths.begin(), widths.end(), 0.0); }
};

// The kerfs first, so that they stand on the first page; then the bevel and
// width every 10 cm (5 in). Columns as wide as their widest cell.
std::vector<Table> OverviewTables(const PanelDrawing& drawing);

// How far the tables are laid out: the next row of which table.
struct TablePlace {
    std::size_t table = 0;
    std::size_t row = 0;
    bool operator==(const TablePlace&) const = default;
};

// Lays the rows from 'from' out within the rectangle, each table in a band
// of blocks side by side under its header, the next table's band below;
// paints them when a painter is given. Returns where the next page goes on.
TablePlace FlowTables(QPainter* painter, const std::vector<Table>& tables, TablePlace from, const QRectF& area);

inline bool AllLaidOut(const std::vector<Table>& tables, const TablePlace& at) { return at.table >= tables.size(); }

// The lines broken between words so that none is wider than the width; a
// line's continuation is indented two spaces more than the line.
QStringList WrappedLines(const QStringList& lines, double width, double cap);

} // namespace flarenwood::templ
