// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/panel.h"
#include "geometry/panel_boxes.h"
#include "geometry/units.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;

namespace flarenwood {

// The panel window's part about bending the board: the board's smallest
// bend radius, the kerfs that let it bend tighter, and where the panel
// starts; and what follows from them for the panel shown (the stretch the
// board cannot bend, the kerfs, the end tilts).
class BoardBendingGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit BoardBendingGroup(QWidget* parent = nullptr);

    // Labels the boxes for the unit their lengths are typed in.
    void setUnits(UnitSystem units);
    // The text of one of this group's boxes (bend radius, kerf width and
    // skin, wall angle), and the note on it; an empty note takes it away.
    QString text(PanelBox box) const;
    void showNote(PanelBox box, const QString& note);

    void showPanel(const PanelPlan& plan, UnitSystem units);
    void clearPanel();

    // Controls; each one's objectName is its member name.
    QLineEdit* bendBox = nullptr;
    QLineEdit* kerfWidthBox = nullptr;
    QLineEdit* kerfSkinBox = nullptr;
    QLineEdit* mouthAngleBox = nullptr;
    QLabel* bendHelp = nullptr;
    QLabel* stretchValue = nullptr;
    QLabel* kerfsValue = nullptr;
    QLabel* endTiltsValue = nullptr;

signals:
    void changed();

private:
    QLineEdit* boxOf(PanelBox box) const;

    QLabel* m_bendLabel = nullptr;
    QLabel* m_kerfWidthLabel = nullptr;
    QLabel* m_kerfSkinLabel = nullptr;
};

} // namespace flarenwood
