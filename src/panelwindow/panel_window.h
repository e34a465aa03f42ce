// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design/design_fields.h"
#include "geometry/input_reading.h"
#include "geometry/panel.h"
#include "geometry/plate.h"
#include "geometry/units.h"
#include "geometry/wall_length.h"
#include "panelwindow/horn_side_view.h"
#include "panelwindow/panel_readout.h"
#include "template/panel_template.h"

#include <QDialog>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QTimer;

namespace flarenwood {

class BoardBendingGroup;
struct PanelBoxNote;
struct PanelBoxText;
class PanelPreview;
class PlatesGroup;
class ProfileGroup;
class TableXProj;

// The horn as the main window's boxes give it, read as a run would read them.
struct HornInputs {
    double frequencyHz = 150.0;
    double lengthCm = 100.0;        // after the 2 cm floor
    std::uint32_t sides = 12;
    UnitSystem units = UnitSystem::Metric;
    AccuracyZones zones;
    // False when the Low freq box holds no frequency at all (nothing, "x",
    // "0", "-300"): a run goes on with 1 Hz, but no panel is made of that.
    bool frequencyGiven = true;
    // The main window's notes on boxes it read otherwise than typed, as
    // their tool tips give them ("Low freq (Hz): read as 12 Hz").
    QStringList boxNotes;
};

// The texts of the panel window's boxes, as typed.
struct PanelWindowTexts {
    QString thickness;
    QString throat;
    QString minBend;
    QString kerfWidth;
    QString kerfSkin;
    QString mouthAngle;
    QString plateMargin;
    bool operator==(const PanelWindowTexts&) const = default;
};

// The questions the window asks through modal dialogs, replaceable so that a
// test can answer them.
struct PanelWindowDialogs {
    // Where to save; an empty text when the user cancels.
    std::function<QString(QWidget* parent, const QString& caption, const QString& suggestedPath,
                          const QString& filter, const QString& suffix)>
        saveFileName;
    // Runs the print dialog on printer, offering pages 1 to pageCount to
    // choose from; true when the user chose to print.
    std::function<bool(QWidget* parent, QPrinter& printer, int pageCount)> print;
};

// The file and print dialogs of the desktop.
PanelWindowDialogs DesktopPanelDialogs();

// The panel window: the panel drawn to scale, the horn from the side, the
// board and throat, the figures a builder needs, and the way onto paper or
// into a CAM program. It follows the horn it is given at once; there is no
// run to wait for, the panel being closed form. Only the table's x proj,
// which is compared with the panel's length, is worked out in the
// background.
class PanelWindow : public QDialog {
    Q_OBJECT

public:
    explicit PanelWindow(QWidget* parent = nullptr, PanelWindowDialogs dialogs = DesktopPanelDialogs());
    ~PanelWindow() override;

    void setHornInputs(const HornInputs& inputs);
    const HornInputs& hornInputs() const { return m_inputs; }

    // The panel shown, or none when the horn has none (the status line says why).
    const std::optional<PanelPlan>& plan() const { return m_plan; }
    const std::optional<PanelReadout>& readout() const { return m_readout; }
    templ::Paper paper() const;
    // The board and the throat radius as the window uses them, in the unit
    // shown: exact after a change of unit, where the boxes show them
    // rounded. A box the window sets aside counts as empty (0, none).
    double boardThickness() const;
    std::optional<double> throatRadius() const;

    // Asks for a file and writes the template; false when cancelled or failed.
    bool exportTemplate(templ::TemplateFormat format);
    // Asks for a file (PDF, SVG or DXF, by its extension) and writes the
    // plate; false when cancelled, failed, or the panel has no such plate.
    bool exportPlate(PlatePart part);
    // Runs the print dialog and prints the tiles; false when cancelled or failed.
    bool printPanel();

    // The texts of the board, bending and plate boxes as typed, and the
    // paper: what a design file keeps of this window.
    PanelWindowTexts boxTexts() const;
    void setBoxTexts(const PanelWindowTexts& texts);
    void setPaper(templ::Paper paper);

    // The horn's profile, lengths in the horn's unit; what is set is not
    // announced. Every profile but the tractrix takes the throat radius as
    // its own.
    void setProfile(const DesignProfile& profile);
    const DesignProfile& profile() const;

    // Other horns' round profiles, named, for the side view to draw over
    // its own while the box under it is ticked (x from each mouth, cm).
    void setComparedProfiles(std::vector<HornSideView::ComparedProfile> profiles);

signals:
    // Everything shown has been brought up to date with the inputs (the
    // table's x proj may still follow).
    void redrawn();
    void xProjShown();
    // A box typed in or another paper chosen.
    void boxesChanged();
    // A box typed in or a paper chosen: the edit of one field, for the
    // design it goes to. What setBoxTexts and setPaper set is not announced.
    void fieldEdited(flarenwood::FieldId field, const QString& text);
    void paperEdited(const QString& paperName);
    // The profile or one of its inputs changed in the profile group.
    void profileEdited(const flarenwood::DesignProfile& profile);

protected:
    void showEvent(QShowEvent* event) override;
    // A hidden window abandons its x proj job; shown again, it catches up.
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void connectControls();
    void recompute();
    void showPanel(const PanelPlan& plan);
    void showNoPanel(const QString& why);
    // The words of a note on a box, and of why the panel refuses something:
    // every refusal the window shows is worded by refusalWords.
    QString noteWords(const PanelBoxNote& note) const;
    QString refusalWords(const PanelRefusal& refusal) const;
    void askXProj();
    void showXProj(quint64 job, bool ok, double xProj);
    void showZoom();
    void setStatus(const QString& text, bool problem);
    // Says where a file went, or why it did not; true when it was written.
    bool showWritten(const QString& path, const templ::WriteResult& result);
    void convertBoxes(UnitSystem from, UnitSystem to);
    QString lengthText(double cm, int decimals = 2) const;
    QString unitWord() const;

    // Controls; each one's objectName is its name without the m_.
    PanelPreview* m_preview = nullptr;
    HornSideView* m_sideView = nullptr;
    QPushButton* m_fitButton = nullptr;
    QPushButton* m_actualSizeButton = nullptr;
    QLabel* m_zoomLabel = nullptr;
    QCheckBox* m_comparedBox = nullptr;            // the side view draws the compared profiles
    QLabel* m_hornNote = nullptr;
    QLabel* m_thicknessLabel = nullptr;
    QLineEdit* m_thicknessBox = nullptr;
    QLabel* m_throatLabel = nullptr;
    QLineEdit* m_throatBox = nullptr;
    QComboBox* m_paperBox = nullptr;
    QLabel* m_inputNote = nullptr;
    QLabel* m_lengthValue = nullptr;
    QLabel* m_xProjValue = nullptr;
    QLabel* m_differenceValue = nullptr;
    QLabel* m_widthValue = nullptr;
    QLabel* m_bevelMouthValue = nullptr;
    QLabel* m_bevelMiddleValue = nullptr;
    QLabel* m_bevelEndValue = nullptr;
    QLabel* m_bendValue = nullptr;
    QLabel* m_boardValue = nullptr;
    QLabel* m_panelsValue = nullptr;
    QLabel* m_statusLabel = nullptr;
    QPushButton* m_pdfButton = nullptr;
    QPushButton* m_svgButton = nullptr;
    QPushButton* m_dxfButton = nullptr;
    QPushButton* m_printButton = nullptr;
    std::vector<HornSideView::ComparedProfile> m_compared;
    BoardBendingGroup* m_boardBending = nullptr;   // the bend radius, kerfs and mouth angle
    PlatesGroup* m_plates = nullptr;               // the plate margin and the plates' exports
    ProfileGroup* m_profileGroup = nullptr;        // the profile and its own inputs

    PanelWindowDialogs m_dialogs;
    HornInputs m_inputs;
    bool m_stale = true;
    bool m_settingTexts = false;
    std::optional<PanelPlan> m_plan;
    std::optional<PanelReadout> m_readout;
    // A box converted to the other unit shows its value rounded; the exact
    // value, in cm, is used for as long as the box shows that text.
    struct ExactBox {
        double cm = 0.0;
        QString shown;
    };
    std::optional<ExactBox> m_thicknessExact;
    std::optional<ExactBox> m_throatExact;
    static PanelBoxText boxText(const QLineEdit* box, const std::optional<ExactBox>& exact);
    TableXProj* m_xProj = nullptr;
    quint64 m_xProjJob = 0;
    // The ruler's drag moves the zones many times a second; the x proj is
    // asked again once it rests.
    QTimer* m_zonesSettle = nullptr;
    QString m_lastFolder;
};

} // namespace flarenwood
