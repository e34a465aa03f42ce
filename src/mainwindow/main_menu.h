// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>

class QAction;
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

    QMenuBar* bar = nullptr;
    QMenu* fileMenu = nullptr;
    QMenu* helpMenu = nullptr;
    QAction* newDesign = nullptr;
    QAction* openDesign = nullptr;
    QMenu* recentMenu = nullptr;
    QAction* saveDesign = nullptr;
    QAction* saveDesignAs = nullptr;
    QAction* saveTableAs = nullptr;
    QAction* panel = nullptr;
    QAction* acoustics = nullptr;
    QAction* printPanel = nullptr;
    QAction* quit = nullptr;
    QAction* terms = nullptr;
    QAction* comments = nullptr;
    QAction* pictures = nullptr;
    QAction* info = nullptr;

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
    void quitAsked();
    void termsAsked();
    void commentsAsked();
    void picturesAsked();
    void infoAsked();

private:
    QAction* addItem(QMenu* menu, const QString& text, const char* name, const QKeySequence& keys,
                     void (MainMenu::*asked)());
};

} // namespace flarenwood
