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

class DesignDocument;
class MenuWiring;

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
// and the question before changes are lost. The design itself is the
// document every window edits; a file opened or a new design replaces it
// whole, and clears its undo history.
class DesignSession : public QObject {
    Q_OBJECT

public:
    DesignSession(MainWindow& form, MenuWiring& wiring, DesignDialogs dialogs = DesktopDesignDialogs());

    // The design as it now stands.
    const Design& design() const;
    // Sets every window to the design; a run going is stopped first.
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
    void showTitle();
    bool writeTo(const QString& path);
    void remember(const QString& path);
    void forget(const QString& path);
    QString folder() const;

    MainWindow& m_form;
    DesignDocument& m_document;
    DesignDialogs m_dialogs;
    QString m_path;
};

} // namespace flarenwood
