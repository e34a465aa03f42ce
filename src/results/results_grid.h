// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableView>

#include <array>

namespace flarenwood {

// The results grid: a read-only table whose six columns share the visible
// width equally each time the grid is moved or resized, each at least as
// wide as its longest value. A column width the user drags lasts until
// then. Ctrl+C copies the selected rows as tab-separated lines.
class ResultsGrid : public QTableView {
    Q_OBJECT

public:
    explicit ResultsGrid(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    // Each column gets a sixth of the viewport's width, rounded down, or the
    // width of its longest value where that is more; what is left over
    // stays empty at the right.
    void equalColumnWidths();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int widthOfLongest(int column) const;
    // Widens a column whose longest value has changed and no longer fits.
    void fitLongestValues();
    void copySelectedRows();

    std::array<int, 6> m_longestRows{-1, -1, -1, -1, -1, -1};
};

} // namespace flarenwood
