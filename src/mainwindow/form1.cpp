#include "mainwindow/form1.h"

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
#include "results/form_grid.h"
#include "results/results_model.h"
#include "ui/header_captions.h"
#include "ui/input_mark.h"
#include "ui/pictures.h"
#include "ui/screen_place.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>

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

Form1::Form1()
{
    setObjectName(QStringLiteral("Form1"));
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
}

Form1::~Form1()
{
    // The worker must be gone before the window it reports to.
    m_worker.stopAndJoin();
}

void Form1::buildControls()
{
    const ui::DialogUnits units(font());
    setFixedSize(units.toPixels(kMainWindowRect.w, kMainWindowRect.h));
    // The template's place, counted from the screen's corner, as far as the
    // window then still lies on the screen: with large fonts or a scaled
    // desktop it would reach beyond the right edge.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    const QPoint place(units.toPixelsX(kMainWindowRect.x), units.toPixelsY(kMainWindowRect.y));
    move(ui::KeepOnScreen(QRect(origin + place, size()), screen));
    ui::KeepOnScreenWhenShown(this);

    ui::BuildControls(this, kMainWindowControls, units);
    textb_2 = findChild<QLineEdit*>(QStringLiteral("textb_2"));
    label_2 = findChild<QLabel*>(QStringLiteral("label_2"));
    cb_1 = findChild<QPushButton*>(QStringLiteral("cb_1"));
    cb_2 = findChild<QPushButton*>(QStringLiteral("cb_2"));
    textb_x = findChild<QLineEdit*>(QStringLiteral("textb_x"));
    textb_r = findChild<QLineEdit*>(QStringLiteral("textb_r"));
    cb_3 = findChild<QPushButton*>(QStringLiteral("cb_3"));
    label_3 = findChild<QLabel*>(QStringLiteral("label_3"));
    label_4 = findChild<QLabel*>(QStringLiteral("label_4"));
    groupb_1 = findChild<QGroupBox*>(QStringLiteral("groupb_1"));
    textb_h = findChild<QLineEdit*>(QStringLiteral("textb_h"));
    textb_b = findChild<QLineEdit*>(QStringLiteral("textb_b"));
    label_5 = findChild<QLabel*>(QStringLiteral("label_5"));
    label_6 = findChild<QLabel*>(QStringLiteral("label_6"));
    progb_1 = findChild<QProgressBar*>(QStringLiteral("progb_1"));
    pictb_1 = findChild<QLabel*>(QStringLiteral("pictb_1"));
    groupb_2 = findChild<QGroupBox*>(QStringLiteral("groupb_2"));
    checkbox_metric = findChild<QCheckBox*>(QStringLiteral("checkbox_metric"));
    cb_4 = findChild<QPushButton*>(QStringLiteral("cb_4"));
    textb_1 = findChild<QLineEdit*>(QStringLiteral("textb_1"));
    label_1 = findChild<QLabel*>(QStringLiteral("label_1"));
    cb_info = findChild<QPushButton*>(QStringLiteral("cb_info"));
    cb_5 = findChild<QPushButton*>(QStringLiteral("cb_5"));
    cb_6 = findChild<QPushButton*>(QStringLiteral("cb_6"));
    checkbox_grid = findChild<QCheckBox*>(QStringLiteral("checkbox_grid"));
    groupb_3 = findChild<QGroupBox*>(QStringLiteral("groupb_3"));
    groupb_4 = findChild<QGroupBox*>(QStringLiteral("groupb_4"));
    heading_1 = findChild<QHeaderView*>(QStringLiteral("heading_1"));
    label_7 = findChild<QLabel*>(QStringLiteral("label_7"));
    label_x = findChild<QLabel*>(QStringLiteral("label_x"));
    label_8 = findChild<QLabel*>(QStringLiteral("label_8"));
    textb_3 = findChild<QLineEdit*>(QStringLiteral("textb_3"));
    label_9 = findChild<QLabel*>(QStringLiteral("label_9"));
    cb_7 = findChild<QPushButton*>(QStringLiteral("cb_7"));
    label_10 = findChild<QLabel*>(QStringLiteral("label_10"));
    label_11 = findChild<QLabel*>(QStringLiteral("label_11"));
    cb_8 = findChild<QPushButton*>(QStringLiteral("cb_8"));

    // The picture shows at its own size, whatever the box in the table says.
    const QPixmap picture = ui::Picture(109, pictb_1->devicePixelRatioF());
    if (!picture.isNull()) {
        pictb_1->setPixmap(picture);
        pictb_1->resize(picture.deviceIndependentSize().toSize());
    }

    // The ruler: three sections over the whole width, none with a minimum.
    m_rulerModel = new QStandardItemModel(0, 3, this);
    m_rulerModel->setHorizontalHeaderLabels({QStringLiteral("High"), QStringLiteral("Med"), QStringLiteral("Low")});
    heading_1->setModel(m_rulerModel);
    heading_1->setMinimumSectionSize(0);
    heading_1->setStretchLastSection(false);
    heading_1->setCascadingSectionResizes(false);
    heading_1->setSectionResizeMode(QHeaderView::Interactive);
    heading_1->setSectionsClickable(false);
    heading_1->setSectionsMovable(false);
    heading_1->setHighlightSections(false);
    heading_1->setDefaultAlignment(Qt::AlignCenter);
    heading_1->setFocusPolicy(Qt::NoFocus);
    ui::FitCaptionsToHeight(heading_1);

    // Screen readers find each input by the words of its label.
    textb_2->setAccessibleName(label_2->text());
    textb_1->setAccessibleName(label_1->text());
    textb_3->setAccessibleName(label_8->text());
    textb_x->setAccessibleName(label_3->text());
    textb_r->setAccessibleName(label_4->text());
    textb_h->setAccessibleName(label_6->text());
    textb_b->setAccessibleName(label_5->text());
}

void Form1::connectHandlers()
{
    connect(textb_2, &QLineEdit::textChanged, this, &Form1::showMinimumLength);
    connect(cb_1, &QPushButton::clicked, this, &Form1::calculate);
    connect(cb_2, &QPushButton::clicked, this, &Form1::convertXToR);
    connect(cb_3, &QPushButton::clicked, this, &Form1::convertRToX);
    connect(checkbox_metric, &QCheckBox::clicked, this, &Form1::unitToggle);
    connect(cb_4, &QPushButton::clicked, this, &Form1::copyToClipboard);
    connect(checkbox_grid, &QCheckBox::clicked, this, &Form1::showCalculations);
    connect(heading_1, &QHeaderView::sectionResized, this, &Form1::rulerChanged);
    connect(textb_3, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_sides = SidesFromText(text.toStdString()); });
    connect(cb_8, &QPushButton::clicked, this, &Form1::stop);
    // Only a real change of an input clears the progress display; a key
    // that changes nothing (Tab, Ctrl+A, an arrow) leaves it.
    for (QLineEdit* box : {textb_2, textb_1, textb_3}) {
        connect(box, &QLineEdit::textEdited, this, &Form1::resetProgress);
        // Enter in an input is a click on Calculate, which is enabled only
        // while no run is going.
        connect(box, &QLineEdit::returnPressed, this, [this] {
            if (cb_1->isEnabled())
                cb_1->click();
        });
    }
    // A box whose text is not used as it stands carries a quiet mark.
    for (QLineEdit* box : {textb_2, textb_1, textb_3, textb_x, textb_r})
        connect(box, &QLineEdit::textChanged, this, &Form1::markInputs);
    connect(checkbox_metric, &QCheckBox::clicked, this, &Form1::markInputs);
    connect(textb_x, &QLineEdit::returnPressed, this, &Form1::convertXToR);
    connect(textb_r, &QLineEdit::returnPressed, this, &Form1::convertRToX);

    connect(&m_worker, &CalculationWorker::rowReady, this, &Form1::acceptRow);
    connect(&m_worker, &CalculationWorker::runEnded, this, &Form1::runEnded);
}

void Form1::createHandler()
{
    m_results = std::make_unique<form_grid>();
    // Queued: the box is unticked once the hiding has finished.
    connect(m_results.get(), &form_grid::hiddenByItself, this, [this] { checkbox_grid->setChecked(false); },
            Qt::QueuedConnection);
    m_results->hide();
    layOutRuler();
    textb_3->setText(QStringLiteral("12"));
    textb_2->setText(QStringLiteral("150"));
    textb_1->setText(QStringLiteral("100"));
    setColumnTitles();
}

UnitSystem Form1::units() const
{
    return checkbox_metric->isChecked() ? UnitSystem::Metric : UnitSystem::Inches;
}

AccuracyZones Form1::zones() const
{
    return m_zones.get();
}

void Form1::readMouthRadius()
{
    m_mouthRadius = MouthRadius(ReadNumber(textOf(textb_2)));
}

void Form1::showMinimumLength()
{
    progb_1->setValue(0);
    label_11->setText(qs(FormatMinimumLength(ReadNumber(textOf(textb_2)), units())));
}

void Form1::resetProgress()
{
    progb_1->setValue(0);
    label_x->setText(QStringLiteral("x : "));
}

void Form1::markInputs()
{
    const UnitSystem now = units();
    ui::ShowInputNote(textb_2, ReadFrequencyInput(textOf(textb_2)).note);
    ui::ShowInputNote(textb_1, ReadLengthInput(textOf(textb_1), now).note);
    ui::ShowInputNote(textb_3, ReadSidesInput(textOf(textb_3)).note);
    ui::ShowInputNote(textb_x, ReadCalculatorInput(textOf(textb_x), now).note);
    ui::ShowInputNote(textb_r, ReadCalculatorInput(textOf(textb_r), now).note);
}

void Form1::setColumnTitles()
{
    m_results->model().setUnitTitles(units());
}

RunPlan Form1::planRun() const
{
    return PlanRun(ReadNumber(textOf(textb_2)), ReadNumber(textOf(textb_1)), units(), m_sides);
}

void Form1::calculate()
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
        textb_1->setText(qs(FormatLengthFloor(units())));
    m_results->model().setRowCount(static_cast<int>(*plan.lastRow) + 1);
    const int maximum = static_cast<int>(*plan.lastRow);
    m_results->progb_1->setMaximum(maximum);
    progb_1->setMaximum(maximum);
    m_currentRun = m_worker.start(plan.request, units(), [this] { return zones(); });
}

void Form1::setRunning(bool running)
{
    if (running) {
        cb_1->setEnabled(false);
        cb_8->setEnabled(true);
        checkbox_metric->setEnabled(false);
        textb_1->setEnabled(false);
        textb_2->setEnabled(false);
        textb_3->setEnabled(false);
    } else {
        checkbox_metric->setEnabled(true);
        textb_1->setEnabled(true);
        textb_2->setEnabled(true);
        textb_3->setEnabled(true);
        cb_1->setEnabled(true);
        cb_8->setEnabled(false);
    }
}

void Form1::acceptRow(quint64 run, quint32 i, const RowTexts& cells)
{
    if (run != m_currentRun)
        return; // a late row of a stopped run
    const int x = static_cast<int>(i);
    progb_1->setValue(x);
    label_x->setText(qs(FormatProgress(i)));
    m_results->progb_1->setValue(x);
    m_results->model().setRow(x, cells);
}

void Form1::runEnded(quint64 run, int outcome, const QString& failure)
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

void Form1::showWarning(const QString& text)
{
    // Window modal and not waited for: the worker's deliveries and painting go on.
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void Form1::stop()
{
    // No waiting: the run's thread ends within a sample, and anything it
    // still hands over carries a run number that is no longer wanted.
    m_worker.stop();
    m_currentRun = 0;
    setRunning(false);
}

void Form1::unitToggle()
{
    const UnitSystem now = units();
    showMinimumLength();
    readMouthRadius();
    for (QLineEdit* box : {textb_x, textb_r, textb_h, textb_b})
        box->clear();
    progb_1->setValue(0);
    m_results->progb_1->setValue(0);
    ResultsModel& model = m_results->model();
    model.clear();
    const RunPlan plan = planRun();
    if (plan.lengthRaised)
        textb_1->setText(qs(FormatLengthFloor(units())));
    // One empty row per centimetre a run of this length would fill; a length
    // no run could reach gets the rows of the working range only.
    model.setRowCount(static_cast<int>(plan.reachableLastRow) + 1);
    setColumnTitles();
    label_1->setText(now == UnitSystem::Metric ? QStringLiteral("Length (cm)") : QStringLiteral("Length (\")"));
    textb_1->setAccessibleName(label_1->text());
}

void Form1::showCalculations(bool show)
{
    if (show) {
        m_results->showBeside(this);
    } else {
        m_results->hide();
    }
}

void Form1::copyToClipboard()
{
    CopyResultsToClipboard(kMainTitleLine, units(), m_results->model());
}

void Form1::convertXToR()
{
    convertPoint(textb_x, textb_r, &ConvertXToR);
}

void Form1::convertRToX()
{
    convertPoint(textb_r, textb_x, &ConvertRToX);
}

void Form1::convertPoint(QLineEdit* from, QLineEdit* to, PointConverter convert)
{
    // The mouth radius is read afresh; during a run the frequency box is
    // locked, so this gives the run's own value and disturbs nothing.
    readMouthRadius();
    const double typed = ReadCalculatorNumber(textOf(from));
    const PointTexts t = FormatConversion(convert(m_mouthRadius, typed, m_sides, units()));
    showResult(to, t.value);
    showResult(textb_h, t.h);
    showResult(textb_b, t.b);
}

void Form1::layOutRuler()
{
    setZones(AccuracyZones{});
}

void Form1::setZones(AccuracyZones zones)
{
    m_zones.set(zones);
    const RulerWidths w = RulerWidthsOf(heading_1->width(), zones);
    m_rulerBusy = true;
    heading_1->resizeSection(0, w.high);
    heading_1->resizeSection(1, w.medium);
    heading_1->resizeSection(2, w.low);
    m_rulerBusy = false;
}

void Form1::rulerChanged()
{
    if (m_rulerBusy)
        return; // a width this handler set itself
    m_rulerBusy = true;
    const RulerChange c =
        ApplyRulerChange(heading_1->width(), heading_1->sectionSize(0), heading_1->sectionSize(1), zones());
    heading_1->resizeSection(0, c.widths.high);
    heading_1->resizeSection(1, c.widths.medium);
    heading_1->resizeSection(2, c.widths.low);
    m_zones.set(c.zones);
    m_rulerBusy = false;
}

void Form1::closeEvent(QCloseEvent* event)
{
    // A run still going must end before the window and its controls go.
    m_worker.stopAndJoin();
    m_currentRun = 0;
    event->accept();
}

void Form1::reject()
{
    // Esc does not close the main window; only its close box does.
}
