// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/panel.h"
#include "geometry/plate.h"
#include "geometry/units.h"

#include <QGroupBox>
#include <QList>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace flarenwood {

// The panel window's part about the plates the panels meet: the margin
// round them and a button to export each; and, for the panel shown, the
// plate that cannot be made and why.
class PlatesGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit PlatesGroup(QWidget* parent = nullptr);

    // Labels the margin box for the unit it is typed in.
    void setUnits(UnitSystem units);
    // The margin in cm (the box's, or 3 cm / 1.2 in when it is empty or
    // cannot be used, which marks it); relabels the box for the unit.
    double marginCm(UnitSystem units);

    // The margin box and the two buttons, in the order Tab goes through them.
    QList<QWidget*> tabStops() const;

    // Each plate of this panel, or why there is none (on the button and in
    // the note).
    std::optional<PlateShape> plate(PlatePart part) const;
    void showPanel(const PanelPlan& plan, UnitSystem units);
    void clearPanel();

    // The margin box's text as typed.
    QString marginText() const;
    void setMarginText(const QString& text);

signals:
    void changed();
    // The export button of a plate was clicked.
    void exportAsked(PlatePart part);

private:
    // Controls; each one's objectName is its name without the m_.
    QLineEdit* m_marginBox = nullptr;
    QPushButton* m_throatPlateButton = nullptr;
    QPushButton* m_mouthFlangeButton = nullptr;
    QLabel* m_plateNote = nullptr;
    QLabel* m_marginLabel = nullptr;
    std::optional<PlateShape> m_throatPlate;
    std::optional<PlateShape> m_mouthFlange;
};

} // namespace flarenwood
