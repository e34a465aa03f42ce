// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/note_room.h"

#include <QBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>

namespace flarenwood::ui {

void KeepRoomForLines(QLabel* label, int lines, Qt::Alignment alignment)
{
    label->setAlignment(alignment);
    label->setMinimumHeight(lines * label->fontMetrics().lineSpacing());
}

QLabel* AddStatusLine(QWidget* window, QBoxLayout& layout)
{
    auto* bar = new QStatusBar(window);
    bar->setObjectName(QStringLiteral("statusBar"));
    auto* label = new QLabel(bar);
    label->setObjectName(QStringLiteral("statusLabel"));
    label->setAccessibleName(QObject::tr("Status"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Two lines are kept whether a message is shown or not, so that the
    // window above does not move when one comes or goes; a path and its
    // error fit in them at the windows' usual widths.
    KeepRoomForLines(label, 2, Qt::AlignLeft | Qt::AlignVCenter);
    // In from the window's edge as far as the controls above it are.
    const int margin = window->style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    label->setContentsMargins(margin, 0, 0, 0);
    bar->addWidget(label, 1);
    layout.addWidget(bar);
    return label;
}

void ShowStatus(QLabel* label, const QString& text, bool problem)
{
    label->setText(text);
    label->setStyleSheet(problem ? QStringLiteral("QLabel { color: rgb(170, 30, 20); font-weight: bold; }")
                                 : QString());
}

} // namespace flarenwood::ui
