// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/run_plan.h"
#include "calculation/shared_zones.h"
#include "design/design_fields.h"
#include "mainwindow/calculation_worker.h"
#include "geometry/point_calculator.h"
#include "geometry/units.h"
#include "geometry/wall_length.h"

#include <QDialog>

#include <cstdint>
#include <memory>

class QCheckBox;
class QHeaderView;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class ResultsWindow;

namespace flarenwood {
class MainMenu;
}

// The main window: the inputs, Calculate and Stop with the progress display
// and the accuracy ruler, the unit switch, the buttons that open the other
// windows, and the tractrix calculator.
class MainWindow : public QDialog {
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    // Above the controls; its items are wired by the application.
    flarenwood::MainMenu& menu() const { return *m_menu; }

    // The horn's three boxes (Low freq, Length, Number of sides): as typed,
    // or the words of their labels.
    struct HornTexts {
        QString frequency, length, sides;
    };
    HornTexts hornTexts() const;
    HornTexts hornCaptions() const;
    // Puts a horn into the boxes (an opened design); the window follows as
    // it follows typing.
    void setHornTexts(const HornTexts& texts);
    // Switches the unit as the switch does: the labels, the empty table and
    // the length's floor follow.
    void setUnits(flarenwood::UnitSystem units);
    // Ends a run as Stop does; nothing without one.
    void stopRun();

    ResultsWindow& results() const { return *m_results; }
    flarenwood::UnitSystem units() const;
    std::uint32_t sides() const { return m_sides; }
    flarenwood::AccuracyZones zones() const;
    // Sets the zones exactly, and the ruler to show them (a design's zones).
    void setZones(flarenwood::AccuracyZones zones);
    bool running() const { return m_currentRun != 0; }

signals:
    // A run ended by itself after its last row (not by Stop).
    void calculationFinished();
    // The window has agreed to close (Quit, or its close box): the program
    // ends with it. A close turned down (changes kept open) says nothing.
    void closed();
    // A horn box, the unit switch or the accuracy ruler changed: what a run
    // would calculate is no longer what it was.
    void hornChanged();
    // One input changed: a horn box typed in, the unit switched, the ruler
    // moved. What setHornTexts, setUnits and setZones set is not announced,
    // nor the length the switch raises to its floor (the design raises it
    // with the unit).
    void fieldEdited(flarenwood::FieldId field, const QString& text);
    void unitsEdited(flarenwood::UnitSystem units);
    void zonesEdited(flarenwood::AccuracyZones zones);
    // The buttons that open the help and picture windows.
    void picturesAsked();
    void infoAsked();
    void commentsAsked();
    void termsAsked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // The controls the window works with, in creation order; each one's
    // objectName is its name here without the m_. The groups and the fixed
    // texts are only ever found by their names.
    QLineEdit* m_frequencyBox = nullptr;
    QLabel* m_frequencyLabel = nullptr;
    QPushButton* m_calculateButton = nullptr;
    QPushButton* m_radiusFromXButton = nullptr;
    QLineEdit* m_xBox = nullptr;
    QLineEdit* m_radiusBox = nullptr;
    QPushButton* m_xFromRadiusButton = nullptr;
    QLabel* m_xLabel = nullptr;
    QLabel* m_radiusLabel = nullptr;
    QLineEdit* m_apothemBox = nullptr;
    QLineEdit* m_widthBox = nullptr;
    QLabel* m_widthLabel = nullptr;
    QLabel* m_apothemLabel = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_logoPicture = nullptr;
    QCheckBox* m_metricCheck = nullptr;
    QPushButton* m_copyButton = nullptr;
    QLineEdit* m_lengthBox = nullptr;
    QLabel* m_lengthLabel = nullptr;
    QPushButton* m_picturesButton = nullptr;
    QPushButton* m_infoButton = nullptr;
    QPushButton* m_commentsButton = nullptr;
    QCheckBox* m_showCalculationsCheck = nullptr;
    QHeaderView* m_accuracyRuler = nullptr;
    QLabel* m_progressLabel = nullptr;
    QLabel* m_sidesLabel = nullptr;
    QLineEdit* m_sidesBox = nullptr;
    QPushButton* m_termsButton = nullptr;
    QLabel* m_minLengthValue = nullptr;
    QPushButton* m_stopButton = nullptr;
    flarenwood::MainMenu* m_menu = nullptr;

    void buildControls();
    void placeMenuAndControls();
    void connectHandlers();
    void setUpResultsAndDefaults();

    void readMouthRadius();
    void showMinimumLength();
    void resetProgress();
    void markInputs();
    void setColumnTitles();

    flarenwood::RunPlan planRun() const;
    void calculate();
    void stop();
    void acceptRow(quint64 run, quint32 i, const flarenwood::RowTexts& cells);
    void runEnded(quint64 run, int outcome, const QString& failure);
    void setRunning(bool running);
    void showWarning(const QString& text);

    void unitToggle();
    void showCalculations(bool show);
    void copyToClipboard();
    void convertXToR();
    void convertRToX();
    using PointConverter = flarenwood::PointConversion (*)(double, double, std::uint32_t, flarenwood::UnitSystem);
    void convertPoint(QLineEdit* from, QLineEdit* to, PointConverter convert);
    void layOutRuler();
    void setTabOrderByReading();
    void rulerChanged();

    QWidget* m_controls = nullptr;   // the template's area, below the menu bar
    std::unique_ptr<ResultsWindow> m_results;
    QStandardItemModel* m_rulerModel = nullptr;
    double m_mouthRadius = 0.0;
    std::uint32_t m_sides = 1;
    // Set by the ruler on this thread, read by the worker once per row.
    flarenwood::SharedZones m_zones;
    bool m_rulerBusy = false;
    bool m_settingUnits = false;    // the switch clicked by setUnits, not by a person
    bool m_settingTexts = false;    // the boxes set by setHornTexts or by the switch's floor
    // A child, so that a test can find it and speak for it.
    flarenwood::CalculationWorker m_worker{this};
    quint64 m_currentRun = 0;   // 0: no run whose rows are wanted
};
