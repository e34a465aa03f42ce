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
class form_grid;

namespace flarenwood {
class MainMenu;
class ResultsModel;
}

// The main window: the inputs, Calculate and Stop with the progress display
// and the accuracy ruler, the unit switch, the buttons that open the other
// windows, and the tractrix calculator.
class Form1 : public QDialog {
    Q_OBJECT

public:
    Form1();
    ~Form1() override;

    // Controls, in creation and tab order.
    QLineEdit* textb_2 = nullptr;
    QLabel* label_2 = nullptr;
    QPushButton* cb_1 = nullptr;
    QPushButton* cb_2 = nullptr;
    QLineEdit* textb_x = nullptr;
    QLineEdit* textb_r = nullptr;
    QPushButton* cb_3 = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* label_4 = nullptr;
    QGroupBox* groupb_1 = nullptr;
    QLineEdit* textb_h = nullptr;
    QLineEdit* textb_b = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* label_6 = nullptr;
    QProgressBar* progb_1 = nullptr;
    QLabel* pictb_1 = nullptr;
    QGroupBox* groupb_2 = nullptr;
    QCheckBox* checkbox_metric = nullptr;
    QPushButton* cb_4 = nullptr;
    QLineEdit* textb_1 = nullptr;
    QLabel* label_1 = nullptr;
    QPushButton* cb_info = nullptr;
    QPushButton* cb_5 = nullptr;
    QPushButton* cb_6 = nullptr;
    QCheckBox* checkbox_grid = nullptr;
    QGroupBox* groupb_3 = nullptr;
    QGroupBox* groupb_4 = nullptr;
    QHeaderView* heading_1 = nullptr;
    QLabel* label_7 = nullptr;
    QLabel* label_x = nullptr;
    QLabel* label_8 = nullptr;
    QLineEdit* textb_3 = nullptr;
    QLabel* label_9 = nullptr;
    QPushButton* cb_7 = nullptr;
    QLabel* label_10 = nullptr;
    QLabel* label_11 = nullptr;
    QPushButton* cb_8 = nullptr;

    // Above the controls; its items are wired by the application.
    flarenwood::MainMenu* menu = nullptr;

    form_grid& results() const { return *m_results; }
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
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildControls();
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
    void rulerChanged();

    std::unique_ptr<form_grid> m_results;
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
