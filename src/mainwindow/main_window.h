// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calculation/run_plan.h"
#include "calculation/shared_zones.h"
#include "mainwindow/calculation_worker.h"
#include "geometry/point_calculator.h"
#include "geometry/units.h"
#include "geometry/wall_length.h"

#include <QDialog>

#include <atomic>
#include <cstdint>
#include <memory>

class QCheckBox;
class QGroupBox;
class QHeaderView;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class ResultsWindow;

namespace flarenwood {
class MainMenu;
class ResultsModel;
}

// The main window: the inputs, Calculate and Stop with the progress display
// and the accuracy ruler, the unit switch, the buttons that open the other
// windows, and the tractrix calculator.
class MainWindow : public QDialog {
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    // Controls, in creation and tab order.
    QLineEdit* frequencyBox = nullptr;
    QLabel* frequencyLabel = nullptr;
    QPushButton* calculateButton = nullptr;
    QPushButton* radiusFromXButton = nullptr;
    QLineEdit* xBox = nullptr;
    QLineEdit* radiusBox = nullptr;
    QPushButton* xFromRadiusButton = nullptr;
    QLabel* xLabel = nullptr;
    QLabel* radiusLabel = nullptr;
    QGroupBox* calculatorGroup = nullptr;
    QLineEdit* apothemBox = nullptr;
    QLineEdit* widthBox = nullptr;
    QLabel* widthLabel = nullptr;
    QLabel* apothemLabel = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* logoPicture = nullptr;
    QGroupBox* stuffGroup = nullptr;
    QCheckBox* metricCheck = nullptr;
    QPushButton* copyButton = nullptr;
    QLineEdit* lengthBox = nullptr;
    QLabel* lengthLabel = nullptr;
    QPushButton* picturesButton = nullptr;
    QPushButton* infoButton = nullptr;
    QPushButton* commentsButton = nullptr;
    QCheckBox* showCalculationsCheck = nullptr;
    QGroupBox* inputGroup = nullptr;
    QGroupBox* accuracyGroup = nullptr;
    QHeaderView* accuracyRuler = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* progressLabel = nullptr;
    QLabel* sidesLabel = nullptr;
    QLineEdit* sidesBox = nullptr;
    QLabel* titleLabel = nullptr;
    QPushButton* termsButton = nullptr;
    QLabel* minLengthCaption = nullptr;
    QLabel* minLengthValue = nullptr;
    QPushButton* stopButton = nullptr;

    // Above the controls; its items are wired by the application.
    flarenwood::MainMenu* menu = nullptr;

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildControls();
    void placeMenuAndControls();
    void connectHandlers();
    void createHandler();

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
    // A child, so that a test can find it and speak for it.
    flarenwood::CalculationWorker m_worker{this};
    quint64 m_currentRun = 0;   // 0: no run whose rows are wanted
};
