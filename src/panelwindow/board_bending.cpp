// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelwindow/board_bending.h"

#include "geometry/number_text.h"
#include "geometry/panel_bend.h"
#include "geometry/panel_board.h"
#include "geometry/profile.h"
#include "panelwindow/panel_controls.h"
#include "ui/input_mark.h"
#include "ui/note_room.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace flarenwood {

BoardBendingGroup::BoardBendingGroup(QWidget* parent) : QGroupBox(tr("Bending the board"), parent)
{
    setObjectName(QStringLiteral("boardBendingGroup"));
    auto* form = new QFormLayout(this);
    const auto makeBox = [&](QLineEdit*& box, QLabel*& label, const char* name, const QString& placeholder) {
        label = new QLabel(this);
        box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setPlaceholderText(placeholder);
        label->setBuddy(box);
        connect(box, &QLineEdit::textChanged, this, &BoardBendingGroup::changed);
    };
    makeBox(m_bendBox, m_bendLabel, "bendBox", tr("no check"));
    form->addRow(m_bendLabel, m_bendBox);
    // The kerf's width and the board left under it each have a row of
    // their own: sharing one, the boxes were too narrow for their numbers.
    makeBox(m_kerfWidthBox, m_kerfWidthLabel, "kerfWidthBox", tr("none"));
    form->addRow(m_kerfWidthLabel, m_kerfWidthBox);
    makeBox(m_kerfSkinBox, m_kerfSkinLabel, "kerfSkinBox", QString());
    form->addRow(m_kerfSkinLabel, m_kerfSkinBox);
    QLabel* angleLabel = nullptr;
    makeBox(m_mouthAngleBox, angleLabel, "mouthAngleBox", QStringLiteral("90"));
    form->addRow(angleLabel, m_mouthAngleBox);
    angleLabel->setText(tr("Start at &wall angle (%1):").arg(QChar(0x00B0)));
    m_mouthAngleBox->setAccessibleName(tr("Mouth angle in degrees: the panel starts where its middle line meets "
                                        "the axis at this angle"));

    m_bendHelp = new QLabel(tr("The board's maker knows its bend radius: thin bending plywood bends far "
                             "tighter than structural plywood."),
                          this);
    m_bendHelp->setToolTip(tr("Where the panel bends tighter than the board can, kerfs across the outer face let "
                            "it follow; or start the panel further in, where the wall meets the axis at a "
                            "flatter angle."));
    m_bendHelp->setObjectName(QStringLiteral("bendHelp"));
    m_bendHelp->setWordWrap(true);
    form->addRow(m_bendHelp);

    m_stretchValue = MakePanelValue("stretchValue", tr("Where the board must bend tighter"), this);
    m_kerfsValue = MakePanelValue("kerfsValue", tr("Kerfs"), this);
    m_endTiltsValue = MakePanelValue("endTiltsValue", tr("End tilts"), this);
    // Each keeps room for its longest text, so that nothing below moves
    // when a panel comes, goes or changes.
    for (const auto& [value, lines] : {std::pair{m_stretchValue, 2}, std::pair{m_kerfsValue, 3}, std::pair{m_endTiltsValue, 3}}) {
        value->setWordWrap(true);
        ui::KeepRoomForLines(value, lines);
    }
    // Whole lines: these sentences are too long for the value column.
    form->addRow(m_stretchValue);
    form->addRow(m_kerfsValue);
    form->addRow(m_endTiltsValue);
    // Labelled from the start; the window relabels them for its unit.
    setUnits(UnitSystem::Metric);
}

void BoardBendingGroup::setUnits(UnitSystem units)
{
    const QString u = QString::fromLatin1(UnitAbbreviation(units));
    m_bendLabel->setText(tr("Smallest &bend radius (%1):").arg(u));
    m_kerfWidthLabel->setText(tr("&Kerf width (%1):").arg(u));
    m_kerfSkinLabel->setText(tr("Sk&in under each kerf (%1):").arg(u));
    m_bendBox->setAccessibleName(tr("Smallest bend radius of the board in %1, empty for no check").arg(u));
    m_kerfWidthBox->setAccessibleName(tr("Kerf width in %1, empty for no kerfs").arg(u));
    m_kerfSkinBox->setAccessibleName(tr("Board left under each kerf in %1").arg(u));
}

QLineEdit* BoardBendingGroup::boxOf(PanelBox box) const
{
    switch (box) {
    case PanelBox::MinBend:
        return m_bendBox;
    case PanelBox::KerfWidth:
        return m_kerfWidthBox;
    case PanelBox::KerfSkin:
        return m_kerfSkinBox;
    case PanelBox::MouthAngle:
        return m_mouthAngleBox;
    case PanelBox::Thickness:
    case PanelBox::Throat:
        break;
    }
    return nullptr;
}

QString BoardBendingGroup::text(PanelBox box) const
{
    const QLineEdit* edit = boxOf(box);
    return edit ? edit->text() : QString();
}

void BoardBendingGroup::setText(PanelBox box, const QString& text)
{
    if (QLineEdit* edit = boxOf(box))
        edit->setText(text);
}

QList<QWidget*> BoardBendingGroup::tabStops() const
{
    return {m_bendBox, m_kerfWidthBox, m_kerfSkinBox, m_mouthAngleBox};
}

void BoardBendingGroup::showNote(PanelBox box, const QString& note)
{
    if (QLineEdit* edit = boxOf(box))
        ui::ShowInputNote(edit, note, ui::InputUse::SetAside);
}

void BoardBendingGroup::showPanel(const PanelPlan& plan, UnitSystem units)
{
    const PanelBend bend = BendOfPanel(plan);
    if (!plan.minBendCm)
        m_stretchValue->setText(tr("Too tight: give the board's bend radius to find out."));
    else if (!bend.limitX)
        m_stretchValue->setText(tr("Too tight: nothing, the board takes every bend of this panel."));
    else
        m_stretchValue->setText(tr("Too tight: the board must bend tighter than %1 %2 from the start to x = %3")
                                  .arg(QString::fromStdString(FormatCompact(*plan.minBendCm * LengthFactor(units), 2)),
                                       QString::fromLatin1(UnitAbbreviation(units)), PanelLengthText(*bend.limitX, units)));
    if (!plan.kerfWidthCm || !bend.limitX) {
        m_kerfsValue->setText(tr("Kerfs: none"));
    } else {
        QString text = tr("Kerfs: %1 across the outer face, %2 deep").arg(bend.kerfs.size()).arg(PanelLengthText(bend.kerfDepth, units));
        if (std::any_of(bend.kerfs.begin(), bend.kerfs.end(), [](const PanelKerf& k) { return k.nearEnd; }))
            text += tr("; one lies within its width of an end: cut the board long, kerf it, then trim");
        m_kerfsValue->setText(text);
    }
    // The templates' words (panel_board.h), each end as a saw cuts it.
    const auto cutText = [](const PanelEndCut& cut) {
        if (!(cut.tilt > 0.0))
            return tr("square");
        const QString tilt = PanelAngleText(DegreesFullPi(cut.tilt));
        const QString face = cut.longer == PanelFace::Inner ? tr("inner face") : tr("outer face");
        const SawSetting saw = SawSettingOf(cut);
        if (!saw.onEnd)
            return tr("%1 (%2 longer)").arg(tilt, face);
        return tr("%1 (set the blade to %2, cut with the board on end, %3 against the fence)")
            .arg(tilt, PanelAngleText(saw.bladeDeg), face);
    };
    m_endTiltsValue->setText(
        tr("End tilts: mouth end %1, throat end %2").arg(cutText(StartCut(plan)), cutText(EndCut(plan))));
}

void BoardBendingGroup::clearPanel()
{
    for (QLabel* v : {m_stretchValue, m_kerfsValue, m_endTiltsValue})
        v->setText(QStringLiteral("-"));
}

} // namespace flarenwood
