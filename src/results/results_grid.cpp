// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/results_grid.h"

#include "results/clipboard_export.h"
#include "results/results_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <vector>

namespace flarenwood {

namespace {
constexpr int kRowHeight = 18;
constexpr int kHeadingHeight = 18;
constexpr int kFirstColumnWidth = 75;   // until the first equal widths
}

ResultsGrid::ResultsGrid(QWidget* parent) : QTableView(parent)
{
    QHeaderView* columns = horizontalHeader();
    QHeaderView* rows = verticalHeader();

    columns->setDefaultSectionSize(kFirstColumnWidth);
    columns->setMinimumSectionSize(1);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(kRowHeight);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    columns->setFixedHeight(kHeadingHeight);
    verticalScrollBar()->setTracking(true);
    // Shift and Ctrl pick several rows, for copying part of the table.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setStretchLastSection(false);
    // With whole rows selected every column holds the selection, and a
    // highlighting header would set all six titles in bold.
    columns->setHighlightSections(false);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(true);
    columns->setVisible(true);
    rows->setVisible(false);
    setTabKeyNavigation(true);
    setWordWrap(false);
    // The vertical scroll bar stays, so the width the columns share does not
    // depend on how many rows the table holds when the grid is resized.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void ResultsGrid::setModel(QAbstractItemModel* model)
{
    QTableView::setModel(model);
    if (!model)
        return;
    // Rows arrive one by one during a run; a column widens the moment a
    // value longer than any before it arrives.
    connect(model, &QAbstractItemModel::dataChanged, this, &ResultsGrid::fitLongestValues);
    connect(model, &QAbstractItemModel::modelReset, this, &ResultsGrid::fitLongestValues);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ResultsGrid::fitLongestValues);
}

int ResultsGrid::widthOfLongest(int column) const
{
    const auto* results = qobject_cast<const ResultsModel*>(model());
    const int row = results ? results->longestRow(column) : -1;
    if (row < 0)
        return 0;
    // The delegate's own measure, margins included, plus the grid line.
    return sizeHintForIndex(model()->index(row, column)).width() + (showGrid() ? 1 : 0);
}

void ResultsGrid::equalColumnWidths()
{
    const int width = std::max(viewport()->width() / 6, 0);
    QHeaderView* columns = horizontalHeader();
    for (int c = 0; c < columns->count(); ++c)
        columns->resizeSection(c, std::max(width, widthOfLongest(c)));
}

void ResultsGrid::fitLongestValues()
{
    const auto* results = qobject_cast<const ResultsModel*>(model());
    if (!results)
        return;
    for (int c = 0; c < ResultsModel::kColumns; ++c) {
        const int row = results->longestRow(c);
        if (row == m_longestRows[static_cast<std::size_t>(c)])
            continue;
        m_longestRows[static_cast<std::size_t>(c)] = row;
        const int needed = widthOfLongest(c);
        if (columnWidth(c) < needed)
            setColumnWidth(c, needed);
    }
}

void ResultsGrid::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Copy) {
        copySelectedRows();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void ResultsGrid::copySelectedRows()
{
    const auto* results = qobject_cast<const ResultsModel*>(model());
    if (!results || !selectionModel())
        return;
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(static_cast<std::size_t>(index.row()));
    if (rows.empty())
        return;   // nothing chosen: the clipboard keeps what it has
    std::sort(rows.begin(), rows.end());
    CopyRowsToClipboard(*results, rows);
}

void ResultsGrid::resizeEvent(QResizeEvent* event)
{
    // The base class lays out the viewport first; its width is what counts.
    QTableView::resizeEvent(event);
    equalColumnWidths();
}

void ResultsGrid::moveEvent(QMoveEvent* event)
{
    QTableView::moveEvent(event);
    equalColumnWidths();
}

} // namespace flarenwood
