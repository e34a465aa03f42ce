// SPDX-License-Identifier: GPL-3.0-or-later
#include "acousticswindow/acoustics_window.h"

#include "acousticswindow/acoustic_chart.h"
#include "acousticswindow/listener_inputs.h"
#include "acousticswindow/polar_map.h"
#include "acoustics/output_table.h"
#include "geometry/input_reading.h"
#include "geometry/number_text.h"
#include "geometry/panel.h"
#include "ui/input_mark.h"
#include "ui/note_room.h"
#include "ui/panel_refusal_words.h"
#include "ui/save_file_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QTabWidget>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include <cmath>

namespace flarenwood {

using acoustics::DriverField;

namespace {

// The labels of the driver's boxes, in the order of the fields.
const char* const kDriverLabels[acoustics::kDriverFieldCount] = {
    "R&e (Ω):", "&Le (mH):", "&Bl (T·m):", "&Mmd (g):", "&Cms (mm/N):", "R&ms (N·s/m):", "&Sd (cm²):",
    "Rear c&hamber (litres):", "Thr&oat chamber (cm³):", "&Voltage (V RMS):", "Source res&istance (Ω):"};
// The same order as kDriverLabels and kDriverFields; DriverBoxName indexes this table by the
// field's integer value.
const char* const kDriverBoxNames[acoustics::kDriverFieldCount] = {
    "reBox", "leBox", "blBox", "mmdBox", "cmsBox", "rmsBox", "sdBox",
    "rearChamberBox", "throatChamberBox", "voltageBox", "sourceResistanceBox"};
// Fields at index 7 and above are optional: their boxes show the default as placeholder text, and
// readDriver reports them as missing only if they fail to read.
constexpr std::size_t kRequiredFields = 7;     // Re to Sd; the rest have defaults


QString number(double v, int decimals)
{
    return QString::fromStdString(FormatFixed(v, decimals));
}

// One decimal below 100 Hz, none from 100 Hz up, so a low cut-off keeps its fraction while higher
// frequencies read as whole numbers.
QString hz(double f)
{
    return QString::fromStdString(FormatCompact(f, f < 100.0 ? 1 : 0)) + QStringLiteral(" Hz");
}

// What each plot draws of a curve, one function per line of the plot.
using Feed = double (*)(const acoustics::OutputPoint&);
// A chart with driverOnly set gets its live curves only when a driver has been read; its kept
// curves are drawn either way.
struct ChartFeed {
    AcousticChart* chart;
    QList<Feed> curves;
    bool driverOnly;
};

// Points whose value is not finite are dropped, so a curve can have fewer points than the
// frequency grid, with gaps bridged by the line series.
QList<QPointF> pointsOf(const std::vector<acoustics::OutputPoint>& points, Feed feed)
{
    QList<QPointF> out;
    out.reserve(static_cast<qsizetype>(points.size()));
    for (const auto& p : points) {
        const double y = feed(p);
        if (std::isfinite(y))
            out << QPointF(p.base.frequencyHz, y);
    }
    return out;
}

} // namespace

// A horn with a profile describes itself through that profile; otherwise the name is built from
// the tractrix's cut-off and its length in the user's units.
QString HornName(const AcousticsHorn& horn)
{
    if (horn.profile)
        return QString::fromStdString(ProfileDescription(*horn.profile, horn.units));
    const QString unit = QString::fromLatin1(UnitAbbreviation(horn.units));
    return QStringLiteral("tractrix, fc %1 Hz, %2 %3")
        .arg(QString::fromStdString(FormatCompact(horn.frequencyHz, 1)),
             QString::fromStdString(FormatCompact(TypedFromCm(horn.lengthCm, horn.units), 1)), unit);
}

const char* DriverBoxName(DriverField field)
{
    return kDriverBoxNames[static_cast<std::size_t>(field)];
}

// This relies on the driver's FieldId values being consecutive from DriverRe in the order of
// DriverField: for example, field 2 (Bl) maps to DriverRe + 2.
FieldId DriverBoxField(DriverField field)
{
    // The design lists the driver's figures in the acoustics' own order.
    return static_cast<FieldId>(static_cast<std::size_t>(FieldId::DriverRe) + static_cast<std::size_t>(field));
}

// Only the save dialog is set; without it askFile returns an empty path, and every export stops
// there.
AcousticsWindowDialogs DesktopAcousticsDialogs()
{
    AcousticsWindowDialogs d;
    d.saveFileName = &ui::AskSaveFileName;
    return d;
}

// Nothing is computed here; m_stale starts out unset, so the first curves come from setHorn or
// setInputs.
AcousticsWindow::AcousticsWindow(QWidget* parent, AcousticsWindowDialogs dialogs)
    : QDialog(parent), m_dialogs(std::move(dialogs))
{
    setObjectName(QStringLiteral("AcousticsWindow"));
    setWindowTitle(tr("Acoustics"));
    buildControls();
    resize(1180, 760);
}

AcousticsWindow::~AcousticsWindow() = default;

void AcousticsWindow::buildControls()
{
    // The inputs and the plots side by side; below both, along the window's
    // bottom edge, the status line, in sight at every window size.
    QHBoxLayout* root = ui::LayOutOverStatusLine(this, m_statusLabel);

    // Left: the mouth, the driver, the limits of the model.
    auto* left = new QVBoxLayout;
    // The inputs in tabs, so that the window stays small: the horn's mouth
    // and driver, what a listener hears, the kept curves, the model's limits.
    m_inputTabs = new QTabWidget(this);
    m_inputTabs->setObjectName(QStringLiteral("inputTabs"));
    auto* driverPage = new QWidget(m_inputTabs);
    auto* driverLayout = new QVBoxLayout(driverPage);
    auto* mouthGroup = new QGroupBox(tr("Mouth"), driverPage);
    auto* mouthForm = new QFormLayout(mouthGroup);
    // The item data "baffle" and "free" is what inputs() compares and what setInputs looks up
    // through MouthModelName, so these strings must match those names.
    m_mouthBox = new QComboBox(mouthGroup);
    m_mouthBox->setObjectName(QStringLiteral("mouthBox"));
    m_mouthBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_mouthBox->addItem(tr("In a wall (infinite baffle)"), QStringLiteral("baffle"));
    m_mouthBox->addItem(tr("Free standing (no baffle)"), QStringLiteral("free"));
    mouthForm->addRow(tr("Mo&uth:"), m_mouthBox);
    driverLayout->addWidget(mouthGroup);

    auto* driverGroup = new QGroupBox(tr("Driver on the throat"), driverPage);
    auto* driverForm = new QFormLayout(driverGroup);
    for (std::size_t i = 0; i < acoustics::kDriverFieldCount; ++i) {
        auto* box = new QLineEdit(driverGroup);
        box->setObjectName(QString::fromLatin1(kDriverBoxNames[i]));
        box->setMaximumWidth(110);
        const auto& info = acoustics::kDriverFields[i];
        // The placeholder shows what an empty optional box stands for: "none" when the default is
        // 0, otherwise the default with two decimals.
        if (i >= kRequiredFields)
            box->setPlaceholderText(info.defaultValue == 0.0 ? tr("none") : number(info.defaultValue, 2));
        box->setAccessibleName(QString::fromUtf8(info.key.data(), static_cast<int>(info.key.size())) +
                               QStringLiteral(" in ") +
                               QString::fromUtf8(info.unit.data(), static_cast<int>(info.unit.size())));
        driverForm->addRow(tr(kDriverLabels[i]), box);
        m_driverBoxes[i] = box;
        // Every keystroke recomputes the curves and announces the change; the fieldEdited signal
        // for the design is connected further down, behind the m_settingInputs guard.
        connect(box, &QLineEdit::textChanged, this, &AcousticsWindow::recompute);
        connect(box, &QLineEdit::textChanged, this, &AcousticsWindow::inputsChanged);
    }
    m_driverNote = new QLabel(driverGroup);
    m_driverNote->setObjectName(QStringLiteral("driverNote"));
    m_driverNote->setWordWrap(true);
    driverForm->addRow(m_driverNote);
    driverLayout->addWidget(driverGroup);
    driverLayout->addStretch(1);
    m_inputTabs->addTab(driverPage, tr("&Driver"));

    m_listener = new ListenerInputs(m_inputTabs);
    m_listener->setObjectName(QStringLiteral("listenerInputs"));
    m_inputTabs->addTab(m_listener, tr("&Listener"));

    auto* keepPage = new QWidget(m_inputTabs);
    auto* keepLayout = new QVBoxLayout(keepPage);
    m_keepButton = new QPushButton(tr("&Keep for comparison"), keepPage);
    m_keepButton->setObjectName(QStringLiteral("keepButton"));
    m_keptList = new QListWidget(keepPage);
    m_keptList->setObjectName(QStringLiteral("keptList"));
    m_removeKeptButton = new QPushButton(tr("&Remove the kept curve"), keepPage);
    m_removeKeptButton->setObjectName(QStringLiteral("removeKeptButton"));
    // The remove button stays disabled until a row of the list is current.
    m_removeKeptButton->setEnabled(false);
    auto* keepNote = new QLabel(tr("Up to four curves, drawn dashed in every plot and written to the CSV."), keepPage);
    keepNote->setWordWrap(true);
    keepLayout->addWidget(m_keepButton);
    keepLayout->addWidget(m_keptList, 1);
    keepLayout->addWidget(m_removeKeptButton);
    keepLayout->addWidget(keepNote);
    m_inputTabs->addTab(keepPage, tr("Co&mpare"));

    m_limitsNote = new QLabel;
    m_limitsNote->setObjectName(QStringLiteral("limitsNote"));
    m_limitsNote->setWordWrap(true);
    m_limitsNote->setTextFormat(Qt::PlainText);
    m_limitsNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* noteScroll = new QScrollArea(m_inputTabs);
    noteScroll->setWidgetResizable(true);
    noteScroll->setFrameShape(QFrame::NoFrame);
    noteScroll->setWidget(m_limitsNote);
    m_inputTabs->addTab(noteScroll, tr("Mo&del"));
    left->addWidget(m_inputTabs, 1);

    auto* buttons = new QGridLayout;
    m_csvButton = new QPushButton(tr("Export curves (&CSV)..."), this);
    m_csvButton->setObjectName(QStringLiteral("csvButton"));
    m_pngButton = new QPushButton(tr("Save plots as &PNG..."), this);
    m_pngButton->setObjectName(QStringLiteral("pngButton"));
    m_svgButton = new QPushButton(tr("Save plots as S&VG..."), this);
    m_svgButton->setObjectName(QStringLiteral("svgButton"));
    m_frdButton = new QPushButton(tr("On-axis as &FRD..."), this);
    m_frdButton->setObjectName(QStringLiteral("frdButton"));
    m_zmaButton = new QPushButton(tr("Impedance as &ZMA..."), this);
    m_zmaButton->setObjectName(QStringLiteral("zmaButton"));
    buttons->addWidget(m_csvButton, 0, 0, 1, 2);
    buttons->addWidget(m_pngButton, 1, 0);
    buttons->addWidget(m_svgButton, 1, 1);
    buttons->addWidget(m_frdButton, 2, 0);
    buttons->addWidget(m_zmaButton, 2, 1);
    left->addLayout(buttons);
    // The inputs take what they need; the plots have the rest.
    auto* leftPanel = new QWidget(this);
    leftPanel->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    leftPanel->setMaximumWidth(340);
    root->addWidget(leftPanel, 0);

    // Right: the four plots and the readout.
    auto* right = new QVBoxLayout;
    m_plots = new QWidget(this);
    m_plots->setObjectName(QStringLiteral("plots"));
    auto* grid = new QGridLayout(m_plots);
    grid->setContentsMargins(0, 0, 0, 0);
    // The order of the curves given to each chart is the order of the functions in drawCharts'
    // feeds; the two lists must change together.
    m_impedanceChart = new AcousticChart(tr("Throat impedance, normalised to ρc/S"), tr("z"),
                                       {{tr("real"), QColor(31, 100, 180)}, {tr("imaginary"), QColor(220, 110, 20)}},
                                       QString(), m_plots);
    m_splChart = new AcousticChart(tr("Power SPL at 1 m"), tr("dB"), {{tr("SPL"), QColor(40, 140, 60)}}, QString(), m_plots);
    m_zeChart = new AcousticChart(tr("Electrical impedance"), tr("|Ze| (Ω)"),
                                {{tr("|Ze|"), QColor(150, 40, 150)}, {tr("phase"), QColor(0, 140, 140), true}},
                                tr("phase (°)"), m_plots);
    m_excursionChart = new AcousticChart(tr("Peak excursion"), tr("mm"), {{tr("excursion"), QColor(190, 40, 40)}},
                                       QString(), m_plots);
    m_zeChart->setLeftFromZero(true);
    // The phase axis is fixed from −90° to 90° with 7 ticks, which puts them 30° apart;
    // setRightRange also stops setCurves from refitting that axis.
    m_zeChart->setRightRange(-90.0, 90.0, 7);
    m_excursionChart->setLeftFromZero(true);
    m_impedanceChart->setObjectName(QStringLiteral("impedanceChart"));
    m_splChart->setObjectName(QStringLiteral("splChart"));
    m_zeChart->setObjectName(QStringLiteral("zeChart"));
    m_excursionChart->setObjectName(QStringLiteral("excursionChart"));
    grid->addWidget(m_impedanceChart, 0, 0);
    grid->addWidget(m_splChart, 0, 1);
    grid->addWidget(m_zeChart, 1, 0);
    grid->addWidget(m_excursionChart, 1, 1);
    // What a listener hears, on a second tab.
    m_listenerPlots = new QWidget(this);
    m_listenerPlots->setObjectName(QStringLiteral("listenerPlots"));
    auto* listenerGrid = new QGridLayout(m_listenerPlots);
    listenerGrid->setContentsMargins(0, 0, 0, 0);
    m_axisChart = new AcousticChart(tr("On-axis SPL at 1 m and group delay"), tr("dB"),
                                    {{tr("SPL"), QColor(40, 140, 60)}, {tr("group delay"), QColor(31, 100, 180), true}},
                                    tr("group delay (ms)"), m_listenerPlots);
    m_maxSplChart = new AcousticChart(tr("Maximum SPL on the axis at 1 m"), tr("dB"),
                                      {{tr("maximum SPL"), QColor(190, 40, 40)}}, QString(), m_listenerPlots);
    m_beamChart = new AcousticChart(tr("Beamwidth (−6 dB) and directivity index"), tr("beamwidth (°)"),
                                    {{tr("beamwidth"), QColor(150, 40, 150)}, {tr("DI"), QColor(0, 140, 140), true}},
                                    tr("DI (dB)"), m_listenerPlots);
    m_beamChart->setLeftFromZero(true);
    m_polarMap = new PolarMap(m_listenerPlots);
    m_axisChart->setObjectName(QStringLiteral("axisChart"));
    m_maxSplChart->setObjectName(QStringLiteral("maxSplChart"));
    m_beamChart->setObjectName(QStringLiteral("beamChart"));
    m_polarMap->setObjectName(QStringLiteral("polarMap"));
    listenerGrid->addWidget(m_axisChart, 0, 0);
    listenerGrid->addWidget(m_maxSplChart, 0, 1);
    listenerGrid->addWidget(m_polarMap, 1, 0);
    listenerGrid->addWidget(m_beamChart, 1, 1);

    m_plotTabs = new QTabWidget(this);
    m_plotTabs->setObjectName(QStringLiteral("plotTabs"));
    m_plotTabs->addTab(m_plots, tr("&Horn and driver"));
    m_plotTabs->addTab(m_listenerPlots, tr("What a listener &hears"));
    right->addWidget(m_plotTabs, 1);
    // Leaving a chart calls showReadout with 0, and readoutAt returns empty text for a frequency
    // that is not positive, which clears every chart's marker.
    for (AcousticChart* chart : charts()) {
        connect(chart, &AcousticChart::pointerAt, this, &AcousticsWindow::showReadout);
        connect(chart, &AcousticChart::pointerLeft, this, [this] { showReadout(0.0); });
    }

    m_readoutLabel = new QLabel(tr("Point at a curve to read it."), this);
    m_readoutLabel->setObjectName(QStringLiteral("readoutLabel"));
    m_readoutLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    right->addWidget(m_readoutLabel);
    root->addLayout(right, 1);

    // Qt calls slots in the order they were connected, so recompute runs before inputsChanged and
    // mouthEdited see the new mouth.
    connect(m_mouthBox, &QComboBox::currentIndexChanged, this, &AcousticsWindow::recompute);
    connect(m_mouthBox, &QComboBox::currentIndexChanged, this, &AcousticsWindow::inputsChanged);
    // The edits a person makes, each of one field, for the design they go to.
    connect(m_mouthBox, &QComboBox::currentIndexChanged, this, [this] {
        // While setInputs fills the boxes, the edits are not echoed back as though a person had
        // made them.
        if (!m_settingInputs)
            emit mouthEdited(inputs().mouth);
    });
    for (std::size_t i = 0; i < m_driverBoxes.size(); ++i) {
        const auto field = DriverBoxField(static_cast<acoustics::DriverField>(i));
        ui::MarkAsDesignBox(m_driverBoxes[i]);
        connect(m_driverBoxes[i], &QLineEdit::textChanged, this, [this, field](const QString& text) {
            if (!m_settingInputs)
                emit fieldEdited(field, text);
        });
    }
    // A change on the listener tab only recomputes; it does not emit inputsChanged.
    connect(m_listener, &ListenerInputs::changed, this, &AcousticsWindow::recompute);
    connect(m_keepButton, &QPushButton::clicked, this, &AcousticsWindow::keepForComparison);
    connect(m_keptList, &QListWidget::currentRowChanged, this,
            [this](int row) { m_removeKeptButton->setEnabled(row >= 0); });
    connect(m_removeKeptButton, &QPushButton::clicked, this, [this] { removeKept(m_keptList->currentRow()); });
    connect(m_frdButton, &QPushButton::clicked, this, [this] { exportCrossoverFile(CrossoverFile::Frd); });
    connect(m_zmaButton, &QPushButton::clicked, this, [this] { exportCrossoverFile(CrossoverFile::Zma); });
    connect(m_csvButton, &QPushButton::clicked, this, &AcousticsWindow::exportCurves);
    connect(m_pngButton, &QPushButton::clicked, this, [this] { exportPlots(PlotFormat::Png); });
    connect(m_svgButton, &QPushButton::clicked, this, [this] { exportPlots(PlotFormat::Svg); });
}

// A horn equal to the current one is ignored only while the curves are current; a stale window
// still recomputes it.
void AcousticsWindow::setHorn(const AcousticsHorn& horn)
{
    // The main window reports every step of its accuracy ruler, which the
    // acoustics do not use: the same horn again leaves the curves as they are.
    if (horn == m_horn && !m_stale)
        return;
    m_horn = horn;
    // A hidden window keeps the flag until showEvent clears it through recompute.
    m_stale = true;
    // A hidden window catches up when it is shown again.
    if (isVisible())
        recompute();
}

AcousticsInputs AcousticsWindow::inputs() const
{
    AcousticsInputs in;
    // Any item data other than "free" reads as a baffled mouth.
    in.mouth = m_mouthBox->currentData().toString() == QLatin1String("free") ? acoustics::MouthModel::Free
                                                                          : acoustics::MouthModel::Baffle;
    for (std::size_t i = 0; i < m_driverBoxes.size(); ++i)
        in.driverTexts[i] = m_driverBoxes[i]->text();
    return in;
}

void AcousticsWindow::setInputs(const AcousticsInputs& in)
{
    // With the flag set, each textChanged makes recompute return at once, and the edited signals
    // stay silent, so the whole set of inputs produces one computation. inputsChanged is still
    // emitted for each changed box, since its connection has no guard.
    m_settingInputs = true;
    m_mouthBox->setCurrentIndex(m_mouthBox->findData(QString::fromLatin1(acoustics::MouthModelName(in.mouth).data())));
    for (std::size_t i = 0; i < m_driverBoxes.size(); ++i)
        m_driverBoxes[i]->setText(in.driverTexts[i]);
    m_settingInputs = false;
    // The window is marked stale even when it is visible, so the hidden case also catches up in
    // showEvent.
    m_stale = true;
    if (isVisible())
        recompute();
}

void AcousticsWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_stale)
        recompute();
}

// The driver is built from the defaults, and only valid figures overwrite them. If none of the
// seven required boxes holds text, the result is no driver and only a hint is shown; optional
// boxes are still checked and marked.
std::optional<acoustics::DriverInputs> AcousticsWindow::readDriver()
{
    acoustics::DriverInputs in = acoustics::DefaultDriverInputs();
    std::array<QString, acoustics::kDriverFieldCount> problems;
    bool started = false;
    for (std::size_t i = 0; i < kRequiredFields; ++i)
        started = started || !m_driverBoxes[i]->text().trimmed().isEmpty();
    // A driver whose required boxes are all empty is not good, even though no box gets a problem
    // of its own.
    bool good = started;
    for (std::size_t i = 0; i < acoustics::kDriverFieldCount; ++i) {
        const auto& info = acoustics::kDriverFields[i];
        const QString key = QString::fromUtf8(info.key.data(), static_cast<int>(info.key.size()));
        // The whole text of the box is the figure, read as every box but the
        // main window's horn boxes reads it: "5,2" is 5.2, "12 mm" nothing.
        const BoxNumber r = ReadBox(m_driverBoxes[i]->text().toStdString(),
                                    FieldOf(DriverBoxField(info.field)).reading);
        // An empty optional box keeps its default, and an empty required box is a problem only
        // once any required box has been filled.
        if (r.state == BoxNumber::State::Empty) {
            if (i < kRequiredFields && started) {
                problems[i] = tr("%1 is needed for the driver.").arg(key);
                good = false;
            }
        } else if (r.state == BoxNumber::State::Bad) {
            problems[i] = tr("%1 is not a number.").arg(key);
            good = false;
        } else if (!acoustics::IsValidDriverValue(info.field, r.value)) {
            problems[i] = info.zeroAllowed ? tr("%1 must be 0 or more.").arg(key) : tr("%1 must be more than 0.").arg(key);
            good = false;
        } else {
            in[info.field] = r.value;
        }
    }
    QStringList notes;
    for (std::size_t i = 0; i < acoustics::kDriverFieldCount; ++i) {
        // Every box's note is set on every pass, so a box that has been corrected loses its old
        // mark.
        ui::ShowInputNote(m_driverBoxes[i], problems[i].toStdString(), ui::InputUse::SetAside);
        if (!problems[i].isEmpty())
            notes << problems[i];
    }
    if (!started)
        notes << tr("Enter Re, Le, Bl, Mmd, Cms, Rms and Sd to see the SPL, the impedance and the excursion.");
    m_driverNote->setText(notes.join(QLatin1Char('\n')));
    if (!good)
        return std::nullopt;
    return in;
}

void AcousticsWindow::recompute()
{
    // Ignored while setInputs is filling the boxes; setInputs recomputes once at its end.
    if (m_settingInputs)
        return;
    // Cleared before anything else, so a refused horn also counts as current and setHorn can skip
    // it next time.
    m_stale = false;
    m_driver = readDriver();

    PanelRequest request;
    request.frequencyHz = m_horn.frequencyHz;
    request.lengthCm = m_horn.lengthCm;
    request.sides = m_horn.sides;
    request.throatRadiusCm = m_horn.throatRadiusCm;
    request.mouthAngleDeg = m_horn.mouthAngleDeg;
    request.profile = m_horn.profile;
    // Without a given frequency there is no plan at all, only a refusal that says so.
    auto planned = m_horn.frequencyGiven ? PlanPanel(request) : RefusePanel(PanelRefusal::Problem::NoFrequency);
    const auto refusedFor = [&](PanelRefusal::Reason reason) {
        const auto* refusal = std::get_if<PanelRefusal>(&planned);
        return refusal && refusal->reason == reason;
    };
    // The panel window marks a throat or a mouth angle it cannot use (out of
    // range, or starting the panels beyond their end) and sets it aside;
    // here too the whole length, or the panels from the mouth, stand
    // instead. The throat is planned before the angle, so this order meets both.
    if (refusedFor(PanelRefusal::Reason::ThroatOutOfRange)) {
        // Retried with the throat left unset; the new plan may then be refused for its mouth
        // angle, which the next check catches, so a horn bad in both can take two retries.
        request.throatRadiusCm.reset();
        planned = PlanPanel(request);
    }
    if (refusedFor(PanelRefusal::Reason::MouthAngleOutOfRange)) {
        request.mouthAngleDeg = 90.0;
        planned = PlanPanel(request);
    }
    // Still refused after the retries: the charts are emptied and the status line gives the
    // refusal in the horn's units.
    if (const auto* refusal = std::get_if<PanelRefusal>(&planned)) {
        showNoCurve(ui::PanelRefusalWords(*refusal, m_horn.units));
    } else {
        const acoustics::CutHorn cut = acoustics::CutHornOf(std::get<PanelPlan>(planned));
        const acoustics::HornAcoustics model(cut);
        showCurve(cut, model);
    }
    // Emitted after a curve and after a refusal alike.
    emit redrawn();
}

void AcousticsWindow::showCurve(const acoustics::CutHorn& cut, const acoustics::HornAcoustics& model)
{
    const acoustics::MouthModel mouth = inputs().mouth;
    const std::vector<double> grid = acoustics::DefaultFrequencyGrid(cut.cutoffHz);
    // The listener's options are read against the driver that was just read, so options that need
    // a driver see it.
    m_outputOptions = m_listener->read(m_driver);
    m_output = acoustics::HornOutput(model, grid, mouth, m_driver, m_outputOptions);
    m_curve.clear();
    m_curve.reserve(m_output.size());
    // m_curve holds the base point of each m_output point, index for index; showReadout relies on
    // this to find the output point behind a curve point.
    for (const auto& p : m_output)
        m_curve.push_back(p.base);
    // The throat's first cross mode becomes the start of each chart's grey band and the limit in
    // the readout; showCurve dereferences it below.
    m_throatMode = model.throatModeHz();
    drawCharts();
    const QString unit = QString::fromLatin1(UnitAbbreviation(m_horn.units));
    const auto typed = [&](double cm) { return TypedFromCm(cm, m_horn.units); };
    // The panels' start when a mouth angle moves it in: the horn is shorter
    // and its mouth narrower than the tractrix's.
    const QString start = cut.startX > 0.0
                              ? tr(", starting %1 %2 in from the tractrix's mouth").arg(number(typed(cut.startX), 2), unit)
                              : QString();
    // How far this horn's ripple reaches, measured on its own curve: it
    // ends far above the cut-off, and sooner the less the mouth flares.
    const auto rippleEnd = acoustics::RippleEndHz(m_curve, cut.cutoffHz, *m_throatMode);
    // The second sentence of the note: either how far the ripple reaches above the cut-off, with
    // its ratio to the cut-off, or that the real part stays within ±0.1 of 1.
    const QString ripple =
        rippleEnd ? tr("Above %1 the real part ripples about 1, by more than ±0.1 up to %2 (%3 times the cut-off).")
                        .arg(hz(cut.cutoffHz), hz(*rippleEnd), number(*rippleEnd / cut.cutoffHz, 0))
                  : tr("Above %1 the real part stays within ±0.1 of 1.").arg(hz(cut.cutoffHz));
    // Each chained arg fills the lowest-numbered marker still in the text, so the nine calls must
    // stay in order %1 to %9; %9 (the panels' start) sits in the first sentence but is filled
    // last.
    m_limitsNote->setText(
        tr("The plane-wave (Webster) model of the horn as cut: %1 long%9, mouth radius %2 %5, throat radius %3 %5, "
           "cut-off %4.\n\n"
           "%6 In this model the ripple comes from the profile where it flares fastest, at the mouth, and its size "
           "depends on the wavefront assumed (plane here): read its details loosely.\n\n"
           "Grey: above %7, the throat's first cross mode, the plane-wave model no longer holds.\n\n"
           "The SPL is the power SPL at 1 m, a power average over the %8, not the level on the axis, where a horn "
           "beams at high frequencies.")
            .arg(number(typed(cut.endX - cut.startX), 1) + QLatin1Char(' ') + unit)
            .arg(number(typed(model.mouthRadiusCm()), 2))
            .arg(number(typed(model.throatRadiusCm()), 2))
            .arg(hz(cut.cutoffHz))
            .arg(unit)
            .arg(ripple)
            .arg(hz(*m_throatMode))
            .arg(m_outputOptions.space ? tr("solid angle %1").arg(QString::fromLatin1(
                                             acoustics::SolidAngleName(*m_outputOptions.space).data()))
                 : mouth == acoustics::MouthModel::Free ? tr("whole sphere")
                                                        : tr("half space in front of the baffle"))
            .arg(start) +
        QStringLiteral("\n\n") +
        tr("On the axis at 1 m the mouth is taken as a rigid flat piston of its own area moving the mouth's volume "
           "velocity, p = jρfU/r, whatever the room; the phase has the 1 m delay taken out, and the group delay is "
           "−dφ/dω of that pressure. %1\n\n"
           "Off the axis (the map and the beamwidth and DI) the same piston in a wall, 2·J1(ka·sin θ)/(ka·sin θ): a real "
           "horn is no flat piston, and at high frequencies its walls, not its mouth, set how it spreads.\n\n"
           "The maximum SPL is on the axis at the largest voltage that keeps the excursion within Xmax and Re·I² within "
           "Pe, each frequency on its own: no heating up over time, no compression, no excursion of the port's air.\n\n"
           "The port out of the rear chamber is a lumped mass of air, its length with end corrections of 0.85·r "
           "(inside) and 0.61·r (outside), beside the chamber's compliance, without losses; it radiates as a small "
           "source beside the mouth, its pressure added to the mouth's on the axis and its power to the power SPL.")
            .arg(mouth == acoustics::MouthModel::Free
                     ? tr("The mouth stands free here, but the figure is the baffled piston's: at the frequencies where "
                          "the horn loads the driver its mouth is a good part of a wavelength across and sends its sound "
                          "forward much as that piston does; below, it is too high by up to 6 dB.")
                     : QString()));
    // A readout of the old curves would mislead: it comes back with the pointer.
    for (AcousticChart* chart : charts())
        chart->setMarker(std::nullopt);
    // An empty status line after a good computation replaces any earlier refusal.
    setStatus(QString(), false);
    m_csvButton->setEnabled(true);
    m_pngButton->setEnabled(true);
    m_svgButton->setEnabled(true);
    // The FRD and ZMA files come from the driver's on-axis response and impedance, so they need a
    // driver.
    m_frdButton->setEnabled(m_driver.has_value());
    m_zmaButton->setEnabled(m_driver.has_value());
    m_keepButton->setEnabled(static_cast<int>(m_kept.size()) < kMostKept);
}

QList<AcousticChart*> AcousticsWindow::charts() const
{
    // The polar map is not among these; it has its own marker handling and does not take part in
    // the pointer readout.
    return {m_impedanceChart, m_splChart, m_zeChart, m_excursionChart, m_axisChart, m_maxSplChart, m_beamChart};
}

void AcousticsWindow::drawCharts()
{
    using P = acoustics::OutputPoint;
    // Only the impedance and the beamwidth charts draw their live curves without a driver.
    const QList<ChartFeed> feeds = {
        {m_impedanceChart, {[](const P& p) { return p.base.z.real(); }, [](const P& p) { return p.base.z.imag(); }}, false},
        {m_splChart, {[](const P& p) { return p.base.powerSpl; }}, true},
        {m_zeChart, {[](const P& p) { return p.base.zeAbs; }, [](const P& p) { return p.base.zePhaseDeg; }}, true},
        {m_excursionChart, {[](const P& p) { return p.base.excursionMm; }}, true},
        {m_axisChart, {[](const P& p) { return p.axisSpl; }, [](const P& p) { return p.groupDelayMs; }}, true},
        {m_maxSplChart, {[](const P& p) { return p.maxSpl; }}, true},
        {m_beamChart, {[](const P& p) { return p.beamwidthDeg; }, [](const P& p) { return p.directivityIndex; }}, false},
    };
    // When there is no output, the axis falls back to 10 Hz to 20 kHz, so the empty charts keep a
    // valid logarithmic range.
    const double from = m_output.empty() ? 10.0 : m_output.front().base.frequencyHz;
    const double to = m_output.empty() ? 20000.0 : m_output.back().base.frequencyHz;
    for (const ChartFeed& feed : feeds) {
        QList<AcousticChart::Kept> kept;
        for (const KeptCurve& k : m_kept) {
            AcousticChart::Kept c{k.name, {}};
            for (Feed f : feed.curves)
                c.points << pointsOf(k.points, f);
            kept << c;
        }
        // setKept removes and rebuilds the kept series every time, before setCurves, so the kept
        // curves count toward the axes' ranges in the same pass.
        feed.chart->setKept(kept);
        QList<QList<QPointF>> live;
        // A driver-only chart without a driver gets an empty list, which clears its live curves.
        if (!feed.driverOnly || m_driver)
            for (Feed f : feed.curves)
                live << pointsOf(m_output, f);
        feed.chart->setCurves(live, from, to, m_throatMode);
    }
    // With no driver, each driver-only chart appends "no driver" to its title; with a driver the
    // titles are reset first, then the SPL plots get the voltage.
    const QString noDriver = m_driver ? QString() : tr("no driver");
    for (AcousticChart* chart : {m_splChart, m_zeChart, m_excursionChart, m_axisChart, m_maxSplChart})
        chart->setEmptyText(noDriver);
    if (m_driver) {
        m_splChart->setEmptyText(number((*m_driver)[DriverField::Voltage], 2) + QStringLiteral(" V"));
        m_axisChart->setEmptyText(number((*m_driver)[DriverField::Voltage], 2) + QStringLiteral(" V"));
        // The maximum SPL needs Xmax (and Pe); without it the chart's title asks for them.
        if (!m_outputOptions.xmaxMm)
            m_maxSplChart->setEmptyText(tr("give Xmax and Pe"));
    }
    m_beamChart->setEmptyText(inputs().mouth == acoustics::MouthModel::Free ? tr("a mouth in a wall only") : QString());
    QList<PolarMap::KeptEdge> edges;
    for (const KeptCurve& k : m_kept)
        edges << PolarMap::KeptEdge{k.name, k.points};
    m_polarMap->setKept(edges);
    // The map gets points only for a baffled mouth; otherwise it gets an empty list and the
    // reason, with "no driver" taking precedence.
    m_polarMap->setPoints(inputs().mouth == acoustics::MouthModel::Baffle ? m_output
                                                                          : std::vector<acoustics::OutputPoint>(),
                          !m_driver ? tr("no driver")
                                    : inputs().mouth == acoustics::MouthModel::Free ? tr("a mouth in a wall only")
                                                                                    : QString());
}

void AcousticsWindow::setHornName(const QString& name)
{
    m_hornName = name;
}

// The name is built from the horn's own name or HornName, then the mouth, the driver's Re and Bl,
// the solid angle and the port, so kept curves can be told apart in the legends.
bool AcousticsWindow::keepForComparison()
{
    if (m_output.empty() || static_cast<int>(m_kept.size()) >= kMostKept)
        return false;
    QString name = m_hornName.isEmpty() ? HornName(m_horn) : m_hornName;
    name += inputs().mouth == acoustics::MouthModel::Free ? tr(", free") : tr(", in a wall");
    if (m_driver)
        name += tr(", Re %1, Bl %2").arg(number((*m_driver)[DriverField::Re], 1), number((*m_driver)[DriverField::Bl], 1));
    if (m_outputOptions.space)
        name += QStringLiteral(", ") + QString::fromLatin1(acoustics::SolidAngleName(*m_outputOptions.space).data());
    if (m_outputOptions.port)
        name += tr(", port %1 cm² × %2 cm")
                    .arg(number(m_outputOptions.port->areaCm2, 1), number(m_outputOptions.port->lengthCm, 1));
    // Two kept curves of one name could not be told apart in a legend.
    const QString base = name;
    // The first free suffix from 2 is appended to the undecorated name: "X", then "X (2)", then "X
    // (3)".
    for (int n = 2; std::any_of(m_kept.begin(), m_kept.end(), [&](const KeptCurve& k) { return k.name == name; }); ++n)
        name = base + QStringLiteral(" (%1)").arg(n);
    // The columns the curve had are kept with it, so the CSV can include any column that the live
    // curve or any kept curve had.
    m_kept.push_back({name, m_horn, m_output,
                      {.driver = m_driver.has_value(),
                       .baffle = inputs().mouth == acoustics::MouthModel::Baffle,
                       .limits = m_outputOptions.xmaxMm.has_value(),
                       .port = m_outputOptions.port.has_value()}});
    // The list comes first so the buttons match the new count; the charts are redrawn with the new
    // kept curves before anyone hears of the change.
    showKeptList();
    drawCharts();
    emit keptChanged();
    return true;
}

void AcousticsWindow::removeKept(int index)
{
    // A row of −1, given when no row is current, and any index outside the list are ignored.
    if (index < 0 || index >= static_cast<int>(m_kept.size()))
        return;
    m_kept.erase(m_kept.begin() + index);
    showKeptList();
    drawCharts();
    emit keptChanged();
}

QStringList AcousticsWindow::keptNames() const
{
    QStringList names;
    for (const KeptCurve& k : m_kept)
        names << k.name;
    return names;
}

std::vector<AcousticsHorn> AcousticsWindow::keptHorns() const
{
    // One horn kept with two drivers is one profile.
    std::vector<AcousticsHorn> horns;
    // An equal horn is added once, in the order first kept.
    for (const KeptCurve& k : m_kept)
        if (std::find(horns.begin(), horns.end(), k.horn) == horns.end())
            horns.push_back(k.horn);
    return horns;
}

void AcousticsWindow::showKeptList()
{
    // Clearing the list resets the current row, so the remove button is disabled again until a row
    // is chosen.
    m_keptList->clear();
    m_keptList->addItems(keptNames());
    m_keepButton->setEnabled(!m_output.empty() && static_cast<int>(m_kept.size()) < kMostKept);
    m_removeKeptButton->setEnabled(m_keptList->currentRow() >= 0);
}

// The live curves and the throat mode are cleared before drawCharts, so the charts lose their live
// curves and grey band but keep the kept ones.
void AcousticsWindow::showNoCurve(const QString& why)
{
    m_curve.clear();
    m_output.clear();
    m_throatMode.reset();
    drawCharts();
    m_limitsNote->clear();
    setStatus(tr("No horn to compute: %1.").arg(why), true);
    m_csvButton->setEnabled(false);
    m_pngButton->setEnabled(false);
    m_svgButton->setEnabled(false);
    m_frdButton->setEnabled(false);
    m_zmaButton->setEnabled(false);
    // Keeping needs a live output, and there is none here.
    m_keepButton->setEnabled(false);
}

void AcousticsWindow::setStatus(const QString& text, bool problem)
{
    ui::ShowStatus(m_statusLabel, text, problem);
}

// This expects m_curve to be non-empty. Distance is |ln(fp/f)|: with points at 100 and 200 Hz and
// the pointer at 141 Hz, 0.344 beats 0.350, so 100 Hz wins. Ties go to the earlier point.
const acoustics::AcousticPoint& AcousticsWindow::nearestPoint(double frequencyHz) const
{
    // The grid is even on a log scale: the nearest point there.
    const acoustics::AcousticPoint* best = &m_curve.front();
    for (const auto& p : m_curve)
        if (std::fabs(std::log(p.frequencyHz / frequencyHz)) < std::fabs(std::log(best->frequencyHz / frequencyHz)))
            best = &p;
    return *best;
}

QString AcousticsWindow::readoutAt(double frequencyHz) const
{
    // Empty text for no curve or a non-positive frequency is what clears the readout and the
    // markers.
    if (m_curve.empty() || !(frequencyHz > 0.0))
        return QString();
    const acoustics::AcousticPoint* best = &nearestPoint(frequencyHz);
    // The sign is written as a separate character before the magnitude of the imaginary part, so
    // negative values show "−" rather than "+ −".
    QString text = tr("%1:  z = %2 %3 j%4")
                       .arg(hz(best->frequencyHz))
                       .arg(number(best->z.real(), 3))
                       .arg(best->z.imag() < 0.0 ? QStringLiteral("−") : QStringLiteral("+"))
                       .arg(number(std::fabs(best->z.imag()), 3));
    if (m_driver)
        text += tr("   SPL %1 dB   |Ze| %2 Ω at %3°   excursion %4 mm")
                    .arg(number(best->powerSpl, 1))
                    .arg(number(best->zeAbs, 2))
                    .arg(number(best->zePhaseDeg, 1))
                    .arg(QString::fromStdString(FormatCompact(best->excursionMm, 4)));
    // Points above the cross mode lie in the grey band, where the plane-wave model no longer
    // holds.
    if (m_throatMode && best->frequencyHz > *m_throatMode)
        text += tr("   (above the throat's cross mode)");
    return text;
}

void AcousticsWindow::showReadout(double frequencyHz)
{
    const QString text = readoutAt(frequencyHz);
    m_readoutLabel->setText(text.isEmpty() ? tr("Point at a curve to read it.") : text);
    if (text.isEmpty()) {
        for (AcousticChart* chart : charts())
            chart->setMarker(std::nullopt);
        return;
    }
    // Each plot reads out its own curves at the pointer's frequency.
    const acoustics::AcousticPoint& p = nearestPoint(frequencyHz);
    const QString f = hz(p.frequencyHz);
    m_impedanceChart->setMarker(p.frequencyHz, tr("%1\nre %2\nim %3").arg(f, number(p.z.real(), 3), number(p.z.imag(), 3)));
    if (m_driver) {
        m_splChart->setMarker(p.frequencyHz, tr("%1\n%2 dB").arg(f, number(p.powerSpl, 1)));
        m_zeChart->setMarker(p.frequencyHz, tr("%1\n|Ze| %2 Ω\n%3°").arg(f, number(p.zeAbs, 2), number(p.zePhaseDeg, 1)));
        m_excursionChart->setMarker(p.frequencyHz,
                                  tr("%1\n%2 mm").arg(f, QString::fromStdString(FormatCompact(p.excursionMm, 4))));
    } else {
        for (AcousticChart* chart : {m_splChart, m_zeChart, m_excursionChart})
            chart->setMarker(p.frequencyHz, f);
    }
    // The pointer difference gives the point's index in m_curve, which is also its index in
    // m_output, because showCurve builds both together and showNoCurve clears both.
    const acoustics::OutputPoint& o = m_output[static_cast<std::size_t>(&p - m_curve.data())];
    m_axisChart->setMarker(p.frequencyHz, m_driver ? tr("%1\n%2 dB\n%3 ms").arg(f, number(o.axisSpl, 1), number(o.groupDelayMs, 2)) : f);
    // A maximum SPL that is not finite shows only the frequency; otherwise the marker also names
    // the limit that binds there, Xmax or Pe.
    m_maxSplChart->setMarker(p.frequencyHz, std::isfinite(o.maxSpl)
                                                ? tr("%1\n%2 dB\n%3 binds").arg(f, number(o.maxSpl, 1),
                                                                                 o.limit == acoustics::OutputLimit::Xmax ? tr("Xmax") : tr("Pe"))
                                                : f);
    m_beamChart->setMarker(p.frequencyHz, std::isfinite(o.beamwidthDeg)
                                              ? tr("%1\n%2°\nDI %3 dB").arg(f, number(o.beamwidthDeg, 0), number(o.directivityIndex, 1))
                                              : f);
}

QString AcousticsWindow::askFile(const QString& caption, const QString& name, const QString& filter,
                                 const QString& suffix)
{
    if (!m_dialogs.saveFileName)
        return QString();
    // The folder is the last one used, then Documents, then the home folder; it changes only when
    // a path was chosen.
    QString folder = m_lastFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString path = m_dialogs.saveFileName(this, caption, QDir(folder).filePath(name), filter, suffix);
    if (!path.isEmpty())
        m_lastFolder = QFileInfo(path).absolutePath();
    return path;
}

bool AcousticsWindow::exportCurves()
{
    // m_curve is empty after a refusal, so nothing can be exported then; the button is disabled in
    // that case too.
    if (m_curve.empty())
        return false;
    const QString path = askFile(tr("Export Curves"), QStringLiteral("horn-acoustics.csv"),
                                 tr("Comma-separated values (*.csv)"), QStringLiteral("csv"));
    if (path.isEmpty())
        return false;
    // Every column of the live curve, and with kept curves a last column
    // naming the curve of each row: the live one's rows first.
    acoustics::OutputColumns columns{.driver = m_driver.has_value(),
                                     .baffle = inputs().mouth == acoustics::MouthModel::Baffle,
                                     .limits = m_outputOptions.xmaxMm.has_value(),
                                     .port = m_outputOptions.port.has_value()};
    std::string text;
    // Without kept curves the table holds the live curve's own columns and no name column.
    if (m_kept.empty()) {
        text = acoustics::FormatOutputTable(TableFormat::Csv, m_output, columns);
    } else {
        // The live rows come first, each named "live", followed by each kept curve's rows in kept
        // order; the columns are the union of all their flags.
        std::vector<acoustics::OutputPoint> all = m_output;
        std::vector<std::string> names(m_output.size(), tr("live").toStdString());
        for (const KeptCurve& k : m_kept) {
            columns.driver = columns.driver || k.columns.driver;
            columns.baffle = columns.baffle || k.columns.baffle;
            columns.limits = columns.limits || k.columns.limits;
            columns.port = columns.port || k.columns.port;
            all.insert(all.end(), k.points.begin(), k.points.end());
            names.insert(names.end(), k.points.size(), k.name.toStdString());
        }
        text = acoustics::FormatOutputTable(TableFormat::Csv, all, columns, std::nullopt, names);
    }
    QSaveFile file(path);
    // The && chain stops at the first failure; a QSaveFile that is never committed leaves any
    // existing file as it was.
    const bool ok = file.open(QIODevice::WriteOnly) &&
                    file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) &&
                    file.commit();
    setStatus(ok ? tr("Curves written to %1.").arg(QDir::toNativeSeparators(path))
                 : tr("The curves could not be written to %1: %2.").arg(QDir::toNativeSeparators(path), file.errorString()),
              !ok);
    return ok;
}

bool AcousticsWindow::exportPlots(PlotFormat format)
{
    if (m_curve.empty())
        return false;
    const bool png = format == PlotFormat::Png;
    const QString path = png ? askFile(tr("Save Plots as PNG"), QStringLiteral("horn-acoustics.png"),
                                       tr("PNG image (*.png)"), QStringLiteral("png"))
                             : askFile(tr("Save Plots as SVG"), QStringLiteral("horn-acoustics.svg"),
                                       tr("SVG drawing (*.svg)"), QStringLiteral("svg"));
    if (path.isEmpty())
        return false;
    // The plots of the tab in front.
    QWidget* plots = m_plotTabs->currentWidget();
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok && png) {
        // grab() paints the plots of the front tab into a pixmap of the widget's size.
        ok = plots->grab().save(&file, "PNG");
    } else if (ok) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        // The size and the view box are both the widget's size, so one SVG unit is one pixel of
        // the plots.
        svg.setSize(plots->size());
        svg.setViewBox(QRect(QPoint(0, 0), plots->size()));
        svg.setTitle(tr("Horn acoustics"));
        QPainter painter;
        ok = painter.begin(&svg);
        if (ok) {
            plots->render(&painter);
            ok = painter.end();
        }
    }
    // Only a finished drawing is committed; a failed open, grab or painter leaves any old file
    // untouched.
    ok = ok && file.commit();
    setStatus(ok ? tr("Plots written to %1.").arg(QDir::toNativeSeparators(path))
                 : tr("The plots could not be written to %1: %2.").arg(QDir::toNativeSeparators(path), file.errorString()),
              !ok);
    return ok;
}

bool AcousticsWindow::exportCrossoverFile(CrossoverFile kind)
{
    // These files need a driver's output, the same condition that enables their buttons.
    if (m_output.empty() || !m_driver)
        return false;
    const bool frd = kind == CrossoverFile::Frd;
    const QString path = frd ? askFile(tr("Export the On-Axis Response"), QStringLiteral("horn-on-axis.frd"),
                                       tr("Frequency response (*.frd)"), QStringLiteral("frd"))
                             : askFile(tr("Export the Impedance"), QStringLiteral("horn-impedance.zma"),
                                       tr("Impedance (*.zma)"), QStringLiteral("zma"));
    if (path.isEmpty())
        return false;
    const std::string text = frd ? acoustics::FormatFrd(m_output) : acoustics::FormatZma(m_output);
    QSaveFile file(path);
    const bool ok = file.open(QIODevice::WriteOnly) &&
                    file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) &&
                    file.commit();
    setStatus(ok ? tr("Written to %1.").arg(QDir::toNativeSeparators(path))
                 : tr("%1 could not be written: %2.").arg(QDir::toNativeSeparators(path), file.errorString()),
              !ok);
    return ok;
}

} // namespace flarenwood
