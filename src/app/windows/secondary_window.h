// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialog_template.h"
#include "ui/resize_rules.h"

#include <QDialog>
#include <QPointer>

#include <span>
#include <vector>

class QPushButton;

namespace flarenwood {

// The frame a secondary window has around its client area.
enum class Frame {
    Fixed,       // title bar and close box only
    Minimizable, // title bar, close box and minimize box; fixed size
    Sizing,      // minimize and maximize boxes and a sizing border
};

// What the help, picture and Info windows share: the window font, their
// name, their frame, their place beside the window that opened them, the
// resize rules of their controls, the keys of a desktop dialog (Esc closes,
// Enter presses the focused button) and how they end. They are modal for the
// whole application, so while one is open the main window and the results
// window take no input; a calculation goes on behind them. Every way of
// closing one (a button, the close box, Alt+F4) ends its modal loop with 0.
// Each window keeps its controls to itself; every control carries its name
// from the window's table as its objectName.
class SecondaryWindow : public QDialog {
    Q_OBJECT

protected:
    SecondaryWindow(QWidget* owner, const char* name, Frame frame);

    // Builds the controls of the table at the given dialog units: the window
    // font's own for the text windows; the picture windows never go below
    // two pixels a unit, the scale their pictures are drawn for, so that
    // every picture fills its box however small the desktop font is.
    std::vector<QWidget*> buildControls(std::span<const ui::ControlTemplate> table, const ui::DialogUnits& units);

    // Puts the window at its template position, counted in dialog units of
    // the window font from the top-left corner of the owner's client area,
    // and gives it its template client size. A sizing window may grow from
    // there but not shrink below it.
    void place(const ui::DialogRect& rect, const ui::DialogUnits& units);

    // The button that Esc presses. Without one, Esc closes the window.
    void setCancelButton(QPushButton* button) { m_cancelButton = button; }

    // The button ends the modal loop with 0 when clicked.
    void closesWindow(QPushButton* button);

    void addResizeRule(QWidget* control, ui::ResizeRule rule) { m_resizeRules.add(control, rule); }

    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Frame m_frame;
    QPushButton* m_cancelButton = nullptr;
    ui::ResizeRules m_resizeRules;
    QSize m_laidOutSize;   // the client size the controls are placed for
};

// Makes a fresh window of the given kind over owner, runs it modally and
// releases it once it has closed. Returns the result of its modal loop.
template <typename Window>
int RunModal(QWidget* owner)
{
    // Guarded: should the owner go while the window runs, it takes the
    // window with it.
    QPointer<Window> window = new Window(owner);
    const int result = window->exec();
    delete window.data();
    return result;
}

} // namespace flarenwood
