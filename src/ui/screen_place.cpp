// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/screen_place.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace flarenwood::ui {

namespace {

constexpr int kGap = 8;   // between two windows side by side, pixels

// Watches a window until its first showing, then goes.
class FirstShowKeeper : public QObject {
public:
    explicit FirstShowKeeper(QWidget* window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show) {
            const QRect frame = m_window->frameGeometry();
            const QPoint inside = KeepOnScreen(frame, m_window->screen());
            if (inside != frame.topLeft())
                m_window->move(inside);   // a window's position is its frame's
            m_window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

QPoint KeepInside(const QRect& window, const QRect& room)
{
    // The right and bottom edges first, then the left and top, so that a
    // window too large for the room keeps its title bar and close box on it.
    const int x = std::max(room.left(), std::min(window.left(), room.right() + 1 - window.width()));
    const int y = std::max(room.top(), std::min(window.top(), room.bottom() + 1 - window.height()));
    return {x, y};
}

QPoint KeepOnScreen(const QRect& window, const QScreen* screen)
{
    return screen ? KeepInside(window, screen->availableGeometry()) : window.topLeft();
}

void KeepOnScreenWhenShown(QWidget* window)
{
    new FirstShowKeeper(window);
}

void PlaceBeside(QWidget& window, const QWidget& owner, NoRoomBeside noRoom)
{
    const QScreen* screen = owner.screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect outer = owner.frameGeometry();
    const QRect inner = owner.geometry();
    const QSize frame = window.isVisible() ? window.frameGeometry().size() - window.size()
                                           : QSize(outer.width() - inner.width(), outer.height() - inner.height());
    if (noRoom == NoRoomBeside::NarrowOrFit) {
        const int beside = room.right() - outer.right() - frame.width();
        if (beside >= window.minimumSizeHint().width() && beside < window.width())
            window.resize(beside, window.height());
    }
    const QSize size = window.size() + frame;
    if (const auto at = BesideWindow(outer, size, room))
        window.move(*at);
    else if (noRoom == NoRoomBeside::NarrowOrFit)
        window.move(KeepInside(QRect(QPoint(outer.right() + 1, outer.top()), size), room));
}

std::optional<QPoint> BesideWindow(const QRect& other, const QSize& size, const QRect& room)
{
    const int y = KeepInside(QRect(QPoint(room.left(), other.top()), size), room).y();
    const int right = other.right() + 1 + kGap;
    if (right + size.width() - 1 <= room.right())
        return QPoint(right, y);
    const int left = other.left() - kGap - size.width();
    if (left >= room.left())
        return QPoint(left, y);
    return std::nullopt;
}

} // namespace flarenwood::ui
