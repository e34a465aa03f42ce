// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/panel.h"
#include "geometry/plate.h"
#include "geometry/units.h"

#include <QGroupBox>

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

    // The margin in cm (the box's, or 3 cm / 1.2 in when it is empty or
    // cannot be used, which marks it); relabels the box for the unit.
    double marginCm(UnitSystem units);

    // Each plate of this panel, or why there is none (on the button and in
    // the note).
    std::optional<PlateShape> plate(PlatePart part) const;
    void showPanel(const PanelPlan& plan, UnitSystem units);
    void clearPanel();

    // Controls; each one's objectName is its member name.
    QLineEdit* marginBox = nullptr;
    QPushButton* throatPlateButton = nullptr;
    QPushButton* mouthFlangeButton = nullptr;
    QLabel* plateNote = nullptr;

signals:
    void changed();

private:
    QLabel* m_marginLabel = nullptr;
    std::optional<PlateShape> m_throatPlate;
    std::optional<PlateShape> m_mouthFlange;
};

} // namespace flarenwood
