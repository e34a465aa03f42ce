// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows/segment_window.h"

#include "app/windows/picture_box.h"

#include <QPushButton>

using namespace flarenwood;
using namespace flarenwood::ui;

namespace {

// Position from the owner's client area and client size, dialog units.
constexpr DialogRect kSegmentWindowRect{44, 136, 333, 187};

// Controls of "How to make a segment", in creation and tab order.
constexpr ControlTemplate kSegmentWindowControls[] = {
    {"closeButton", Kind::Button, "Sure...", {210, 145, 85, 20}, {.tabStop = true}},
    {"firstStepPicture", Kind::PictureBox, "", {5, 5, 160, 58}},
    {"fifthStepPicture", Kind::PictureBox, "", {5, 125, 160, 58}},
    {"fourthStepPicture", Kind::PictureBox, "", {170, 65, 160, 58}},
    {"secondStepPicture", Kind::PictureBox, "", {170, 5, 160, 58}},
    {"thirdStepPicture", Kind::PictureBox, "", {5, 65, 160, 58}},
};

// The five steps read 110 111 / 112 113 / 114 beside the button.
constexpr PictureOf kSegmentWindowPictures[] = {
    {"firstStepPicture", 110}, {"fifthStepPicture", 114}, {"fourthStepPicture", 113}, {"secondStepPicture", 111}, {"thirdStepPicture", 112},
};

} // namespace

SegmentWindow::SegmentWindow(QWidget* owner) : SecondaryWindow(owner, "SegmentWindow", Frame::Minimizable)
{
    setWindowTitle(QStringLiteral("How to make a segment"));
    const ui::DialogUnits scale = ui::DialogUnits(font()).atLeast(2.0);

    buildControls(kSegmentWindowControls, scale);
    auto* closeButton = findChild<QPushButton*>(QStringLiteral("closeButton"));
    ShowPictures(this, kSegmentWindowPictures);

    closesWindow(closeButton);
    place(kSegmentWindowRect, scale);
}

int flarenwood::OpenSegmentWindow(QWidget* owner)
{
    return RunModal<SegmentWindow>(owner);
}
