// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "acoustics/driver.h"
#include "acoustics/horn_output.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace flarenwood {

// The acoustics window's boxes for what a listener hears: the room's solid
// angle, the driver's Xmax and Pe, and a port out of its rear chamber.
// They belong to the window, not to the design.
class ListenerInputs : public QWidget {
    Q_OBJECT

public:
    explicit ListenerInputs(QWidget* parent = nullptr);

    // The options as typed, for this driver: a box left empty, holding no
    // number, or asking for what the driver lacks (a port without a rear
    // chamber) is left out, and the note under the boxes says why.
    acoustics::OutputOptions read(const std::optional<acoustics::DriverInputs>& driver);

signals:
    void changed();

private:
    QComboBox* m_spaceBox = nullptr;
    QLineEdit* m_xmaxBox = nullptr;
    QLineEdit* m_peBox = nullptr;
    QLineEdit* m_portAreaBox = nullptr;
    QLineEdit* m_portLengthBox = nullptr;
    QLabel* m_note = nullptr;
};

} // namespace flarenwood
