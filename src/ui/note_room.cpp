// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/note_room.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QStyle>

namespace flarenwood::ui {

void KeepRoomForLines(QLabel* label, int lines, Qt::Alignment alignment)
{
    label->setAlignment(alignment);
    label->setMinimumHeight(lines * label->fontMetrics().lineSpacing());
}

QHBoxLayout* LayOutOverStatusLine(QWidget* window, QLabel*& status)
{
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    const QStyle* style = window->style();
    auto* controls = new QHBoxLayout;
    controls->setContentsMargins(style->pixelMetric(QStyle::PM_LayoutLeftMargin),
                                 style->pixelMetric(QStyle::PM_LayoutTopMargin),
                                 style->pixelMetric(QStyle::PM_LayoutRightMargin),
                                 style->pixelMetric(QStyle::PM_LayoutBottomMargin));
    outer->addLayout(controls, 1);

    auto* bar = new QStatusBar(window);
    bar->setObjectName(QStringLiteral("statusBar"));
    status = new QLabel(bar);
    status->setObjectName(QStringLiteral("statusLabel"));
    status->setAccessibleName(QObject::tr("Status"));
    status->setWordWrap(true);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Two lines are kept whether a message is shown or not, so that the
    // window above does not move when one comes or goes; a path and its
    // error fit in them at the windows' usual widths.
    KeepRoomForLines(status, 2, Qt::AlignLeft | Qt::AlignVCenter);
    // In from the window's edge as far as the controls above it are.
    status->setContentsMargins(style->pixelMetric(QStyle::PM_LayoutLeftMargin), 0, 0, 0);
    bar->addWidget(status, 1);
    outer->addWidget(bar);
    return controls;
}

void ShowStatus(QLabel* label, const QString& text, bool problem)
{
    label->setText(text);
    label->setStyleSheet(problem ? QStringLiteral("QLabel { color: rgb(170, 30, 20); font-weight: bold; }")
                                 : QString());
}

} // namespace flarenwood::ui
