// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/results_model.h"
#include "ui/resize_rules.h"

#include <QDialog>

class QProgressBar;
class QPushButton;
class QTableView;

// The results window: the calculated rows in a read-only grid, a thin red
// progress bar above it, "Copy to Clipboard" and "Hide" below. It is made
// once, lives until the program ends and is only ever shown or hidden;
// whenever it hides itself it says so with hiddenByItself(), so that the
// box that shows it can be unticked.
class ResultsWindow : public QDialog {
    Q_OBJECT

public:
    // A top-level window of its own, with no parent.
    ResultsWindow();

    // The thin bar above the grid: how far a run has come, in rows.
    void setProgressMaximum(int rows);
    void setProgress(int rows);

    flarenwood::ResultsModel& model() { return *m_model; }
    const flarenwood::ResultsModel& model() const { return *m_model; }

    // Shows the window and makes it the active one. The first time it goes
    // beside the given window, where the screen has room, rather than over
    // the controls that show and hide it; from then on it stays where the
    // user leaves it.
    void showBeside(const QWidget* window);

signals:
    // The window hid itself: its button, Esc or its close box.
    void hiddenByItself();

public slots:
    // Esc: hide like every other way of closing.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The controls, in creation and tab order; the window owns them.
    QTableView* m_grid = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_copyButton = nullptr;
    QPushButton* m_hideButton = nullptr;

    void hideAndNotify();
    void copyToClipboard();
    void followClientSize();

    flarenwood::ResultsModel* m_model;
    flarenwood::ui::ResizeRules m_resizeRules;
    QSize m_laidOutSize;   // the client size the controls are placed for
    bool m_placedBeside = false;
};
