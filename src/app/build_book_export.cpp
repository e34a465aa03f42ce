// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/build_book_export.h"

#include "build/build_parts.h"
#include "build/sheets.h"
#include "geometry/panel.h"
#include "geometry/panel_refusal.h"
#include "geometry/units.h"
#include "template/build_book.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QObject>
#include <QStandardPaths>

#include <cmath>

namespace flarenwood {

namespace {

std::optional<double> cmOf(const std::optional<double>& typed, UnitSystem units)
{
    return typed ? std::optional<double>(CmFromTyped(*typed, units)) : std::nullopt;
}

} // namespace

BuildBookDialogs DesktopBuildBookDialogs()
{
    BuildBookDialogs d;
    d.askPath = [](QWidget* parent) {
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty())
            folder = QDir::homePath();
        return QFileDialog::getSaveFileName(parent, QObject::tr("Export Build Book"),
                                            QDir(folder).filePath(QStringLiteral("build-book.pdf")),
                                            QObject::tr("PDF (*.pdf)"));
    };
    d.problem = [](QWidget* parent, const QString& text) {
        QMessageBox::warning(parent, QObject::tr("Export Build Book"), text);
    };
    return d;
}

bool ExportBuildBook(QWidget* parent, const Design& design, const BuildBookDialogs& dialogs)
{
    PanelRequest request;
    request.frequencyHz = design.frequencyHz;
    request.lengthCm = LengthFromTyped(design.length, design.units).cm;
    request.sides = design.sides;
    request.throatRadiusCm = cmOf(design.throatRadius, design.units);
    request.thicknessCm = CmFromTyped(design.thickness, design.units);
    request.mouthAngleDeg = design.mouthAngleDeg;
    request.minBendCm = cmOf(design.minBendRadius, design.units);
    request.kerfWidthCm = cmOf(design.kerfWidth, design.units);
    request.kerfSkinCm = cmOf(design.kerfSkin, design.units);
    const auto planned = PlanPanel(request);
    if (const auto* refusal = std::get_if<PanelRefusal>(&planned)) {
        dialogs.problem(parent, QString::fromStdString(PanelRefusalText(*refusal, design.units)));
        return false;
    }
    const PanelPlan& plan = std::get<PanelPlan>(planned);
    build::BuildOptions options;
    options.marginCm = CmFromTyped(design.plateMargin, design.units);
    const auto made = build::MakeHornParts(plan, options);
    if (const auto* refusal = std::get_if<build::BuildRefusal>(&made)) {
        dialogs.problem(parent, QString::fromStdString(refusal->message));
        return false;
    }
    const auto& parts = std::get<build::HornParts>(made);
    const auto laid = build::LayOutSheets(plan, parts.parts, build::SheetOptions{});
    if (const auto* refusal = std::get_if<build::BuildRefusal>(&laid)) {
        dialogs.problem(parent, QString::fromStdString(refusal->message));
        return false;
    }
    const QString path = dialogs.askPath(parent);
    if (path.isEmpty())
        return false;
    const auto paper = templ::PaperFromName(design.paper);
    const std::string inputs = std::to_string(static_cast<int>(std::round(plan.frequencyHz))) + " Hz, "
                               + std::to_string(plan.shape.sides) + " sides";
    const templ::BuildBookInputs book{plan, parts, std::get<build::SheetLayout>(laid), design.units,
                                      paper.value_or(templ::Paper::A4), inputs};
    const auto written = templ::WriteBuildBook(path.toStdString(), book);
    if (!written.ok) {
        dialogs.problem(parent, QString::fromStdString(written.error));
        return false;
    }
    return true;
}

} // namespace flarenwood
