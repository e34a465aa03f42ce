// SPDX-License-Identifier: GPL-3.0-or-later
#include "panelwindow/panel_controls.h"

#include "geometry/number_text.h"
#include "geometry/panel_board.h"
#include "geometry/profile.h"

#include <QLabel>
#include <QPushButton>

namespace flarenwood {

QPushButton* MakePanelButton(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setAccessibleName(QString(text).remove(QStringLiteral("...")));
    return button;
}

QLabel* MakePanelValue(const char* name, const QString& accessibleName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(accessibleName);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString PanelLengthText(double cm, UnitSystem units, int decimals)
{
    return QString::fromStdString(FormatLength(cm, units, decimals));
}

QString PanelAngleText(double degrees)
{
    // As the templates write every angle a saw is set to.
    return QString::fromStdString(SawDegreesText(degrees));
}

QString PanelDegreesText(double radians)
{
    return PanelAngleText(Degrees(radians));
}

} // namespace flarenwood
