// SPDX-License-Identifier: GPL-3.0-or-later
// The part of the template module that lays the parts out on sheets and
// writes the sheets' folder and the build book.

#include "cli/module_parts.h"

#include "template/build_book.h"
#include "template/sheet_files.h"

#include <QGuiApplication>

namespace flarenwood::cli {

// The sheets are laid out first, and a layout refusal returns 2 with no sheet count. Every later
// return carries the count and the area's lower bound, so a failed write still reports them.
TemplateModule::BuildOutcome WriteBuildFiles(const TemplateModule::BuildJob& job, char* programPath)
{
    TemplateModule::BuildOutcome outcome;
    const auto laid = build::LayOutSheets(job.plan, job.parts.parts, job.sheets);
    if (const auto* refusal = std::get_if<build::BuildRefusal>(&laid)) {
        outcome.code = 2;
        outcome.message = refusal->message;
        return outcome;
    }
    const build::SheetLayout& layout = std::get<build::SheetLayout>(laid);
    outcome.sheets = static_cast<int>(layout.sheets.size());
    outcome.areaLowerBound = layout.areaLowerBound();
    // The sheets folder is written before the book; if it fails with 1, the book is not tried.
    if (!job.sheetDir.empty()) {
        const auto written = templ::WriteSheetFiles(job.sheetDir, layout);
        if (!written.ok)
            return {1, written.error, outcome.sheets, outcome.areaLowerBound};
    }
    if (!job.bookPath.empty()) {
        const auto paper = templ::PaperFromName(job.paper);
        if (!paper)
            return {2, "unknown paper '" + job.paper + "'", outcome.sheets, outcome.areaLowerBound};
        PrepareForPainting();
        int argc = 1;
        // argc and argv must outlive app, with the program path as the only argument and a null
        // ending. The application lives only while the book is written.
        char* argv[] = {programPath, nullptr};
        QGuiApplication app(argc, argv);
        templ::BuildBookInputs book{job.plan, job.parts, layout, job.units, *paper, job.inputsText};
        const auto written = templ::WriteBuildBook(job.bookPath, book);
        if (!written.ok)
            return {1, written.error, outcome.sheets, outcome.areaLowerBound};
    }
    return outcome;
}

} // namespace flarenwood::cli
