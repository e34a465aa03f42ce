// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design/design.h"
#include "geometry/units.h"

#include <QGroupBox>
#include <QList>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace flarenwood {

// The panel window's choice of profile, at its top: the profile, the inputs
// only it has (the hypex's T, the conical's mouth radius, the waveguide's
// angle) and, for a profile from a file, the file's points. The cut-off,
// the length and the throat radius stay where they are for every profile.
// Lengths in the horn's unit, as the design keeps them.
class ProfileGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit ProfileGroup(QWidget* parent = nullptr);

    // The profile shown, set without announcing it.
    void setProfile(const DesignProfile& profile);
    const DesignProfile& profile() const { return m_profile; }
    void setUnits(UnitSystem units);
    // What the readout says of the profile shown: its name and inputs.
    void showReadout(const QString& text);
    // The profile, its boxes and the file button, in the order Tab goes through them.
    QList<QWidget*> tabStops() const;

    // Asks for the file to open; replaceable, so that a test can answer.
    void setOpenFileDialog(std::function<QString(QWidget* parent)> ask) { m_askFile = std::move(ask); }

signals:
    // The user changed the profile or one of its inputs.
    void profileEdited(const flarenwood::DesignProfile& profile);

private:
    void showInputs();
    void readBox(QLineEdit* box);
    void openFile();

    // Controls; each one's objectName is its name without the m_.
    QComboBox* m_profileBox = nullptr;
    QLabel* m_hypexTLabel = nullptr;
    QLineEdit* m_hypexTBox = nullptr;
    QLabel* m_mouthRadiusLabel = nullptr;
    QLineEdit* m_mouthRadiusBox = nullptr;
    QLabel* m_coverageAngleLabel = nullptr;
    QLineEdit* m_coverageAngleBox = nullptr;
    QPushButton* m_openProfileButton = nullptr;
    QLabel* m_profileNote = nullptr;

    DesignProfile m_profile;
    UnitSystem m_units = UnitSystem::Metric;
    bool m_setting = false;
    std::function<QString(QWidget*)> m_askFile;
};

} // namespace flarenwood
