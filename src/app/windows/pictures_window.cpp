// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows/pictures_window.h"

#include "app/windows/segment_window.h"
#include "app/windows/picture_box.h"
#include "ui/pictures.h"

#include <QPushButton>

using namespace flarenwood;
using namespace flarenwood::ui;

namespace {

// Position from the owner's client area and client size, dialog units.
constexpr DialogRect kPicturesWindowRect{170, 96, 259, 263};

// Controls of "More stuff...", in creation and tab order.
constexpr ControlTemplate kPicturesWindowControls[] = {
    {"frontViewPicture", Kind::PictureBox, "", {5, 5, 80, 80}},
    {"sideViewPicture", Kind::PictureBox, "", {90, 5, 80, 80}},
    {"apothemPicture", Kind::PictureBox, "", {5, 90, 80, 80}},
    {"widthPicture", Kind::PictureBox, "", {90, 90, 80, 80}},
    {"segmentPicture", Kind::PictureBox, "", {175, 5, 80, 80}},
    {"xProjPicture", Kind::PictureBox, "", {175, 90, 80, 80}},
    {"polygonPicture", Kind::PictureBox, "", {5, 175, 80, 80}},
    {"crossSectionPicture", Kind::PictureBox, "", {90, 175, 80, 80}},
    {"closeButton", Kind::Button, "Ok, got it...", {175, 185, 80, 20}, {.tabStop = true, .defaultButton = true}},
    {"showMoreButton", Kind::Button, "Show me more!", {175, 215, 80, 20}, {.tabStop = true}},
};

// On screen: 101 102 103 / 104 105 106 / 107 108 and the buttons.
constexpr PictureOf kPicturesWindowPictures[] = {
    {"frontViewPicture", 101}, {"sideViewPicture", 102}, {"apothemPicture", 104}, {"widthPicture", 105},
    {"segmentPicture", 103}, {"xProjPicture", 106}, {"polygonPicture", 107}, {"crossSectionPicture", 108},
};

} // namespace

// Order matters here: the controls are built first so that findChild and ShowPictures can find the
// boxes and buttons by the objectName taken from kPicturesWindowControls, and place comes last,
// with the same scale as the controls, so that the client size fits them.
PicturesWindow::PicturesWindow(QWidget* owner) : SecondaryWindow(owner, "PicturesWindow", Frame::Minimizable)
{
    setWindowTitle(QStringLiteral("More stuff..."));
    setWindowIcon(ProgramIcon());
    // The window font's dialog units, raised to two pixels a unit where the font would give fewer;
    // the same value goes to buildControls and place, so boxes, buttons and window agree.
    const ui::DialogUnits scale = ui::DialogUnits(font()).atLeast(2.0);

    buildControls(kPicturesWindowControls, scale);
    // Looked up by the names in kPicturesWindowControls; a name changed there and not here makes
    // findChild return a null pointer.
    auto* closeButton = findChild<QPushButton*>(QStringLiteral("closeButton"));
    auto* showMoreButton = findChild<QPushButton*>(QStringLiteral("showMoreButton"));
    // Each entry of kPicturesWindowPictures names a box built just above, which is why this comes
    // after buildControls.
    ShowPictures(this, kPicturesWindowPictures);

    // Clicking "Ok, got it..." ends this window's modal loop with 0.
    closesWindow(closeButton);
    // "More stuff..." stays open under the new window and waits for it.
    connect(showMoreButton, &QPushButton::clicked, this, [this] { OpenSegmentWindow(this); });

    place(kPicturesWindowRect, scale);
}

int flarenwood::OpenPicturesWindow(QWidget* owner)
{
    // Builds the window, runs it modally and deletes it before returning what exec gave.
    return RunModal<PicturesWindow>(owner);
}
