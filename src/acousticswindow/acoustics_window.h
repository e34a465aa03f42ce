// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "acoustics/cut_horn.h"
#include "acoustics/driver.h"
#include "acoustics/horn_response.h"
#include "design/design_fields.h"
#include "geometry/units.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace flarenwood {

class AcousticChart;

// The horn as the main window's boxes (and the panel window's throat and
// mouth angle) give it.
struct AcousticsHorn {
    double frequencyHz = 150.0;
    double lengthCm = 100.0;                // after the 2 cm floor
    std::uint32_t sides = 12;
    UnitSystem units = UnitSystem::Metric;
    std::optional<double> throatRadiusCm;   // none: the panels run the whole length
    // False when the Low freq box holds no frequency: a run takes it as
    // 1 Hz, but no horn is cut, and none is computed here.
    bool frequencyGiven = true;
    double mouthAngleDeg = 90.0;            // below 90 the panels, and so the horn, start in from the mouth

    bool operator==(const AcousticsHorn&) const = default;
};

// What the user set in the window itself, as a design file keeps it: the
// mouth and the driver's boxes as typed (empty: not given).
struct AcousticsInputs {
    acoustics::MouthModel mouth = acoustics::MouthModel::Baffle;
    std::array<QString, acoustics::kDriverFieldCount> driverTexts;
};

struct AcousticsWindowDialogs {
    // Where to save; an empty text when the user cancels.
    std::function<QString(QWidget* parent, const QString& caption, const QString& suggestedPath,
                          const QString& filter, const QString& suffix)>
        saveFileName;
};

AcousticsWindowDialogs DesktopAcousticsDialogs();

// The object name of the driver's box for a field ("reBox", "blBox", ...).
const char* DriverBoxName(acoustics::DriverField field);
// The design's field a driver box edits.
FieldId DriverBoxField(acoustics::DriverField field);

// How the horn as cut will sound: the throat impedance, and with a driver
// on the throat its power SPL, electrical impedance and excursion, over a
// logarithmic frequency axis. The whole curve takes a few milliseconds, so
// it is computed at once on every change, on the interface thread.
class AcousticsWindow : public QDialog {
    Q_OBJECT

public:
    explicit AcousticsWindow(QWidget* parent = nullptr, AcousticsWindowDialogs dialogs = DesktopAcousticsDialogs());
    ~AcousticsWindow() override;

    void setHorn(const AcousticsHorn& horn);

    AcousticsInputs inputs() const;
    void setInputs(const AcousticsInputs& inputs);     // one redraw, not one per box
    const AcousticsHorn& horn() const { return m_horn; }

    // The curve shown (empty when the horn has none) and the driver used.
    const std::vector<acoustics::AcousticPoint>& curve() const { return m_curve; }
    const std::optional<acoustics::DriverInputs>& driver() const { return m_driver; }
    std::optional<double> throatModeHz() const { return m_throatMode; }

    enum class PlotFormat { Png, Svg };
    // Ask for a file and write it; false when cancelled or failed.
    bool exportCurves();
    bool exportPlots(PlotFormat format);
    // The readout of the curves at the point nearest to f, as shown under the pointer.
    QString readoutAt(double frequencyHz) const;

signals:
    // Everything shown has been brought up to date with the inputs.
    void redrawn();
    // The mouth or a driver box changed, by the user or by setInputs.
    void inputsChanged();
    // A box typed in or the mouth chosen: the edit of one field, for the
    // design it goes to. What setInputs sets is not announced.
    void fieldEdited(flarenwood::FieldId field, const QString& text);
    void mouthEdited(flarenwood::acoustics::MouthModel mouth);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Controls; each one's objectName is its name here without the m_ (the
    // driver's boxes: DriverBoxName).
    QComboBox* m_mouthBox = nullptr;
    std::array<QLineEdit*, acoustics::kDriverFieldCount> m_driverBoxes{};
    QLabel* m_driverNote = nullptr;
    AcousticChart* m_impedanceChart = nullptr;
    AcousticChart* m_splChart = nullptr;
    AcousticChart* m_zeChart = nullptr;
    AcousticChart* m_excursionChart = nullptr;
    QWidget* m_plots = nullptr;
    QLabel* m_readoutLabel = nullptr;
    QLabel* m_limitsNote = nullptr;
    QLabel* m_statusLabel = nullptr;
    QPushButton* m_csvButton = nullptr;
    QPushButton* m_pngButton = nullptr;
    QPushButton* m_svgButton = nullptr;

    void buildControls();
    void recompute();
    std::optional<acoustics::DriverInputs> readDriver();
    void showCurve(const acoustics::CutHorn& cut, const acoustics::HornAcoustics& model);
    void showNoCurve(const QString& why);
    void showReadout(double frequencyHz);
    const acoustics::AcousticPoint& nearestPoint(double frequencyHz) const;   // m_curve not empty
    void setStatus(const QString& text, bool problem);
    QString askFile(const QString& caption, const QString& name, const QString& filter, const QString& suffix);

    AcousticsWindowDialogs m_dialogs;
    AcousticsHorn m_horn;
    bool m_stale = true;
    bool m_settingInputs = false;
    std::vector<acoustics::AcousticPoint> m_curve;
    std::optional<acoustics::DriverInputs> m_driver;
    std::optional<double> m_throatMode;
    QString m_lastFolder;
};

} // namespace flarenwood
