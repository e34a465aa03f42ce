// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "acoustics/cut_horn.h"
#include "acoustics/driver.h"
#include "acoustics/horn_output.h"
#include "acoustics/horn_response.h"
#include "acoustics/output_table.h"
#include "design/design_fields.h"
#include "geometry/horn_profile.h"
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
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;

namespace flarenwood {

class AcousticChart;
class ListenerInputs;
class PolarMap;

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
    std::optional<ProfileInputs> profile;   // another profile than the tractrix, lengths in cm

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

// A name for a curve of this horn, its profile and inputs:
// "tractrix, fc 150 Hz, 100 cm", "exponential, fc 70 Hz, throat 2.5 cm, 150 cm".
QString HornName(const AcousticsHorn& horn);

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
    // What a kept curve of the present horn is called ("exponential, fc 70
    // Hz, throat 2.5 cm, 150 cm").
    void setHornName(const QString& name);
    const QString& hornName() const { return m_hornName; }

    AcousticsInputs inputs() const;
    void setInputs(const AcousticsInputs& inputs);     // one redraw, not one per box
    const AcousticsHorn& horn() const { return m_horn; }

    // The curve shown (empty when the horn has none) and the driver used.
    const std::vector<acoustics::AcousticPoint>& curve() const { return m_curve; }
    const std::optional<acoustics::DriverInputs>& driver() const { return m_driver; }
    std::optional<double> throatModeHz() const { return m_throatMode; }
    // The same curve with what a listener hears.
    const std::vector<acoustics::OutputPoint>& output() const { return m_output; }

    // Up to four curves kept beside the live one in every plot and in the
    // CSV, each under the horn's name at the time (and its mouth, driver and
    // room). False when there is nothing to keep or four are kept already.
    static constexpr int kMostKept = 4;
    bool keepForComparison();
    void removeKept(int index);
    QStringList keptNames() const;
    // The horns of the kept curves, each once, in the order kept: what the
    // panel window's side view draws beside its own.
    std::vector<AcousticsHorn> keptHorns() const;

    enum class PlotFormat { Png, Svg };
    // Ask for a file and write it; false when cancelled or failed.
    bool exportCurves();
    bool exportPlots(PlotFormat format);
    // The on-axis response (frd) or the electrical impedance (zma) as the
    // text files crossover programs read; false without a driver.
    enum class CrossoverFile { Frd, Zma };
    bool exportCrossoverFile(CrossoverFile kind);
    // The readout of the curves at the point nearest to f, as shown under the pointer.
    QString readoutAt(double frequencyHz) const;

signals:
    // Everything shown has been brought up to date with the inputs.
    void redrawn();
    // A curve was kept or removed.
    void keptChanged();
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
    QWidget* m_listenerPlots = nullptr;
    QTabWidget* m_plotTabs = nullptr;
    QTabWidget* m_inputTabs = nullptr;
    AcousticChart* m_axisChart = nullptr;
    AcousticChart* m_maxSplChart = nullptr;
    AcousticChart* m_beamChart = nullptr;
    PolarMap* m_polarMap = nullptr;
    ListenerInputs* m_listener = nullptr;
    QPushButton* m_keepButton = nullptr;
    QPushButton* m_removeKeptButton = nullptr;
    QListWidget* m_keptList = nullptr;
    QPushButton* m_frdButton = nullptr;
    QPushButton* m_zmaButton = nullptr;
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
    void drawCharts();
    QList<AcousticChart*> charts() const;
    void showKeptList();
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
    QString m_hornName;
    std::vector<acoustics::OutputPoint> m_output;
    acoustics::OutputOptions m_outputOptions;
    struct KeptCurve {
        QString name;
        AcousticsHorn horn;
        std::vector<acoustics::OutputPoint> points;
        acoustics::OutputColumns columns;
    };
    std::vector<KeptCurve> m_kept;
};

} // namespace flarenwood
