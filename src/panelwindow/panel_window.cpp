// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelwindow/panel_window.h"

#include "design/design_state.h"
#include "geometry/number_text.h"
#include "geometry/panel_boxes.h"
#include "panelwindow/board_bending.h"
#include "panelwindow/panel_controls.h"
#include "panelwindow/horn_side_view.h"
#include "panelwindow/panel_preview.h"
#include "panelwindow/plates_group.h"
#include "panelwindow/profile_group.h"
#include "panelwindow/table_xproj.h"
#include "ui/input_mark.h"
#include "ui/note_room.h"
#include "ui/panel_refusal_words.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTimer>

namespace flarenwood {

PanelWindow::PanelWindow(QWidget* parent, PanelWindowDialogs dialogs)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint),
      m_dialogs(std::move(dialogs)), m_xProj(new TableXProj(this))
{
    setObjectName(QStringLiteral("PanelWindow"));
    setWindowTitle(tr("Panel"));
    setAccessibleName(tr("Panel"));
    // The main window's close alone ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_lastFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (m_lastFolder.isEmpty())
        m_lastFolder = QDir::homePath();
    buildControls();
    connectControls();
    connect(m_xProj, &TableXProj::answered, this, &PanelWindow::showXProj);
    connect(m_xProj, &TableXProj::failed, this, [this](quint64 job, const QString& why) {
        if (job != m_xProjJob)
            return;
        m_xProjValue->setText(tr("could not be worked out (%1)").arg(why));
        m_differenceValue->setText(tr("n/a"));
        emit xProjShown();
    });
    m_zonesSettle = new QTimer(this);
    m_zonesSettle->setSingleShot(true);
    m_zonesSettle->setInterval(150);
    connect(m_zonesSettle, &QTimer::timeout, this, &PanelWindow::askXProj);
}

PanelWindow::~PanelWindow() = default;

void PanelWindow::connectControls()
{
    connect(m_thicknessBox, &QLineEdit::textChanged, this, &PanelWindow::recompute);
    connect(m_throatBox, &QLineEdit::textChanged, this, &PanelWindow::recompute);
    connect(m_boardBending, &BoardBendingGroup::changed, this, &PanelWindow::recompute);
    connect(m_fitButton, &QPushButton::clicked, m_preview, &PanelPreview::fit);
    connect(m_actualSizeButton, &QPushButton::clicked, m_preview, &PanelPreview::actualSize);
    connect(m_comparedBox, &QCheckBox::toggled, this, [this](bool on) {
        m_sideView->setComparedProfiles(on ? m_compared : std::vector<HornSideView::ComparedProfile>{});
    });
    connect(m_preview, &PanelPreview::zoomChanged, this, &PanelWindow::showZoom);
    connect(m_pdfButton, &QPushButton::clicked, this, [this] { exportTemplate(templ::TemplateFormat::Pdf); });
    connect(m_svgButton, &QPushButton::clicked, this, [this] { exportTemplate(templ::TemplateFormat::Svg); });
    connect(m_dxfButton, &QPushButton::clicked, this, [this] { exportTemplate(templ::TemplateFormat::Dxf); });
    connect(m_printButton, &QPushButton::clicked, this, &PanelWindow::printPanel);
    connect(m_plates, &PlatesGroup::changed, this, &PanelWindow::recompute);
    connect(m_profileGroup, &ProfileGroup::profileEdited, this, [this](const DesignProfile& profile) {
        recompute();
        emit profileEdited(profile);
    });
    connect(m_plates, &PlatesGroup::exportAsked, this, &PanelWindow::exportPlate);
    // What a design file keeps of this window.
    for (QLineEdit* box : {m_thicknessBox, m_throatBox})
        connect(box, &QLineEdit::textChanged, this, &PanelWindow::boxesChanged);
    connect(m_boardBending, &BoardBendingGroup::changed, this, &PanelWindow::boxesChanged);
    connect(m_plates, &PlatesGroup::changed, this, &PanelWindow::boxesChanged);
    connect(m_paperBox, &QComboBox::currentIndexChanged, this, &PanelWindow::boxesChanged);

    // The edits a person makes, each of one field, for the design they go to.
    const std::pair<const char*, FieldId> fields[] = {
        {"thicknessBox", FieldId::Thickness},  {"throatBox", FieldId::ThroatRadius},
        {"bendBox", FieldId::MinBendRadius},   {"kerfWidthBox", FieldId::KerfWidth},
        {"kerfSkinBox", FieldId::KerfSkin},    {"mouthAngleBox", FieldId::MouthAngle},
        {"marginBox", FieldId::PlateMargin}};
    for (const auto& [name, field] : fields) {
        auto* box = findChild<QLineEdit*>(QLatin1String(name));
        Q_ASSERT(box);
        ui::MarkAsDesignBox(box);
        connect(box, &QLineEdit::textChanged, this, [this, field](const QString& text) {
            if (!m_settingTexts)
                emit fieldEdited(field, text);
        });
    }
    connect(m_paperBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_settingTexts)
            emit paperEdited(QString::fromLatin1(templ::PaperName(paper())));
    });
}

templ::Paper PanelWindow::paper() const
{
    return static_cast<templ::Paper>(m_paperBox->currentData().toInt());
}

void PanelWindow::setPaper(templ::Paper paper)
{
    const int index = m_paperBox->findData(static_cast<int>(paper));
    if (index < 0)
        return;
    const bool setting = m_settingTexts;
    m_settingTexts = true;
    m_paperBox->setCurrentIndex(index);
    m_settingTexts = setting;
}

PanelWindowTexts PanelWindow::boxTexts() const
{
    return PanelWindowTexts{m_thicknessBox->text(),
                            m_throatBox->text(),
                            m_boardBending->text(PanelBox::MinBend),
                            m_boardBending->text(PanelBox::KerfWidth),
                            m_boardBending->text(PanelBox::KerfSkin),
                            m_boardBending->text(PanelBox::MouthAngle),
                            m_plates->marginText()};
}

void PanelWindow::setBoxTexts(const PanelWindowTexts& texts)
{
    // One redraw for all the boxes, not one per box.
    const PanelWindowTexts before = boxTexts();
    m_settingTexts = true;
    m_thicknessBox->setText(texts.thickness);
    m_throatBox->setText(texts.throat);
    m_boardBending->setText(PanelBox::MinBend, texts.minBend);
    m_boardBending->setText(PanelBox::KerfWidth, texts.kerfWidth);
    m_boardBending->setText(PanelBox::KerfSkin, texts.kerfSkin);
    m_boardBending->setText(PanelBox::MouthAngle, texts.mouthAngle);
    m_plates->setMarginText(texts.plateMargin);
    m_settingTexts = false;
    if (boxTexts() != before)
        recompute();
}

QString PanelWindow::unitWord() const
{
    return QString::fromLatin1(UnitAbbreviation(m_inputs.units));
}

QString PanelWindow::lengthText(double cm, int decimals) const
{
    return PanelLengthText(cm, m_inputs.units, decimals);
}

void PanelWindow::setHornInputs(const HornInputs& inputs)
{
    const UnitSystem before = m_inputs.units;
    // Only the table's x proj depends on the accuracy zones.
    const bool onlyZones = inputs.frequencyHz == m_inputs.frequencyHz && inputs.lengthCm == m_inputs.lengthCm
                           && inputs.sides == m_inputs.sides && inputs.units == m_inputs.units
                           && inputs.frequencyGiven == m_inputs.frequencyGiven && inputs.boxNotes == m_inputs.boxNotes;
    m_inputs = inputs;
    if (onlyZones && !m_stale) {
        if (isVisible())
            m_zonesSettle->start();
        else
            m_stale = true;
        return;
    }
    m_zonesSettle->stop();
    // The board and the throat stay what they are when the unit changes.
    if (inputs.units != before)
        convertBoxes(before, inputs.units);
    m_stale = true;
    // A hidden window catches up when it is shown.
    if (isVisible())
        recompute();
}

void PanelWindow::convertBoxes(UnitSystem from, UnitSystem to)
{
    const auto convert = [&](QLineEdit* box, std::optional<ExactBox>& exact) {
        if (!exact || box->text() != exact->shown) {
            const BoxNumber n = ReadBox(box->text().toStdString(), kPanelBoxRules);
            if (n.state != BoxNumber::State::Number) {
                exact.reset();
                return; // nothing to convert; the text stays for the user to mend
            }
            exact = ExactBox{CmFromTyped(n.value, from), QString()};
        }
        // Rounded as the design shows it after the same switch.
        exact->shown = QString::fromStdString(RoundedLengthText(exact->cm, to));
        const QSignalBlocker quiet(box);
        box->setText(exact->shown);
    };
    convert(m_thicknessBox, m_thicknessExact);
    convert(m_throatBox, m_throatExact);
}

PanelBoxText PanelWindow::boxText(const QLineEdit* box, const std::optional<ExactBox>& exact)
{
    // A box shows its exact value rounded after a change of unit.
    const bool shownExact = exact && box->text() == exact->shown;
    return PanelBoxText{box->text().toStdString(), shownExact ? std::optional(exact->cm) : std::nullopt};
}

double PanelWindow::boardThickness() const
{
    const BoxNumber n = ReadPanelBox(boxText(m_thicknessBox, m_thicknessExact), m_inputs.units);
    return n.state == BoxNumber::State::Number && n.value >= 0.0 ? n.value : 0.0;
}

std::optional<double> PanelWindow::throatRadius() const
{
    const BoxNumber n = ReadPanelBox(boxText(m_throatBox, m_throatExact), m_inputs.units);
    if (n.state == BoxNumber::State::Number && n.value > 0.0)
        return n.value;
    return std::nullopt;
}

void PanelWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_stale)
        recompute();
}

void PanelWindow::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    m_zonesSettle->stop();
    if (m_xProj->working()) {
        m_xProj->cancel();
        m_stale = true;
    }
}

void PanelWindow::setProfile(const DesignProfile& profile)
{
    if (profile == m_profileGroup->profile())
        return;
    m_profileGroup->setProfile(profile);
    recompute();
}

const DesignProfile& PanelWindow::profile() const
{
    return m_profileGroup->profile();
}

void PanelWindow::setComparedProfiles(std::vector<HornSideView::ComparedProfile> profiles)
{
    m_compared = std::move(profiles);
    m_comparedBox->setEnabled(!m_compared.empty());
    m_sideView->setComparedProfiles(m_comparedBox->isChecked() ? m_compared
                                                               : std::vector<HornSideView::ComparedProfile>{});
}

void PanelWindow::recompute()
{
    if (m_settingTexts)
        return;
    m_stale = false;
    const UnitSystem units = m_inputs.units;
    m_thicknessLabel->setText(tr("Board &thickness (%1):").arg(unitWord()));
    m_throatLabel->setText(tr("&Throat radius (%1):").arg(unitWord()));
    m_thicknessBox->setAccessibleName(tr("Board thickness in %1").arg(unitWord()));
    m_throatBox->setAccessibleName(tr("Throat radius in %1, empty for none").arg(unitWord()));
    m_boardBending->setUnits(units);
    m_plates->setUnits(units);
    m_profileGroup->setUnits(units);
    m_hornNote->setText(m_inputs.boxNotes.join(QStringLiteral("; ")));

    PanelBoxes boxes;
    boxes.frequencyHz = m_inputs.frequencyHz;
    boxes.lengthCm = m_inputs.lengthCm;
    boxes.sides = m_inputs.sides;
    boxes.units = units;
    boxes.frequencyGiven = m_inputs.frequencyGiven;
    // Once typed in, a box's text is its value again.
    for (auto [box, exact] : {std::pair{m_thicknessBox, &m_thicknessExact}, std::pair{m_throatBox, &m_throatExact}})
        if (*exact && box->text() != (*exact)->shown)
            exact->reset();
    boxes.thickness = boxText(m_thicknessBox, m_thicknessExact);
    boxes.throat = boxText(m_throatBox, m_throatExact);
    boxes.minBend = m_boardBending->text(PanelBox::MinBend).toStdString();
    boxes.kerfWidth = m_boardBending->text(PanelBox::KerfWidth).toStdString();
    boxes.kerfSkin = m_boardBending->text(PanelBox::KerfSkin).toStdString();
    boxes.mouthAngle = m_boardBending->text(PanelBox::MouthAngle).toStdString();
    const DesignProfile& profile = m_profileGroup->profile();
    if (profile.kind != ProfileKind::Tractrix) {
        Design horn;
        horn.units = units;
        horn.profile = profile;
        boxes.profile = ProfileInputsOf(horn);
    }
    const PanelDecision decision = DecidePanel(boxes);

    for (PanelBox box : {PanelBox::Thickness, PanelBox::Throat, PanelBox::MinBend, PanelBox::KerfWidth,
                         PanelBox::KerfSkin, PanelBox::MouthAngle}) {
        const PanelBoxNote* note = decision.noteOn(box);
        const QString words = note ? noteWords(*note) : QString();
        if (box == PanelBox::Thickness)
            ui::ShowInputNote(m_thicknessBox, words, ui::InputUse::SetAside);
        else if (box == PanelBox::Throat)
            ui::ShowInputNote(m_throatBox, words, ui::InputUse::SetAside);
        else
            m_boardBending->showNote(box, words);
    }
    QStringList notes;
    for (const PanelBoxNote& note : decision.notes)
        notes << noteWords(note);
    if (notes.isEmpty())
        notes << tr("Thickness: the board outside the horn's surface, for the bevel and the board's width. "
                    "Throat radius: where the driver's exit cuts the panel short.");
    m_inputNote->setText(notes.join(QLatin1Char('\n')));

    if (const auto* plan = std::get_if<PanelPlan>(&decision.planned))
        showPanel(*plan);
    else
        showNoPanel(refusalWords(std::get<PanelRefusal>(decision.planned)));
    emit redrawn();
}

QString PanelWindow::refusalWords(const PanelRefusal& refusal) const
{
    return ui::PanelRefusalWords(refusal, m_inputs.units);
}

QString PanelWindow::noteWords(const PanelBoxNote& note) const
{
    using Kind = PanelBoxNote::Kind;
    switch (note.kind) {
    case Kind::ThicknessNotANumber:
        return tr("The board thickness wants a number of 0 or more in %1; 0 is used meanwhile.").arg(unitWord());
    case Kind::ThicknessTooThick:
        return tr("The board thickness must be less than the mouth radius (%1); 0 is used meanwhile.")
            .arg(lengthText(note.figureCm));
    case Kind::ThicknessBeyondReach:
        return tr("A board this thick cannot be worked out; 0 is used meanwhile.");
    case Kind::ThroatNotANumber:
        return tr("The throat radius wants a number in %1, or nothing for no throat cut; it is ignored meanwhile.")
            .arg(unitWord());
    case Kind::ThroatRefused:
        return tr("Ignored: %1.").arg(refusalWords(note.refusal.value_or(PanelRefusal{})));
    case Kind::NotAPositiveLength: {
        const QString what = note.box == PanelBox::MinBend     ? tr("The bend radius")
                             : note.box == PanelBox::KerfWidth ? tr("The kerf width")
                                                               : tr("The board left under a kerf");
        return tr("%1 wants a number above 0 in %2, with a point for decimals; it is left out meanwhile.")
            .arg(what, unitWord());
    }
    case Kind::KerfsNeedBoth:
        return tr("Kerfs need both the kerf width and the board left under each; none meanwhile.");
    case Kind::SkinNotThinner:
        return tr("The board left under a kerf must be thinner than the board (%1); no kerfs meanwhile.")
            .arg(lengthText(note.figureCm));
    case Kind::KerfsNeedBendRadius:
        return tr("Kerfs go where the board cannot bend: they need its smallest bend radius; none meanwhile.");
    case Kind::AngleOutOfRange:
        return tr("The wall angle wants degrees above 0 and up to 90 (square to the axis, at the mouth); 90 is "
                  "used meanwhile.");
    case Kind::LeftOut:
        return tr("Left out: %1.").arg(refusalWords(note.refusal.value_or(PanelRefusal{})));
    }
    return {};
}

void PanelWindow::showPanel(const PanelPlan& plan)
{
    m_plan = plan;
    m_readout = ReadOutPanel(plan);
    const PanelReadout& r = *m_readout;
    m_preview->setPanel(plan, m_inputs.units);
    m_sideView->setPlan(plan, m_inputs.units);
    m_boardBending->showPanel(plan, m_inputs.units);
    m_plates->showPanel(plan, m_inputs.units);
    {
        ProfileInputs named;
        if (m_profileGroup->profile().kind != ProfileKind::Tractrix) {
            Design horn;
            horn.units = m_inputs.units;
            horn.profile = m_profileGroup->profile();
            named = ProfileInputsOf(horn);
        }
        named.frequencyHz = plan.frequencyHz;
        named.lengthCm = plan.lengthCm;
        named.throatRadiusCm = plan.shape.profile ? std::optional<double>(plan.shape.profile->throatRadius())
                                                  : plan.throatRadiusCm;
        m_profileGroup->showReadout(tr("%1; mouth radius %2")
                                        .arg(QString::fromStdString(ProfileDescription(named, m_inputs.units)),
                                             lengthText(plan.shape.a)));
    }

    m_lengthValue->setText(lengthText(r.length));
    m_widthValue->setText(lengthText(r.widestWidth));
    m_bevelMouthValue->setText(PanelDegreesText(r.bevelMouth));
    m_bevelMiddleValue->setText(tr("%1 at x = %2").arg(PanelDegreesText(r.bevelMiddle), lengthText(r.middleX)));
    m_bevelEndValue->setText(PanelDegreesText(r.bevelEnd));
    // The whole panel: it bends tightest at its start, which at the mouth
    // is no bend a board follows; a little way in says how fast it grows.
    if (r.startX > 0.0) {
        m_bendValue->setText(tr("radius %1 at x = %2").arg(lengthText(r.startBend), lengthText(r.startX)));
        m_bendValue->setToolTip(tr("At the panel's start: it bends wider all the way to its end."));
    } else if (r.bendPast) {
        m_bendValue->setText(tr("0 at x = 0; %1 at %2").arg(lengthText(*r.bendPast), lengthText(kBendFromX)));
        m_bendValue->setToolTip(tr("0 at the mouth, where no board follows; %1 in, the bend radius is %2, and it "
                                   "grows all the way to the panel's end.")
                                    .arg(lengthText(kBendFromX), lengthText(*r.bendPast)));
    } else {
        m_bendValue->setText(tr("0 at x = 0"));
        m_bendValue->setToolTip(tr("0 at the mouth, where no board follows."));
    }
    m_boardValue->setText(QString::fromStdString(BoardSizeText(r.board, m_inputs.units)));
    m_panelsValue->setText(QString::number(r.panels));

    askXProj();

    for (QPushButton* b : {m_pdfButton, m_svgButton, m_dxfButton, m_printButton})
        b->setEnabled(true);
    QString status;
    if (plan.endsAtThroat)
        status = tr("The panel ends at the throat cut, x = %1.").arg(lengthText(plan.endX));
    else if (plan.throatRadiusCm)
        // As the templates put it: the cut is not on this panel.
        status = tr("The panel runs its whole length (throat radius %1 lies further in).")
                     .arg(lengthText(*plan.throatRadiusCm));
    setStatus(status, false);
}

void PanelWindow::askXProj()
{
    if (!m_plan || !m_readout)
        return;
    // The table's x proj takes a run of its own; the rest is shown already.
    // The same horn asked again (a new board or throat) keeps its job, and
    // its answer once there, with this panel's difference beside it.
    const PanelPlan& plan = *m_plan;
    // The table is the tractrix's: on another profile there is nothing in
    // it to hold the panel against.
    if (plan.shape.profile) {
        m_xProj->cancel();
        m_xProjJob = 0;
        m_xProjValue->setText(tr("only for the tractrix"));
        m_differenceValue->clear();
        return;
    }
    m_xProjJob = m_xProj->ask(RunRequest{plan.shape.a, plan.lengthCm, plan.shape.sides}, m_readout->tableRow,
                              m_inputs.zones);
    if (const auto known = m_xProj->answer(m_xProjJob)) {
        showXProj(m_xProjJob, known->ok, known->xProj);
    } else {
        m_xProjValue->setText(tr("working it out..."));
        m_differenceValue->clear();
    }
}

void PanelWindow::showNoPanel(const QString& why)
{
    m_plan.reset();
    m_readout.reset();
    m_xProj->cancel();
    m_xProjJob = 0;
    m_preview->clearDrawing();
    m_sideView->clearPlan(m_inputs.units);
    m_boardBending->clearPanel();
    m_plates->clearPanel();
    for (QLabel* v : {m_lengthValue, m_xProjValue, m_differenceValue, m_widthValue, m_bevelMouthValue, m_bevelMiddleValue,
                      m_bevelEndValue, m_bendValue, m_boardValue, m_panelsValue})
        v->setText(QStringLiteral("-"));
    for (QPushButton* b : {m_pdfButton, m_svgButton, m_dxfButton, m_printButton})
        b->setEnabled(false);
    setStatus(tr("No panel: %1.").arg(why), true);
}

void PanelWindow::showXProj(quint64 job, bool ok, double xProj)
{
    if (job != m_xProjJob || !m_readout)
        return; // an answer for a horn no longer shown
    const PanelReadout& r = *m_readout;
    if (!ok) {
        m_xProjValue->setText(tr("n/a"));
        m_differenceValue->setText(tr("n/a"));
    } else {
        // The table has no row at the panel's end: both at its last row.
        // Its x proj counts from the mouth, so the panel's s is taken from
        // there too; a panel that starts further in says so, and gives that
        // s, which its own length (from its start) is not.
        const bool atEnd = static_cast<double>(r.tableRow) == r.endX;
        const QString at = lengthText(r.tableRow, 0);
        const QString difference = lengthText(xProj - r.lengthAtTableRow);
        if (!(r.startX > 0.0)) {
            m_xProjValue->setText(atEnd ? lengthText(xProj) : tr("%1 at x = %2").arg(lengthText(xProj), at));
            m_differenceValue->setText(atEnd ? difference : tr("%1 at x = %2").arg(difference, at));
            m_differenceValue->setToolTip(QString());
        } else {
            m_xProjValue->setText(atEnd ? tr("%1 from x = 0").arg(lengthText(xProj))
                                        : tr("%1, x = 0 to %2").arg(lengthText(xProj), at));
            m_differenceValue->setText(atEnd ? tr("%1, s from x = 0").arg(difference)
                                             : tr("%1, x = 0 to %2").arg(difference, at));
            m_differenceValue->setToolTip(
                tr("The table's x proj counts from the mouth (x = 0), where this panel does not start: both are "
                   "taken from there. The panel's middle line from x = 0 to %1 is %2; the panel's length s counts "
                   "from its start, x = %3.")
                    .arg(at, lengthText(r.lengthAtTableRow), lengthText(r.startX)));
        }
    }
    emit xProjShown();
}

void PanelWindow::showZoom()
{
    if (!m_preview->hasDrawing()) {
        m_zoomLabel->clear();
        return;
    }
    m_zoomLabel->setText(tr("%1 % of real size").arg(QString::fromStdString(FormatFixed(m_preview->realSizeShare() * 100.0, 0))));
}

void PanelWindow::setStatus(const QString& text, bool problem)
{
    ui::ShowStatus(m_statusLabel, text, problem);
}

} // namespace flarenwood
