// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/clipboard_export.h"

#include "results/results_model.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace flarenwood {

namespace {

CellText cellsOf(const ResultsModel& model)
{
    return [&model](std::size_t row, int column) { return model.cellBytes(static_cast<int>(row), column); };
}

void putOnClipboard(const std::string& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    // The bytes go in as they are. QClipboard::setText would hand them to
    // the platform as a QString, free to convert line ends on the way.
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("text/plain"), QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    clipboard->setMimeData(mime);
}

} // namespace

std::string ExportText(std::string_view titleLine, UnitSystem units, const ResultsModel& model)
{
    // The model only changes on the interface thread, which is the thread
    // running this: the row count cannot move while the text is built.
    const int rows = model.rowCount();
    return BuildExportText(titleLine, units, static_cast<std::size_t>(rows), cellsOf(model));
}

void CopyResultsToClipboard(std::string_view titleLine, UnitSystem units, const ResultsModel& model)
{
    putOnClipboard(ExportText(titleLine, units, model));
}

std::string RowsText(const ResultsModel& model, std::span<const std::size_t> rows)
{
    return BuildRowLines(rows, cellsOf(model));
}

void CopyRowsToClipboard(const ResultsModel& model, std::span<const std::size_t> rows)
{
    putOnClipboard(RowsText(model, rows));
}

} // namespace flarenwood
