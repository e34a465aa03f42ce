// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

#include <optional>

class QScreen;
class QWidget;

namespace flarenwood::ui {

// The top-left corner that keeps a window of the given rectangle on the
// room of a screen (its available geometry), moving it as little as
// possible; where it is larger than the room, its top-left corner shows.
QPoint KeepInside(const QRect& window, const QRect& room);

// The same on a screen; the rectangle's own corner where there is no screen.
QPoint KeepOnScreen(const QRect& window, const QScreen* screen);

// A window placed with KeepOnScreen before it is shown knows only its client
// size; the frame the window system adds can still push its edge off the
// screen. This moves the window back once it is first shown and its frame
// is known.
void KeepOnScreenWhenShown(QWidget* window);

// Where a window of the given size goes beside another window (whose frame
// is given), top edges level: to its right where the room allows, else to
// its left. No value when neither side has room.
std::optional<QPoint> BesideWindow(const QRect& other, const QSize& size, const QRect& room);

// What PlaceBeside does where neither side of the owner has room.
enum class NoRoomBeside {
    Stay,           // the window stays where it is
    NarrowOrFit     // narrowed to the room on the right if that is enough, else as far over as fits
};

// Moves window beside owner on the owner's screen (BesideWindow). A window
// not yet shown has no frame of its own; the owner's frame stands for it.
void PlaceBeside(QWidget& window, const QWidget& owner, NoRoomBeside noRoom);

} // namespace flarenwood::ui
