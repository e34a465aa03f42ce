// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelwindow/board_bending.h"

#include "geometry/number_text.h"
#include "geometry/panel_bend.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

#include <algorithm>
#include <numbers>

namespace flarenwood {

namespace {

// Marked as the window's other boxes are: a quiet red frame, the reason as
// the tooltip and for screen readers, the text left as typed.
void markBox(QLineEdit* box, const QString& problem)
{
    box->setStyleSheet(problem.isEmpty() ? QString()
                                         : QStringLiteral("QLineEdit { border: 2px solid rgb(200, 50, 40); "
                                                          "border-radius: 2px; padding: 1px; }"));
    box->setToolTip(problem);
    box->setAccessibleDescription(problem);
    box->setProperty("inputProblem", !problem.isEmpty());
}

QString unitWord(UnitSystem units) { return units == UnitSystem::Inches ? QStringLiteral("in") : QStringLiteral("cm"); }

QString length(double cm, UnitSystem units, int decimals = 2)
{
    return QString::fromStdString(FormatFixed(cm * LengthFactor(units), decimals)) + QLatin1Char(' ') + unitWord(units);
}

QString degrees(double radians)
{
    return QString::fromStdString(FormatFixed(radians * 180.0 / std::numbers::pi, 2)) + QChar(0x00B0);
}

QLabel* makeValue(const char* name, const QString& accessibleName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(accessibleName);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

} // namespace

BoardBendingGroup::BoardBendingGroup(QWidget* parent) : QGroupBox(tr("Bending the board"), parent)
{
    setObjectName(QStringLiteral("boardBendingGroup"));
    auto* form = new QFormLayout(this);
    const auto addBox = [&](QLineEdit*& box, QLabel*& label, const char* name, const QString& placeholder) {
        label = new QLabel(this);
        box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setPlaceholderText(placeholder);
        label->setBuddy(box);
        form->addRow(label, box);
        connect(box, &QLineEdit::textChanged, this, &BoardBendingGroup::changed);
    };
    addBox(bendBox, m_bendLabel, "bendBox", tr("no check"));
    addBox(kerfWidthBox, m_kerfWidthLabel, "kerfWidthBox", tr("no kerfs"));
    addBox(kerfSkinBox, m_kerfSkinLabel, "kerfSkinBox", tr("no kerfs"));
    // The kerf's width and the board left under it share a row: one cut.
    form->removeRow(kerfSkinBox);
    kerfSkinBox = new QLineEdit(this);
    kerfSkinBox->setObjectName(QStringLiteral("kerfSkinBox"));
    kerfSkinBox->setPlaceholderText(tr("skin"));
    kerfWidthBox->setPlaceholderText(tr("width"));
    m_kerfSkinLabel = new QLabel(this);
    m_kerfSkinLabel->setBuddy(kerfSkinBox);
    connect(kerfSkinBox, &QLineEdit::textChanged, this, &BoardBendingGroup::changed);
    // Room for a number each, so the row is no wider than the others.
    for (QLineEdit* box : {kerfWidthBox, kerfSkinBox})
        box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0.00000")) + 16);
    auto* kerfRow = new QHBoxLayout;
    // takeRow hands over the row's layout items (not the widgets): they are
    // ours to delete.
    const QFormLayout::TakeRowResult taken = form->takeRow(kerfWidthBox);
    delete taken.labelItem;
    delete taken.fieldItem;
    kerfRow->addWidget(kerfWidthBox);
    kerfRow->addWidget(m_kerfSkinLabel);
    kerfRow->addWidget(kerfSkinBox);
    form->insertRow(1, m_kerfWidthLabel, kerfRow);
    QLabel* angleLabel = nullptr;
    addBox(mouthAngleBox, angleLabel, "mouthAngleBox", QStringLiteral("90"));
    angleLabel->setText(tr("Start at &wall angle (%1):").arg(QChar(0x00B0)));
    mouthAngleBox->setAccessibleName(tr("Mouth angle in degrees: the panel starts where its middle line meets "
                                        "the axis at this angle"));

    bendHelp = new QLabel(tr("The board's maker knows its bend radius: thin bending plywood bends far "
                             "tighter than structural plywood."),
                          this);
    bendHelp->setToolTip(tr("Where the panel bends tighter than the board can, kerfs across the outer face let "
                            "it follow; or start the panel further in, where the wall meets the axis at a "
                            "flatter angle."));
    bendHelp->setObjectName(QStringLiteral("bendHelp"));
    bendHelp->setWordWrap(true);
    form->addRow(bendHelp);

    stretchValue = makeValue("stretchValue", tr("Where the board must bend tighter"), this);
    kerfsValue = makeValue("kerfsValue", tr("Kerfs"), this);
    endTiltsValue = makeValue("endTiltsValue", tr("End tilts"), this);
    // Each keeps room for its longest text, so that nothing below moves
    // when a panel comes, goes or changes.
    const int line = fontMetrics().lineSpacing();
    for (const auto& [value, lines] : {std::pair{stretchValue, 2}, std::pair{kerfsValue, 3}, std::pair{endTiltsValue, 2}}) {
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        value->setMinimumHeight(lines * line);
    }
    // Whole lines: these sentences are too long for the value column.
    form->addRow(stretchValue);
    form->addRow(kerfsValue);
    form->addRow(endTiltsValue);
    setTabOrder(bendBox, kerfWidthBox);
    setTabOrder(kerfWidthBox, kerfSkinBox);
    setTabOrder(kerfSkinBox, mouthAngleBox);
}

void BoardBendingGroup::setUnits(UnitSystem units)
{
    const QString u = unitWord(units);
    m_bendLabel->setText(tr("Smallest &bend radius (%1):").arg(u));
    m_kerfWidthLabel->setText(tr("&Kerfs (%1), width:").arg(u));
    m_kerfSkinLabel->setText(tr("sk&in under it:"));
    bendBox->setAccessibleName(tr("Smallest bend radius of the board in %1, empty for no check").arg(u));
    kerfWidthBox->setAccessibleName(tr("Kerf width in %1, empty for no kerfs").arg(u));
    kerfSkinBox->setAccessibleName(tr("Board left under each kerf in %1").arg(u));
}

QLineEdit* BoardBendingGroup::boxOf(PanelBox box) const
{
    switch (box) {
    case PanelBox::MinBend:
        return bendBox;
    case PanelBox::KerfWidth:
        return kerfWidthBox;
    case PanelBox::KerfSkin:
        return kerfSkinBox;
    case PanelBox::MouthAngle:
        return mouthAngleBox;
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

void BoardBendingGroup::showNote(PanelBox box, const QString& note)
{
    if (QLineEdit* edit = boxOf(box))
        markBox(edit, note);
}

void BoardBendingGroup::showPanel(const PanelPlan& plan, UnitSystem units)
{
    const PanelBend bend = BendOfPanel(plan);
    if (!plan.minBendCm)
        stretchValue->setText(tr("Too tight: give the board's bend radius to find out."));
    else if (!bend.limitX)
        stretchValue->setText(tr("Too tight: nothing, the board takes every bend of this panel."));
    else
        stretchValue->setText(tr("Too tight: the board must bend tighter than %1 %2 from the start to x = %3")
                                  .arg(QString::fromStdString(FormatCompact(*plan.minBendCm * LengthFactor(units), 2)),
                                       unitWord(units), length(*bend.limitX, units)));
    if (!plan.kerfWidthCm || !bend.limitX) {
        kerfsValue->setText(tr("Kerfs: none"));
    } else {
        QString text = tr("Kerfs: %1 across the outer face, %2 deep").arg(bend.kerfs.size()).arg(length(bend.kerfDepth, units));
        if (std::any_of(bend.kerfs.begin(), bend.kerfs.end(), [](const PanelKerf& k) { return k.nearEnd; }))
            text += tr("; one lies within its width of an end: cut the board long, kerf it, then trim");
        kerfsValue->setText(text);
    }
    endTiltsValue->setText(tr("End tilts: mouth end %1 (outer face longer), throat end %2 (inner face longer)")
                               .arg(degrees(bend.startTilt), degrees(bend.endTilt)));
}

void BoardBendingGroup::clearPanel()
{
    for (QLabel* v : {stretchValue, kerfsValue, endTiltsValue})
        v->setText(QStringLiteral("-"));
}

} // namespace flarenwood
