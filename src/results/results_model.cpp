// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/results_model.h"

#include <algorithm>

namespace flarenwood {

namespace {

// Column 0 carries no unit: x is the row's own distance.
constexpr std::array<const char*, ResultsModel::kColumns> kMetricTitles = {
    "x", "Radius (cm)", "Area (cm^2)", "x proj (cm)", "h (cm)", "b (cm)"};
constexpr std::array<const char*, ResultsModel::kColumns> kInchTitles = {
    "x", "Radius (\")", "Area (\"^2)", "x proj (\")", "h (\")", "b (\")"};

} // namespace

ResultsModel::ResultsModel(QObject* parent)
    : QAbstractTableModel(parent), m_rowCount(kInitialRows)
{
    m_longestRow.fill(-1);
    // The unit system starts as metric, and so do the titles.
    setUnitTitles(UnitSystem::Metric);
}

void ResultsModel::clear()
{
    beginResetModel();
    m_rowCount = 0;
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_longestRow.fill(-1);
    endResetModel();
}

void ResultsModel::setRowCount(int rows)
{
    rows = std::max(rows, 0);
    if (rows == m_rowCount)
        return;
    if (rows > m_rowCount) {
        beginInsertRows({}, m_rowCount, rows - 1);
        m_rowCount = rows;
        endInsertRows();
        return;
    }
    beginRemoveRows({}, rows, m_rowCount - 1);
    m_rowCount = rows;
    if (m_rows.size() > static_cast<std::size_t>(rows)) {
        m_rows.resize(static_cast<std::size_t>(rows));
        findLongestRows();
    }
    endRemoveRows();
}

void ResultsModel::setRow(int row, const std::array<std::string, 6>& cells)
{
    // A row beyond the table would be neither shown nor exported; storing it
    // would only let it reappear, unasked, when the table grows again.
    if (row < 0 || row >= m_rowCount)
        return;
    const auto at = static_cast<std::size_t>(row);
    if (at >= m_rows.size())
        m_rows.resize(at + 1);
    bool shortened = false;
    for (std::size_t c = 0; c < kColumns; ++c) {
        const int longest = m_longestRow[c];
        if (longest == row)
            shortened = shortened || cells[c].size() < m_rows[at][c].size();
        else if (!cells[c].empty()
                 && (longest < 0 || cells[c].size() > m_rows[static_cast<std::size_t>(longest)][c].size()))
            m_longestRow[c] = row;
    }
    m_rows[at] = cells;
    if (shortened)
        findLongestRows();
    emit dataChanged(index(row, 0), index(row, kColumns - 1), {Qt::DisplayRole});
}

std::string_view ResultsModel::cellBytes(int row, int column) const
{
    if (row < 0 || column < 0 || column >= kColumns || static_cast<std::size_t>(row) >= m_rows.size())
        return {};
    return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

QString ResultsModel::cellText(int row, int column) const
{
    const std::string_view bytes = cellBytes(row, column);
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void ResultsModel::setUnitTitles(UnitSystem units)
{
    m_units = units;
    const auto& titles = units == UnitSystem::Metric ? kMetricTitles : kInchTitles;
    for (int c = 0; c < kColumns; ++c)
        m_titles[static_cast<std::size_t>(c)] = QString::fromLatin1(titles[static_cast<std::size_t>(c)]);
    emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

int ResultsModel::longestRow(int column) const
{
    if (column < 0 || column >= kColumns)
        return -1;
    return m_longestRow[static_cast<std::size_t>(column)];
}

void ResultsModel::findLongestRows()
{
    m_longestRow.fill(-1);
    for (std::size_t r = 0; r < m_rows.size(); ++r)
        for (std::size_t c = 0; c < kColumns; ++c) {
            const int longest = m_longestRow[c];
            if (!m_rows[r][c].empty()
                && (longest < 0 || m_rows[r][c].size() > m_rows[static_cast<std::size_t>(longest)][c].size()))
                m_longestRow[c] = static_cast<int>(r);
        }
}

int ResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int ResultsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant ResultsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return cellText(index.row(), index.column());
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumns)
        return m_titles[static_cast<std::size_t>(section)];
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ResultsModel::flags(const QModelIndex& index) const
{
    // Selectable so the current row shows, never editable: the cells are
    // what the calculation wrote and what the export copies.
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace flarenwood
