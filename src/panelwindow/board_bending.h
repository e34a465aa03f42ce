// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/panel.h"
#include "geometry/panel_boxes.h"
#include "geometry/units.h"

#include <QGroupBox>
#include <QList>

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
    void setText(PanelBox box, const QString& text);
    void showNote(PanelBox box, const QString& note);
    // The group's boxes in the order Tab goes through them, top down.
    QList<QWidget*> tabStops() const;

    void showPanel(const PanelPlan& plan, UnitSystem units);
    void clearPanel();

signals:
    void changed();

private:
    QLineEdit* boxOf(PanelBox box) const;

    // Controls; each one's objectName is its name without the m_.
    QLineEdit* m_bendBox = nullptr;
    QLineEdit* m_kerfWidthBox = nullptr;
    QLineEdit* m_kerfSkinBox = nullptr;
    QLineEdit* m_mouthAngleBox = nullptr;
    QLabel* m_bendHelp = nullptr;
    QLabel* m_stretchValue = nullptr;
    QLabel* m_kerfsValue = nullptr;
    QLabel* m_endTiltsValue = nullptr;
    QLabel* m_bendLabel = nullptr;
    QLabel* m_kerfWidthLabel = nullptr;
    QLabel* m_kerfSkinLabel = nullptr;
};

} // namespace flarenwood
