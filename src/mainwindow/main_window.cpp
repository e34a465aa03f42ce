// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/main_window.h"

#include "calculation/run_engine.h"
#include "calculation/run_plan.h"
#include "geometry/input_reading.h"
#include "geometry/number_text.h"
#include "geometry/point_calculator.h"
#include "geometry/profile.h"
#include "mainwindow/accuracy_ruler.h"
#include "mainwindow/main_menu.h"
#include "mainwindow/main_window_template.h"
#include "results/clipboard_export.h"
#include "results/results_window.h"
#include "results/results_model.h"
#include "ui/header_captions.h"
#include "ui/input_mark.h"
#include "ui/pictures.h"
#include "ui/screen_place.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QVBoxLayout>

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

MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Flarenwood"));
    // A fixed dialog frame: a caption with the close box, nothing to resize,
    // minimize or maximize it with.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(ui::FontFromDescription(QString::fromLatin1(ui::kWindowFont)));
    setWindowIcon(ui::ProgramIcon());
    buildControls();
    connectHandlers();
    createHandler();
    m_menu = new MainMenu(*this);
    m_menu->followRows(m_results->model());
    connect(m_menu, &MainMenu::quitAsked, this, &QWidget::close);
    placeMenuAndControls();
}

void MainWindow::placeMenuAndControls()
{
    // The bar takes the top strip, whatever its height in this font and on
    // this screen; the controls keep their dialog-unit places in the area
    // below it, and the window is as large as both together.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menu->placeAbove(*layout);
    layout->addWidget(m_controls);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->activate();

    // The template's place, counted from the screen's corner, as far as the
    // window then still lies on the screen: with large fonts or a scaled
    // desktop it would reach beyond the right edge.
    const ui::DialogUnits units(font());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    const QPoint place(units.toPixelsX(kMainWindowRect.x), units.toPixelsY(kMainWindowRect.y));
    move(ui::KeepOnScreen(QRect(origin + place, size()), screen));
    ui::KeepOnScreenWhenShown(this);
}

MainWindow::~MainWindow()
{
    // The worker must be gone before the window it reports to.
    m_worker.stopAndJoin();
}

void MainWindow::buildControls()
{
    const ui::DialogUnits units(font());
    // The controls' own area, below the menu bar: the template's client size.
    m_controls = new QWidget(this);
    m_controls->setObjectName(QStringLiteral("controls"));
    m_controls->setFixedSize(units.toPixels(kMainWindowRect.w, kMainWindowRect.h));
    ui::BuildControls(m_controls, kMainWindowControls, units);
    m_frequencyBox = findChild<QLineEdit*>(QStringLiteral("frequencyBox"));
    m_frequencyLabel = findChild<QLabel*>(QStringLiteral("frequencyLabel"));
    m_calculateButton = findChild<QPushButton*>(QStringLiteral("calculateButton"));
    m_radiusFromXButton = findChild<QPushButton*>(QStringLiteral("radiusFromXButton"));
    m_xBox = findChild<QLineEdit*>(QStringLiteral("xBox"));
    m_radiusBox = findChild<QLineEdit*>(QStringLiteral("radiusBox"));
    m_xFromRadiusButton = findChild<QPushButton*>(QStringLiteral("xFromRadiusButton"));
    m_xLabel = findChild<QLabel*>(QStringLiteral("xLabel"));
    m_radiusLabel = findChild<QLabel*>(QStringLiteral("radiusLabel"));
    m_apothemBox = findChild<QLineEdit*>(QStringLiteral("apothemBox"));
    m_widthBox = findChild<QLineEdit*>(QStringLiteral("widthBox"));
    m_widthLabel = findChild<QLabel*>(QStringLiteral("widthLabel"));
    m_apothemLabel = findChild<QLabel*>(QStringLiteral("apothemLabel"));
    m_progressBar = findChild<QProgressBar*>(QStringLiteral("progressBar"));
    m_logoPicture = findChild<QLabel*>(QStringLiteral("logoPicture"));
    m_metricCheck = findChild<QCheckBox*>(QStringLiteral("metricCheck"));
    m_copyButton = findChild<QPushButton*>(QStringLiteral("copyButton"));
    m_lengthBox = findChild<QLineEdit*>(QStringLiteral("lengthBox"));
    m_lengthLabel = findChild<QLabel*>(QStringLiteral("lengthLabel"));
    m_picturesButton = findChild<QPushButton*>(QStringLiteral("picturesButton"));
    m_infoButton = findChild<QPushButton*>(QStringLiteral("infoButton"));
    m_commentsButton = findChild<QPushButton*>(QStringLiteral("commentsButton"));
    m_showCalculationsCheck = findChild<QCheckBox*>(QStringLiteral("showCalculationsCheck"));
    m_accuracyRuler = findChild<QHeaderView*>(QStringLiteral("accuracyRuler"));
    m_progressLabel = findChild<QLabel*>(QStringLiteral("progressLabel"));
    m_sidesLabel = findChild<QLabel*>(QStringLiteral("sidesLabel"));
    m_sidesBox = findChild<QLineEdit*>(QStringLiteral("sidesBox"));
    m_termsButton = findChild<QPushButton*>(QStringLiteral("termsButton"));
    m_minLengthValue = findChild<QLabel*>(QStringLiteral("minLengthValue"));
    m_stopButton = findChild<QPushButton*>(QStringLiteral("stopButton"));

    // The picture shows at its own size, whatever the box in the table says.
    const QPixmap picture = ui::Picture(109, m_logoPicture->devicePixelRatioF());
    if (!picture.isNull()) {
        m_logoPicture->setPixmap(picture);
        m_logoPicture->resize(picture.deviceIndependentSize().toSize());
    }

    // The ruler: three sections over the whole width, none with a minimum.
    m_rulerModel = new QStandardItemModel(0, 3, this);
    m_rulerModel->setHorizontalHeaderLabels({QStringLiteral("High"), QStringLiteral("Med"), QStringLiteral("Low")});
    m_accuracyRuler->setModel(m_rulerModel);
    m_accuracyRuler->setMinimumSectionSize(0);
    m_accuracyRuler->setStretchLastSection(false);
    m_accuracyRuler->setCascadingSectionResizes(false);
    m_accuracyRuler->setSectionResizeMode(QHeaderView::Interactive);
    m_accuracyRuler->setSectionsClickable(false);
    m_accuracyRuler->setSectionsMovable(false);
    m_accuracyRuler->setHighlightSections(false);
    m_accuracyRuler->setDefaultAlignment(Qt::AlignCenter);
    // Tab reaches the ruler too: Left and Right move its first divider,
    // with Shift its second one.
    m_accuracyRuler->setFocusPolicy(Qt::TabFocus);
    m_accuracyRuler->setAccessibleName(QStringLiteral("Projected x accuracy"));
    m_accuracyRuler->setAccessibleDescription(
        QStringLiteral("Left and Right move the High to Med divider, Shift+Left and Shift+Right the Med to Low one"));
    m_accuracyRuler->installEventFilter(this);
    ui::FitCaptionsToHeight(m_accuracyRuler);
    setTabOrderByReading();

    // Screen readers find each input by the words of its label.
    m_frequencyBox->setAccessibleName(m_frequencyLabel->text());
    m_lengthBox->setAccessibleName(m_lengthLabel->text());
    m_sidesBox->setAccessibleName(m_sidesLabel->text());
    m_xBox->setAccessibleName(m_xLabel->text());
    m_radiusBox->setAccessibleName(m_radiusLabel->text());
    m_apothemBox->setAccessibleName(m_apothemLabel->text());
    m_widthBox->setAccessibleName(m_widthLabel->text());
}

void MainWindow::connectHandlers()
{
    connect(m_frequencyBox, &QLineEdit::textChanged, this, &MainWindow::showMinimumLength);
    connect(m_calculateButton, &QPushButton::clicked, this, &MainWindow::calculate);
    connect(m_radiusFromXButton, &QPushButton::clicked, this, &MainWindow::convertXToR);
    connect(m_xFromRadiusButton, &QPushButton::clicked, this, &MainWindow::convertRToX);
    connect(m_metricCheck, &QCheckBox::clicked, this, &MainWindow::unitToggle);
    connect(m_copyButton, &QPushButton::clicked, this, &MainWindow::copyToClipboard);
    connect(m_showCalculationsCheck, &QCheckBox::clicked, this, &MainWindow::showCalculations);
    connect(m_accuracyRuler, &QHeaderView::sectionResized, this, &MainWindow::rulerChanged);
    connect(m_sidesBox, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_sides = SidesFromText(text.toStdString()); });
    connect(m_stopButton, &QPushButton::clicked, this, &MainWindow::stop);
    // Only a real change of an input clears the progress display; a key
    // that changes nothing (Tab, Ctrl+A, an arrow) leaves it.
    for (QLineEdit* box : {m_frequencyBox, m_lengthBox, m_sidesBox}) {
        connect(box, &QLineEdit::textEdited, this, &MainWindow::resetProgress);
        // Enter in an input is a click on Calculate, which is enabled only
        // while no run is going.
        connect(box, &QLineEdit::returnPressed, this, [this] {
            if (m_calculateButton->isEnabled())
                m_calculateButton->click();
        });
    }
    // A box whose text is not used as it stands carries a quiet mark.
    for (QLineEdit* box : {m_frequencyBox, m_lengthBox, m_sidesBox, m_xBox, m_radiusBox})
        connect(box, &QLineEdit::textChanged, this, &MainWindow::markInputs);
    connect(m_metricCheck, &QCheckBox::clicked, this, &MainWindow::markInputs);
    connect(m_xBox, &QLineEdit::returnPressed, this, &MainWindow::convertXToR);
    connect(m_radiusBox, &QLineEdit::returnPressed, this, &MainWindow::convertRToX);

    // Whoever follows the horn hears of a change after the window's own
    // handlers, so that it reads the zones the ruler has just set.
    for (QLineEdit* box : {m_frequencyBox, m_lengthBox, m_sidesBox})
        connect(box, &QLineEdit::textChanged, this, &MainWindow::hornChanged);
    connect(m_metricCheck, &QCheckBox::toggled, this, &MainWindow::hornChanged);
    connect(m_accuracyRuler, &QHeaderView::sectionResized, this, &MainWindow::hornChanged);
    connect(m_picturesButton, &QPushButton::clicked, this, &MainWindow::picturesAsked);
    connect(m_infoButton, &QPushButton::clicked, this, &MainWindow::infoAsked);
    connect(m_commentsButton, &QPushButton::clicked, this, &MainWindow::commentsAsked);
    connect(m_termsButton, &QPushButton::clicked, this, &MainWindow::termsAsked);

    connect(&m_worker, &CalculationWorker::rowReady, this, &MainWindow::acceptRow);
    connect(&m_worker, &CalculationWorker::runEnded, this, &MainWindow::runEnded);
}

void MainWindow::createHandler()
{
    m_results = std::make_unique<ResultsWindow>();
    // Queued: the box is unticked once the hiding has finished.
    connect(
        m_results.get(), &ResultsWindow::hiddenByItself, this, [this] { m_showCalculationsCheck->setChecked(false); },
        Qt::QueuedConnection);
    m_results->hide();
    layOutRuler();
    m_sidesBox->setText(QStringLiteral("12"));
    m_frequencyBox->setText(QStringLiteral("150"));
    m_lengthBox->setText(QStringLiteral("100"));
    setColumnTitles();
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
    m_frequencyBox->setText(texts.frequency);
    m_lengthBox->setText(texts.length);
    m_sidesBox->setText(texts.sides);
}

void MainWindow::setUnits(UnitSystem units)
{
    // Through the switch itself, so that its handlers relabel the window
    // and clear the table as for a click.
    if (this->units() != units)
        m_metricCheck->click();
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
    if (plan.lengthRaised)
        m_lengthBox->setText(qs(FormatLengthFloor(units())));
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
    if (plan.lengthRaised)
        m_lengthBox->setText(qs(FormatLengthFloor(units())));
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

void MainWindow::setTabOrderByReading()
{
    // The creation order of the controls is that of the window's template;
    // Tab goes the way the window reads instead: the horn, what is done
    // with it, the ruler, the Stuff controls, the calculator row by row,
    // and help last.
    QWidget* const order[] = {m_frequencyBox, m_lengthBox, m_sidesBox, m_calculateButton, m_stopButton,
                              m_accuracyRuler, m_metricCheck, m_copyButton, m_picturesButton,
                              m_showCalculationsCheck, m_commentsButton, m_infoButton, m_xBox, m_radiusBox,
                              m_apothemBox, m_xFromRadiusButton, m_radiusFromXButton, m_widthBox, m_termsButton};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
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
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A run still going must end before the window and its controls go.
    m_worker.stopAndJoin();
    m_currentRun = 0;
    event->accept();
}

void MainWindow::reject()
{
    // Esc does not close the main window; only its close box does.
}
