// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "acousticswindow/acoustics_window.h"
#include "app/build_book_export.h"
#include "design/design_state.h"
#include "geometry/table_format.h"
#include "panelwindow/panel_window.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class MainWindow;
class QAction;

namespace flarenwood {

class DesignDocument;

// The horn of a design, read as a run reads the main window's boxes; the
// notes name the boxes by the main window's labels.
HornInputs HornInputsOf(const DesignState& state, const MainWindow& form);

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
    BuildBookDialogs buildBook;
};

MenuDialogs DesktopMenuDialogs();

// Wires the main window's menu to what its items open: the table file, the
// panel and acoustics windows (one each, kept, raised when asked for
// again), the help, picture and Info windows (as the buttons open them),
// and Quit. It holds the design document: every window's edits go to it,
// and every window shows what it holds, after each edit, undo and redo.
class MenuWiring : public QObject {
    Q_OBJECT

public:
    explicit MenuWiring(MainWindow& form, MenuDialogs dialogs = DesktopMenuDialogs());

    // The panel window, once it has been asked for.
    PanelWindow* panelWindow() const { return m_panel; }
    DesignDocument& document() const { return *m_document; }
    AcousticsWindow* acousticsWindow() const { return m_acoustics; }

    void saveTable();
    void showPanelWindow();
    void showAcousticsWindow();
    void printPanel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The panel window has just been made, before it is first shown.
    void panelWindowMade(PanelWindow* window);
    void acousticsWindowMade(AcousticsWindow* window);

private:
    // Every window shows the design as it now is.
    void showDesign(const DesignState& state);
    void showOnMainWindow(const DesignState& state);
    void showOnPanelWindow(const DesignState& state);
    void showOnAcousticsWindow(const DesignState& state);
    // The acoustics window's horn: the design's horn (in, as the run reads
    // it), cut as its panel is.
    AcousticsHorn acousticsHorn(const DesignState& state, const HornInputs& in) const;
    // The panel window's side view draws the profiles of the curves the
    // acoustics window keeps.
    void showKeptProfiles();

    MainWindow& m_form;
    MenuDialogs m_dialogs;
    DesignDocument* m_document = nullptr;
    QPointer<PanelWindow> m_panel;
    QPointer<AcousticsWindow> m_acoustics;
    QAction* m_undoAction = nullptr;
    QAction* m_redoAction = nullptr;
};

} // namespace flarenwood
