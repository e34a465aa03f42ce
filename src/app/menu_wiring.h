// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "acousticswindow/acoustics_window.h"
#include "geometry/table_format.h"
#include "panelwindow/panel_window.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class MainWindow;

namespace flarenwood {

// The horn as the main window's boxes give it right now, read as a run
// would read them.
HornInputs HornInputsOf(const MainWindow& form);

struct TableFileChoice {
    QString path;
    TableFormat format = TableFormat::Csv;
};

// The modal questions behind the menu's file items; a test answers them.
struct MenuDialogs {
    // Where and how to save the table; no value when the user cancels.
    std::function<std::optional<TableFileChoice>(QWidget* parent)> saveTable;
    // Tells the user that the table could not be saved.
    std::function<void(QWidget* parent, const QString& text)> problem;
    PanelWindowDialogs panel;
    AcousticsWindowDialogs acoustics;
};

MenuDialogs DesktopMenuDialogs();

// Wires the main window's menu to what its items open: the table file, the
// panel window (one, kept, raised when asked for again, following the main
// window's boxes as they are typed), the help, picture and Info windows
// (as the buttons open them), and Quit.
class MenuWiring : public QObject {
    Q_OBJECT

public:
    explicit MenuWiring(MainWindow& form, MenuDialogs dialogs = DesktopMenuDialogs());

    // The panel window, once it has been asked for.
    PanelWindow* panelWindow() const { return m_panel; }
    AcousticsWindow* acousticsWindow() const { return m_acoustics; }

    void saveTable();
    void showPanelWindow();
    void showAcousticsWindow();
    void printPanel();

signals:
    // The panel window has just been made, before it is first shown.
    void panelWindowMade(PanelWindow* window);
    void acousticsWindowMade(AcousticsWindow* window);

private:
    void followHorn();
    // The acoustics window's horn: the main window's boxes and the panel
    // window's throat radius, when that window has one.
    AcousticsHorn acousticsHorn() const;
    void followAcoustics();

    MainWindow& m_form;
    MenuDialogs m_dialogs;
    QPointer<PanelWindow> m_panel;
    QPointer<AcousticsWindow> m_acoustics;
};

} // namespace flarenwood
