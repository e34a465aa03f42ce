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
    menu = new MainMenu(*this);
    menu->followRows(m_results->model());
    connect(menu, &MainMenu::quitAsked, this, &QWidget::close);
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
    layout->setMenuBar(menu->bar);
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
    frequencyBox = findChild<QLineEdit*>(QStringLiteral("frequencyBox"));
    frequencyLabel = findChild<QLabel*>(QStringLiteral("frequencyLabel"));
    calculateButton = findChild<QPushButton*>(QStringLiteral("calculateButton"));
    radiusFromXButton = findChild<QPushButton*>(QStringLiteral("radiusFromXButton"));
    xBox = findChild<QLineEdit*>(QStringLiteral("xBox"));
    radiusBox = findChild<QLineEdit*>(QStringLiteral("radiusBox"));
    xFromRadiusButton = findChild<QPushButton*>(QStringLiteral("xFromRadiusButton"));
    xLabel = findChild<QLabel*>(QStringLiteral("xLabel"));
    radiusLabel = findChild<QLabel*>(QStringLiteral("radiusLabel"));
    calculatorGroup = findChild<QGroupBox*>(QStringLiteral("calculatorGroup"));
    apothemBox = findChild<QLineEdit*>(QStringLiteral("apothemBox"));
    widthBox = findChild<QLineEdit*>(QStringLiteral("widthBox"));
    widthLabel = findChild<QLabel*>(QStringLiteral("widthLabel"));
    apothemLabel = findChild<QLabel*>(QStringLiteral("apothemLabel"));
    progressBar = findChild<QProgressBar*>(QStringLiteral("progressBar"));
    logoPicture = findChild<QLabel*>(QStringLiteral("logoPicture"));
    stuffGroup = findChild<QGroupBox*>(QStringLiteral("stuffGroup"));
    metricCheck = findChild<QCheckBox*>(QStringLiteral("metricCheck"));
    copyButton = findChild<QPushButton*>(QStringLiteral("copyButton"));
    lengthBox = findChild<QLineEdit*>(QStringLiteral("lengthBox"));
    lengthLabel = findChild<QLabel*>(QStringLiteral("lengthLabel"));
    picturesButton = findChild<QPushButton*>(QStringLiteral("picturesButton"));
    infoButton = findChild<QPushButton*>(QStringLiteral("infoButton"));
    commentsButton = findChild<QPushButton*>(QStringLiteral("commentsButton"));
    showCalculationsCheck = findChild<QCheckBox*>(QStringLiteral("showCalculationsCheck"));
    inputGroup = findChild<QGroupBox*>(QStringLiteral("inputGroup"));
    accuracyGroup = findChild<QGroupBox*>(QStringLiteral("accuracyGroup"));
    accuracyRuler = findChild<QHeaderView*>(QStringLiteral("accuracyRuler"));
    versionLabel = findChild<QLabel*>(QStringLiteral("versionLabel"));
    progressLabel = findChild<QLabel*>(QStringLiteral("progressLabel"));
    sidesLabel = findChild<QLabel*>(QStringLiteral("sidesLabel"));
    sidesBox = findChild<QLineEdit*>(QStringLiteral("sidesBox"));
    titleLabel = findChild<QLabel*>(QStringLiteral("titleLabel"));
    termsButton = findChild<QPushButton*>(QStringLiteral("termsButton"));
    minLengthCaption = findChild<QLabel*>(QStringLiteral("minLengthCaption"));
    minLengthValue = findChild<QLabel*>(QStringLiteral("minLengthValue"));
    stopButton = findChild<QPushButton*>(QStringLiteral("stopButton"));

    // The picture shows at its own size, whatever the box in the table says.
    const QPixmap picture = ui::Picture(109, logoPicture->devicePixelRatioF());
    if (!picture.isNull()) {
        logoPicture->setPixmap(picture);
        logoPicture->resize(picture.deviceIndependentSize().toSize());
    }

    // The ruler: three sections over the whole width, none with a minimum.
    m_rulerModel = new QStandardItemModel(0, 3, this);
    m_rulerModel->setHorizontalHeaderLabels({QStringLiteral("High"), QStringLiteral("Med"), QStringLiteral("Low")});
    accuracyRuler->setModel(m_rulerModel);
    accuracyRuler->setMinimumSectionSize(0);
    accuracyRuler->setStretchLastSection(false);
    accuracyRuler->setCascadingSectionResizes(false);
    accuracyRuler->setSectionResizeMode(QHeaderView::Interactive);
    accuracyRuler->setSectionsClickable(false);
    accuracyRuler->setSectionsMovable(false);
    accuracyRuler->setHighlightSections(false);
    accuracyRuler->setDefaultAlignment(Qt::AlignCenter);
    // Tab reaches the ruler too: Left and Right move its first divider,
    // with Shift its second one.
    accuracyRuler->setFocusPolicy(Qt::TabFocus);
    accuracyRuler->setAccessibleName(QStringLiteral("Projected x accuracy"));
    accuracyRuler->setAccessibleDescription(
        QStringLiteral("Left and Right move the High to Med divider, Shift+Left and Shift+Right the Med to Low one"));
    accuracyRuler->installEventFilter(this);
    ui::FitCaptionsToHeight(accuracyRuler);
    setTabOrderByReading();

    // Screen readers find each input by the words of its label.
    frequencyBox->setAccessibleName(frequencyLabel->text());
    lengthBox->setAccessibleName(lengthLabel->text());
    sidesBox->setAccessibleName(sidesLabel->text());
    xBox->setAccessibleName(xLabel->text());
    radiusBox->setAccessibleName(radiusLabel->text());
    apothemBox->setAccessibleName(apothemLabel->text());
    widthBox->setAccessibleName(widthLabel->text());
}

void MainWindow::connectHandlers()
{
    connect(frequencyBox, &QLineEdit::textChanged, this, &MainWindow::showMinimumLength);
    connect(calculateButton, &QPushButton::clicked, this, &MainWindow::calculate);
    connect(radiusFromXButton, &QPushButton::clicked, this, &MainWindow::convertXToR);
    connect(xFromRadiusButton, &QPushButton::clicked, this, &MainWindow::convertRToX);
    connect(metricCheck, &QCheckBox::clicked, this, &MainWindow::unitToggle);
    connect(copyButton, &QPushButton::clicked, this, &MainWindow::copyToClipboard);
    connect(showCalculationsCheck, &QCheckBox::clicked, this, &MainWindow::showCalculations);
    connect(accuracyRuler, &QHeaderView::sectionResized, this, &MainWindow::rulerChanged);
    connect(sidesBox, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_sides = SidesFromText(text.toStdString()); });
    connect(stopButton, &QPushButton::clicked, this, &MainWindow::stop);
    // Only a real change of an input clears the progress display; a key
    // that changes nothing (Tab, Ctrl+A, an arrow) leaves it.
    for (QLineEdit* box : {frequencyBox, lengthBox, sidesBox}) {
        connect(box, &QLineEdit::textEdited, this, &MainWindow::resetProgress);
        // Enter in an input is a click on Calculate, which is enabled only
        // while no run is going.
        connect(box, &QLineEdit::returnPressed, this, [this] {
            if (calculateButton->isEnabled())
                calculateButton->click();
        });
    }
    // A box whose text is not used as it stands carries a quiet mark.
    for (QLineEdit* box : {frequencyBox, lengthBox, sidesBox, xBox, radiusBox})
        connect(box, &QLineEdit::textChanged, this, &MainWindow::markInputs);
    connect(metricCheck, &QCheckBox::clicked, this, &MainWindow::markInputs);
    connect(xBox, &QLineEdit::returnPressed, this, &MainWindow::convertXToR);
    connect(radiusBox, &QLineEdit::returnPressed, this, &MainWindow::convertRToX);

    connect(&m_worker, &CalculationWorker::rowReady, this, &MainWindow::acceptRow);
    connect(&m_worker, &CalculationWorker::runEnded, this, &MainWindow::runEnded);
}

void MainWindow::createHandler()
{
    m_results = std::make_unique<ResultsWindow>();
    // Queued: the box is unticked once the hiding has finished.
    connect(m_results.get(), &ResultsWindow::hiddenByItself, this, [this] { showCalculationsCheck->setChecked(false); },
            Qt::QueuedConnection);
    m_results->hide();
    layOutRuler();
    sidesBox->setText(QStringLiteral("12"));
    frequencyBox->setText(QStringLiteral("150"));
    lengthBox->setText(QStringLiteral("100"));
    setColumnTitles();
}

UnitSystem MainWindow::units() const
{
    return metricCheck->isChecked() ? UnitSystem::Metric : UnitSystem::Inches;
}

AccuracyZones MainWindow::zones() const
{
    return m_zones.get();
}

void MainWindow::readMouthRadius()
{
    m_mouthRadius = MouthRadius(ReadNumber(textOf(frequencyBox)));
}

void MainWindow::showMinimumLength()
{
    progressBar->setValue(0);
    minLengthValue->setText(qs(FormatMinimumLength(ReadNumber(textOf(frequencyBox)), units())));
}

void MainWindow::resetProgress()
{
    progressBar->setValue(0);
    progressLabel->setText(QStringLiteral("x : "));
}

void MainWindow::markInputs()
{
    const UnitSystem now = units();
    ui::ShowInputNote(frequencyBox, ReadFrequencyInput(textOf(frequencyBox)).note);
    ui::ShowInputNote(lengthBox, ReadLengthInput(textOf(lengthBox), now).note);
    ui::ShowInputNote(sidesBox, ReadSidesInput(textOf(sidesBox)).note);
    ui::ShowInputNote(xBox, ReadCalculatorInput(textOf(xBox), now).note);
    ui::ShowInputNote(radiusBox, ReadCalculatorInput(textOf(radiusBox), now).note);
}

void MainWindow::setColumnTitles()
{
    m_results->model().setUnitTitles(units());
}

RunPlan MainWindow::planRun() const
{
    return PlanRun(ReadNumber(textOf(frequencyBox)), ReadNumber(textOf(lengthBox)), units(), m_sides);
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
        lengthBox->setText(qs(FormatLengthFloor(units())));
    m_results->model().setRowCount(static_cast<int>(*plan.lastRow) + 1);
    const int maximum = static_cast<int>(*plan.lastRow);
    m_results->progressBar->setMaximum(maximum);
    progressBar->setMaximum(maximum);
    m_currentRun = m_worker.start(plan.request, units(), [this] { return zones(); });
}

void MainWindow::setRunning(bool running)
{
    if (running) {
        calculateButton->setEnabled(false);
        stopButton->setEnabled(true);
        metricCheck->setEnabled(false);
        lengthBox->setEnabled(false);
        frequencyBox->setEnabled(false);
        sidesBox->setEnabled(false);
    } else {
        metricCheck->setEnabled(true);
        lengthBox->setEnabled(true);
        frequencyBox->setEnabled(true);
        sidesBox->setEnabled(true);
        calculateButton->setEnabled(true);
        stopButton->setEnabled(false);
    }
}

void MainWindow::acceptRow(quint64 run, quint32 i, const RowTexts& cells)
{
    if (run != m_currentRun)
        return; // a late row of a stopped run
    const int x = static_cast<int>(i);
    progressBar->setValue(x);
    progressLabel->setText(qs(FormatProgress(i)));
    m_results->progressBar->setValue(x);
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
    for (QLineEdit* box : {xBox, radiusBox, apothemBox, widthBox})
        box->clear();
    progressBar->setValue(0);
    m_results->progressBar->setValue(0);
    ResultsModel& model = m_results->model();
    model.clear();
    const RunPlan plan = planRun();
    if (plan.lengthRaised)
        lengthBox->setText(qs(FormatLengthFloor(units())));
    // One empty row per centimetre a run of this length would fill; a length
    // no run could reach gets the rows of the working range only.
    model.setRowCount(static_cast<int>(plan.reachableLastRow) + 1);
    setColumnTitles();
    lengthLabel->setText(now == UnitSystem::Metric ? QStringLiteral("Length (cm)") : QStringLiteral("Length (\")"));
    lengthBox->setAccessibleName(lengthLabel->text());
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
    convertPoint(xBox, radiusBox, &ConvertXToR);
}

void MainWindow::convertRToX()
{
    convertPoint(radiusBox, xBox, &ConvertRToX);
}

void MainWindow::convertPoint(QLineEdit* from, QLineEdit* to, PointConverter convert)
{
    // The mouth radius is read afresh; during a run the frequency box is
    // locked, so this gives the run's own value and disturbs nothing.
    readMouthRadius();
    const double typed = ReadCalculatorNumber(textOf(from));
    const PointTexts t = FormatConversion(convert(m_mouthRadius, typed, m_sides, units()));
    showResult(to, t.value);
    showResult(apothemBox, t.h);
    showResult(widthBox, t.b);
}

void MainWindow::setTabOrderByReading()
{
    // The creation order of the controls is that of the window's template;
    // Tab goes the way the window reads instead: the horn, what is done
    // with it, the ruler, the Stuff controls, the calculator row by row,
    // and help last.
    QWidget* const order[] = {frequencyBox,       lengthBox, sidesBox, calculateButton,    stopButton, accuracyRuler, metricCheck,
                              copyButton,          picturesButton, showCalculationsCheck, commentsButton, infoButton, xBox,   radiusBox,
                              apothemBox,       xFromRadiusButton,    radiusFromXButton,    widthBox, termsButton};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == accuracyRuler && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // The header draws no focus of its own: a frame shows where Tab is.
        accuracyRuler->setStyleSheet(accuracyRuler->hasFocus()
                                     ? QStringLiteral("QHeaderView { border: 2px solid palette(highlight); }")
                                     : QString());
    }
    if (watched == accuracyRuler && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int step = key->key() == Qt::Key_Left ? -1 : key->key() == Qt::Key_Right ? 1 : 0;
        if (step != 0 && (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0) {
            // A step of about a hundredth of the ruler; rulerChanged keeps
            // the sections inside it.
            const int by = step * std::max(1, accuracyRuler->width() / 100);
            const int section = key->modifiers() & Qt::ShiftModifier ? 1 : 0;
            accuracyRuler->resizeSection(section, std::max(0, accuracyRuler->sectionSize(section) + by));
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
    const RulerWidths w = RulerWidthsOf(accuracyRuler->width(), zones);
    m_rulerBusy = true;
    accuracyRuler->resizeSection(0, w.high);
    accuracyRuler->resizeSection(1, w.medium);
    accuracyRuler->resizeSection(2, w.low);
    m_rulerBusy = false;
}

void MainWindow::rulerChanged()
{
    if (m_rulerBusy)
        return; // a width this handler set itself
    m_rulerBusy = true;
    const RulerChange c =
        ApplyRulerChange(accuracyRuler->width(), accuracyRuler->sectionSize(0), accuracyRuler->sectionSize(1), zones());
    accuracyRuler->resizeSection(0, c.widths.high);
    accuracyRuler->resizeSection(1, c.widths.medium);
    accuracyRuler->resizeSection(2, c.widths.low);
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
