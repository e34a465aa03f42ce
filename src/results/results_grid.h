#pragma once

#include <QTableView>

namespace flarenwood {

// The results grid: a read-only table whose six columns share the visible
// width equally each time the grid is moved or resized. A column width the
// user drags lasts until then.
class ResultsGrid : public QTableView {
    Q_OBJECT

public:
    explicit ResultsGrid(QWidget* parent = nullptr);

    // Each column gets a sixth of the viewport's width, rounded down; what
    // is left over stays empty at the right.
    void equalColumnWidths();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
};

} // namespace flarenwood
