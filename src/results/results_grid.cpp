#include "results/results_grid.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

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
    setSelectionMode(QAbstractItemView::SingleSelection);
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

void ResultsGrid::equalColumnWidths()
{
    const int width = viewport()->width() / 6;
    QHeaderView* columns = horizontalHeader();
    for (int c = 0; c < columns->count(); ++c)
        columns->resizeSection(c, std::max(width, 0));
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
