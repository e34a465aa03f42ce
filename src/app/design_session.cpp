// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/design_session.h"

#include "acousticswindow/acoustics_window.h"
#include "app/menu_wiring.h"
#include "design/design_file.h"
#include "geometry/input_reading.h"
#include "geometry/number_text.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_menu.h"
#include "panelwindow/panel_window.h"
#include "template/panel_template.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>

namespace flarenwood {

namespace {

constexpr int kRecentDesigns = 5;
const QString kRecentKey = QStringLiteral("recentDesigns");
const QString kFilter = QStringLiteral("Flarenwood designs (*.flarenwood);;All files (*)");
const QString kSuffix = QString::fromLatin1(kDesignSuffix.data(), static_cast<qsizetype>(kDesignSuffix.size()));

QSettings settings()
{
    return QSettings(QStringLiteral("Flarenwood"), QStringLiteral("Flarenwood"));
}

// The exact value, shortest: the box reads back to the same number.
QString exactText(double value)
{
    return QString::fromStdString(FormatShortest(value));
}

// The mouth and the driver as the acoustics window's boxes show them: a
// value at its default (no chamber, 2.83 V, no source resistance) as the
// empty box that stands for it, and no driver as seven empty boxes.
AcousticsInputs AcousticsInputsOf(const Design& d)
{
    AcousticsInputs in;
    in.mouth = d.mouth;
    const std::array<double, acoustics::kDriverFieldCount> values = {
        d.driver ? d.driver->re : 0.0,  d.driver ? d.driver->le : 0.0,  d.driver ? d.driver->bl : 0.0,
        d.driver ? d.driver->mmd : 0.0, d.driver ? d.driver->cms : 0.0, d.driver ? d.driver->rms : 0.0,
        d.driver ? d.driver->sd : 0.0,  d.rearChamberLitres,            d.throatChamberCm3,
        d.voltage,                      d.sourceResistance};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto& info = acoustics::kDriverFields[i];
        const bool parameter = i < 7;
        const bool empty = parameter ? !d.driver : values[i] == info.defaultValue;
        in.driverTexts[i] = empty ? QString() : exactText(values[i]);
    }
    return in;
}

// The acoustics window's boxes into the design: the driver when all seven
// parameters hold usable numbers, else none; a chamber or the generator
// when its box holds a usable number, its default when empty, and as the
// design had it while the box holds something else.
void collectAcoustics(const AcousticsInputs& in, Design& d)
{
    d.mouth = in.mouth;
    std::array<std::optional<double>, acoustics::kDriverFieldCount> read;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const auto& info = acoustics::kDriverFields[i];
        const BoxNumber n = ReadBox(in.driverTexts[i].toStdString(), kPanelBoxRules);
        if (n.state == BoxNumber::State::Empty && i >= 7)
            read[i] = info.defaultValue;
        else if (n.state == BoxNumber::State::Number && acoustics::IsValidDriverValue(info.field, n.value))
            read[i] = n.value;
    }
    bool driver = true;
    for (std::size_t i = 0; i < 7; ++i)
        driver = driver && read[i].has_value();
    if (driver)
        d.driver = DriverParameters{*read[0], *read[1], *read[2], *read[3], *read[4], *read[5], *read[6]};
    else
        d.driver.reset();
    double* const extras[] = {&d.rearChamberLitres, &d.throatChamberCm3, &d.voltage, &d.sourceResistance};
    for (std::size_t i = 7; i < read.size(); ++i)
        if (read[i])
            *extras[i - 7] = *read[i];
}

// A length the bending boxes take: above 0, or none (an empty box, or one
// the window sets aside).
std::optional<double> positiveIn(const QString& text)
{
    const BoxNumber f = ReadBox(text.toStdString(), kPanelBoxRules);
    if (f.state == BoxNumber::State::Number && f.value > 0.0)
        return f.value;
    return std::nullopt;
}

QString optionalText(const std::optional<double>& value)
{
    return value ? exactText(*value) : QString();
}

} // namespace

DesignDialogs DesktopDesignDialogs()
{
    DesignDialogs d;
    d.openFileName = [](QWidget* parent, const QString& folder) {
        return QFileDialog::getOpenFileName(parent, QObject::tr("Open Design"), folder, kFilter);
    };
    d.saveFileName = [](QWidget* parent, const QString& suggestedPath) {
        QFileDialog dialog(parent, QObject::tr("Save Design As"), suggestedPath, kFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The dialog adds the extension itself, so that it also asks before
        // replacing the file of that full name.
        dialog.setDefaultSuffix(kSuffix);
        dialog.selectFile(suggestedPath);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    };
    d.askToSave = [](QWidget* parent, const QString& name) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Flarenwood"),
                        QObject::tr("Save the changes to %1?").arg(name),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
        box.setObjectName(QStringLiteral("unsavedChangesBox"));
        box.setInformativeText(QObject::tr("The changes are lost unless they are saved."));
        box.setDefaultButton(QMessageBox::Save);
        switch (box.exec()) {
        case QMessageBox::Save:
            return UnsavedChoice::Save;
        case QMessageBox::Discard:
            return UnsavedChoice::Discard;
        default:
            return UnsavedChoice::Cancel;
        }
    };
    d.problem = [](QWidget* parent, const QString& title, const QString& text) {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
        box.setObjectName(QStringLiteral("designProblemBox"));
        box.exec();
    };
    return d;
}

DesignSession::DesignSession(MainWindow& form, MenuWiring& wiring, DesignDialogs dialogs)
    : QObject(&form), m_form(form), m_wiring(wiring), m_dialogs(std::move(dialogs))
{
    // The program starts with the defaults, as the windows show them.
    m_design = collect();
    m_saved = m_design;

    const MainMenu* menu = &form.menu();
    connect(menu, &MainMenu::newDesignAsked, this, &DesignSession::newDesign);
    connect(menu, &MainMenu::openDesignAsked, this, &DesignSession::open);
    connect(menu, &MainMenu::openRecentAsked, this, [this](const QString& path) {
        if (settleChanges())
            openFile(path);
    });
    connect(menu, &MainMenu::saveDesignAsked, this, &DesignSession::save);
    connect(menu, &MainMenu::saveDesignAsAsked, this, &DesignSession::saveAs);
    form.menu().setRecentDesigns(recentDesigns());

    connect(&form, &MainWindow::hornChanged, this, &DesignSession::inputsChanged);
    connect(&wiring, &MenuWiring::panelWindowMade, this, &DesignSession::adoptPanelWindow);
    connect(&wiring, &MenuWiring::acousticsWindowMade, this, &DesignSession::adoptAcousticsWindow);
    if (AcousticsWindow* acoustics = wiring.acousticsWindow())
        adoptAcousticsWindow(acoustics);
    if (PanelWindow* panel = wiring.panelWindow())
        adoptPanelWindow(panel);

    // Closing the main window ends the program: changes are settled first.
    form.installEventFilter(this);
    showTitle();
}

Design DesignSession::collect() const
{
    // Read as a run reads the boxes, so that the design gives what the
    // window would calculate.
    Design d = m_design;
    const MainWindow::HornTexts typed = m_form.hornTexts();
    d.frequencyHz = ReadNumber(typed.frequency.toStdString());
    d.length = ReadNumber(typed.length.toStdString());
    d.sides = SidesFromText(typed.sides.toStdString());
    d.units = m_form.units();
    d.zones = m_form.zones();
    if (const PanelWindow* panel = m_wiring.panelWindow()) {
        // What the panel window uses: a box it cannot use counts as empty,
        // as the window itself takes it meanwhile.
        d.thickness = panel->boardThickness();
        d.throatRadius = panel->throatRadius();
        d.paper = templ::PaperName(panel->paper());
        const PanelWindowTexts texts = panel->boxTexts();
        d.minBendRadius = positiveIn(texts.minBend);
        d.kerfWidth = positiveIn(texts.kerfWidth);
        d.kerfSkin = positiveIn(texts.kerfSkin);
        const BoxNumber angle = ReadBox(texts.mouthAngle.toStdString(), kPanelBoxRules);
        const bool angleUsed = angle.state == BoxNumber::State::Number && angle.value > 0.0 && angle.value <= 90.0;
        d.mouthAngleDeg = angleUsed ? angle.value : 90.0;
        const BoxNumber margin = ReadBox(texts.plateMargin.toStdString(), kPanelBoxRules);
        const bool marginUsed = margin.state == BoxNumber::State::Number && margin.value >= 0.0;
        d.plateMargin = marginUsed ? margin.value : DefaultDesign(d.units).plateMargin;
    }
    if (const AcousticsWindow* acoustics = m_wiring.acousticsWindow())
        collectAcoustics(acoustics->inputs(), d);
    return d;
}

void DesignSession::apply(const Design& d)
{
    m_applying = true;
    // The boxes are locked while a run goes; the new horn wants a new run.
    m_form.stopRun();
    // The switch's own handler relabels the window and clears the table.
    m_form.setUnits(d.units);
    m_form.setHornTexts({exactText(d.frequencyHz), exactText(d.length), QString::number(d.sides)});
    m_form.setZones(d.zones);
    m_design = d;
    if (PanelWindow* panel = m_wiring.panelWindow())
        applyToPanel(*panel, d);
    if (AcousticsWindow* acoustics = m_wiring.acousticsWindow())
        acoustics->setInputs(AcousticsInputsOf(d));
    m_applying = false;
    showTitle();
}

void DesignSession::adoptAcousticsWindow(AcousticsWindow* acoustics)
{
    m_applying = true;
    acoustics->setInputs(AcousticsInputsOf(m_design));
    m_applying = false;
    connect(acoustics, &AcousticsWindow::inputsChanged, this, &DesignSession::inputsChanged);
}

void DesignSession::applyToPanel(PanelWindow& panel, const Design& d)
{
    // No board and no throat show as the empty boxes a new window has, as
    // do the window's own defaults (no check, no kerfs, 90 degrees, the
    // unit's margin).
    const double defaultMargin = DefaultDesign(d.units).plateMargin;
    panel.setBoxTexts(PanelWindowTexts{d.thickness == 0.0 ? QString() : exactText(d.thickness),
                                       optionalText(d.throatRadius),
                                       optionalText(d.minBendRadius),
                                       optionalText(d.kerfWidth),
                                       optionalText(d.kerfSkin),
                                       d.mouthAngleDeg == 90.0 ? QString() : exactText(d.mouthAngleDeg),
                                       d.plateMargin == defaultMargin ? QString() : exactText(d.plateMargin)});
    if (const auto paper = templ::PaperFromName(d.paper))
        panel.setPaper(*paper);
}

void DesignSession::adoptPanelWindow(PanelWindow* panel)
{
    m_applying = true;
    applyToPanel(*panel, m_design);
    m_applying = false;
    connect(panel, &PanelWindow::boxesChanged, this, &DesignSession::inputsChanged);
}

bool DesignSession::isModified() const
{
    return collect() != m_saved;
}

void DesignSession::inputsChanged()
{
    if (!m_applying)
        m_form.setWindowModified(isModified());
}

void DesignSession::showTitle()
{
    // "[*]" is where Qt shows the change mark, and nothing without changes.
    m_form.setWindowTitle(m_path.isEmpty() ? QStringLiteral("Flarenwood[*]")
                                           : QStringLiteral("%1[*] - Flarenwood").arg(QFileInfo(m_path).fileName()));
    m_form.setWindowModified(isModified());
}

QString DesignSession::folder() const
{
    if (!m_path.isEmpty())
        return QFileInfo(m_path).absolutePath();
    const QStringList recent = recentDesigns();
    if (!recent.isEmpty())
        return QFileInfo(recent.constFirst()).absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

bool DesignSession::settleChanges()
{
    if (!isModified() || !m_dialogs.askToSave)
        return true;
    const QString name = m_path.isEmpty() ? tr("this design") : QFileInfo(m_path).fileName();
    switch (m_dialogs.askToSave(&m_form, name)) {
    case UnsavedChoice::Save:
        return save();
    case UnsavedChoice::Discard:
        return true;
    case UnsavedChoice::Cancel:
        break;
    }
    return false;
}

bool DesignSession::newDesign()
{
    if (!settleChanges())
        return false;
    const Design fresh = DefaultDesign();
    m_path.clear();
    m_saved = fresh;
    apply(fresh);
    return true;
}

bool DesignSession::open()
{
    if (!settleChanges() || !m_dialogs.openFileName)
        return false;
    const QString path = m_dialogs.openFileName(&m_form, folder());
    return !path.isEmpty() && openFile(path);
}

bool DesignSession::openFile(const QString& path)
{
    const DesignReading read = ReadDesignFile(QFile::encodeName(path).toStdString());
    if (!read.design) {
        // Nothing of the design on screen changes; a file that is gone or
        // broken leaves the recent list as well.
        forget(path);
        if (m_dialogs.problem)
            m_dialogs.problem(&m_form, tr("Open Design"),
                              tr("%1 was not opened: %2")
                                  .arg(QDir::toNativeSeparators(path), QString::fromStdString(read.problem.message())));
        return false;
    }
    m_path = QFileInfo(path).absoluteFilePath();
    m_saved = *read.design;
    apply(*read.design);
    remember(m_path);
    return true;
}

bool DesignSession::save()
{
    return m_path.isEmpty() ? saveAs() : writeTo(m_path);
}

bool DesignSession::saveAs()
{
    if (!m_dialogs.saveFileName)
        return false;
    const Design d = collect();
    const QString suggested = m_path.isEmpty()
                                  ? QDir(folder()).filePath(QStringLiteral("horn-%1hz-%2-sides.flarenwood")
                                                                .arg(QString::fromStdString(FormatFixed(d.frequencyHz, 0)))
                                                                .arg(d.sides))
                                  : m_path;
    QString path = m_dialogs.saveFileName(&m_form, suggested);
    if (path.isEmpty())
        return false;
    const QString suffix = QLatin1Char('.') + kSuffix;
    if (!path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    return writeTo(path);
}

bool DesignSession::writeTo(const QString& path)
{
    const Design d = collect();
    const std::string error = WriteDesignFile(QFile::encodeName(path).toStdString(), d);
    if (!error.empty()) {
        if (m_dialogs.problem)
            m_dialogs.problem(&m_form, tr("Save Design"),
                              tr("The design was not saved: %1").arg(QString::fromStdString(error)));
        return false;
    }
    m_path = QFileInfo(path).absoluteFilePath();
    m_design = d;
    m_saved = d;
    remember(m_path);
    showTitle();
    return true;
}

QStringList DesignSession::recentDesigns() const
{
    QStringList list = settings().value(kRecentKey).toStringList();
    list.removeAll(QString());
    return list.mid(0, kRecentDesigns);
}

void DesignSession::remember(const QString& path)
{
    QStringList list = recentDesigns();
    list.removeAll(path);
    list.prepend(path);
    list = list.mid(0, kRecentDesigns);
    settings().setValue(kRecentKey, list);
    m_form.menu().setRecentDesigns(list);
}

void DesignSession::forget(const QString& path)
{
    QStringList list = recentDesigns();
    if (list.removeAll(QFileInfo(path).absoluteFilePath()) + list.removeAll(path) == 0)
        return;
    settings().setValue(kRecentKey, list);
    m_form.menu().setRecentDesigns(list);
}

bool DesignSession::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_form && event->type() == QEvent::Close && !settleChanges()) {
        event->ignore();
        return true;    // the window stays, and so does the program
    }
    return QObject::eventFilter(watched, event);
}

} // namespace flarenwood
