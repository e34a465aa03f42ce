// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window does: its runs and their progress, the unit switch,
// the tractrix calculator, the accuracy ruler's rules and how it ends. It is
// built in main_window_build.cpp.
#include "mainwindow/main_window.h"

#include "calculation/run_engine.h"
#include "calculation/run_plan.h"
#include "geometry/input_reading.h"
#include "geometry/number_text.h"
#include "geometry/point_calculator.h"
#include "geometry/profile.h"
#include "mainwindow/accuracy_ruler.h"
#include "results/clipboard_export.h"
#include "results/results_window.h"
#include "results/results_model.h"
#include "ui/input_mark.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

using namespace flarenwood;

namespace {

std::string textOf(const QLineEdit* box)
{
    return box->text().toStdString();
}

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// A result longer than its box shows from its first digit; the cursor that
// setText leaves at the end would scroll the leading digits out of sight.
void showResult(QLineEdit* box, const std::string& text)
{
    box->setText(qs(text));
    box->setCursorPosition(0);
}

} // namespace

MainWindow::~MainWindow()
{
    // The worker must be gone before the window it reports to.
    m_worker.stopAndJoin();
}

MainWindow::HornTexts MainWindow::hornTexts() const
{
    return {m_frequencyBox->text(), m_lengthBox->text(), m_sidesBox->text()};
}

MainWindow::HornTexts MainWindow::hornCaptions() const
{
    return {m_frequencyLabel->text(), m_lengthLabel->text(), m_sidesLabel->text()};
}

void MainWindow::setHornTexts(const HornTexts& texts)
{
    m_settingTexts = true;
    m_frequencyBox->setText(texts.frequency);
    m_lengthBox->setText(texts.length);
    m_sidesBox->setText(texts.sides);
    m_settingTexts = false;
}

void MainWindow::setUnits(UnitSystem units)
{
    // Through the switch itself, so that its handlers relabel the window
    // and clear the table as for a click.
    if (this->units() != units) {
        m_settingUnits = true;
        m_metricCheck->click();
        m_settingUnits = false;
    }
}

void MainWindow::stopRun()
{
    if (running())
        stop();
}

UnitSystem MainWindow::units() const
{
    return m_metricCheck->isChecked() ? UnitSystem::Metric : UnitSystem::Inches;
}

AccuracyZones MainWindow::zones() const
{
    return m_zones.get();
}

void MainWindow::readMouthRadius()
{
    m_mouthRadius = MouthRadius(ReadNumber(textOf(m_frequencyBox)));
}

void MainWindow::showMinimumLength()
{
    m_progressBar->setValue(0);
    m_minLengthValue->setText(qs(FormatMinimumLength(ReadNumber(textOf(m_frequencyBox)), units())));
}

void MainWindow::resetProgress()
{
    m_progressBar->setValue(0);
    m_progressLabel->setText(QStringLiteral("x : "));
}

void MainWindow::markInputs()
{
    const UnitSystem now = units();
    ui::ShowInputNote(m_frequencyBox, ReadFrequencyInput(textOf(m_frequencyBox)).note);
    ui::ShowInputNote(m_lengthBox, ReadLengthInput(textOf(m_lengthBox), now).note);
    ui::ShowInputNote(m_sidesBox, ReadSidesInput(textOf(m_sidesBox)).note);
    ui::ShowInputNote(m_xBox, ReadCalculatorInput(textOf(m_xBox), now).note);
    ui::ShowInputNote(m_radiusBox, ReadCalculatorInput(textOf(m_radiusBox), now).note);
}

void MainWindow::setColumnTitles()
{
    m_results->model().setUnitTitles(units());
}

RunPlan MainWindow::planRun() const
{
    return PlanRun(ReadNumber(textOf(m_frequencyBox)), ReadNumber(textOf(m_lengthBox)), units(), m_sides);
}

void MainWindow::calculate()
{
    const RunPlan plan = planRun();
    m_mouthRadius = plan.request.mouthRadius;

    // A run that cannot be completed is refused before anything changes,
    // rather than leaving a run that can only ever be stopped.
    if (!plan.lastRow) {
        showWarning(qs(RefusalReason(plan)) + QStringLiteral("\n\n") + qs(RefusalAdvice(plan)));
        return;
    }

    m_results->model().clear();
    setRunning(true);
    if (plan.lengthRaised) {
        m_settingTexts = true;
        m_lengthBox->setText(qs(FormatLengthFloor(units())));
        m_settingTexts = false;
    }
    m_results->model().setRowCount(static_cast<int>(*plan.lastRow) + 1);
    const int maximum = static_cast<int>(*plan.lastRow);
    m_results->setProgressMaximum(maximum);
    m_progressBar->setMaximum(maximum);
    m_currentRun = m_worker.start(plan.request, units(), [this] { return zones(); });
}

void MainWindow::setRunning(bool running)
{
    if (running) {
        m_calculateButton->setEnabled(false);
        m_stopButton->setEnabled(true);
        m_metricCheck->setEnabled(false);
        m_lengthBox->setEnabled(false);
        m_frequencyBox->setEnabled(false);
        m_sidesBox->setEnabled(false);
    } else {
        m_metricCheck->setEnabled(true);
        m_lengthBox->setEnabled(true);
        m_frequencyBox->setEnabled(true);
        m_sidesBox->setEnabled(true);
        m_calculateButton->setEnabled(true);
        m_stopButton->setEnabled(false);
    }
}

void MainWindow::acceptRow(quint64 run, quint32 i, const RowTexts& cells)
{
    if (run != m_currentRun)
        return; // a late row of a stopped run
    const int x = static_cast<int>(i);
    m_progressBar->setValue(x);
    m_progressLabel->setText(qs(FormatProgress(i)));
    m_results->setProgress(x);
    m_results->model().setRow(x, cells);
}

void MainWindow::runEnded(quint64 run, int outcome, const QString& failure)
{
    if (run != m_currentRun)
        return;
    m_currentRun = 0;
    setRunning(false);
    if (static_cast<RunOutcome>(outcome) == RunOutcome::Completed) {
        emit calculationFinished();
        return;
    }
    // The rows shown so far stay; the window says why there are no more.
    QString text = QStringLiteral("The calculation stopped before its last row");
    if (static_cast<RunOutcome>(outcome) == RunOutcome::OutOfRange)
        text += QStringLiteral(": the tractrix profile has no radius there.");
    else
        text += QStringLiteral(" because of an error: %1.").arg(failure);
    text += QStringLiteral("\n\nThe rows calculated so far are kept.");
    showWarning(text);
}

void MainWindow::showWarning(const QString& text)
{
    // Window modal and not waited for: the worker's deliveries and painting go on.
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::stop()
{
    // No waiting: the run's thread ends within a sample, and anything it
    // still hands over carries a run number that is no longer wanted.
    m_worker.stop();
    m_currentRun = 0;
    setRunning(false);
}

void MainWindow::unitToggle()
{
    const UnitSystem now = units();
    showMinimumLength();
    readMouthRadius();
    for (QLineEdit* box : {m_xBox, m_radiusBox, m_apothemBox, m_widthBox})
        box->clear();
    m_progressBar->setValue(0);
    m_results->setProgress(0);
    ResultsModel& model = m_results->model();
    model.clear();
    const RunPlan plan = planRun();
    if (plan.lengthRaised) {
        m_settingTexts = true;
        m_lengthBox->setText(qs(FormatLengthFloor(units())));
        m_settingTexts = false;
    }
    // One empty row per centimetre a run of this length would fill; a length
    // no run could reach gets the rows of the working range only.
    model.setRowCount(static_cast<int>(plan.reachableLastRow) + 1);
    setColumnTitles();
    m_lengthLabel->setText(now == UnitSystem::Metric ? QStringLiteral("Length (cm)") : QStringLiteral("Length (\")"));
    m_lengthBox->setAccessibleName(m_lengthLabel->text());
}

void MainWindow::showCalculations(bool show)
{
    if (show) {
        m_results->showBeside(this);
    } else {
        m_results->hide();
    }
}

void MainWindow::copyToClipboard()
{
    CopyResultsToClipboard(kMainTitleLine, units(), m_results->model());
}

void MainWindow::convertXToR()
{
    convertPoint(m_xBox, m_radiusBox, &ConvertXToR);
}

void MainWindow::convertRToX()
{
    convertPoint(m_radiusBox, m_xBox, &ConvertRToX);
}

void MainWindow::convertPoint(QLineEdit* from, QLineEdit* to, PointConverter convert)
{
    // The mouth radius is read afresh; during a run the frequency box is
    // locked, so this gives the run's own value and disturbs nothing.
    readMouthRadius();
    const double typed = ReadCalculatorNumber(textOf(from));
    const PointTexts t = FormatConversion(convert(m_mouthRadius, typed, m_sides, units()));
    showResult(to, t.value);
    showResult(m_apothemBox, t.h);
    showResult(m_widthBox, t.b);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_accuracyRuler && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // The header draws no focus of its own: a frame shows where Tab is.
        m_accuracyRuler->setStyleSheet(m_accuracyRuler->hasFocus()
                                     ? QStringLiteral("QHeaderView { border: 2px solid palette(highlight); }")
                                     : QString());
    }
    if (watched == m_accuracyRuler && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int step = key->key() == Qt::Key_Left ? -1 : key->key() == Qt::Key_Right ? 1 : 0;
        if (step != 0 && (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0) {
            // A step of about a hundredth of the ruler; rulerChanged keeps
            // the sections inside it.
            const int by = step * std::max(1, m_accuracyRuler->width() / 100);
            const int section = key->modifiers() & Qt::ShiftModifier ? 1 : 0;
            m_accuracyRuler->resizeSection(section, std::max(0, m_accuracyRuler->sectionSize(section) + by));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void MainWindow::layOutRuler()
{
    setZones(AccuracyZones{});
}

void MainWindow::setZones(AccuracyZones zones)
{
    m_zones.set(zones);
    const RulerWidths w = RulerWidthsOf(m_accuracyRuler->width(), zones);
    m_rulerBusy = true;
    m_accuracyRuler->resizeSection(0, w.high);
    m_accuracyRuler->resizeSection(1, w.medium);
    m_accuracyRuler->resizeSection(2, w.low);
    m_rulerBusy = false;
}

void MainWindow::rulerChanged()
{
    if (m_rulerBusy)
        return; // a width this handler set itself
    m_rulerBusy = true;
    const RulerChange c =
        ApplyRulerChange(m_accuracyRuler->width(), m_accuracyRuler->sectionSize(0), m_accuracyRuler->sectionSize(1),
                         zones());
    m_accuracyRuler->resizeSection(0, c.widths.high);
    m_accuracyRuler->resizeSection(1, c.widths.medium);
    m_accuracyRuler->resizeSection(2, c.widths.low);
    m_zones.set(c.zones);
    m_rulerBusy = false;
    emit zonesEdited(c.zones);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A run still going must end before the window and its controls go.
    m_worker.stopAndJoin();
    m_currentRun = 0;
    event->accept();
    emit closed();
}

void MainWindow::reject()
{
    // Esc does not close the main window; only its close box does.
}
