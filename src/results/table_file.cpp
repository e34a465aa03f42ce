// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/table_file.h"

#include "results/results_model.h"

#include <QSaveFile>

namespace flarenwood {

std::string FinishedRowsTable(const ResultsModel& model, TableFormat format)
{
    std::size_t rows = 0;
    while (static_cast<int>(rows) < model.rowCount() && !model.cellBytes(static_cast<int>(rows), 0).empty())
        ++rows;
    return FormatTable(format, kResultsColumns, rows, [&model](std::size_t row, int column) {
        return model.cellBytes(static_cast<int>(row), column);
    });
}

QString SaveFinishedRows(const ResultsModel& model, TableFormat format, const QString& path)
{
    const std::string text = FinishedRowsTable(model, format);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        file.cancelWriting();
        return file.errorString();
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace flarenwood
