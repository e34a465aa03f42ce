// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/panel.h"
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

    // Reads the boxes into the request (lengths in the window's unit) and
    // marks the boxes that cannot be read. Returns the notes for the boxes
    // marked, one line each.
    QStringList read(PanelRequest& request, UnitSystem units);

    // When the plan refused what these boxes asked for: marks the box that
    // caused it, takes its input back out of the request and returns the
    // note; an empty text when the refusal is none of this group's.
    QString setAside(const PanelRefusal& refusal, PanelRequest& request, UnitSystem units);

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
    QLabel* m_bendLabel = nullptr;
    QLabel* m_kerfWidthLabel = nullptr;
    QLabel* m_kerfSkinLabel = nullptr;
};

} // namespace flarenwood
