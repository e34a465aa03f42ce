// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>

class QAction;
class QLayout;
class QMenu;
class QMenuBar;
class QWidget;

namespace flarenwood {

class ResultsModel;

// The main window's menu bar; the window places it above its controls.
// Each item announces itself by a signal, which the application wires to the window it opens; nothing is
// announced while a modal window is open, whichever way the item was
// reached (click, shortcut or a call).
class MainMenu : public QObject {
    Q_OBJECT

public:
    // window: the main window, which owns the bar and places it.
    explicit MainMenu(QWidget& window);

    // "Save Table As..." is offered only while the model holds a finished row.
    void followRows(const ResultsModel& model);

    // Open Recent lists these designs, the latest first; empty, it is greyed.
    void setRecentDesigns(const QStringList& paths);

    // The Edit menu's Undo and Redo, which name the step they take back or again.
    void setEditActions(QAction* undo, QAction* redo);

    // Puts the bar at the top of the window's layout, above all else in it.
    void placeAbove(QLayout& layout) const;

signals:
    void newDesignAsked();
    void openDesignAsked();
    void openRecentAsked(const QString& path);
    void saveDesignAsked();
    void saveDesignAsAsked();
    void saveTableAsAsked();
    void panelAsked();
    void acousticsAsked();
    void printPanelAsked();
    void exportBuildBookAsked();
    void quitAsked();
    void termsAsked();
    void commentsAsked();
    void picturesAsked();
    void infoAsked();

private:
    // The items find the bar and each other by their object names; these
    // are the ones the menu changes after it is made.
    QMenuBar* m_bar = nullptr;
    QMenu* m_recentMenu = nullptr;
    QMenu* m_editMenu = nullptr;
    QAction* m_saveTableAs = nullptr;

    QAction* addItem(QMenu* menu, const QString& text, const char* name, const QKeySequence& keys,
                     void (MainMenu::*asked)());
};

} // namespace flarenwood
