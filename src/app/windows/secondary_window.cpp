// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows/secondary_window.h"

#include "ui/screen_place.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace flarenwood {

namespace {

Qt::WindowFlags flagsOf(Frame frame)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowCloseButtonHint;
    switch (frame) {
    case Frame::Fixed:
        break;
    case Frame::Minimizable:
        flags |= Qt::WindowMinimizeButtonHint;
        break;
    case Frame::Sizing:
        flags |= Qt::WindowMinMaxButtonsHint;
        break;
    }
    return flags;
}

} // namespace

SecondaryWindow::SecondaryWindow(QWidget* owner, const char* name, Frame frame)
    : QDialog(owner, flagsOf(frame)), m_frame(frame)
{
    setObjectName(QString::fromLatin1(name));
    setFont(ui::FontFromDescription(QString::fromLatin1(ui::kWindowFont)));
    setWindowModality(Qt::ApplicationModal);
}

std::vector<QWidget*> SecondaryWindow::buildControls(std::span<const ui::ControlTemplate> table,
                                                     const ui::DialogUnits& units)
{
    auto built = ui::BuildControls(this, table, units);
    // As in any desktop dialog, Enter presses the button that has the focus;
    // where nothing else has it, the window's default button.
    for (QWidget* w : built)
        if (auto* button = qobject_cast<QPushButton*>(w))
            button->setAutoDefault(true);
    return built;
}

void SecondaryWindow::place(const ui::DialogRect& rect, const ui::DialogUnits& scaled)
{
    const QSize clientSize = scaled.toPixels(rect.w, rect.h);
    if (m_frame == Frame::Sizing) {
        // Below its template size a growing control would need less than
        // no room, and the rules could not bring it back afterwards.
        setMinimumSize(clientSize);
        resize(clientSize);
    } else {
        setFixedSize(clientSize);
    }
    m_laidOutSize = clientSize;

    const ui::DialogUnits units(font());
    const QWidget* owner = parentWidget();
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QPoint origin = owner ? owner->mapToGlobal(QPoint(0, 0)) : (screen ? screen->geometry().topLeft() : QPoint());
    QPoint topLeft = origin + QPoint(units.toPixelsX(rect.x), units.toPixelsY(rect.y));

    // Beside a main window near the edge of a small screen the template
    // position can lie partly off the screen; the window is pulled back
    // onto it, as far as it fits.
    move(ui::KeepOnScreen(QRect(topLeft, clientSize), screen));
    ui::KeepOnScreenWhenShown(this);
}

void SecondaryWindow::closesWindow(QPushButton* button)
{
    connect(button, &QPushButton::clicked, this, [this] { done(0); });
}

void SecondaryWindow::keyPressEvent(QKeyEvent* event)
{
    // Esc closes the window: by its cancel button where it has one, so that
    // the button's own work is done, and otherwise as the close box does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_cancelButton)
            m_cancelButton->click();
        else
            done(0);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SecondaryWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Measured against the size the controls were last placed for rather
    // than the event's old size, which a window resized before it is first
    // shown does not report.
    const QSize now = size();
    if (!m_laidOutSize.isValid())
        return;   // not placed yet
    m_resizeRules.apply(m_laidOutSize, now);
    m_laidOutSize = now;
}

} // namespace flarenwood
