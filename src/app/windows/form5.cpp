/*
 * Builds "How to make a segment" from its control table, looks up its six controls by name and
 * puts a picture in each of the five boxes. "Sure..." closes it. Form2's "Show me more!" opens it
 * through OpenForm5 with "More stuff..." as owner, so it sits over that window, which waits until
 * it closes.
 */
#include "app/windows/form5.h"

#include "app/windows/picture_box.h"

#include <QLabel>
#include <QPushButton>

using namespace flarenwood;
using namespace flarenwood::ui;

namespace {

// Position from the owner's client area and client size, dialog units.
constexpr DialogRect kForm5Rect{44, 136, 333, 187};

// Controls of "How to make a segment", in creation and tab order.
constexpr ControlTemplate kForm5Controls[] = {
    {"cb_1", Kind::Button, "Sure...", {210, 145, 85, 20}, {.tabStop = true}},
    {"pictb_1", Kind::PictureBox, "", {5, 5, 160, 58}},
    {"pictb_3", Kind::PictureBox, "", {5, 125, 160, 58}},
    {"pictb_4", Kind::PictureBox, "", {170, 65, 160, 58}},
    {"pictb_5", Kind::PictureBox, "", {170, 5, 160, 58}},
    {"pictb_6", Kind::PictureBox, "", {5, 65, 160, 58}},
};

// The five steps read 110 111 / 112 113 / 114 beside the button.
constexpr PictureOf kForm5Pictures[] = {
    {"pictb_1", 110}, {"pictb_3", 114}, {"pictb_4", 113}, {"pictb_5", 111}, {"pictb_6", 112},
};

} // namespace

Form5::Form5(QWidget* owner) : SecondaryWindow(owner, "Form5", Frame::Minimizable)
{
    setWindowTitle(QStringLiteral("How to make a segment"));
    const ui::DialogUnits scale = ui::DialogUnits(font()).atLeast(2.0);

    buildControls(kForm5Controls, scale);
    cb_1 = findChild<QPushButton*>(QStringLiteral("cb_1"));
    pictb_1 = findChild<QLabel*>(QStringLiteral("pictb_1"));
    pictb_3 = findChild<QLabel*>(QStringLiteral("pictb_3"));
    pictb_4 = findChild<QLabel*>(QStringLiteral("pictb_4"));
    pictb_5 = findChild<QLabel*>(QStringLiteral("pictb_5"));
    pictb_6 = findChild<QLabel*>(QStringLiteral("pictb_6"));
    // Each picture goes to the box of that name and resizes it. The table names no pictb_2, and a
    // name with no matching box would be skipped.
    ShowPictures(this, kForm5Pictures);

    closesWindow(cb_1);
    place(kForm5Rect, scale);
}

int flarenwood::OpenForm5(QWidget* owner)
{
    return RunModal<Form5>(owner);
}
