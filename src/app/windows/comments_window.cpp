// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows/comments_window.h"

#include "ui/pictures.h"

#include <QPushButton>
#include <QTextEdit>

using namespace flarenwood;
using namespace flarenwood::ui;

namespace {

// Position from the owner's client area and client size, dialog units.
constexpr DialogRect kCommentsWindowRect{84, 180, 269, 239};

// Controls of the comments window, in creation and tab order.
constexpr ControlTemplate kCommentsWindowControls[] = {
    {"textView", Kind::RichText, "", {5, 5, 260, 210}, {.tabStop = true}},
    {"closeButton", Kind::Button, "Close", {190, 220, 70, 15}, {.tabStop = true, .defaultButton = true}},
};

} // namespace

CommentsWindow::CommentsWindow(QWidget* owner) : SecondaryWindow(owner, "CommentsWindow", Frame::Sizing)
{
    // The title bar stays empty.
    setWindowTitle(QString());
    const ui::DialogUnits scale(font());

    buildControls(kCommentsWindowControls, scale);
    auto* textView = findChild<QTextEdit*>(QStringLiteral("textView"));
    auto* closeButton = findChild<QPushButton*>(QStringLiteral("closeButton"));

    // Lines wrap at the box's edge and there is no scroll bar; the reader
    // scrolls with the keys or the wheel, and Enter makes a new line
    // instead of pressing "Close".
    textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textView->setLineWrapMode(QTextEdit::WidgetWidth);
    textView->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    addResizeRule(textView, {0, 0, 100, 100});

    setCancelButton(closeButton);
    closesWindow(closeButton);

    textView->setPlainText(ProgramText(QStringLiteral("comments")));
    place(kCommentsWindowRect, scale);
}

int flarenwood::OpenCommentsWindow(QWidget* owner)
{
    return RunModal<CommentsWindow>(owner);
}
