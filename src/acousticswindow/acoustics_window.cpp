// SPDX-License-Identifier: GPL-3.0-or-later
#include "acousticswindow/acoustics_window.h"

#include "acoustics/acoustic_table.h"
#include "acousticswindow/acoustic_chart.h"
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
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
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
const char* const kDriverBoxNames[acoustics::kDriverFieldCount] = {
    "reBox", "leBox", "blBox", "mmdBox", "cmsBox", "rmsBox", "sdBox",
    "rearChamberBox", "throatChamberBox", "voltageBox", "sourceResistanceBox"};
constexpr std::size_t kRequiredFields = 7;     // Re to Sd; the rest have defaults


QString number(double v, int decimals)
{
    return QString::fromStdString(FormatFixed(v, decimals));
}

QString hz(double f)
{
    return QString::fromStdString(FormatCompact(f, f < 100.0 ? 1 : 0)) + QStringLiteral(" Hz");
}

} // namespace

const char* DriverBoxName(DriverField field)
{
    return kDriverBoxNames[static_cast<std::size_t>(field)];
}

FieldId DriverBoxField(DriverField field)
{
    // The design lists the driver's figures in the acoustics' own order.
    return static_cast<FieldId>(static_cast<std::size_t>(FieldId::DriverRe) + static_cast<std::size_t>(field));
}

AcousticsWindowDialogs DesktopAcousticsDialogs()
{
    AcousticsWindowDialogs d;
    d.saveFileName = &ui::AskSaveFileName;
    return d;
}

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
    auto* mouthGroup = new QGroupBox(tr("Mouth"), this);
    auto* mouthForm = new QFormLayout(mouthGroup);
    m_mouthBox = new QComboBox(mouthGroup);
    m_mouthBox->setObjectName(QStringLiteral("mouthBox"));
    m_mouthBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_mouthBox->addItem(tr("In a wall (infinite baffle)"), QStringLiteral("baffle"));
    m_mouthBox->addItem(tr("Free standing (no baffle)"), QStringLiteral("free"));
    mouthForm->addRow(tr("Mo&uth:"), m_mouthBox);
    left->addWidget(mouthGroup);

    auto* driverGroup = new QGroupBox(tr("Driver on the throat"), this);
    auto* driverForm = new QFormLayout(driverGroup);
    for (std::size_t i = 0; i < acoustics::kDriverFieldCount; ++i) {
        auto* box = new QLineEdit(driverGroup);
        box->setObjectName(QString::fromLatin1(kDriverBoxNames[i]));
        box->setMaximumWidth(110);
        const auto& info = acoustics::kDriverFields[i];
        if (i >= kRequiredFields)
            box->setPlaceholderText(info.defaultValue == 0.0 ? tr("none") : number(info.defaultValue, 2));
        box->setAccessibleName(QString::fromUtf8(info.key.data(), static_cast<int>(info.key.size())) +
                               QStringLiteral(" in ") +
                               QString::fromUtf8(info.unit.data(), static_cast<int>(info.unit.size())));
        driverForm->addRow(tr(kDriverLabels[i]), box);
        m_driverBoxes[i] = box;
        connect(box, &QLineEdit::textChanged, this, &AcousticsWindow::recompute);
        connect(box, &QLineEdit::textChanged, this, &AcousticsWindow::inputsChanged);
    }
    m_driverNote = new QLabel(driverGroup);
    m_driverNote->setObjectName(QStringLiteral("driverNote"));
    m_driverNote->setWordWrap(true);
    driverForm->addRow(m_driverNote);
    left->addWidget(driverGroup);

    m_limitsNote = new QLabel(this);
    m_limitsNote->setObjectName(QStringLiteral("limitsNote"));
    m_limitsNote->setWordWrap(true);
    m_limitsNote->setTextFormat(Qt::PlainText);
    left->addWidget(m_limitsNote);
    left->addStretch(1);

    auto* buttons = new QGridLayout;
    m_csvButton = new QPushButton(tr("Export curves (&CSV)..."), this);
    m_csvButton->setObjectName(QStringLiteral("csvButton"));
    m_pngButton = new QPushButton(tr("Save plots as &PNG..."), this);
    m_pngButton->setObjectName(QStringLiteral("pngButton"));
    m_svgButton = new QPushButton(tr("Save plots as S&VG..."), this);
    m_svgButton->setObjectName(QStringLiteral("svgButton"));
    buttons->addWidget(m_csvButton, 0, 0, 1, 2);
    buttons->addWidget(m_pngButton, 1, 0);
    buttons->addWidget(m_svgButton, 1, 1);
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
    right->addWidget(m_plots, 1);
    for (AcousticChart* chart : {m_impedanceChart, m_splChart, m_zeChart, m_excursionChart}) {
        connect(chart, &AcousticChart::pointerAt, this, &AcousticsWindow::showReadout);
        connect(chart, &AcousticChart::pointerLeft, this, [this] { showReadout(0.0); });
    }

    m_readoutLabel = new QLabel(tr("Point at a curve to read it."), this);
    m_readoutLabel->setObjectName(QStringLiteral("readoutLabel"));
    m_readoutLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    right->addWidget(m_readoutLabel);
    root->addLayout(right, 1);

    connect(m_mouthBox, &QComboBox::currentIndexChanged, this, &AcousticsWindow::recompute);
    connect(m_mouthBox, &QComboBox::currentIndexChanged, this, &AcousticsWindow::inputsChanged);
    // The edits a person makes, each of one field, for the design they go to.
    connect(m_mouthBox, &QComboBox::currentIndexChanged, this, [this] {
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
    connect(m_csvButton, &QPushButton::clicked, this, &AcousticsWindow::exportCurves);
    connect(m_pngButton, &QPushButton::clicked, this, [this] { exportPlots(PlotFormat::Png); });
    connect(m_svgButton, &QPushButton::clicked, this, [this] { exportPlots(PlotFormat::Svg); });
}

void AcousticsWindow::setHorn(const AcousticsHorn& horn)
{
    // The main window reports every step of its accuracy ruler, which the
    // acoustics do not use: the same horn again leaves the curves as they are.
    if (horn == m_horn && !m_stale)
        return;
    m_horn = horn;
    m_stale = true;
    // A hidden window catches up when it is shown again.
    if (isVisible())
        recompute();
}

AcousticsInputs AcousticsWindow::inputs() const
{
    AcousticsInputs in;
    in.mouth = m_mouthBox->currentData().toString() == QLatin1String("free") ? acoustics::MouthModel::Free
                                                                          : acoustics::MouthModel::Baffle;
    for (std::size_t i = 0; i < m_driverBoxes.size(); ++i)
        in.driverTexts[i] = m_driverBoxes[i]->text();
    return in;
}

void AcousticsWindow::setInputs(const AcousticsInputs& in)
{
    m_settingInputs = true;
    m_mouthBox->setCurrentIndex(m_mouthBox->findData(QString::fromLatin1(acoustics::MouthModelName(in.mouth).data())));
    for (std::size_t i = 0; i < m_driverBoxes.size(); ++i)
        m_driverBoxes[i]->setText(in.driverTexts[i]);
    m_settingInputs = false;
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

std::optional<acoustics::DriverInputs> AcousticsWindow::readDriver()
{
    acoustics::DriverInputs in = acoustics::DefaultDriverInputs();
    std::array<QString, acoustics::kDriverFieldCount> problems;
    bool started = false;
    for (std::size_t i = 0; i < kRequiredFields; ++i)
        started = started || !m_driverBoxes[i]->text().trimmed().isEmpty();
    bool good = started;
    for (std::size_t i = 0; i < acoustics::kDriverFieldCount; ++i) {
        const auto& info = acoustics::kDriverFields[i];
        const QString key = QString::fromUtf8(info.key.data(), static_cast<int>(info.key.size()));
        // The whole text of the box is the figure, read as every box but the
        // main window's horn boxes reads it: "5,2" is 5.2, "12 mm" nothing.
        const BoxNumber r = ReadBox(m_driverBoxes[i]->text().toStdString(),
                                    FieldOf(DriverBoxField(info.field)).reading);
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
    if (m_settingInputs)
        return;
    m_stale = false;
    m_driver = readDriver();

    PanelRequest request;
    request.frequencyHz = m_horn.frequencyHz;
    request.lengthCm = m_horn.lengthCm;
    request.sides = m_horn.sides;
    request.throatRadiusCm = m_horn.throatRadiusCm;
    request.mouthAngleDeg = m_horn.mouthAngleDeg;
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
        request.throatRadiusCm.reset();
        planned = PlanPanel(request);
    }
    if (refusedFor(PanelRefusal::Reason::MouthAngleOutOfRange)) {
        request.mouthAngleDeg = 90.0;
        planned = PlanPanel(request);
    }
    if (const auto* refusal = std::get_if<PanelRefusal>(&planned)) {
        showNoCurve(ui::PanelRefusalWords(*refusal, m_horn.units));
    } else {
        const acoustics::CutHorn cut = acoustics::CutHornOf(std::get<PanelPlan>(planned));
        const acoustics::HornAcoustics model(cut);
        showCurve(cut, model);
    }
    emit redrawn();
}

void AcousticsWindow::showCurve(const acoustics::CutHorn& cut, const acoustics::HornAcoustics& model)
{
    const acoustics::MouthModel mouth = inputs().mouth;
    const std::vector<double> grid = acoustics::DefaultFrequencyGrid(cut.cutoffHz);
    m_curve = model.curve(grid, mouth, m_driver);
    m_throatMode = model.throatModeHz();

    QList<QPointF> re, im, spl, ze, phase, excursion;
    for (const auto& p : m_curve) {
        re << QPointF(p.frequencyHz, p.z.real());
        im << QPointF(p.frequencyHz, p.z.imag());
        if (m_driver) {
            spl << QPointF(p.frequencyHz, p.powerSpl);
            ze << QPointF(p.frequencyHz, p.zeAbs);
            phase << QPointF(p.frequencyHz, p.zePhaseDeg);
            excursion << QPointF(p.frequencyHz, p.excursionMm);
        }
    }
    const double from = grid.empty() ? 10.0 : grid.front();
    const double to = grid.empty() ? 20000.0 : grid.back();
    m_impedanceChart->setCurves({re, im}, from, to, m_throatMode);
    m_splChart->setCurves({spl}, from, to, m_throatMode);
    m_zeChart->setCurves({ze, phase}, from, to, m_throatMode);
    m_excursionChart->setCurves({excursion}, from, to, m_throatMode);
    const QString noDriver = m_driver ? QString() : tr("no driver");
    for (AcousticChart* chart : {m_splChart, m_zeChart, m_excursionChart})
        chart->setEmptyText(noDriver);
    if (m_driver)
        m_splChart->setEmptyText(number((*m_driver)[DriverField::Voltage], 2) + QStringLiteral(" V"));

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
    const QString ripple =
        rippleEnd ? tr("Above %1 the real part ripples about 1, by more than ±0.1 up to %2 (%3 times the cut-off).")
                        .arg(hz(cut.cutoffHz), hz(*rippleEnd), number(*rippleEnd / cut.cutoffHz, 0))
                  : tr("Above %1 the real part stays within ±0.1 of 1.").arg(hz(cut.cutoffHz));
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
            .arg(mouth == acoustics::MouthModel::Free ? tr("whole sphere") : tr("half space in front of the baffle"))
            .arg(start));
    // A readout of the old curves would mislead: it comes back with the pointer.
    for (AcousticChart* chart : {m_impedanceChart, m_splChart, m_zeChart, m_excursionChart})
        chart->setMarker(std::nullopt);
    setStatus(QString(), false);
    m_csvButton->setEnabled(true);
    m_pngButton->setEnabled(true);
    m_svgButton->setEnabled(true);
}

void AcousticsWindow::showNoCurve(const QString& why)
{
    m_curve.clear();
    m_throatMode.reset();
    for (AcousticChart* chart : {m_impedanceChart, m_splChart, m_zeChart, m_excursionChart})
        chart->setCurves({}, 10.0, 20000.0, std::nullopt);
    m_limitsNote->clear();
    setStatus(tr("No horn to compute: %1.").arg(why), true);
    m_csvButton->setEnabled(false);
    m_pngButton->setEnabled(false);
    m_svgButton->setEnabled(false);
}

void AcousticsWindow::setStatus(const QString& text, bool problem)
{
    ui::ShowStatus(m_statusLabel, text, problem);
}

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
    if (m_curve.empty() || !(frequencyHz > 0.0))
        return QString();
    const acoustics::AcousticPoint* best = &nearestPoint(frequencyHz);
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
    if (m_throatMode && best->frequencyHz > *m_throatMode)
        text += tr("   (above the throat's cross mode)");
    return text;
}

void AcousticsWindow::showReadout(double frequencyHz)
{
    const QString text = readoutAt(frequencyHz);
    m_readoutLabel->setText(text.isEmpty() ? tr("Point at a curve to read it.") : text);
    if (text.isEmpty()) {
        for (AcousticChart* chart : {m_impedanceChart, m_splChart, m_zeChart, m_excursionChart})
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
}

QString AcousticsWindow::askFile(const QString& caption, const QString& name, const QString& filter,
                                 const QString& suffix)
{
    if (!m_dialogs.saveFileName)
        return QString();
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
    if (m_curve.empty())
        return false;
    const QString path = askFile(tr("Export Curves"), QStringLiteral("horn-acoustics.csv"),
                                 tr("Comma-separated values (*.csv)"), QStringLiteral("csv"));
    if (path.isEmpty())
        return false;
    const std::string text = acoustics::FormatAcousticTable(TableFormat::Csv, m_curve, m_driver.has_value());
    QSaveFile file(path);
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
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok && png) {
        ok = m_plots->grab().save(&file, "PNG");
    } else if (ok) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(m_plots->size());
        svg.setViewBox(QRect(QPoint(0, 0), m_plots->size()));
        svg.setTitle(tr("Horn acoustics"));
        QPainter painter;
        ok = painter.begin(&svg);
        if (ok) {
            m_plots->render(&painter);
            ok = painter.end();
        }
    }
    ok = ok && file.commit();
    setStatus(ok ? tr("Plots written to %1.").arg(QDir::toNativeSeparators(path))
                 : tr("The plots could not be written to %1: %2.").arg(QDir::toNativeSeparators(path), file.errorString()),
              !ok);
    return ok;
}

} // namespace flarenwood
