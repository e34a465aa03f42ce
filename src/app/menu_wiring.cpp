// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/menu_wiring.h"

#include "app/windows/pictures_window.h"
#include "app/windows/info_window.h"
#include "app/windows/comments_window.h"
#include "app/windows/terms_window.h"
#include "calculation/run_plan.h"
#include "geometry/input_reading.h"
#include "geometry/number_text.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_menu.h"
#include "results/results_window.h"
#include "results/results_model.h"
#include "results/table_file.h"
#include "ui/screen_place.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>


namespace flarenwood {

namespace {

const QString kCsvFilter = QStringLiteral("Comma-separated values (*.csv)");
const QString kTsvFilter = QStringLiteral("Tab-separated text (*.tsv *.txt)");

std::optional<TableFileChoice> askTableFile(QWidget* parent)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QFileDialog dialog(parent, QObject::tr("Save Table As"), QDir(folder).filePath(QStringLiteral("horn.csv")),
                       kCsvFilter + QStringLiteral(";;") + kTsvFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // The file's extension follows the format chosen.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter == kTsvFilter ? QStringLiteral("tsv") : QStringLiteral("csv"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return TableFileChoice{dialog.selectedFiles().constFirst(),
                           dialog.selectedNameFilter() == kTsvFilter ? TableFormat::Tsv : TableFormat::Csv};
}

} // namespace

MenuDialogs DesktopMenuDialogs()
{
    MenuDialogs d;
    d.saveTable = &askTableFile;
    d.problem = [](QWidget* parent, const QString& text) {
        QMessageBox::warning(parent, QObject::tr("Save Table As"), text);
    };
    d.panel = DesktopPanelDialogs();
    d.acoustics = DesktopAcousticsDialogs();
    return d;
}

HornInputs HornInputsOf(const MainWindow& form)
{
    const MainWindow::HornTexts typed = form.hornTexts();
    const std::string hzText = typed.frequency.toStdString();
    const std::string lengthText = typed.length.toStdString();
    const std::string sidesText = typed.sides.toStdString();
    const std::uint32_t sides = SidesFromText(sidesText);
    const double hz = ReadNumber(hzText);
    const RunPlan plan = PlanRun(hz, ReadNumber(lengthText), form.units(), sides);
    HornInputs in;
    in.frequencyHz = hz;
    in.lengthCm = plan.request.lengthCm;
    in.sides = sides;
    in.units = form.units();
    in.zones = form.zones();
    in.frequencyGiven = HoldsFrequency(hzText);
    // The notes the boxes carry as tool tips, for the boxes the panel uses.
    const auto note = [&in](const QString& caption, const InputReading& reading) {
        if (!reading.asTyped())
            in.boxNotes << QStringLiteral("%1: %2").arg(caption, QString::fromStdString(reading.note));
    };
    const MainWindow::HornTexts captions = form.hornCaptions();
    if (in.frequencyGiven)
        note(captions.frequency, ReadFrequencyInput(hzText));
    note(captions.length, ReadLengthInput(lengthText, in.units));
    note(captions.sides, ReadSidesInput(sidesText));
    return in;
}

MenuWiring::MenuWiring(MainWindow& form, MenuDialogs dialogs) : QObject(&form), m_form(form), m_dialogs(std::move(dialogs))
{
    const MainMenu* menu = &form.menu();
    connect(menu, &MainMenu::saveTableAsAsked, this, &MenuWiring::saveTable);
    connect(menu, &MainMenu::panelAsked, this, &MenuWiring::showPanelWindow);
    connect(menu, &MainMenu::acousticsAsked, this, &MenuWiring::showAcousticsWindow);
    connect(menu, &MainMenu::printPanelAsked, this, &MenuWiring::printPanel);
    // The same windows as the buttons open, the same way: fresh and modal.
    connect(menu, &MainMenu::termsAsked, this, [&form] { OpenTermsWindow(&form); });
    connect(menu, &MainMenu::commentsAsked, this, [&form] { OpenCommentsWindow(&form); });
    connect(menu, &MainMenu::picturesAsked, this, [&form] { OpenPicturesWindow(&form); });
    connect(menu, &MainMenu::infoAsked, this, [&form] { OpenInfoWindow(&form); });

    // The panel window follows every keystroke in the horn's boxes, the unit
    // switch and the accuracy ruler (which the table's x proj depends on).
    connect(&form, &MainWindow::hornChanged, this, &MenuWiring::followHorn);
}

void MenuWiring::followHorn()
{
    if (m_panel)
        m_panel->setHornInputs(HornInputsOf(m_form));
    // A shown panel window has just redrawn and passed the horn on (with its
    // throat); otherwise the acoustics window is told here, once.
    if (!m_panel || !m_panel->isVisible())
        followAcoustics();
}

AcousticsHorn MenuWiring::acousticsHorn() const
{
    const HornInputs in = HornInputsOf(m_form);
    AcousticsHorn horn;
    horn.frequencyHz = in.frequencyHz;
    horn.lengthCm = in.lengthCm;
    horn.sides = in.sides;
    horn.units = in.units;
    if (m_panel && m_panel->plan())
        horn.throatRadiusCm = m_panel->plan()->throatRadiusCm;
    return horn;
}

void MenuWiring::followAcoustics()
{
    if (m_acoustics)
        m_acoustics->setHorn(acousticsHorn());
}

void MenuWiring::showAcousticsWindow()
{
    if (!m_acoustics) {
        // Kept once made, like the panel window: its driver stays as typed.
        m_acoustics = new AcousticsWindow(&m_form, m_dialogs.acoustics);
        m_acoustics->setHorn(acousticsHorn());
        // Beside the main window, so that its boxes stay in sight while
        // the window follows them.
        ui::PlaceBeside(*m_acoustics, m_form, ui::NoRoomBeside::NarrowOrFit);
        emit acousticsWindowMade(m_acoustics);
    }
    m_acoustics->show();
    m_acoustics->raise();
    m_acoustics->activateWindow();
}

void MenuWiring::saveTable()
{
    if (!m_dialogs.saveTable)
        return;
    const auto choice = m_dialogs.saveTable(&m_form);
    if (!choice || choice->path.isEmpty())
        return;
    const QString error = SaveFinishedRows(m_form.results().model(), choice->format, choice->path);
    if (!error.isEmpty() && m_dialogs.problem)
        m_dialogs.problem(&m_form, tr("The table could not be saved to %1: %2")
                                       .arg(QDir::toNativeSeparators(choice->path), error));
}

void MenuWiring::showPanelWindow()
{
    if (!m_panel) {
        // Kept once made: its board, throat, paper and zoom stay as left.
        m_panel = new PanelWindow(&m_form, m_dialogs.panel);
        m_panel->setHornInputs(HornInputsOf(m_form));
        // Its throat radius cuts the horn the acoustics window computes.
        connect(m_panel, &PanelWindow::redrawn, this, &MenuWiring::followAcoustics);
        ui::PlaceBeside(*m_panel, m_form, ui::NoRoomBeside::NarrowOrFit);
        emit panelWindowMade(m_panel);
    }
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
}

void MenuWiring::printPanel()
{
    showPanelWindow();
    m_panel->printPanel();
}

} // namespace flarenwood
