// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelwindow/plates_group.h"

#include "geometry/number_text.h"
#include "geometry/input_reading.h"
#include "panelwindow/panel_controls.h"
#include "ui/input_mark.h"
#include "ui/note_room.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <variant>

namespace flarenwood {

namespace {

double defaultMargin(UnitSystem units) { return units == UnitSystem::Inches ? 1.2 : 3.0; }

} // namespace

PlatesGroup::PlatesGroup(QWidget* parent) : QGroupBox(tr("Throat plate and mouth flange"), parent)
{
    setObjectName(QStringLiteral("platesGroup"));
    auto* form = new QFormLayout(this);
    m_marginLabel = new QLabel(this);
    m_marginBox = new QLineEdit(this);
    m_marginBox->setObjectName(QStringLiteral("marginBox"));
    m_marginLabel->setBuddy(m_marginBox);
    m_throatPlateButton = MakePanelButton(tr("Throat Plate..."), "throatPlateButton", this);
    m_mouthFlangeButton = MakePanelButton(tr("Mouth Flange..."), "mouthFlangeButton", this);
    m_throatPlateButton->setToolTip(tr("Export the throat plate at real size: PDF, SVG or DXF"));
    // The margin on a row of its own, beside its label; the buttons below
    // it, under the whole group's width, each at its text's width.
    form->addRow(m_marginLabel, m_marginBox);
    auto* row = new QHBoxLayout;
    row->addWidget(m_throatPlateButton);
    row->addWidget(m_mouthFlangeButton);
    row->addStretch(1);
    form->addRow(row);
    m_plateNote = new QLabel(this);
    m_plateNote->setObjectName(QStringLiteral("plateNote"));
    m_plateNote->setAccessibleName(tr("About the plates"));
    m_plateNote->setWordWrap(true);
    // Room for the note is kept whether it says anything or not, so that
    // nothing below it moves when it comes or goes.
    ui::KeepRoomForLines(m_plateNote, 4);
    form->addRow(m_plateNote);
    setUnits(UnitSystem::Metric);
    connect(m_marginBox, &QLineEdit::textChanged, this, &PlatesGroup::changed);
    connect(m_throatPlateButton, &QPushButton::clicked, this, [this] { emit exportAsked(PlatePart::ThroatPlate); });
    connect(m_mouthFlangeButton, &QPushButton::clicked, this, [this] { emit exportAsked(PlatePart::MouthFlange); });
}

QList<QWidget*> PlatesGroup::tabStops() const
{
    return {m_marginBox, m_throatPlateButton, m_mouthFlangeButton};
}

QString PlatesGroup::marginText() const
{
    return m_marginBox->text();
}

void PlatesGroup::setMarginText(const QString& text)
{
    m_marginBox->setText(text);
}

void PlatesGroup::setUnits(UnitSystem units)
{
    const QString u = QString::fromLatin1(UnitAbbreviation(units));
    m_marginLabel->setText(tr("Plate &margin (%1):").arg(u));
    m_marginBox->setPlaceholderText(QString::fromStdString(FormatCompact(defaultMargin(units), 2)));
    m_marginBox->setAccessibleName(tr("Margin of the plates beyond the boards' outer corners, in %1").arg(u));
}

double PlatesGroup::marginCm(UnitSystem units)
{
    const QString u = QString::fromLatin1(UnitAbbreviation(units));
    const double fallback = defaultMargin(units);
    setUnits(units);
    const BoxNumber f = ReadBox(m_marginBox->text().toStdString(), kPanelBoxRules);
    const bool usable = f.state == BoxNumber::State::Number && f.value >= 0.0;
    const bool bad = f.state != BoxNumber::State::Empty && !usable;
    const QString problem = bad ? tr("The plate margin wants a number of 0 or more in %1; %2 is used meanwhile.")
                                      .arg(u, QString::fromStdString(FormatCompact(fallback, 2)))
                                : QString();
    ui::ShowInputNote(m_marginBox, problem, ui::InputUse::SetAside);
    const double typed = usable ? f.value : fallback;
    return CmFromTyped(typed, units);
}

std::optional<PlateShape> PlatesGroup::plate(PlatePart part) const
{
    return part == PlatePart::MouthFlange ? m_mouthFlange : m_throatPlate;
}

void PlatesGroup::showPanel(const PanelPlan& plan, UnitSystem units)
{
    const double margin = marginCm(units);
    QStringList notes;
    const auto take = [&](PlatePart part, std::optional<PlateShape>& into, QPushButton* button) {
        const auto planned = PlanPlate(plan, part, margin);
        into.reset();
        if (const auto* shape = std::get_if<PlateShape>(&planned))
            into = *shape;
        const QString why = into ? QString() : QString::fromStdString(std::get<PlateRefusal>(planned).message);
        button->setEnabled(into.has_value());
        if (part == PlatePart::MouthFlange)
            button->setToolTip(into ? tr("Export the mouth flange at real size: PDF, SVG or DXF")
                                    : tr("No mouth flange: %1.").arg(why));
        if (!into)
            notes << tr("No %1: %2.").arg(part == PlatePart::MouthFlange ? tr("mouth flange") : tr("throat plate"), why);
    };
    take(PlatePart::ThroatPlate, m_throatPlate, m_throatPlateButton);
    if (const auto step = m_throatPlate ? PlateStepText(*m_throatPlate, units) : std::nullopt)
        notes << tr("Throat plate: %1.").arg(QString::fromStdString(*step));
    take(PlatePart::MouthFlange, m_mouthFlange, m_mouthFlangeButton);
    // The flange's usual refusal, in the window's words: what to change here.
    if (!m_mouthFlange && !(plan.mouthAngleDeg < 90.0))
        notes.replace(notes.size() - 1, tr("No mouth flange at a start square to the axis, where the boards would lie "
                                           "in its plane: give a wall angle below 90° above."));
    m_plateNote->setText(notes.join(QLatin1Char('\n')));
}

void PlatesGroup::clearPanel()
{
    m_throatPlate.reset();
    m_mouthFlange.reset();
    m_throatPlateButton->setEnabled(false);
    m_mouthFlangeButton->setEnabled(false);
    m_plateNote->clear();
}

} // namespace flarenwood
