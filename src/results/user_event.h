#pragma once

#include <QEvent>

namespace flarenwood {

// The note the results window posts to its owner when it hides itself, so
// the owner can untick the box that shows it. Posted, never sent: the owner
// hears of it after the hiding has finished.
inline constexpr QEvent::Type kUserEventType = QEvent::User;

class UserEvent : public QEvent {
public:
    explicit UserEvent(int value) : QEvent(kUserEventType), m_value(value) {}
    int value() const { return m_value; }

private:
    int m_value;
};

inline constexpr int kHideNotification = 99;

} // namespace flarenwood
