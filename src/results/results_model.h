// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/units.h"

#include <QAbstractTableModel>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace flarenwood {

// The calculated rows as the results grid shows them and the clipboard text
// exports them: six formatted cell texts per row, under column titles that
// carry the unit. It is changed on the interface thread only, so a painted
// or exported cell is always a whole one.
class ResultsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kColumns = 6;
    static constexpr int kInitialRows = 255;   // empty rows at creation

    explicit ResultsModel(QObject* parent = nullptr);

    // Every text removed, row count 0.
    void clear();
    // Rows added are empty; rows cut off lose their texts.
    void setRowCount(int rows);
    // The six cell texts of one row; a row outside the row count is ignored.
    void setRow(int row, const std::array<std::string, 6>& cells);
    // Empty for a cell never written (or outside the table).
    QString cellText(int row, int column) const;
    // The same text as the bytes the export copies.
    std::string_view cellBytes(int row, int column) const;
    // The unit system of the rows and titles, at creation Metric; the
    // results window copies its rows in this unit.
    void setUnitTitles(UnitSystem units);
    UnitSystem units() const { return m_units; }
    // The row holding the longest text of a column, -1 while the column is
    // empty; the grid sizes its columns by it.
    int longestRow(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    using Row = std::array<std::string, kColumns>;

    int m_rowCount = 0;
    // Only rows up to the last one written are stored: rows are filled from
    // the top, and a long run of empty rows below them costs nothing.
    std::vector<Row> m_rows;
    std::array<int, kColumns> m_longestRow;

    void findLongestRows();
    std::array<QString, kColumns> m_titles;
    UnitSystem m_units = UnitSystem::Metric;
};

} // namespace flarenwood
