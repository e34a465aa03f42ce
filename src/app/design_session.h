// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "design/design.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class MainWindow;
class QWidget;

namespace flarenwood {

class MenuWiring;
class AcousticsWindow;
class PanelWindow;

// What to do with changes not yet saved.
enum class UnsavedChoice { Save, Discard, Cancel };

// The modal questions of the design's file items; a test answers them.
struct DesignDialogs {
    // The design to open; an empty text when the user cancels.
    std::function<QString(QWidget* parent, const QString& folder)> openFileName;
    // Where to save; an empty text when the user cancels.
    std::function<QString(QWidget* parent, const QString& suggestedPath)> saveFileName;
    // Whether to save the changes to the design called name first.
    std::function<UnsavedChoice(QWidget* parent, const QString& name)> askToSave;
    // Tells the user that a design could not be opened or saved.
    std::function<void(QWidget* parent, const QString& title, const QString& text)> problem;
};

DesignDialogs DesktopDesignDialogs();

// The design on screen as a file: New, Open, Open Recent, Save and Save As
// of the main window's menu, the file's name and a change mark in the title,
// and the question before changes are lost. A design applied sets the main
// window's boxes, unit and ruler and the panel window's board, bending,
// throat and paper; whatever else it holds (inputs of windows still to
// come) is kept as it is and written back on save, so a design loses
// nothing here.
class DesignSession : public QObject {
    Q_OBJECT

public:
    DesignSession(MainWindow& form, MenuWiring& wiring, DesignDialogs dialogs = DesktopDesignDialogs());

    // The design as the windows show it now.
    Design collect() const;
    // Sets the windows to the design; a run going is stopped first.
    void apply(const Design& design);

    const QString& filePath() const { return m_path; }   // empty: not saved yet
    bool isModified() const;
    QStringList recentDesigns() const;

    // The menu's items; each returns whether it did what it says.
    bool newDesign();
    bool open();
    bool openFile(const QString& path);
    bool save();
    bool saveAs();
    // Before changes would be lost: true to go on (saved, or the user
    // chose to discard them), false to stay.
    bool settleChanges();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void adoptPanelWindow(PanelWindow* window);
    void adoptAcousticsWindow(AcousticsWindow* window);
    void applyToPanel(PanelWindow& window, const Design& design);
    void inputsChanged();
    void showTitle();
    bool writeTo(const QString& path);
    void remember(const QString& path);
    void forget(const QString& path);
    QString folder() const;

    MainWindow& m_form;
    MenuWiring& m_wiring;
    DesignDialogs m_dialogs;
    Design m_design;    // the last one applied or saved: keeps what no window shows
    Design m_saved;     // as the file (or the defaults) has it
    QString m_path;
    bool m_applying = false;
};

} // namespace flarenwood
