// SPDX-License-Identifier: GPL-3.0-or-later
// The panel window's way onto paper and into files: the export and print
// dialogs, the template written or printed, and what is said about it.

#include "panelwindow/panel_window.h"

#include "geometry/number_text.h"
#include "panelwindow/panel_paper.h"
#include "panelwindow/plates_group.h"
#include "template/plate_drawing.h"
#include "template/print_panel.h"
#include "ui/save_file_dialog.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace flarenwood {

namespace {

// The paper the print dialog ended with, when it is one the tiles know.
std::optional<templ::Paper> paperOf(const QPrinter& printer)
{
    const QPageSize::PageSizeId id = printer.pageLayout().pageSize().id();
    for (templ::Paper p : kPapers)
        if (templ::PageSizeId(p) == id)
            return p;
    return std::nullopt;
}

} // namespace

PanelWindowDialogs DesktopPanelDialogs()
{
    PanelWindowDialogs d;
    d.saveFileName = &ui::AskSaveFileName;
    d.print = [](QWidget* parent, QPrinter& printer, int pageCount) {
        QPrintDialog dialog(&printer, parent);
        // A spoilt tile can be printed again alone.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(1, std::max(1, pageCount));
        // Which paper the pages are laid out for, before anything prints.
        const QString paperName = printer.pageLayout().pageSize().name();
        dialog.setWindowTitle(pageCount > 0 ? QObject::tr("Print the panel: %1 pages laid out for %2")
                                                  .arg(pageCount)
                                                  .arg(paperName)
                                            : QObject::tr("Print the panel on %1").arg(paperName));
        return dialog.exec() == QDialog::Accepted;
    };
    return d;
}

bool PanelWindow::exportTemplate(templ::TemplateFormat format)
{
    if (!m_plan || !m_dialogs.saveFileName)
        return false;
    QString caption, filter, suffix;
    switch (format) {
    case templ::TemplateFormat::Pdf:
        caption = tr("Export PDF");
        filter = tr("PDF files (*.pdf)");
        suffix = QStringLiteral("pdf");
        break;
    case templ::TemplateFormat::Svg:
        caption = tr("Export SVG");
        filter = tr("SVG files (*.svg)");
        suffix = QStringLiteral("svg");
        break;
    case templ::TemplateFormat::Dxf:
        caption = tr("Export DXF");
        filter = tr("DXF files (*.dxf)");
        suffix = QStringLiteral("dxf");
        break;
    }
    const QString name = QStringLiteral("panel-%1hz-%2-sides.%3")
                             .arg(QString::fromStdString(FormatFixed(m_plan->frequencyHz, 0)))
                             .arg(m_plan->shape.sides)
                             .arg(suffix);
    QString path = m_dialogs.saveFileName(this, caption, QDir(m_lastFolder).filePath(name), filter, suffix);
    if (path.isEmpty())
        return false;
    if (!path.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
        path += QLatin1Char('.') + suffix;
    m_lastFolder = QFileInfo(path).absolutePath();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const templ::WriteResult result =
        templ::WriteTemplate(QFile::encodeName(path).toStdString(), format, *m_plan, m_inputs.units, paper());
    QApplication::restoreOverrideCursor();
    return showWritten(path, result);
}

bool PanelWindow::exportPlate(PlatePart part)
{
    const std::optional<PlateShape> plate = m_plates->plate(part);
    if (!m_plan || !plate || !m_dialogs.saveFileName)
        return false;
    const bool flange = part == PlatePart::MouthFlange;
    const QString name = QStringLiteral("%1-%2hz-%3-sides.pdf")
                             .arg(QString::fromLatin1(PlatePartName(part)),
                                  QString::fromStdString(FormatFixed(m_plan->frequencyHz, 0)))
                             .arg(m_plan->shape.sides);
    QString path = m_dialogs.saveFileName(this, flange ? tr("Export Mouth Flange") : tr("Export Throat Plate"),
                                          QDir(m_lastFolder).filePath(name),
                                          tr("PDF files (*.pdf);;SVG files (*.svg);;DXF files (*.dxf)"),
                                          QStringLiteral("pdf"));
    if (path.isEmpty())
        return false;
    // The format follows the name's extension; a name without one is a PDF.
    auto format = templ::TemplateFormatFromPath(QFile::encodeName(path).toStdString());
    if (!format) {
        path += QStringLiteral(".pdf");
        format = templ::TemplateFormat::Pdf;
    }
    m_lastFolder = QFileInfo(path).absolutePath();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const templ::WriteResult result = templ::WritePlateTemplate(QFile::encodeName(path).toStdString(), *format,
                                                                *m_plan, *plate, m_inputs.units, paper());
    QApplication::restoreOverrideCursor();
    return showWritten(path, result);
}

bool PanelWindow::showWritten(const QString& path, const templ::WriteResult& result)
{
    m_statusLabel->setToolTip(QDir::toNativeSeparators(path));
    if (result.ok)
        setStatus(tr("Written: %1").arg(QFileInfo(path).fileName()), false);
    else
        setStatus(tr("Not written: %1").arg(QString::fromStdString(result.error)), true);
    return result.ok;
}

bool PanelWindow::printPanel()
{
    if (!m_plan || !m_dialogs.print)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    const templ::Paper laidOut = paper();
    printer.setPageSize(QPageSize(templ::PageSizeId(laidOut)));
    printer.setDocName(tr("Flarenwood panel"));
    const int pages = templ::TemplatePageCount(*m_plan, m_inputs.units, laidOut);
    if (!m_dialogs.print(this, printer, pages))
        return false;

    // The tiles are laid out for the paper that is actually in the printer,
    // when it is one they can be laid out for; never printed for one paper
    // on another.
    const std::optional<templ::Paper> chosen = paperOf(printer);
    const QString chosenName = printer.pageLayout().pageSize().name();
    if (!chosen) {
        setStatus(tr("Not printed: the printer is set to %1 paper, and the tiles are laid out for A4, Letter, "
                     "A3, A2, A1 or A0 only. Choose one of those in the print dialog.").arg(chosenName),
                  true);
        return false;
    }
    // Page numbers chosen from one paper's tiles mean other tiles on
    // another paper.
    if (*chosen != laidOut && !printer.pageRanges().isEmpty()) {
        setStatus(tr("Not printed: the pages were chosen from the %1 tiles, but the printer is set to %2. Choose "
                     "%2 as the paper here to see its pages, or print on %1.").arg(PaperTitle(laidOut), PaperTitle(*chosen)),
                  true);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const templ::WriteResult result = templ::PrintPanel(printer, *m_plan, m_inputs.units, *chosen);
    QApplication::restoreOverrideCursor();
    if (result.ok)
        setStatus(tr("Printed on %1 at 100 %.").arg(PaperTitle(*chosen)), false);
    else
        setStatus(tr("Not printed: %1").arg(QString::fromStdString(result.error)), true);
    return result.ok;
}

} // namespace flarenwood
