// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/menu_wiring.h"

#include "app/design_document.h"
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
#include "ui/input_mark.h"
#include "ui/screen_place.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QUndoStack>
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
    d.buildBook = DesktopBuildBookDialogs();
    return d;
}

HornInputs HornInputsOf(const DesignState& state, const MainWindow& form)
{
    const std::string& hzText = state.text(FieldId::Frequency);
    const Design& d = state.design;
    const RunPlan plan = PlanRun(d.frequencyHz, d.length, d.units, d.sides);
    HornInputs in;
    in.frequencyHz = d.frequencyHz;
    in.lengthCm = plan.request.lengthCm;
    in.sides = d.sides;
    in.units = d.units;
    in.zones = d.zones;
    in.frequencyGiven = HoldsFrequency(hzText);
    // The notes the main window's boxes carry as tool tips, for the boxes
    // the panel uses.
    const auto note = [&in](const QString& caption, const InputReading& reading) {
        if (!reading.asTyped())
            in.boxNotes << QStringLiteral("%1: %2").arg(caption, QString::fromStdString(reading.note));
    };
    const MainWindow::HornTexts captions = form.hornCaptions();
    if (in.frequencyGiven)
        note(captions.frequency, ReadFrequencyInput(hzText));
    note(captions.length, ReadLengthInput(state.text(FieldId::Length), in.units));
    note(captions.sides, ReadSidesInput(state.text(FieldId::Sides)));
    return in;
}

namespace {

QString textOf(const DesignState& state, FieldId field)
{
    return QString::fromStdString(state.text(field));
}

bool isUndoOrRedo(const QKeyEvent& key)
{
    return key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo)
           || QKeySequence(key.keyCombination()) == QKeySequence(Qt::CTRL | Qt::Key_Y)
           || QKeySequence(key.keyCombination()) == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
}

} // namespace

MenuWiring::MenuWiring(MainWindow& form, MenuDialogs dialogs)
    : QObject(&form), m_form(form), m_dialogs(std::move(dialogs)), m_document(new DesignDocument(this))
{
    const MainMenu* menu = &form.menu();
    connect(menu, &MainMenu::saveTableAsAsked, this, &MenuWiring::saveTable);
    connect(menu, &MainMenu::panelAsked, this, &MenuWiring::showPanelWindow);
    connect(menu, &MainMenu::acousticsAsked, this, &MenuWiring::showAcousticsWindow);
    connect(menu, &MainMenu::printPanelAsked, this, &MenuWiring::printPanel);
    connect(menu, &MainMenu::exportBuildBookAsked, this, [this] {
        if (m_dialogs.buildBook.askPath)
            ExportBuildBook(&m_form, m_document->state().design, m_dialogs.buildBook);
    });
    // The same windows as the buttons open, the same way: fresh and modal.
    connect(menu, &MainMenu::termsAsked, this, [&form] { OpenTermsWindow(&form); });
    connect(menu, &MainMenu::commentsAsked, this, [&form] { OpenCommentsWindow(&form); });
    connect(menu, &MainMenu::picturesAsked, this, [&form] { OpenPicturesWindow(&form); });
    connect(menu, &MainMenu::infoAsked, this, [&form] { OpenInfoWindow(&form); });

    // The main window's edits go to the design; the design, after every
    // edit, undo and redo, to every window.
    connect(&form, &MainWindow::fieldEdited, m_document, &DesignDocument::editText);
    connect(&form, &MainWindow::unitsEdited, m_document, &DesignDocument::editUnits);
    connect(&form, &MainWindow::zonesEdited, m_document, &DesignDocument::editZones);
    connect(m_document, &DesignDocument::changed, this, &MenuWiring::showDesign);
    // Typing in a box is one step until the focus leaves it.
    connect(qApp, &QApplication::focusChanged, m_document, [this] { m_document->endTyping(); });

    QUndoStack& steps = m_document->undoStack();
    m_undoAction = steps.createUndoAction(this, tr("&Undo"));
    m_undoAction->setObjectName(QStringLiteral("undo"));
    m_undoAction->setShortcuts(QKeySequence::Undo);
    m_redoAction = steps.createRedoAction(this, tr("&Redo"));
    m_redoAction->setObjectName(QStringLiteral("redo"));
    m_redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    form.menu().setEditActions(m_undoAction, m_redoAction);
    qApp->installEventFilter(this);
}

bool MenuWiring::eventFilter(QObject* watched, QEvent* event)
{
    // A line edit claims Ctrl+Z for its own history; in the design's boxes
    // the key goes to the design's, which every window shares.
    if (event->type() == QEvent::ShortcutOverride && ui::IsDesignBox(watched)
        && isUndoOrRedo(*static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void MenuWiring::showDesign(const DesignState& state)
{
    showOnMainWindow(state);
    if (!m_panel && !m_acoustics)
        return;
    // The horn is read once for both windows.
    const HornInputs horn = HornInputsOf(state, m_form);
    if (m_panel) {
        m_panel->setHornInputs(horn);
        showOnPanelWindow(state);
    }
    if (m_acoustics) {
        m_acoustics->setHorn(acousticsHorn(state, horn));
        m_acoustics->setHornName(HornName(m_acoustics->horn()));
        showOnAcousticsWindow(state);
    }
}

void MenuWiring::showOnMainWindow(const DesignState& state)
{
    const MainWindow::HornTexts shown = m_form.hornTexts();
    const MainWindow::HornTexts wanted{textOf(state, FieldId::Frequency), textOf(state, FieldId::Length),
                                       textOf(state, FieldId::Sides)};
    if (shown.frequency != wanted.frequency || shown.length != wanted.length || shown.sides != wanted.sides
        || m_form.units() != state.design.units) {
        // The boxes are locked while a run goes; another horn wants another run.
        m_form.stopRun();
        // The switch's own handler relabels the window and clears the table.
        m_form.setUnits(state.design.units);
        m_form.setHornTexts(wanted);
    }
    if (!(m_form.zones() == state.design.zones))
        m_form.setZones(state.design.zones);
}

void MenuWiring::showOnPanelWindow(const DesignState& state)
{
    m_panel->setBoxTexts(PanelWindowTexts{textOf(state, FieldId::Thickness), textOf(state, FieldId::ThroatRadius),
                                          textOf(state, FieldId::MinBendRadius), textOf(state, FieldId::KerfWidth),
                                          textOf(state, FieldId::KerfSkin), textOf(state, FieldId::MouthAngle),
                                          textOf(state, FieldId::PlateMargin)});
    if (const auto paper = templ::PaperFromName(state.design.paper); paper && *paper != m_panel->paper())
        m_panel->setPaper(*paper);
    m_panel->setProfile(state.design.profile);
}

void MenuWiring::showOnAcousticsWindow(const DesignState& state)
{
    AcousticsInputs in;
    in.mouth = state.design.mouth;
    for (std::size_t i = 0; i < in.driverTexts.size(); ++i)
        in.driverTexts[i] = textOf(state, DriverBoxField(static_cast<acoustics::DriverField>(i)));
    const AcousticsInputs shown = m_acoustics->inputs();
    if (shown.mouth != in.mouth || shown.driverTexts != in.driverTexts)
        m_acoustics->setInputs(in);
}

AcousticsHorn MenuWiring::acousticsHorn(const DesignState& state, const HornInputs& in) const
{
    // The horn as the panel cuts it: worked out from the design, whether
    // the panel window is open or not.
    AcousticsHorn horn;
    horn.frequencyHz = in.frequencyHz;
    horn.lengthCm = in.lengthCm;
    horn.sides = in.sides;
    horn.units = in.units;
    horn.frequencyGiven = in.frequencyGiven;
    const PanelBoxes boxes = PanelBoxesOf(state);
    horn.profile = boxes.profile;
    const PanelDecision decision = DecidePanel(boxes);
    if (const auto* plan = std::get_if<PanelPlan>(&decision.planned)) {
        horn.throatRadiusCm = plan->throatRadiusCm;
        horn.mouthAngleDeg = plan->mouthAngleDeg;
        // Another profile holds its throat itself, and the cut takes it from
        // there again; a file brings its own.
        if (plan->shape.profile && plan->shape.profile->kind() != ProfileKind::File)
            horn.throatRadiusCm = plan->shape.profile->throatRadius();
    }
    return horn;
}

void MenuWiring::showKeptProfiles()
{
    if (!m_panel)
        return;
    std::vector<HornSideView::ComparedProfile> compared;
    if (m_acoustics)
        for (const AcousticsHorn& horn : m_acoustics->keptHorns()) {
            ProfileInputs inputs;
            if (horn.profile) {
                inputs = *horn.profile;
            } else {
                inputs.frequencyHz = horn.frequencyHz;
                inputs.lengthCm = horn.lengthCm;
            }
            compared.push_back({HornName(horn), ProfileRadiiAlongX(inputs)});
        }
    m_panel->setComparedProfiles(std::move(compared));
}

void MenuWiring::showAcousticsWindow()
{
    if (!m_acoustics) {
        // Kept once made, like the panel window.
        m_acoustics = new AcousticsWindow(&m_form, m_dialogs.acoustics);
        m_acoustics->addActions({m_undoAction, m_redoAction});
        m_acoustics->setHorn(acousticsHorn(m_document->state(), HornInputsOf(m_document->state(), m_form)));
        m_acoustics->setHornName(HornName(m_acoustics->horn()));
        showOnAcousticsWindow(m_document->state());
        connect(m_acoustics, &AcousticsWindow::fieldEdited, m_document, &DesignDocument::editText);
        connect(m_acoustics, &AcousticsWindow::mouthEdited, m_document, &DesignDocument::editMouth);
        connect(m_acoustics, &AcousticsWindow::keptChanged, this, &MenuWiring::showKeptProfiles);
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
        // Kept once made: its zoom stays as left.
        m_panel = new PanelWindow(&m_form, m_dialogs.panel);
        m_panel->addActions({m_undoAction, m_redoAction});
        m_panel->setHornInputs(HornInputsOf(m_document->state(), m_form));
        showOnPanelWindow(m_document->state());
        connect(m_panel, &PanelWindow::fieldEdited, m_document, &DesignDocument::editText);
        connect(m_panel, &PanelWindow::paperEdited, m_document, &DesignDocument::editPaper);
        connect(m_panel, &PanelWindow::profileEdited, m_document, &DesignDocument::editProfile);
        showKeptProfiles();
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
